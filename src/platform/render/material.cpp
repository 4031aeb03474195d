/*
 * Stores material properties in a small list searched by name, with texture scale and offset
 * packed into one vector per texture. Names pass through the alias mapping before they are stored
 * or looked up, so an entry exists only under its canonical spelling. Writers go through FindOrAdd
 * or ScaleOffset, which bump the version and create missing entries, while readers never add
 * anything and fall back to defaults.
 */
#include "platform/render/material.h"

#include "platform/render/texture.h"

namespace Platform {
namespace {

constexpr std::string_view SCALE_OFFSET_SUFFIX = "_ST";

// Two spellings of the base colour and base texture are in common use; both reach the same value.
std::string_view Canonical(std::string_view name) {
    if (name == "_BaseColor") return "_Color";
    if (name == "_BaseMap") return "_MainTex";
    if (name == "_BaseMap_ST") return "_MainTex_ST";
    return name;
}

bool IsScaleOffsetOf(std::string_view property, std::string_view textureName) {
    // Compares the two parts in place so that no joined string is built. "_MainTex_ST" matches
    // "_MainTex" because 11 = 8 + 3 and both pieces agree.
    return property.size() == textureName.size() + SCALE_OFFSET_SUFFIX.size() &&
           property.compare(0, textureName.size(), textureName) == 0 &&
           property.compare(textureName.size(), SCALE_OFFSET_SUFFIX.size(), SCALE_OFFSET_SUFFIX) == 0;
}

Vector4 FromColor(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// GetTexture returns a reference, so the empty result needs an object that outlives the call.
const std::shared_ptr<Texture>& NoTexture() {
    static const std::shared_ptr<Texture> none;
    return none;
}

}  // namespace

Material::Material(ShaderKind kind) : shader(kind) {
    // Leaves room for the three or four default entries and a few more before the list has to
    // grow.
    properties_.reserve(6);
    SetColor("_Color", Color::White());
    SetTexture("_MainTex", nullptr);
    SetVector("_MainTex_ST", {1, 1, 0, 0});
    // Declared for lit materials only, so HasProperty reports false on a fresh unlit one.
    if (kind == ShaderKind::Lit) SetColor("_EmissionColor", Color::Black());
}

std::shared_ptr<Material> Material::Create(ShaderKind kind, Color color) {
    auto material = std::make_shared<Material>(kind);
    material->SetColor(color);
    return material;
}

const Material::Property* Material::Find(std::string_view name) const {
    name = Canonical(name);
    // A linear scan is enough for a handful of entries.
    for (const Property& p : properties_) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Material::Property* Material::FindScaleOffset(std::string_view textureName) const {
    // Maps "_BaseMap" to "_MainTex" first, so both names reach the same "_MainTex_ST" entry.
    textureName = Canonical(textureName);
    for (const Property& p : properties_) {
        if (IsScaleOffsetOf(p.name, textureName)) return &p;
    }
    return nullptr;
}

// The returned reference points into the vector, so use it before another property is added, which
// may move the entries.
Material::Property& Material::FindOrAdd(std::string_view name, Kind kind) {
    // Counted even when the new value equals the old one.
    ++version_;
    Property* p = Find(name);
    if (p == nullptr) {
        Property added;
        added.name = std::string(Canonical(name));
        properties_.push_back(std::move(added));
        p = &properties_.back();
    }
    // The latest setter decides the kind. Setting a number under a texture's name makes GetTexture
    // return none from then on.
    p->kind = kind;
    return *p;
}

Material::Property& Material::ScaleOffset(std::string_view textureName) {
    ++version_;
    // The cast only removes the const added by the shared lookup; this method is not const, so the
    // entry may be changed.
    if (const Property* found = FindScaleOffset(textureName)) return *const_cast<Property*>(found);
    Property added;
    added.name = std::string(Canonical(textureName)) + std::string(SCALE_OFFSET_SUFFIX);
    // Starts at scale 1 and offset 0, so setting just one of them leaves the other neutral.
    added.value = {1, 1, 0, 0};
    properties_.push_back(std::move(added));
    return properties_.back();
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::SetColor(std::string_view name, Color color) {
    FindOrAdd(name, Kind::Number).value = FromColor(color);
}

Color Material::GetColor(std::string_view name) const {
    const Property* p = Find(name);
    // A texture entry has no colour to give, so it reads like a missing one.
    if (p == nullptr || p->kind != Kind::Number) return Color::Clear();
    return {p->value.x, p->value.y, p->value.z, p->value.w};
}

void Material::SetFloat(std::string_view name, float value) {
    Property& p = FindOrAdd(name, Kind::Number);
    // The other three components are cleared, so GetVector on a float gives (value, 0, 0, 0).
    p.value = {value, 0, 0, 0};
}

float Material::GetFloat(std::string_view name) const {
    const Property* p = Find(name);
    return p != nullptr && p->kind == Kind::Number ? p->value.x : 0.0f;
}

void Material::SetVector(std::string_view name, Vector4 value) {
    FindOrAdd(name, Kind::Number).value = value;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Property* p = Find(name);
    return p != nullptr && p->kind == Kind::Number ? p->value : Vector4::Zero();
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    FindOrAdd(name, Kind::Texture).texture = std::move(texture);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view name) const {
    const Property* p = Find(name);
    return p != nullptr && p->kind == Kind::Texture ? p->texture : NoTexture();
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Property& p = ScaleOffset(name);
    // Only z and w change; the scale in x and y is kept.
    p.value.z = offset.x;
    p.value.w = offset.y;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
    const Property* p = FindScaleOffset(name);
    return p != nullptr ? Vector2(p->value.z, p->value.w) : Vector2::Zero();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Property& p = ScaleOffset(name);
    p.value.x = scale.x;
    p.value.y = scale.y;
}

Vector2 Material::GetTextureScale(std::string_view name) const {
    const Property* p = FindScaleOffset(name);
    // Without an entry the scale is one rather than zero, which would collapse the picture to a
    // single texel.
    return p != nullptr ? Vector2(p->value.x, p->value.y) : Vector2::One();
}

}  // namespace Platform
