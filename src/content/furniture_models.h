#pragma once
// The room objects of the furniture: one template per piece, named as the catalogue's
// visualRepresentation names it, each placed where its piece stands in its zone of the home. Every
// template carries a SpawnableFurniture whose animated parts are an empty point in the middle of the
// piece, where the sparkles burst from, and the piece's model, pivoted at its base, so a new piece
// pops up from the floor (or the desk, or the wall) it stands on.
#include <string>
#include <vector>

namespace Velmora::Content {

// Registers every furniture template (again, harmlessly, when called twice).
void RegisterFurnitureModels();

// The names RegisterFurnitureModels registers, in the order it registers them.
const std::vector<std::string>& FurnitureModelNames();

}  // namespace Velmora::Content
