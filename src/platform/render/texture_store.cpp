// TextureStore: the checks a texture passes before it is kept.
#include "platform/render/texture_store.h"

#include "platform/core/scene.h"

namespace pindrow {

TextureStore& TextureStore::Of(Scene& scene) {
    if (auto* store = scene.GetSystem<TextureStore>()) return *store;
    return scene.AddSystem<TextureStore>();
}

// Every check comes before the first write to the map, so a refusal leaves an older texture of
// that name, its version and the change count as they were. On success error is not touched and
// may still hold old text.
bool TextureStore::Put(const std::string& name, int width, int height, std::vector<uint8_t> pixels, std::string& error) {
    if (name.empty()) {
        error = "a texture needs a name";
        return false;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        error = "texture \"" + name + "\": " + size + " is not a texture size (each side 1 to " + std::to_string(kMaxSide) + ")";
        return false;
    }
    // Both sides are at most kMaxSide, so the product fits easily.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // The match must be exact: a 2x3 picture takes 2 * 3 * 4 = 24 bytes, so rows with padding are
    // refused.
    if (pixels.size() != expected) {
        error = "texture \"" + name + "\": " + size + " RGBA8 takes " + std::to_string(expected) + " bytes, got " +
                std::to_string(pixels.size());
        return false;
    }
    TextureImage& image = textures[name];
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    // The counter belongs to the store, not to the entry, so a name that is removed and put again
    // gets a new version instead of starting over at 1.
    image.version = ++lastVersion;
    ++changes;
    return true;
}

const TextureImage* TextureStore::Find(std::string_view name) const {
    const auto found = textures.find(name);
    return found == textures.end() ? nullptr : &found->second;
}

bool TextureStore::Remove(std::string_view name) {
    const auto found = textures.find(name);
    if (found == textures.end()) return false;
    textures.erase(found);
    ++changes;
    return true;
}

}  // namespace pindrow
