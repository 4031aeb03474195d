#pragma once
// What a character figure wears and how it looks, chosen by index: skin tone, hairstyle, head shape,
// hat, shirt, pants and shoes. Lives on the figure's root (BuildCharacterFigure makes it), so a scene
// holding the figure holds its choices. Cycling (Next/Prev) wraps past either end; choosing an index
// out of range keeps the nearest one and says so in the log, so a damaged save shows a figure anyway.
#include <memory>
#include <vector>

#include "figure/character_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Platform {
class Animator;
}

namespace Velmora {

// What a part of the figure is dressed in; the customisation gives each part its material by this.
enum class FigurePartRole : uint8_t {
    Skin,       // face, neck, hands: always the skin tone
    ArmSkin,    // skin under short sleeves, the shirt under long ones
    ShinSkin,   // skin below shorts, the pants below long ones
    Cheek,      // a blush a little warmer than the skin
    Face,       // eyes and mouth, drawn in their own vertex colours
    Hair,       // every hairstyle and the brows share the hair material
    Shirt,
    ShirtTrim,  // collar and hem
    Sleeve,     // the short sleeves' shells, shown with short sleeves only
    Pants,
    Shoe,
    Sole,
};

class CharacterCustomization : public Platform::Component {
public:
    CharacterBody Body() const { return body; }

    int SkinCount() const { return static_cast<int>(skins.size()); }
    int ActiveSkinIndex() const { return skinIndex; }
    void SetSkin(int index);
    void NextSkin() { SetSkin(Wrap(skinIndex + 1, SkinCount())); }
    void PrevSkin() { SetSkin(Wrap(skinIndex - 1, SkinCount())); }
    // The figure's own material of the tone shown (a runner reddening tints it).
    const std::shared_ptr<Platform::Material>& ActiveSkinMaterial() const;

    int HairstyleCount() const { return static_cast<int>(hairstyles.size()); }
    int ActiveHairstyleIndex() const { return hairstyleIndex; }
    void SetHairstyle(int index);
    void NextHairstyle() { SetHairstyle(Wrap(hairstyleIndex + 1, HairstyleCount())); }
    void PrevHairstyle() { SetHairstyle(Wrap(hairstyleIndex - 1, HairstyleCount())); }
    // The shown hairstyle's renderer, or null for a bald style.
    Platform::MeshRenderer* HairRenderer() const;
    // Given to every hairstyle and the brows, and kept across style and skin changes. Null is refused.
    void SetHairMaterial(std::shared_ptr<Platform::Material> material);
    const std::shared_ptr<Platform::Material>& HairMaterial() const { return hairMaterial; }

    int HeadCount() const;
    int ActiveHeadIndex() const { return headIndex; }
    void SetHead(int index);
    // Index -1 is no hat.
    int HatCount() const;
    int ActiveHatIndex() const { return hatIndex; }
    void SetHat(int index);
    int ShirtCount() const;
    int ActiveShirtIndex() const { return shirtIndex; }
    void SetShirt(int index);
    int PantsCount() const;
    int ActivePantsIndex() const { return pantsIndex; }
    void SetPants(int index);
    int ShoesCount() const;
    int ActiveShoesIndex() const { return shoesIndex; }
    void SetShoes(int index);

    // The figure's animators, one per level of detail (a figure has one).
    std::vector<Platform::Ref<Platform::Animator>> lodAnimators;

    // ---- filled by the figure builder ----
    struct Part {
        Platform::Ref<Platform::MeshRenderer> renderer;
        FigurePartRole role;
    };
    // Builds the customisation's own materials (one per skin tone and per kind of cloth) for body.
    void Prepare(CharacterBody body);
    void AddPart(Platform::MeshRenderer& renderer, FigurePartRole role);
    // A hairstyle's object, or null for a bald one; in the order of the body's list.
    void AddHairstyle(Platform::GameObject* style);
    void AddHat(Platform::GameObject& hat);
    void SetSkull(Platform::Transform& skull);
    // Shows the look the body starts with (data/figures.json) at the default skin tone.
    void ApplyStartingLook();

private:
    static int Wrap(int index, int count) { return count <= 0 ? 0 : ((index % count) + count) % count; }
    // Keeps index within 0..count-1 (or -1 when allowed), logging a line when it had to.
    static int Clamp(const char* what, int index, int lowest, int count);
    void ApplyMaterials();
    void ShowHairstyle();
    const std::shared_ptr<Platform::Material>& MaterialFor(FigurePartRole role) const;

    CharacterBody body = CharacterBody::Male;
    std::vector<std::shared_ptr<Platform::Material>> skins;
    std::shared_ptr<Platform::Material> hairMaterial;
    std::shared_ptr<Platform::Material> cheek;
    std::shared_ptr<Platform::Material> face;
    std::shared_ptr<Platform::Material> shirt;
    std::shared_ptr<Platform::Material> shirtTrim;
    std::shared_ptr<Platform::Material> pants;
    std::shared_ptr<Platform::Material> shoe;
    std::shared_ptr<Platform::Material> sole;
    std::vector<Part> parts;
    std::vector<Platform::Ref<Platform::GameObject>> hairstyles;
    std::vector<Platform::Ref<Platform::GameObject>> hats;
    Platform::Ref<Platform::Transform> skull;
    int skinIndex = 0;
    int hairstyleIndex = 0;
    int headIndex = 0;
    int hatIndex = -1;
    int shirtIndex = 0;
    int pantsIndex = 0;
    int shoesIndex = 0;
};

}  // namespace Velmora
