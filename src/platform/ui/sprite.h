// Sprite: what an Image shows, as a small handle the renderer resolves: a solid fill, a named
// texture, or a shape the renderer generates (rounded rectangle, circle, ring).
#pragma once

#include <cstdint>
#include <string>

namespace pindrow {

enum class SpriteKind : uint8_t { Solid, Texture, RoundedRect, Circle, Ring };

struct Sprite {
    SpriteKind kind = SpriteKind::Solid;
    // The texture's name (Texture only).
    std::string texture;
    // Corner radius in the element's local units (RoundedRect).
    float cornerRadius = 0.0f;
    // Ring width as a fraction of the radius, in (0, 1] (Ring).
    float thickness = 0.25f;

    static Sprite Solid() { return {}; }
    static Sprite Texture(std::string name) { return {SpriteKind::Texture, std::move(name), 0.0f, 0.25f}; }
    static Sprite RoundedRect(float radius) { return {SpriteKind::RoundedRect, {}, radius, 0.25f}; }
    static Sprite Circle() { return {SpriteKind::Circle, {}, 0.0f, 0.25f}; }
    static Sprite Ring(float thickness) { return {SpriteKind::Ring, {}, 0.0f, thickness}; }

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace pindrow
