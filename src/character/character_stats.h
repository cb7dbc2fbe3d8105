// CharacterStats: the look of the runner character (gender, hair style, muscles, skirt, shoes,
// hair colour) and the body state that combines gender, muscles and skirt. Shared by reference
// between level entries, the character manager and the eight models. Leans on render materials.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace pindrow {

// Hair style of a look. The character manager re-exports it as CharacterManager::HairType.
enum class HairType : int32_t { LongHair = 0, ShortHair = 1, LesbianHair = 2 };

class CharacterStats {
public:
    // Body state: gender × muscles × skirt ("Saya" = wears a skirt). The woman states run
    // muscular pair first, the reverse of the man states.
    enum class CharacterState : int32_t {
        ManNoMuscle = 0,
        ManNoMuscleSaya = 1,
        ManMuscle = 2,
        ManMuscleSaya = 3,
        WomanMuscle = 4,
        WomanMuscleSaya = 5,
        WomanNoMuscle = 6,
        WomanNoMuscleSaya = 7,
    };

    // True: a man; false: a woman.
    bool man = true;
    HairType hairType = HairType::LongHair;
    bool muscle = false;
    // Wears a skirt.
    bool saya = false;
    // Wears high heels; false means sneakers.
    bool heels = false;
    // The material whose "_BaseColor" is the hair colour. Shared with the renderer that owns it.
    std::shared_ptr<Material> hairColMat;
    // Consistent with man, muscle and saya after CheckStats or UpdateStats.
    CharacterState characterState = CharacterState::ManNoMuscle;

    // Reads "_BaseColor" of hairColMat (every read goes to the material), caches it and returns
    // it. Without a material the last cached colour is returned.
    Color HairColor();
    // Caches the colour only; the material is not changed.
    void SetHairColor(Color value) { m_col = value; }
    // The last hair colour read or written, without touching the material.
    Color CachedHairColor() const { return m_col; }

    // Sets stats.characterState from stats.man, stats.muscle and stats.saya; nothing else changes.
    static void CheckStats(CharacterStats& stats);
    // Sets stats.man, stats.muscle and stats.saya to the row of `state` and stores `state`. A value
    // outside 0–7 changes no flag and is only stored.
    static void UpdateStats(CharacterState state, CharacterStats& stats);

private:
    Color m_col{1.0f};
};

// The state of a man/woman with or without muscles and skirt.
CharacterStats::CharacterState StateOf(bool man, bool muscle, bool saya);

}  // namespace pindrow
