// TransformableCharacter: one of the eight character models. It knows the body state it stands
// for and keeps its own look record consistent with it, switches its hair and shoe objects and
// recolours its hair, and, while it is the active model, reacts to the pickups it touches.
// Leans on the character manager, the particle pool, physics trigger contacts, renderers and
// the haptics service.
#pragma once

#include <vector>

#include "character/character_stats.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/animation/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class CharacterManager;

class TransformableCharacter : public Behaviour<TransformableCharacter> {
public:
    // The state machine whose parameters the manager sets.
    Ref<Animator> animator;
    // The three hair style objects; exactly one is active after GotHair.
    Ref<GameObject> longHair, shortHair, lesbianHair;
    // Hair renderers; the first one's material holds the current hair colour.
    std::vector<Ref<MeshRenderer>> hairMesh;
    // Further skinned hair renderers, recoloured with hairMesh.
    std::vector<Ref<SkinnedMeshRenderer>> skinnedHairMesh;
    // Shoe objects shown with heels / with sneakers.
    std::vector<Ref<GameObject>> highHeels;
    std::vector<Ref<GameObject>> sneaker;
    // "Speed" while the character stands at level preparation.
    float startSpeed = 0.0f;
    // The model's own look; man, muscle and saya follow `state`.
    CharacterStats characterStats;
    // The body state this model stands for; unique among the models.
    CharacterStats::CharacterState state = CharacterStats::CharacterState::ManNoMuscle;

    void OnStart() override;
    void OnDisable() override;
    void OnTriggerEntry(Collider& other) override;
    void VisitRefs(RefVisitor& visitor) override;

    // Gives every hair renderer its own material instance ahead of the first recolouring (which
    // then allocates nothing mid-level).
    void PrepareHairMaterials();

    // To be called when the model's values are edited (content tools): refreshes the record from `state`.
    void OnValuesEdited();

    // Shows every heel object and hides every sneaker (or the reverse); records it here and in the
    // manager's current look.
    void GotHeels(bool heels);
    // Shows exactly the hair object of the type; records it here and in the manager's current look.
    void GotHair(HairType m_hairType);
    // Asks the manager for a skirt (which may switch the model), then records it.
    void GotSkirt();
    // Asks the manager to take the skirt off (which may switch the model), then records it.
    void GotJeans();
    // Sets "_BaseColor" of every hair renderer's own material instance; the manager's current look
    // then points at the first renderer's instance and caches `col`.
    void ChangeHairColor(Color col);

private:
    CharacterManager* Manager() const;
    void Warn(const char* what);

    Ref<CharacterManager> characterManager;
    bool warnedHairMesh = false;
};

}  // namespace pindrow
