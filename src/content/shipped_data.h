#pragma once
// Every data file the game ships, with the loader that checks it: the one list the app loads up front
// (before any scene or window) and the shipped-data test holds against the files in assets/data. It
// lives here, at the top, because its loaders come from several layers (data, services, minigames).
#include <vector>

#include "data/shipped_data.h"

namespace Velmora {

// Every shipped data set, in load order.
std::vector<ShippedDataSet> ShippedDataSets();

// Loads every shipped file strictly; on the first fault the result carries "file: field: reason".
ShippedDataResult LoadShippedData();

}  // namespace Velmora
