// A character model's reaction to pickups and its hair and shoe switches. The pickup kind is the
// first of the manager's twelve masks, in a fixed order, that holds the other collider's layer.
#include "character/transformable_character.h"

#include "character/character_manager.h"
#include "character/particle_pool.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/services/haptics.h"

namespace pindrow {
namespace {

const int kBaseColor = Material::PropertyId("_BaseColor");

// A handle that yields no object is skipped, so a model may leave some hair or shoe parts unset.
void SetActiveIfAlive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

void TransformableCharacter::OnStart() { characterManager = CharacterManager::Instance; }

// Brings man, muscle and saya of this model's record back to the row of its fixed state when it is
// switched off; hair type, heels and colour stay as the pickups left them.
void TransformableCharacter::OnDisable() { CharacterStats::UpdateStats(state, characterStats); }

void TransformableCharacter::OnValuesEdited() { CharacterStats::UpdateStats(state, characterStats); }

void TransformableCharacter::VisitRefs(RefVisitor& visitor) {
    visitor(animator);
    visitor(longHair);
    visitor(shortHair);
    visitor(lesbianHair);
    visitor(hairMesh);
    visitor(skinnedHairMesh);
    visitor(highHeels);
    visitor(sneaker);
    visitor(characterManager);
}

CharacterManager* TransformableCharacter::Manager() const {
    // Before this model's first frame the manager may not be taken yet (a switch during level
    // preparation); the singleton is then the same one.
    if (CharacterManager* m = characterManager.Get()) return m;
    // This can still be null when no manager exists, so callers test the result before using it.
    return CharacterManager::Instance.Get();
}

void TransformableCharacter::Warn(const char* what) {
    GetLog().Warning("TransformableCharacter on '" + GetObject().Name() + "': " + what);
}

// The shoes are recorded twice: in this model's own record and in the manager's current look. The
// second is what carries them over when another model becomes active.
void TransformableCharacter::GotHeels(bool heels) {
    for (const Ref<GameObject>& o : highHeels) SetActiveIfAlive(o, heels);
    for (const Ref<GameObject>& o : sneaker) SetActiveIfAlive(o, !heels);
    characterStats.heels = heels;
    if (CharacterManager* m = Manager()) m->currentStats.heels = heels;
}

void TransformableCharacter::GotHair(HairType m_hairType) {
    // Each style is compared with the requested one, so whichever was visible before is hidden
    // without having to be known.
    SetActiveIfAlive(longHair, m_hairType == HairType::LongHair);
    SetActiveIfAlive(shortHair, m_hairType == HairType::ShortHair);
    SetActiveIfAlive(lesbianHair, m_hairType == HairType::LesbianHair);
    characterStats.hairType = m_hairType;
    if (CharacterManager* m = Manager()) m->currentStats.hairType = m_hairType;
}

void TransformableCharacter::GotSkirt() {
    // The manager acts first, and this may make another model active. The code then continues in
    // this object, setting the flag on its own record and on the manager's look, with the manager
    // fetched again.
    if (CharacterManager* m = Manager()) m->ActivateSaya();
    characterStats.saya = true;
    if (CharacterManager* m = Manager()) m->currentStats.saya = true;
}

void TransformableCharacter::GotJeans() {
    if (CharacterManager* m = Manager()) m->DisableSaya();
    characterStats.saya = false;
    if (CharacterManager* m = Manager()) m->currentStats.saya = false;
}

// Asks for each hair renderer's own material ahead of time, so that ChangeHairColor later finds it
// ready instead of creating it during play.
void TransformableCharacter::PrepareHairMaterials() {
    for (const Ref<MeshRenderer>& r : hairMesh) {
        if (MeshRenderer* renderer = r.Get()) renderer->GetMaterialInstance();
    }
    for (const Ref<SkinnedMeshRenderer>& r : skinnedHairMesh) {
        if (SkinnedMeshRenderer* renderer = r.Get()) renderer->GetMaterialInstance();
    }
}

void TransformableCharacter::ChangeHairColor(Color col) {
    if (hairMesh.empty() || !hairMesh.front()) {
        // Without a first hair renderer there is no material to hold the colour: recolouring
        // only some renderers would leave the look and the model disagreeing.
        if (!warnedHairMesh) {
            warnedHairMesh = true;
            Warn("hairMesh is empty; the hair is not recoloured");
        }
        return;
    }
    for (const Ref<MeshRenderer>& r : hairMesh) {
        if (MeshRenderer* renderer = r.Get()) renderer->GetMaterialInstance()->SetColor(kBaseColor, col);
    }
    for (const Ref<SkinnedMeshRenderer>& r : skinnedHairMesh) {
        if (SkinnedMeshRenderer* renderer = r.Get()) renderer->GetMaterialInstance()->SetColor(kBaseColor, col);
    }
    if (CharacterManager* m = Manager()) {
        // The first hair renderer's material becomes the source of the look's hair colour, since
        // CharacterStats::HairColor reads from it. It was just painted with col, so material and
        // cache agree; the check at the top guarantees that front exists.
        m->currentStats.hairColMat = hairMesh.front()->GetMaterialInstance();
        m->currentStats.SetHairColor(col);
    }
}

void TransformableCharacter::OnTriggerEntry(Collider& other) {
    CharacterManager* m = Manager();
    // The masks live in the manager, so without one no pickup can be recognised and the contact is
    // ignored.
    if (!m) return;
    GameObject& pickup = other.GetObject();
    const int layer = pickup.Layer();

    auto collect = [&] {
        // The position is read when the lambda runs, not when it is defined; the burst plays at
        // the pickup, not at the character.
        if (ParticlePool* pool = ParticlePool::Instance.Get()) pool->Collect(pickup.GetTransform().Position());
    };
    auto haptic = [&] {
        Haptics::Of(GetScene()).PlaySoftImpact();
    };
    auto colour = [&] {
        // The renderer is looked for on the collider's own object. If it is missing, only the
        // recolouring is skipped: the caller still removes the group and changes the hair style.
        MeshRenderer* renderer = pickup.GetComponent<MeshRenderer>();
        if (!renderer) {
            Warn("a hair pickup has no mesh renderer; the hair keeps its colour");
            return;
        }
        // Read what the pickup shows: no own instance is made for a pickup about to vanish.
        const Material* shown = renderer->DrawnMaterial();
        ChangeHairColor(shown ? shown->GetColor(kBaseColor) : renderer->GetMaterialInstance()->GetColor(kBaseColor));
    };
    auto remove = [&] { pickup.SetActive(false); };
    // Hair pickups vanish as a group: turning off the parent also takes away everything else
    // beneath it. A pickup without a parent stays as it is.
    auto removeGroup = [&] {
        if (GameObject* group = pickup.Parent()) group->SetActive(false);
    };

    // The order of the tests matters when masks overlap: a layer held by both hairLayer and
    // shortHairLayer gives long hair. A layer in none of the masks falls through with no effect,
    // not even a burst.
    if (m->hairLayer.Contains(layer)) {
        // The colour is applied before GotHair, and it reaches the renderers of all styles,
        // including the hidden ones, so the style shown next already has it.
        collect(); haptic(); colour(); removeGroup(); GotHair(HairType::LongHair);
    } else if (m->shortHairLayer.Contains(layer)) {
        collect(); haptic(); colour(); removeGroup(); GotHair(HairType::ShortHair);
    } else if (m->lesbianHairLayer.Contains(layer)) {
        haptic(); colour(); removeGroup(); GotHair(HairType::LesbianHair); collect();
    } else if (m->skirtLayer.Contains(layer)) {
        // The pickup is turned off before the manager may switch models, so the model that takes
        // over at the same place does not meet it again. The muscle and gender branches keep the
        // same order.
        collect(); haptic(); remove(); GotSkirt();
    } else if (m->jeansLayer.Contains(layer)) {
        collect(); haptic(); remove(); GotJeans();
    } else if (m->muscleLayer.Contains(layer)) {
        // Muscles are counted in the manager, not in this model, so the count survives a change of
        // model.
        collect(); haptic(); remove(); m->GrowMuscle();
    } else if (m->loseMuscleLayer.Contains(layer)) {
        collect(); haptic(); remove(); m->LoseMuscle();
    } else if (m->levelEndLayer.Contains(layer)) {
        // The end trigger is the one kind that is not deactivated here; the branch only plays the
        // effects and asks the manager for the verdict.
        collect(); haptic(); m->LevelEnd();
    } else if (m->highHeelsLayer.Contains(layer)) {
        collect(); haptic(); remove(); GotHeels(true);
    } else if (m->sneakerLayer.Contains(layer)) {
        collect(); haptic(); remove(); GotHeels(false);
    } else if (m->eggplantLayer.Contains(layer)) {
        haptic(); collect(); remove(); m->ChangeGender(true);
    } else if (m->peachLayer.Contains(layer)) {
        haptic(); collect(); remove(); m->ChangeGender(false);
    }
}

}  // namespace pindrow
