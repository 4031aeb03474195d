#pragma once
// The data files the game ships (assets/data): each is read strictly, once, and a file that fails its
// checks is a defect of the build, never something to play on. The app loads every set up front and
// stops with the message before a window opens; an accessor asked first (a test, a tool) loads its set
// then and aborts on a defect.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// One or more shipped files read and checked together (jobs.json needs the needs of needs.json).
struct ShippedDataSet {
    // Asset paths ("data/needs.json") the set reads.
    std::vector<std::string_view> files;
    // Reads and keeps the set for the run; false after a DataFail naming file, field and reason. A set
    // already loaded returns true at once.
    bool (*load)();
};

struct ShippedDataResult {
    bool ok = true;
    // "file: field: reason" of the first fault.
    std::string message;
};

// Loads the sets in order, stopping at the first that fails.
ShippedDataResult LoadShippedDataSets(std::span<const ShippedDataSet> sets);

// The data layer's own sets: needs, economy and jobs, experiment groups, minigames, idle screen.
std::vector<ShippedDataSet> DataLayerShippedData();

// Reads a shipped file; false after a DataFail when it is missing or unreadable.
bool ReadShippedFile(std::string_view file, std::string& text);

// For an accessor asked before the start-up load: loads the set, and on a defect logs the fault and
// aborts, since the game must not run on data that failed its checks.
void RequireShippedData(bool (*load)(), std::string_view what);

}  // namespace Velmora
