#pragma once
// How a surface is drawn: a shader kind and named properties, the way authored materials name them.
//
// Properties every shader reads (a fresh material declares them with these values):
//   "_Color"          base colour, white ("_BaseColor" is another name for the same value)
//   "_MainTex"        base texture, none (white); "_BaseMap" is another name for it
//   "_MainTex_ST"     its scale (x, y) and offset (z, w), (1, 1, 0, 0)
//   "_EmissionColor"  added light, black (lit only)
// Any other name can be set and read back ("_fillAmount" for a liquid fill, say); the shader kind
// decides what it means. Reading a property that was never set gives a default: colour Clear(),
// float 0, vector zero, no texture, offset (0, 0), scale (1, 1).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace Platform {

class Texture;

enum class ShaderKind : uint8_t {
    Lit,    // base colour x texture x vertex colour, one directional light (Lambert) + ambient, + emission
    Unlit,  // base colour x texture x vertex colour
};

enum class RenderMode : uint8_t {
    Opaque,       // depth-tested and written, drawn first
    Transparent,  // alpha-blended, drawn after the opaque ones from the farthest to the nearest
};

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    static std::shared_ptr<Material> Create(ShaderKind shader, Color color);
    // A copy to change on its own (one object's highlight without touching everyone sharing this one).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    std::string name;
    ShaderKind shader;
    RenderMode renderMode = RenderMode::Opaque;
    bool doubleSided = false;  // draw back faces too (leaves, cards, the inside of a cup)

    bool HasProperty(std::string_view name) const;

    void SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const;
    // Offset and scale of a texture property live in the vector property "<name>_ST".
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;

    // The properties every shader reads, by their usual names.
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    const std::shared_ptr<Texture>& mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset("_MainTex", offset); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale("_MainTex", scale); }

    // Bumped by every change, so a device can tell when uniforms it cached are stale.
    uint64_t Version() const { return version_; }

private:
    enum class Kind : uint8_t { Number, Texture };
    struct Property {
        std::string name;
        Kind kind = Kind::Number;
        Vector4 value;  // colours as (r, g, b, a), floats in x
        std::shared_ptr<Texture> texture;
    };
    const Property* Find(std::string_view name) const;
    Property* Find(std::string_view name) { return const_cast<Property*>(std::as_const(*this).Find(name)); }
    const Property* FindScaleOffset(std::string_view textureName) const;
    Property& FindOrAdd(std::string_view name, Kind kind);
    Property& ScaleOffset(std::string_view textureName);

    std::vector<Property> properties_;
    uint64_t version_ = 1;
};

}  // namespace Platform
