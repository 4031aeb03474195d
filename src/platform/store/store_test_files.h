#pragma once
// Files for the store's tests: a private temporary folder, whole-file reads and writes, and
// permission bits that bind even when the tests run as root.
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace Platform::StoreTest {

// A fresh folder from mkdtemp, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Valid() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A test with its own temp folder and a quiet log that starts empty.
template <class Base = ::testing::Test>
class FolderFixture : public Base {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }

    TempFolder folder;
};

inline bool FileExists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a folder with the bytes of each file (a subfolder is only named): a whole folder
// compares at once.
inline std::map<std::string, std::string> FolderBytes(const std::string& folder) {
    std::map<std::string, std::string> entries;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        entries[entry.path().filename().string()] =
            entry.is_directory(ignored) ? "<folder>" : ReadBytes(entry.path().string());
    }
    return entries;
}

// Sets a path's permission bits for one test and puts the old ones back when it ends, so the
// temp folder can still be emptied and removed.
class ScopedMode {
public:
    ScopedMode(std::string path, std::filesystem::perms mode) : path_(std::move(path)) {
        old_ = std::filesystem::status(path_).permissions();
        std::filesystem::permissions(path_, mode);
    }
    ~ScopedMode() {
        std::error_code ignored;
        std::filesystem::permissions(path_, old_, ignored);
    }
    ScopedMode(const ScopedMode&) = delete;
    ScopedMode& operator=(const ScopedMode&) = delete;

private:
    std::string path_;
    std::filesystem::perms old_;
};

// Runs `action` as a user the permission bits bind. Tests may run as root, which ignores them: then
// the effective user and group become nobody's for the length of `action` (the real user stays
// root, so switching back is always allowed). Folders on the way must be open to others. False,
// with nothing run, when root is not allowed to switch.
inline bool RunAsUnprivilegedUser(const std::function<void()>& action) {
    if (geteuid() != 0) {
        action();
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t user = nobody ? nobody->pw_uid : 65534;
    const gid_t group = nobody ? nobody->pw_gid : 65534;
    if (setegid(group) != 0) return false;
    if (seteuid(user) != 0) {
        if (setegid(0) != 0) std::abort();
        return false;
    }
    action();
    // Going on as nobody would make every later test meaningless.
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
    return true;
}

}  // namespace Platform::StoreTest
