// CannonStageView: what the game scene changes while a cannon stage is the level played. The
// walker stands still (the path follower's speed is 0) and is hidden, the meter above its head
// gives way to the volley counter on the play page, and the stage's judge writes into that
// counter. The first time a cannon stage is played its hint (a hand that drags to aim) shows until
// the player first puts a finger down to aim. Everything is put back when the next level is not a
// cannon stage. Sits on an object
// that stays active. Leans on the level loader, the path follower, the character manager and the
// cannon stage's judge.
#pragma once

#include "content/scene/show_with_page.h"
#include "content/stages/cannon/cannon_stage_judge.h"
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace pindrow {

class CharacterManager;
class Interpolation;
class LevelPrefabs;

class CannonStageView : public Behaviour<CannonStageView> {
public:
    Ref<LevelPrefabs> levels;
    Ref<Interpolation> follower;
    Ref<CharacterManager> characters;
    // The meter and what shows it during play.
    Ref<ShowWithPage> meterShown;
    Ref<GameObject> meter;
    // The volley counter: its panel on the play page and its text.
    Ref<GameObject> volleyPanel;
    Ref<Text> volleyText;
    // The camera, raised to this pitch (degrees down) while the stage lasts, so that the cannon
    // and the stack both show.
    Ref<GameObject> camera;
    float cameraPitch = 22.0f;
    // The first-time hint, shown as the stage is entered until the player first aims; once the
    // player has aimed in a cannon stage it stays hidden. Its DragHint decides by the player's
    // level whether the stage is still a first one.
    Ref<GameObject> hint;

    // Listens to GameManager::OnPrepareLevel while enabled: the view follows a new level copy in
    // the frame that prepares it.
    void OnEnable() override;
    void OnDisable() override;
    // Follows the level copy the loader holds (enters or leaves the stage when it changes) and
    // keeps the walker hidden while the stage lasts.
    void OnFrame() override;

    // The judge of the cannon stage being played, or nothing.
    CannonStageJudge* Judge() const { return judge.Get(); }
    // True once the player has aimed in a cannon stage.
    bool HintDone() const { return hintDone; }

    void VisitRefs(RefVisitor& visitor) override;

private:
    // Enters or leaves the stage when the loader's level copy changed.
    void Follow();
    void Enter(CannonStageJudge& stage);
    void Leave();
    // Hides the hint for good once the player aims (a finger down after the one that started the
    // level is lifted).
    void WatchHint();

    Ref<GameObject> seenLevel;
    Ref<CannonStageJudge> judge;
    Ref<GameObject> hiddenModel;
    bool inStage = false;
    bool hintDone = false;
    float walkerSpeed = 0.0f;
    glm::quat cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace pindrow
