/*
 * Answers what a piece of furniture is called, costs, unlocks at, upgrades to and says in the shop
 * for a given experiment group. Each answer is worked out from the piece's authored fields and the
 * flags passed in; nothing is cached, so the same piece can serve different groups. The zone and
 * link helpers at the end are also used when the furniture data is checked on load.
 */
#include "data/furniture.h"

#include <cstdio>

namespace Velmora {

// The reference points into the piece itself, so it lasts only as long as the piece does.
const std::string& Furniture::Name(const ABVariables& group) const {
    return group.characterSelect && !charSelectName.empty() ? charSelectName : defaultName;
}

int32_t Furniture::UnlockLevel(const ABVariables& group) const {
    return group.characterSelect && unlockLevel_charSelect != -1 ? unlockLevel_charSelect : unlockLevel;
}

int32_t Furniture::Cost(const ABVariables& group) const {
    return group.characterSelect ? charSelectCost : cost;
}

const Furniture* Furniture::ReplaceFurniture(const ABVariables& group) const {
    return group.characterSelect ? replaceFurniture_charSelect : replaceFurniture;
}

namespace {

// x as a percentage in the general format with at most 7 significant digits: 0.1 gives "10".
std::string Percent(float fraction) {
    // Seven digits hide the float's rounding: 0.1f times 100 is about 10.0000001 as a double, and
    // prints as "10".
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(fraction) * 100.0);
    return text;
}

}  // namespace

std::string Furniture::GetDescription(const ABVariables& group) const {
    std::string text;
    if (group.choresImprovements1) {
        for (const FurnitureStatEffect& effect : FurnitureStatEffects) {
            const std::string need = effect.statType != nullptr ? effect.statType->name : std::string();
            text += "+" + Percent(effect.value) + "% to " + need + "\n";
        }
        // The bonus comes last and without a line break, while each effect line ends in one.
        if (earningsBonus > 0.0f) text += "+" + Percent(earningsBonus) + "% earnings";
        return text;
    }
    for (const FurnitureStatEffect& effect : FurnitureStatEffects) {
        const std::string need = effect.statType != nullptr ? effect.statType->name : std::string();
        text += "Increases " + need + " by " + Percent(effect.value) + "%";
    }
    return text;
}

bool Furniture::UnlockedByLink(const ABVariables& group) const {
    return group.characterSelect && !unlockURL.empty() && IsHttpsUrl(unlockURL);
}

std::string_view FurnitureZoneName(FurnitureZone zone) {
    switch (zone) {
        case FurnitureZone::Office: return "Office";
        case FurnitureZone::Bedroom: return "Bedroom";
        case FurnitureZone::LivingRoom: return "LivingRoom";
    }
    return "Office";
}

// Compares against FurnitureZoneName, so reading and writing share one spelling. The match is
// exact: "bedroom" gives no zone.
std::optional<FurnitureZone> ParseFurnitureZone(std::string_view name) {
    for (FurnitureZone zone : ALL_FURNITURE_ZONES) {
        if (FurnitureZoneName(zone) == name) return zone;
    }
    return std::nullopt;
}

bool IsHttpsUrl(std::string_view url) {
    constexpr std::string_view SCHEME = "https://";
    if (url.size() <= SCHEME.size() || url.substr(0, SCHEME.size()) != SCHEME) return false;
    for (unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    const std::string_view rest = url.substr(SCHEME.size());
    // Without a path, query or fragment this is npos, and substr then takes the whole rest as the
    // host.
    const size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.find("..") != std::string_view::npos)
        return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-';
        if (!ok) return false;  // user names, ports and odd hosts are not for a shop link
    }
    return true;
}

}  // namespace Velmora
