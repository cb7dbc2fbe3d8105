// CharacterManager: owns the runner character's look during a level. It places the level's start
// look, switches between the eight character models when a pickup changes gender, muscles or
// skirt, sets the active model's animation parameters at each moment of the level, runs the
// satisfaction meter above the character, and hands the verdict to the game manager at the end of
// the track. Leans on the game manager, the path follower's end event, the camera follow, the
// particle pool, the animator and the UI image and text of the meter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/character_stats.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/animation/animator.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"

namespace pindrow {

class CameraFollow;
class ParticlePool;
class TransformableCharacter;

class CharacterManager : public Behaviour<CharacterManager> {
public:
    using HairType = pindrow::HairType;
    using CharacterState = CharacterStats::CharacterState;

    // Its followed target always points at the active model.
    Ref<CameraFollow> cameraFollow;
    // The single manager, set when it is created; the models reach it through this.
    static inline Ref<CharacterManager> Instance;
    // The active model (set in the scene at first, then by ChangeState).
    Ref<TransformableCharacter> currentCharacter;
    // The models to choose from, one per body state; searched in list order.
    std::vector<Ref<TransformableCharacter>> transformableCharacters;
    // One mask per kind of pickup, tested by the models in a fixed order (see TransformableCharacter).
    LayerMask levelEndLayer, hairLayer, skirtLayer, jeansLayer, muscleLayer, highHeelsLayer, sneakerLayer,
        shortHairLayer, lesbianHairLayer, loseMuscleLayer, eggplantLayer, peachLayer;
    // The level's target look, owned by the level entry and shared here (set by the level loader
    // before SetStartStats). Only its colour cache is ever written here.
    std::shared_ptr<CharacterStats> targetStats;
    // The current look: a fresh record at every level preparation. The models write its hair type,
    // heels, skirt and hair material.
    CharacterStats currentStats;
    // Hashes of the animation parameters "Speed", "Man", "Die", "Idle", "Dance", "ChangeCharacter".
    int32_t speedKey, manKey, dieKey, idleKey, danceKey, changeKey;
    // Muscle pickups counted toward a muscular body.
    int32_t currentMuscle = 0;

    // --- Meter -------------------------------------------------------------------------------
    // The bar: fill amount and colour are set; its parent is the holder moved above the model.
    Ref<Image> fillBar;
    // Gradient from empty (first) to full (last).
    std::vector<Color> _colors;
    // Shows the satisfaction text.
    Ref<Text> stateText;
    // Satisfaction texts from lowest to highest.
    std::vector<std::string> possibleStates;

    CharacterManager();

    // Counter value at which the body turns muscular (5; not tunable).
    int32_t GrowMuscleDelta() const { return growMuscleDelta; }
    // The shown (smoothed) satisfaction; the value the verdict uses.
    float Fill() const { return fill; }
    // Local height of the meter holder for the current body.
    float FillbarPosY() const { return m_fillbarPosY; }
    // Last gradient colour, last "Speed" value, last match count, index of the shown text (-1: none).
    Color NCol() const { return nCol; }
    float MSpeed() const { return m_speed; }
    float Equal() const { return equal; }
    int32_t OldIndex() const { return m_oldIndex; }

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override;

    // Places a level's start look (a copy; the level's record is not changed): fresh current
    // look, active model at the middle of the track, its model switched in, idle, meter set at once.
    // Call after targetStats has been set.
    void SetStartStats(CharacterStats s);
    // Makes the model of `state` the active one at the old model's local position and refreshes it.
    void ChangeState(CharacterState state);
    // Applies the current hair, shoes and hair colour to the active model and announces the change.
    void UpdateCharacter();
    // Counts a muscle pickup; the fifth makes the body muscular.
    void GrowMuscle();
    // Undoes muscles; the counter drops by one only.
    void LoseMuscle();
    // Puts on / takes off the skirt.
    void ActivateSaya();
    void DisableSaya();
    // eggplant: a woman becomes a man; otherwise a man becomes a woman. Same gender: no change.
    void ChangeGender(bool eggplant);
    // Marks the look as wearing a skirt without switching the model (for scene event bindings).
    void CollectSkirt();
    // Refreshes the active model (for scene event bindings).
    void CollectHair();
    // The verdict at the end of the track: "Die" from the meter, then LevelFinish(fill > 0.6, fill).
    void LevelEnd();

private:
    void StartLevel();
    void LevelWin();
    void LevelFail();
    void Prepare();
    float CalculateSatisfaction();
    void SetProgressBar();
    void ShowColourAndText();
    void SetMeterHeight();
    void MoveHolder(float x);
    Animator* ActiveAnimator() const;
    // Writes one warning per component and kind of missing content.
    void WarnOnce(uint32_t bit, const std::string& what);

    int32_t growMuscleDelta = 5;
    Ref<ParticlePool> particlePool;
    Ref<GameManager> game;
    float m_fillbarPosY = 6.0f;
    float fill = 0.0f;
    Color nCol{1.0f};
    int32_t m_oldIndex = -1;
    float m_speed = 0.0f;
    float equal = 0.0f;
    uint32_t warned = 0;
};

}  // namespace pindrow
