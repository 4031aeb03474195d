#pragma once
// Setting a save file aside without ever deleting it.
#include <string>

namespace Platform {

// The side files that belong to a database file and must travel with it: a log left next to a
// new file of the same name could be replayed into it.
inline constexpr const char* SAVE_SIDE_FILE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Renames `filePath` to `<filePath>.damaged-N` with the first N for which no such file (or side
// file) exists, moving its side files to `<filePath>.damaged-N-wal` and so on (a missing main file
// is fine: its log alone is moved). Returns the new path of the main file, or an empty string (with
// `error` filled in) when it could not be moved; then the main file is still where it was.
std::string MoveFileAside(const std::string& filePath, std::string& error);

}  // namespace Platform
