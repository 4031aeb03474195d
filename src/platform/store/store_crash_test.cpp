// The save must survive the game being killed at any moment: a child process writes a consistent
// set of keys per step and is killed at random times, again and again on the same file, and every
// reopening must find exactly one step's set (the last acknowledged commit or the one in flight).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/log.h"
#include "platform/store/open_store.h"
#include "platform/store/store_test_files.h"

namespace Platform {
namespace {

constexpr int KILLS = 300;
constexpr int SLOTS = 20;       // "slot-N" keys keep the step that last wrote them
constexpr int WIPE_EVERY = 37;  // steps that start with DeleteAll
constexpr int SAVE_EVERY = 16;  // steps that end with Save instead of Commit
constexpr int REPORT_TIMEOUT_MS = 20000;

std::string Label(int step) {
    return "step-" + std::to_string(step) + std::string(step % 50, '#');
}

// Lengths vary, so the rows grow and shrink and move between pages from step to step.
std::string Payload(int step) {
    return std::string(static_cast<size_t>(100 + step * 7 % 900), static_cast<char>('a' + step % 26));
}

float Ratio(int step) {
    return static_cast<float>(step) * 0.25f;
}

void WriteStep(KeyValueStore& store, int step) {
    if (step % WIPE_EVERY == 0) store.DeleteAll();
    store.SetInt("step", step);
    store.SetString("label", Label(step));
    store.SetFloat("ratio", Ratio(step));
    store.SetString("payload", Payload(step));
    if (step % 2 == 0) {
        store.SetInt("even", step);
    } else {
        store.DeleteKey("even");
    }
    store.SetInt("slot-" + std::to_string(step % SLOTS), step);
}

// Empty when the store holds exactly the keys written by steps 1..step, else what differs.
std::string Mismatch(const KeyValueStore& store, int step) {
    auto differs = [&](const std::string& what) { return "at step " + std::to_string(step) + ": " + what; };
    if (store.GetInt("step", -1) != (step == 0 ? -1 : step)) return differs("step");
    if (step == 0) {
        for (const char* key : {"label", "ratio", "payload", "even"}) {
            if (store.HasKey(key)) return differs(std::string(key) + " before the first step");
        }
    } else {
        if (store.GetString("label") != Label(step)) return differs("label");
        if (store.GetFloat("ratio", -1.0f) != Ratio(step)) return differs("ratio");
        if (store.GetString("payload") != Payload(step)) return differs("payload");
        if (store.HasKey("even") != (step % 2 == 0)) return differs("even present");
        if (step % 2 == 0 && store.GetInt("even") != step) return differs("even");
    }
    const int lastWipe = step - step % WIPE_EVERY;
    for (int slot = 0; slot < SLOTS; ++slot) {
        const int writer = step - ((step - slot) % SLOTS + SLOTS) % SLOTS;  // last step with this slot
        const bool present = writer >= 1 && writer >= lastWipe;
        const std::string key = "slot-" + std::to_string(slot);
        if (store.HasKey(key) != present) return differs(key + " present");
        if (present && store.GetInt(key) != writer) return differs(key);
    }
    return {};
}

// The game being killed: reports the step it found at open, then every step after its commit.
// Never returns into the test framework.
[[noreturn]] void RunChild(const std::string& path, int reportFd) {
    Log::Clear();
    auto store = OpenSqliteStore(path);
    int32_t step = store->GetInt("step", 0);
    const int32_t found = Mismatch(*store, step).empty() && Log::Count(LogLevel::Error) == 0 ? step : -1;
    if (write(reportFd, &found, sizeof found) != sizeof found || found < 0) _exit(2);
    for (;;) {
        ++step;
        WriteStep(*store, step);
        if (step % SAVE_EVERY == 0) {
            store->Save();
        } else {
            store->Commit();
        }
        if (Log::Count(LogLevel::Error) > 0) _exit(3);
        if (write(reportFd, &step, sizeof step) != sizeof step) _exit(4);
    }
}

std::string ChildFailure(int status) {
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "the child stopped reporting";
    if (!WIFEXITED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
        case 2:
            return "the child opened a mixed, damaged or unusable save";
        case 3:
            return "the child logged an error while committing";
        case 4:
            return "the child could not report";
        default:
            return "the child exited with code " + std::to_string(WEXITSTATUS(status));
    }
}

// Collects the child's reports; a pipe write this small is atomic, but reads may split anywhere.
class Reports {
public:
    explicit Reports(int fd) : fd_(fd) {}
    ~Reports() { close(fd_); }

    bool WaitFor(size_t count, int timeoutMs) {
        while (values_.size() < count) {
            pollfd request{fd_, POLLIN, 0};
            if (poll(&request, 1, timeoutMs) <= 0 || !ReadSome()) return false;
        }
        return true;
    }
    void ReadToEnd() {
        while (ReadSome()) {
        }
    }
    const std::vector<int32_t>& Values() const { return values_; }

private:
    bool ReadSome() {
        char chunk[4096];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n <= 0) return false;
        pending_.append(chunk, static_cast<size_t>(n));
        size_t used = 0;
        for (; pending_.size() - used >= sizeof(int32_t); used += sizeof(int32_t)) {
            int32_t value;
            std::memcpy(&value, pending_.data() + used, sizeof value);
            values_.push_back(value);
        }
        pending_.erase(0, used);
        return true;
    }

    int fd_;
    std::string pending_;
    std::vector<int32_t> values_;
};

// Kills the child if an assertion ends the test early, so no writer is left running.
class ChildGuard {
public:
    explicit ChildGuard(pid_t child) : child_(child) {}
    ~ChildGuard() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    // Kills the child and returns its wait status.
    int Kill() {
        ::kill(child_, SIGKILL);
        int status = 0;
        const pid_t reaped = waitpid(child_, &status, 0);
        child_ = 0;
        return reaped < 0 ? -1 : status;
    }

private:
    pid_t child_;
};

TEST(StoreCrashTest, AKilledGameLeavesTheLastCommitOrTheOneInFlightNeverAMix) {
    StoreTest::TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string path = folder.File("save.sqlite");
    Log::SetEcho(false);
    Log::Clear();
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(200, 4000);

    int low = 0;  // the file holds one of the steps low..high
    int high = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunChild(path, fds[1]);
        }
        ChildGuard guard(child);
        close(fds[1]);
        Reports reports(fds[0]);
        // Every fourth kill may land during the open and its recovery of the last crash; the others
        // wait for the open, and half of them for a first commit, so however slow the machine, most
        // kills land among commits.
        const size_t waitFor = static_cast<size_t>(kill % 4 == 0 ? 0 : kill % 4 == 1 ? 1 : 2);
        const bool reported = reports.WaitFor(waitFor, REPORT_TIMEOUT_MS);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        const int status = guard.Kill();
        reports.ReadToEnd();
        ASSERT_TRUE(reported && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << ChildFailure(status);

        const std::vector<int32_t>& values = reports.Values();
        if (!values.empty()) {  // else it died opening: the file still holds low..high
            const int found = values.front();
            ASSERT_TRUE(found >= low && found <= high)
                << "opened at step " << found << ", expected " << low << ".." << high;
            for (size_t i = 1; i < values.size(); ++i) ASSERT_EQ(values[i], found + static_cast<int>(i));
            low = values.back();
            high = low + 1;
        }

        if (kill % 2 == 1 || kill == KILLS - 1) {
            auto store = OpenSqliteStore(path);
            const int step = store->GetInt("step", 0);
            ASSERT_TRUE(step >= low && step <= high)
                << "reopened at step " << step << ", expected " << low << ".." << high;
            ASSERT_EQ(Mismatch(*store, step), "");
            ASSERT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0u);
            low = high = step;
        }
    }
    EXPECT_FALSE(StoreTest::FileExists(path + ".damaged-1"));
    Log::SetEcho(true);
}

}  // namespace
}  // namespace Platform
