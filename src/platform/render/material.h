// Material: how a surface is drawn — named colour, float and vector properties addressed by
// integer ids (Material::PropertyId, computed once per name), a blend mode and a shading model.
// Assets are shared through std::shared_ptr; a renderer's own instance is a copy (MeshRenderer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/color.h"

namespace pindrow {

// How a material's pixels combine with what is behind them.
enum class BlendMode : uint8_t {
    Opaque,       // writes depth, no blending
    Transparent,  // alpha blending, drawn after opaque geometry from back to front
    Additive,     // adds colour × alpha, drawn with the transparent ones
};

// Whether the sun and ambient light shade the surface.
enum class Shading : uint8_t { Lit, Unlit };

// A 32-bit FNV-1a hash of a property name (Material::PropertyId).
constexpr int32_t MaterialPropertyHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

class Material {
public:
    // The id of a property name, the same in every run and build. Compute it once (a static or a
    // member) and pass the id on hot paths.
    static constexpr int32_t PropertyId(std::string_view name) { return MaterialPropertyHash(name); }
    // The main colour ("_BaseColor"): what the renderer multiplies the surface by.
    static constexpr int32_t kBaseColor = MaterialPropertyHash("_BaseColor");

    // A material named `name` whose "_BaseColor" is `baseColor`.
    explicit Material(std::string name = "", Color baseColor = Color(1.0f));

    std::string name;
    BlendMode blendMode = BlendMode::Opaque;
    Shading shading = Shading::Lit;
    // False keeps the scene's fog off this material (UI-like props, the sky).
    bool receivesFog = true;
    // False keeps the surface out of the sun's shadow map (water, clouds, glows). Only opaque
    // materials cast.
    bool castsShadows = true;
    // How strongly the scene's rim light outlines the surface (0 none, 1 full); meant for
    // characters, whose silhouettes then read against the track.
    float rimLight = 0.0f;

    // Colour properties; a colour never set reads (0, 0, 0, 0).
    Color GetColor(int32_t id) const;
    void SetColor(int32_t id, Color value);
    Color GetColor(std::string_view property) const { return GetColor(PropertyId(property)); }
    void SetColor(std::string_view property, Color value) { SetColor(PropertyId(property), value); }
    // Float properties; a float never set reads 0.
    float GetFloat(int32_t id) const;
    void SetFloat(int32_t id, float value);
    float GetFloat(std::string_view property) const { return GetFloat(PropertyId(property)); }
    void SetFloat(std::string_view property, float value) { SetFloat(PropertyId(property), value); }
    // Vector properties; a vector never set reads (0, 0, 0, 0).
    glm::vec4 GetVector(int32_t id) const;
    void SetVector(int32_t id, glm::vec4 value);
    glm::vec4 GetVector(std::string_view property) const { return GetVector(PropertyId(property)); }
    void SetVector(std::string_view property, glm::vec4 value) { SetVector(PropertyId(property), value); }
    // True when a colour, float or vector with that id was set.
    bool HasProperty(int32_t id) const;

    // "_BaseColor", the main colour.
    Color BaseColor() const { return GetColor(kBaseColor); }
    void SetBaseColor(Color value) { SetColor(kBaseColor, value); }
    // Drawn with blending (Transparent or Additive).
    bool IsTransparent() const { return blendMode != BlendMode::Opaque; }

private:
    template <class V>
    struct Property {
        int32_t id;
        V value;
    };
    template <class V>
    static const V* Find(const std::vector<Property<V>>& list, int32_t id);
    template <class V>
    static void Put(std::vector<Property<V>>& list, int32_t id, V value);

    std::vector<Property<glm::vec4>> colors;
    std::vector<Property<float>> floats;
    std::vector<Property<glm::vec4>> vectors;
};

}  // namespace pindrow
