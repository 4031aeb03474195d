/*
 * Applies the saved hairstyle, skin and hair colour to the character on the same object. The
 * choices come from the key-value store, while the hair material and colour list come from what
 * CharacterCustomizer published, so that screen's OnEnable must have run earlier for the hair to
 * be set.
 */
#include "character/character_customization_loader.h"

#include <string>

#include "character/character_customizer.h"
#include "data/save_load_manager.h"
#include "figure/character_customization.h"
#include "platform/app/engine.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/store/key_value_store.h"
#include "progression/ab_manager.h"

namespace Velmora {

void CharacterCustomizationLoader::Start() {
    if (!ABManager::Instance().CurrentABVars().characterSelect) {
        Platform::Destroy(*this);
        return;
    }
    CharacterCustomization* model = GetComponent<CharacterCustomization>();
    if (model == nullptr) {
        Platform::Log::Error("CharacterCustomizationLoader on " + gameObject().Name() + " has no character to dress");
        return;
    }
    const Platform::KeyValueStore& store = Platform::Engine::Current().Store();
    model->SetHairstyle(store.GetInt(SaveLoadManager::HAIRSTYLE, 0));
    model->SetSkin(store.GetInt(SaveLoadManager::CHAR_SKINCOLOR, 0));

    const std::shared_ptr<Platform::Material> hair = CharacterCustomizer::HAIR_MAT();
    // Without a published material the hair stays as built; the hairstyle and skin above are
    // already applied.
    if (!hair) return;
    model->SetHairMaterial(hair);
    const std::vector<Platform::Color>& colors = CharacterCustomizer::HAIR_COLORS();
    if (colors.empty()) return;
    int index = store.GetInt(SaveLoadManager::HAIRCOLOR, 0);
    // With 5 colours the valid indices are 0 to 4, so a saved 5 or -1 falls back to 0.
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        // A damaged save costs the hair colour, not the game.
        Platform::Log::Warning("Saved hair colour " + std::to_string(index) + " is not one of the " +
                               std::to_string(colors.size()) + " colours; using the first");
        index = 0;
    }
    // Colours the published material itself, so whatever else uses that material changes with it.
    hair->SetColor(CharacterCustomizer::HAIR_COLOR_PROPERTY, colors[static_cast<size_t>(index)]);
}

}  // namespace Velmora
