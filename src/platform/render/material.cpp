// Material properties: short flat lists searched linearly (materials carry a handful each).
#include "platform/render/material.h"

namespace pindrow {

// Keeps colours, floats and vectors in three separate lists of id and value pairs. The getters go
// through Find and turn a missing id into zeros, while the setters go through Put, which
// overwrites or appends. The constructor uses the same path, so a new material already holds its
// base colour.
Material::Material(std::string name, Color baseColor) : name(std::move(name)) { SetColor(kBaseColor, baseColor); }

template <class V>
const V* Material::Find(const std::vector<Property<V>>& list, int32_t id) {
    for (const auto& p : list) {
        // This pointer leads into the list, and a later Put that appends can invalidate it, so the
        // getters copy the value at once.
        if (p.id == id) return &p.value;
    }
    return nullptr;
}

template <class V>
void Material::Put(std::vector<Property<V>>& list, int32_t id, V value) {
    for (auto& p : list) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    list.push_back({id, value});
}

Color Material::GetColor(int32_t id) const {
    const auto* v = Find(colors, id);
    return v ? *v : Color(0.0f);
}

void Material::SetColor(int32_t id, Color value) { Put(colors, id, value); }

float Material::GetFloat(int32_t id) const {
    const auto* v = Find(floats, id);
    return v ? *v : 0.0f;
}

void Material::SetFloat(int32_t id, float value) { Put(floats, id, value); }

glm::vec4 Material::GetVector(int32_t id) const {
    const auto* v = Find(vectors, id);
    return v ? *v : glm::vec4(0.0f);
}

void Material::SetVector(int32_t id, glm::vec4 value) { Put(vectors, id, value); }

bool Material::HasProperty(int32_t id) const { return Find(colors, id) || Find(floats, id) || Find(vectors, id); }

}  // namespace pindrow
