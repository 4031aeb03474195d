/*
 * Matches authored minigame definitions to the code that builds their templates. The constructor
 * filters the registrations once, so later lookups meet unique names with callable builders.
 * BuildTemplates walks the definitions to build, then the registrations to find those that no
 * definition names. TuningSets gathers the optional tuning files from the same list.
 */
#include "minigames/framework/minigame_registry.h"

#include <algorithm>
#include <utility>

#include "data/data_file.h"
#include "data/minigame_data.h"
#include "platform/log/log.h"

namespace Velmora {

namespace {

std::string EntryName(std::string_view minigameName) {
    return "minigames \"" + std::string(minigameName) + "\"";
}

}  // namespace

MinigameRegistry::MinigameRegistry(std::vector<MinigameRegistration> registrations) {
    for (MinigameRegistration& registration : registrations) {
        if (!registration.build) {
            Platform::Log::Error("Minigame \"" + registration.minigameName +
                                 "\" is registered without a template builder; left out");
        } else if (Find(registration.minigameName) != nullptr) {
            Platform::Log::Error("Minigame \"" + registration.minigameName +
                                 "\" is registered twice; the second entry is left out");
        } else {
            // Find has just searched the entries accepted so far, so the first registration of a
            // name wins.
            entries.push_back(std::move(registration));
        }
    }
}

// The pointer leads into entries, which no method changes after construction, so it holds only as
// long as this registry does.
const MinigameTemplateBuilder* MinigameRegistry::Find(std::string_view minigameName) const {
    for (const MinigameRegistration& entry : entries) {
        if (entry.minigameName == minigameName) return &entry.build;
    }
    return nullptr;
}

MinigameRegistryReport MinigameRegistry::BuildTemplates(const std::vector<MinigameDefinition>& definitions,
                                                        MinigameTemplates& out) const {
    MinigameRegistryReport report;
    // Old templates are dropped first, so out never mixes two builds, even when there are no
    // definitions.
    out.clear();
    for (const MinigameDefinition& definition : definitions) {
        const MinigameTemplateBuilder* build = Find(definition.minigameName);
        if (build == nullptr) {
            DataFail(MINIGAMES_FILE, EntryName(definition.minigameName),
                     "no minigame is registered under this name");
            report.unregistered.push_back(definition.minigameName);
            continue;
        }
        std::shared_ptr<const MinigameTemplate> built = (*build)(definition);
        if (built == nullptr) {
            // A null template is logged and skipped but not added to the report, which lists name
            // mismatches only.
            Platform::Log::Error("The builder of minigame \"" + definition.minigameName + "\" made no template");
            continue;
        }
        out.push_back(std::move(built));
    }
    for (const MinigameRegistration& entry : entries) {
        // The search runs over the definitions, not over out, so an entry whose builder returned
        // null still counts as authored.
        const bool authored = std::any_of(definitions.begin(), definitions.end(), [&](const auto& definition) {
            return definition.minigameName == entry.minigameName;
        });
        if (!authored) {
            Platform::Log::Error("Minigame \"" + entry.minigameName + "\" is registered but " +
                                 std::string(MINIGAMES_FILE) + " has no entry for it; it cannot be played");
            report.unauthored.push_back(entry.minigameName);
        }
    }
    return report;
}

std::vector<ShippedDataSet> MinigameRegistry::TuningSets() const {
    std::vector<ShippedDataSet> sets;
    for (const MinigameRegistration& entry : entries) {
        if (entry.tuning) sets.push_back(*entry.tuning);
    }
    return sets;
}

}  // namespace Velmora
