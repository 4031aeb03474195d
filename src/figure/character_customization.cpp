/*
 * Dresses a character figure by giving each registered renderer a material chosen by its role and
 * the current choices. Prepare makes the figure's own materials, the Add methods and SetSkull
 * register its objects, and ApplyStartingLook then picks the first look; the calls need that
 * order, because the setters use the materials and the registered lists. Each setter first brings
 * its index into range with Clamp. Skin, shirt, pants and shoes then go through ApplyMaterials,
 * which dresses all parts again, while hats and hairstyles are switched on and off as objects and
 * the head shape is a scale.
 */
#include "figure/character_customization.h"

#include <string>
#include <utility>

#include "figure/figure_data.h"
#include "platform/log/log.h"

namespace Velmora {

using namespace Platform;

namespace {

// How far the blush leans from the skin towards the authored cheek colour: enough to warm a face
// without painting spots on it, on any tone.
constexpr float BLUSH = 0.16f;

std::shared_ptr<Material> Lit(Color color, const char* name) {
    auto material = Material::Create(ShaderKind::Lit, color);
    material->name = name;
    return material;
}

const BodyLook& LookOf(CharacterBody body) {
    return body == CharacterBody::Male ? FigureLooks().male : FigureLooks().female;
}

}  // namespace

void CharacterCustomization::Prepare(CharacterBody figureBody) {
    body = figureBody;
    const FigureData& looks = FigureLooks();
    skins.clear();
    for (size_t i = 0; i < looks.skins.size(); ++i) {
        auto skin = Lit(looks.skins[i], "Skin");
        skin->name += " " + std::to_string(i);
        skins.push_back(std::move(skin));
    }
    hairMaterial = Lit(looks.defaultHairColor, "Hair");
    // Only a first colour: ApplyMaterials mixes the blush again from the active skin tone. Taking
    // the front needs at least one skin in the data.
    cheek = Lit(looks.skins.front(), "Cheek");
    face = Lit(Color::White(), "Face");
    // The cloth materials start white and get their colours from SetShirt, SetPants and SetShoes.
    shirt = Lit(Color::White(), "Shirt");
    shirtTrim = Lit(Color::White(), "Shirt Trim");
    pants = Lit(Color::White(), "Pants");
    shoe = Lit(Color::White(), "Shoe");
    sole = Lit(Color::White(), "Sole");
}

void CharacterCustomization::AddPart(MeshRenderer& renderer, FigurePartRole role) {
    parts.push_back({Ref<MeshRenderer>(renderer), role});
}

void CharacterCustomization::AddHairstyle(GameObject* style) {
    // A bald style is stored as an empty entry and not skipped, so that the indices still match
    // the body's list.
    hairstyles.emplace_back(style);
}

void CharacterCustomization::AddHat(GameObject& hat) {
    hats.emplace_back(hat);
}

void CharacterCustomization::SetSkull(Transform& headShape) {
    skull = Ref<Transform>(headShape);
}

void CharacterCustomization::ApplyStartingLook() {
    const BodyLook& look = LookOf(body);
    // Skin and hairstyle are set without dressing the parts, because the shirt, pants and shoes
    // setters below each do that. The last of them runs with every index final.
    skinIndex = Clamp("skin", DEFAULT_SKIN_INDEX, 0, SkinCount());
    hairstyleIndex = Clamp("hairstyle", look.hairstyle, 0, HairstyleCount());
    ShowHairstyle();
    SetHead(look.head);
    SetHat(look.hat);
    SetShirt(look.shirt);
    SetPants(look.pants);
    SetShoes(look.shoes);
}

int CharacterCustomization::Clamp(const char* what, int index, int lowest, int count) {
    const int highest = count - 1;
    // With nothing to choose from, lowest is returned without a warning, so a result of 0 does not
    // prove that entry 0 exists. ActiveSkinMaterial and HairRenderer check their lists for that
    // reason.
    if (highest < lowest) return lowest;
    if (index >= lowest && index <= highest) return index;
    // With three shirts the range is 0 to 2, so 5 becomes 2 and -1 becomes 0. Hats pass -1 as
    // lowest, so -1 is kept there and -4 becomes -1.
    const int kept = index < lowest ? lowest : highest;
    Log::Warning(std::string("CharacterCustomization: no ") + what + " " + std::to_string(index) + " (there are " +
                 std::to_string(count) + "); showing " + std::to_string(kept));
    return kept;
}

void CharacterCustomization::SetSkin(int index) {
    skinIndex = Clamp("skin", index, 0, SkinCount());
    ApplyMaterials();
}

const std::shared_ptr<Material>& CharacterCustomization::ActiveSkinMaterial() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::shared_ptr<Material> none;
    return skins.empty() ? none : skins[static_cast<size_t>(skinIndex)];
}

void CharacterCustomization::SetHairstyle(int index) {
    hairstyleIndex = Clamp("hairstyle", index, 0, HairstyleCount());
    ShowHairstyle();
}

void CharacterCustomization::ShowHairstyle() {
    for (size_t i = 0; i < hairstyles.size(); ++i) {
        // Empty entries are passed over; when the chosen style is a bald one, this hides all the
        // others and shows nothing.
        if (GameObject* style = hairstyles[i].Get()) style->SetActive(static_cast<int>(i) == hairstyleIndex);
    }
}

MeshRenderer* CharacterCustomization::HairRenderer() const {
    if (hairstyleIndex < 0 || static_cast<size_t>(hairstyleIndex) >= hairstyles.size()) return nullptr;
    GameObject* style = hairstyles[static_cast<size_t>(hairstyleIndex)].Get();
    return style != nullptr ? style->GetComponent<MeshRenderer>() : nullptr;
}

void CharacterCustomization::SetHairMaterial(std::shared_ptr<Material> material) {
    if (!material) {
        Log::Warning("CharacterCustomization: no hair material given; keeping the one shown");
        return;
    }
    hairMaterial = std::move(material);
    // Hidden styles get the material too, so ShowHairstyle only has to switch objects. The parts
    // with the Hair role get it from ApplyMaterials below.
    for (const Ref<GameObject>& style : hairstyles) {
        if (style) {
            if (MeshRenderer* renderer = style->GetComponent<MeshRenderer>()) renderer->material = hairMaterial;
        }
    }
    ApplyMaterials();
}

int CharacterCustomization::HeadCount() const {
    return static_cast<int>(FigureLooks().heads.size());
}

void CharacterCustomization::SetHead(int index) {
    headIndex = Clamp("head", index, 0, HeadCount());
    const HeadPreset& head = FigureLooks().heads[static_cast<size_t>(headIndex)];
    if (skull) skull->SetLocalScale({head.width, head.height, head.depth});
}

int CharacterCustomization::HatCount() const {
    return static_cast<int>(hats.size());
}

void CharacterCustomization::SetHat(int index) {
    hatIndex = Clamp("hat", index, -1, HatCount());
    for (size_t i = 0; i < hats.size(); ++i) {
        // With hatIndex at -1 no entry matches, and every hat is hidden.
        if (hats[i]) hats[i]->SetActive(static_cast<int>(i) == hatIndex);
    }
}

int CharacterCustomization::ShirtCount() const {
    return static_cast<int>(FigureLooks().shirts.size());
}

void CharacterCustomization::SetShirt(int index) {
    shirtIndex = Clamp("shirt", index, 0, ShirtCount());
    const ShirtPreset& preset = FigureLooks().shirts[static_cast<size_t>(shirtIndex)];
    // The material is recoloured in place, which reaches every part already wearing it.
    // ApplyMaterials is still needed, because another sleeve length can move the arms between
    // shirt and skin and show or hide the sleeve shells.
    shirt->SetColor(preset.color);
    shirtTrim->SetColor(preset.trimColor);
    ApplyMaterials();
}

int CharacterCustomization::PantsCount() const {
    return static_cast<int>(FigureLooks().pants.size());
}

void CharacterCustomization::SetPants(int index) {
    pantsIndex = Clamp("pants", index, 0, PantsCount());
    pants->SetColor(FigureLooks().pants[static_cast<size_t>(pantsIndex)].color);
    // Another length can move the shins between the pants material and the skin, which the new
    // colour alone would not do.
    ApplyMaterials();
}

int CharacterCustomization::ShoesCount() const {
    return static_cast<int>(FigureLooks().shoes.size());
}

void CharacterCustomization::SetShoes(int index) {
    shoesIndex = Clamp("shoes", index, 0, ShoesCount());
    const ShoesPreset& preset = FigureLooks().shoes[static_cast<size_t>(shoesIndex)];
    shoe->SetColor(preset.color);
    sole->SetColor(preset.soleColor);
    ApplyMaterials();
}

const std::shared_ptr<Material>& CharacterCustomization::MaterialFor(FigurePartRole role) const {
    const FigureData& looks = FigureLooks();
    const bool longSleeves = looks.shirts[static_cast<size_t>(shirtIndex)].sleeves == SleeveLength::Long;
    const bool longPants = looks.pants[static_cast<size_t>(pantsIndex)].length == PantsLength::Long;
    switch (role) {
        case FigurePartRole::Skin: return ActiveSkinMaterial();
        case FigurePartRole::ArmSkin: return longSleeves ? shirt : ActiveSkinMaterial();
        case FigurePartRole::ShinSkin: return longPants ? pants : ActiveSkinMaterial();
        case FigurePartRole::Cheek: return cheek;
        case FigurePartRole::Face: return face;
        case FigurePartRole::Hair: return hairMaterial;
        case FigurePartRole::Shirt:
        case FigurePartRole::Sleeve: return shirt;
        case FigurePartRole::ShirtTrim: return shirtTrim;
        case FigurePartRole::Pants: return pants;
        case FigurePartRole::Shoe: return shoe;
        case FigurePartRole::Sole: return sole;
    }
    // Reached only by a role value outside the enum, since every named role returns above.
    return shirt;
}

void CharacterCustomization::ApplyMaterials() {
    // Without skins there is no cheek material to colour either, as Prepare makes them together.
    if (skins.empty()) return;
    const FigureData& looks = FigureLooks();
    // Moves each channel 16 percent of the way to the cheek colour: a skin channel of 0.50 and a
    // cheek channel of 1.00 give 0.58.
    cheek->SetColor(Color::Lerp(looks.skins[static_cast<size_t>(skinIndex)], looks.cheekColor, BLUSH));
    const bool shortSleeves = looks.shirts[static_cast<size_t>(shirtIndex)].sleeves == SleeveLength::Short;
    for (const Part& part : parts) {
        MeshRenderer* renderer = part.renderer.Get();
        if (renderer == nullptr) continue;
        renderer->material = MaterialFor(part.role);
        // This switches the renderer's whole object, so a sleeve shell needs an object of its own;
        // anything else on it would vanish under long sleeves.
        if (part.role == FigurePartRole::Sleeve) renderer->gameObject().SetActive(shortSleeves);
    }
}

}  // namespace Velmora
