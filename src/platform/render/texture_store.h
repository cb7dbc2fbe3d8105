// TextureStore: the named pictures that UI images show through Sprite::Texture(name), kept as
// plain RGBA8 pixels with no GL in them, so headless runs hold and check them alike. A scene
// system: reach it with TextureStore::Of(scene); the backend uploads a texture again whenever its
// version moves, and draws a name the store does not hold as the image's plain colour.
// Leans on the scene core only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene_system.h"

namespace pindrow {

class Scene;

struct TextureImage {
    int width = 0;
    int height = 0;
    // Rows from the top of the picture down, four bytes per pixel (red, green, blue, alpha),
    // alpha not premultiplied.
    std::vector<uint8_t> pixels;
    // New on every accepted Put, never reused within a store, so a replaced texture always
    // differs from the one it replaced.
    uint64_t version = 0;
};

class TextureStore : public SceneSystem {
public:
    // The longest side a texture may have: every GPU the game runs on takes it.
    static constexpr int kMaxSide = 4096;

    // The scene's store, added on first use.
    static TextureStore& Of(Scene& scene);

    // Stores the texture `name`, replacing one of that name. Refused, with `error` saying why
    // and the store unchanged, when the name is empty, a side is below 1 or above kMaxSide, or
    // `pixels` is not width × height × 4 bytes.
    bool Put(const std::string& name, int width, int height, std::vector<uint8_t> pixels, std::string& error);
    // The texture `name`, or nullptr. Valid until that name is put or removed again.
    const TextureImage* Find(std::string_view name) const;
    // Drops the texture `name`; false when there was none.
    bool Remove(std::string_view name);
    std::size_t Count() const { return textures.size(); }
    // Every texture by name.
    const std::map<std::string, TextureImage, std::less<>>& Textures() const { return textures; }
    // Moves on every accepted Put and every Remove, so a reader can tell that nothing changed.
    uint64_t Changes() const { return changes; }

private:
    std::map<std::string, TextureImage, std::less<>> textures;
    uint64_t lastVersion = 0;
    uint64_t changes = 0;
};

}  // namespace pindrow
