#pragma once
// Which code builds each authored minigame: the authored name (minigameName in data/minigames.json)
// against the builder of that minigame's template. The content keeps the one list of entries; the
// game's minigames are the authored definitions that find a builder here, in authored order.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/minigame_definition.h"
#include "data/shipped_data.h"

namespace Velmora {

using MinigameTemplateBuilder =
    std::function<std::shared_ptr<const MinigameTemplate>(const MinigameDefinition&)>;

struct MinigameRegistration {
    std::string minigameName;
    MinigameTemplateBuilder build;
    // The minigame's own tuning file, when it has one: loaded and checked with the rest of the
    // shipped data before the game starts.
    std::optional<ShippedDataSet> tuning;
};

// What a build from the authored definitions found wrong, by minigame name.
struct MinigameRegistryReport {
    // Authored, but no code is registered under the name: a defect of the shipped data.
    std::vector<std::string> unregistered;
    // Registered, but no authored entry names it: the minigame cannot be played.
    std::vector<std::string> unauthored;

    bool DataComplete() const { return unregistered.empty(); }
};

class MinigameRegistry {
public:
    // A second entry under a name already taken is left out with an error.
    explicit MinigameRegistry(std::vector<MinigameRegistration> entries);

    // The tuning files of the registered minigames, in registration order.
    std::vector<ShippedDataSet> TuningSets() const;

    // The builder registered under the name, or none.
    const MinigameTemplateBuilder* Find(std::string_view minigameName) const;

    // One template per authored definition that has a builder, in the definitions' order; every
    // mismatch is logged as an error naming data/minigames.json and the entry, and reported.
    MinigameRegistryReport BuildTemplates(const std::vector<MinigameDefinition>& definitions,
                                          MinigameTemplates& out) const;

private:
    std::vector<MinigameRegistration> entries;
};

}  // namespace Velmora
