// The character manager with eight models in a scene: preparation, model switches through
// pickups, the twelve pickup kinds in their order, the meter frame by frame and the verdict.
#include <gtest/gtest.h>

#include "character_rig.h"
#include "movement/interpolation.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

using State = CharacterStats::CharacterState;

// Each test gets its own scene and rig. The usual path is PrepareLevel, then StartPlaying, then
// Touch on a Pickup, which delivers the contact in one physics step, so a test can check a switch
// before the meter has moved.
class CharacterManagerTest : public SceneTest {
protected:
    CharacterManagerTest() : rig(scene) {}

    // Prepared with `start` against `target`, then the first frame (game manager start).
    void PrepareLevel(const CharacterStats& start, const CharacterStats& target) {
        Frames(1);  // the game manager shows the main menu: gameOver is set
        rig.Prepare(start, target);
    }
    // StartGame alone clears Idle and sets Speed to 1.5; the frame after it lets the meter write
    // its own speed. A test that needs the values in between calls StartGame itself.
    void StartPlaying() {
        rig.game->StartGame();
        Frames(1);
    }
    // Looks up the active model at the time of the call, so after a switch it reads the new
    // model's animator, not the old one's.
    bool Bool(const char* name) { return rig.Active().animator->GetBool(Animator::StringToHash(name)); }
    float Float(const char* name) { return rig.Active().animator->GetFloat(Animator::StringToHash(name)); }
    // Takes the model as an argument, so a model can be checked whether or not it is the active
    // one. The trigger is read as a bool parameter.
    bool Triggered(ModelParts& m) {
        return m.animator->GetBool(Animator::StringToHash("ChangeCharacter"));
    }

    CharacterRig rig;
    // As both start and target this look matches six of six, so the meter starts at 1.
    CharacterStats plainMan = CharacterRig::Look(true, false, false, HairType::ShortHair, false, kBlue);
    CharacterStats pinkWoman = CharacterRig::Look(false, false, true, HairType::LongHair, true, kPink);
};

TEST_F(CharacterManagerTest, PreparationPlacesTheStartLookIdleWithTheMeterSetAtOnce) {
    // The model shown before the preparation stands off centre. The new model must take over its
    // height and distance but go back to x = 0: (3, 0.5, 2) becomes (0, 0.5, 2).
    rig.Model(State::ManNoMuscle).model->GetTransform().SetLocalPosition({3.0f, 0.5f, 2.0f});
    CharacterStats start = CharacterRig::Look(false, true, false, HairType::LesbianHair, false, kPink);
    PrepareLevel(start, pinkWoman);

    ModelParts& active = rig.Active();
    EXPECT_EQ(active.model, rig.Model(State::WomanMuscle).model);
    EXPECT_EQ(rig.ActiveModelCount(), 1);
    EXPECT_EQ(active.model->GetTransform().LocalPosition(), glm::vec3(0.0f, 0.5f, 2.0f));
    EXPECT_TRUE(rig.camera->followCharacter.Refers(&active.model->GetObject()));
    // Hair style, shoes and colour carried onto the model.
    EXPECT_TRUE(active.model->shortHair->ActiveSelf() == false && active.model->lesbianHair->ActiveSelf());
    EXPECT_FALSE(active.heel->ActiveSelf());
    EXPECT_TRUE(active.sneaker->ActiveSelf());
    EXPECT_EQ(active.hair->GetMaterialInstance()->GetColor(Material::PropertyId("_BaseColor")), kPink);
    // The current look shares the model's own material instance, so later reads of the hair colour
    // see what the model shows.
    EXPECT_EQ(rig.manager->currentStats.hairColMat, active.hair->GetMaterialInstance());
    // Idle with the model's own values, no change effect while the game is over.
    EXPECT_TRUE(Bool("Idle"));
    EXPECT_FALSE(Bool("Die"));
    EXPECT_FALSE(Bool("Dance"));
    EXPECT_FALSE(Bool("Man"));
    // 0.25 is the startSpeed the rig gives the models, not a speed worked out from the meter.
    EXPECT_EQ(Float("Speed"), 0.25f);
    EXPECT_FALSE(Triggered(active));
    EXPECT_EQ(rig.ChangePlays(), 0);
    // A muscular start fills the muscle counter to its top value.
    EXPECT_EQ(rig.manager->currentMuscle, 5);
    // Matches: hair colour and man(false) → 2 of 6 (type, muscle, saya, heels differ).
    EXPECT_FLOAT_EQ(rig.manager->Fill(), 2.0f / 6.0f);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 2.0f / 6.0f);
    // The word is picked by the fill times 5, rounded: 2/6 × 5 = 1.67 gives index 2, the third of
    // the six words.
    EXPECT_EQ(rig.text->GetText(), "Okay");
    // The height depends on the body: 6.5 for this muscular woman, against 7.0 for the muscular
    // man and 6.0 for the thin woman in later tests. The z of 0.25 is the holder's own and is
    // kept.
    EXPECT_EQ(rig.holder->GetTransform().LocalPosition(), glm::vec3(0.0f, 6.5f, 0.25f));
    // The level's start record is not changed.
    EXPECT_EQ(start.characterState, State::WomanMuscle);
}

// Muscle pickups add up in a counter, and the model switches when it reaches 5. The four before
// that are collected with effect and haptics but play no change effect.
TEST_F(CharacterManagerTest, FifthMusclePickupSwitchesToTheMuscularModel) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    for (int i = 1; i <= 4; ++i) {
        rig.Touch(rig.Pickup(kMuscleLayer));
        EXPECT_EQ(rig.manager->currentMuscle, i);
        EXPECT_EQ(rig.Active().model->state, State::ManNoMuscle);
    }
    EXPECT_EQ(rig.ChangePlays(), 0);
    rig.Touch(rig.Pickup(kMuscleLayer));
    EXPECT_EQ(rig.Active().model->state, State::ManMuscle);
    EXPECT_TRUE(rig.manager->currentStats.muscle);
    EXPECT_TRUE(Triggered(rig.Active()));
    EXPECT_EQ(rig.ChangePlays(), 1);
    // Counts copies still playing, which works because the pool has ten and the rig's effects run
    // long; past ten plays the number would stop growing.
    EXPECT_EQ(rig.CollectPlays(), 5);
    EXPECT_EQ(rig.SoftImpacts(), 5);
    EXPECT_FLOAT_EQ(rig.manager->FillbarPosY(), 7.0f);
    // A sixth stays at the count and switches nothing.
    rig.Touch(rig.Pickup(kMuscleLayer));
    EXPECT_EQ(rig.manager->currentMuscle, 5);
    EXPECT_EQ(rig.ChangePlays(), 1);
}

TEST_F(CharacterManagerTest, LoseMuscleThenMuscleIsMuscularAgain) {
    PrepareLevel(CharacterRig::Look(true, true, false, HairType::ShortHair, false, kBlue), plainMan);
    StartPlaying();
    // Growing needs the full count but losing takes one step: 5 to 4 already gives the thin model,
    // and one pickup back to 5 gives the muscular one again.
    rig.Touch(rig.Pickup(kLoseMuscleLayer));
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscle);
    EXPECT_EQ(rig.manager->currentMuscle, 4);
    EXPECT_FALSE(rig.manager->currentStats.muscle);
    rig.Touch(rig.Pickup(kMuscleLayer));
    EXPECT_EQ(rig.Active().model->state, State::ManMuscle);
    EXPECT_TRUE(rig.manager->currentStats.muscle);
    // Lose-muscle on a thin body lowers the counter, never below 0, and switches nothing.
    rig.Touch(rig.Pickup(kLoseMuscleLayer));
    // The counter stands at 4 here, so six more pickups would take it to -2 without the lower
    // limit.
    for (int i = 0; i < 6; ++i) rig.Touch(rig.Pickup(kLoseMuscleLayer));
    EXPECT_EQ(rig.manager->currentMuscle, 0);
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscle);
}

TEST_F(CharacterManagerTest, PickupsThatChangeNothingStillDisappearWithEffectButNoSwitch) {
    // The start is already a woman with a skirt, so both pickups ask for what is there.
    PrepareLevel(pinkWoman, plainMan);
    StartPlaying();
    ModelParts& before = rig.Active();
    GameObject& skirt = rig.Pickup(kSkirtLayer);
    GameObject& peach = rig.Pickup(kPeachLayer);
    rig.Touch(skirt);
    rig.Touch(peach);
    EXPECT_EQ(&rig.Active(), &before);
    EXPECT_FALSE(Triggered(before));
    EXPECT_EQ(rig.ChangePlays(), 0);
    EXPECT_EQ(rig.CollectPlays(), 2);
    EXPECT_EQ(rig.SoftImpacts(), 2);
    EXPECT_FALSE(skirt.ActiveSelf());
    EXPECT_FALSE(peach.ActiveSelf());
    EXPECT_TRUE(skirt.Parent()->ActiveSelf());  // only hair pickups remove the whole gate
    EXPECT_FALSE(rig.manager->currentStats.man);
}

TEST_F(CharacterManagerTest, SkirtAndGenderPickupsSwitchModelsAndCarryTheLook) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    // Set off centre because a switch during play must keep the full position, unlike a
    // preparation, which puts x back to 0.
    rig.Active().model->GetTransform().SetLocalPosition({2.5f, 0.0f, 1.0f});
    rig.Touch(rig.Pickup(kSkirtLayer));
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscleSaya);
    EXPECT_TRUE(rig.manager->currentStats.saya);
    EXPECT_EQ(rig.Active().model->GetTransform().LocalPosition(), glm::vec3(2.5f, 0.0f, 1.0f));
    // The skirt flag the old model was given after the switch is rewritten from its state when
    // it is next disabled; here it was written after it was disabled.
    EXPECT_TRUE(rig.Model(State::ManNoMuscle).model->characterStats.saya);

    // The peach changes the man flag and keeps the skirt, so the result is WomanNoMuscleSaya and
    // not WomanNoMuscle.
    rig.Touch(rig.Pickup(kPeachLayer));
    EXPECT_EQ(rig.Active().model->state, State::WomanNoMuscleSaya);
    EXPECT_FALSE(rig.manager->currentStats.man);
    EXPECT_EQ(rig.Active().model->shortHair->ActiveSelf(), true);
    EXPECT_EQ(rig.Active().hair->GetMaterialInstance()->GetColor(Material::PropertyId("_BaseColor")), kBlue);
    EXPECT_TRUE(rig.camera->followCharacter.Refers(&rig.Active().model->GetObject()));
    EXPECT_EQ(rig.ActiveModelCount(), 1);

    // Jeans lead to WomanNoMuscle and the eggplant from there back to ManNoMuscle. With the skirt
    // and the peach before them that makes the four change effects counted below.
    rig.Touch(rig.Pickup(kJeansLayer));
    rig.Touch(rig.Pickup(kEggplantLayer));
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscle);
    EXPECT_TRUE(rig.manager->currentStats.man);
    EXPECT_FALSE(rig.manager->currentStats.saya);
    EXPECT_EQ(rig.ChangePlays(), 4);
}

TEST_F(CharacterManagerTest, HairAndShoePickups) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    // The colour comes from the pickup's material, so a short-hair pickup on short hair still
    // changes the look.
    GameObject& blonde = rig.Pickup(kShortHairLayer, kBlonde);
    rig.Touch(blonde);
    // Same style, new colour; the whole gate goes.
    EXPECT_FALSE(blonde.Parent()->ActiveSelf());
    EXPECT_EQ(rig.manager->currentStats.HairColor(), kBlonde);
    rig.Touch(rig.Pickup(kLesbianHairLayer, kPink));
    EXPECT_TRUE(rig.Active().model->lesbianHair->ActiveSelf());
    EXPECT_FALSE(rig.Active().model->shortHair->ActiveSelf());
    EXPECT_FALSE(rig.Active().model->longHair->ActiveSelf());
    EXPECT_EQ(rig.manager->currentStats.hairType, HairType::LesbianHair);
    EXPECT_EQ(rig.manager->currentStats.HairColor(), kPink);

    rig.Touch(rig.Pickup(kHighHeelsLayer));
    EXPECT_TRUE(rig.Active().heel->ActiveSelf());
    EXPECT_FALSE(rig.Active().sneaker->ActiveSelf());
    EXPECT_TRUE(rig.manager->currentStats.heels);
    rig.Touch(rig.Pickup(kSneakerLayer));
    EXPECT_FALSE(rig.Active().heel->ActiveSelf());
    EXPECT_TRUE(rig.Active().sneaker->ActiveSelf());
    EXPECT_FALSE(rig.manager->currentStats.heels);
    // No body switch for any of them.
    EXPECT_EQ(rig.ChangePlays(), 0);
    EXPECT_EQ(rig.CollectPlays(), 4);
}

TEST_F(CharacterManagerTest, ALayerInTwoMasksActsAsTheKindThatComesFirst) {
    struct Case {
        const char* name;
        // Pointers to members let one loop widen two different masks of the manager with the
        // shared layer.
        LayerMask CharacterManager::* first;
        LayerMask CharacterManager::* second;
        State after;
        HairType hair;
    };
    // Where the first kind has nothing to change, the unchanged look shows that the second did not
    // act: a man touching eggplant and peach at once stays ManNoMuscle, while the peach would have
    // made WomanNoMuscle.
    const Case cases[] = {
        {"hair before skirt", &CharacterManager::hairLayer, &CharacterManager::skirtLayer, State::ManNoMuscle, HairType::LongHair},
        {"skirt before muscle", &CharacterManager::skirtLayer, &CharacterManager::loseMuscleLayer, State::ManNoMuscleSaya, HairType::ShortHair},
        {"lesbian hair before peach", &CharacterManager::lesbianHairLayer, &CharacterManager::peachLayer, State::ManNoMuscle, HairType::LesbianHair},
        {"eggplant before peach", &CharacterManager::eggplantLayer, &CharacterManager::peachLayer, State::ManNoMuscle, HairType::ShortHair},
        {"jeans before heels", &CharacterManager::jeansLayer, &CharacterManager::highHeelsLayer, State::ManNoMuscle, HairType::ShortHair},
    };
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    const int shared = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the look back to plainMan, as the case before may have left a skirt or other
        // hair.
        rig.Prepare(plainMan, plainMan);
        CharacterManager& m = *rig.manager;
        // Saved here and put back at the end of the case; otherwise layer 30 would stay in these
        // masks and could decide the next case's contact.
        const LayerMask savedFirst = m.*c.first, savedSecond = m.*c.second;
        m.*c.first = (m.*c.first).With(shared);
        m.*c.second = (m.*c.second).With(shared);
        rig.Touch(rig.Pickup(shared));
        EXPECT_EQ(rig.Active().model->state, c.after);
        EXPECT_EQ(m.currentStats.hairType, c.hair);
        EXPECT_FALSE(m.currentStats.heels);
        m.*c.first = savedFirst;
        m.*c.second = savedSecond;
    }
    // A layer in no mask does nothing at all.
    const int collects = rig.CollectPlays();
    // Layer 31 is in none of the rig's masks.
    GameObject& stray = rig.Pickup(31);
    rig.Touch(stray);
    EXPECT_TRUE(stray.ActiveSelf());
    EXPECT_EQ(rig.CollectPlays(), collects);
}

TEST_F(CharacterManagerTest, LevelEndPickupStaysAndHandsTheVerdict) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    Frames(200);
    GameObject& finish = rig.Pickup(kLevelEndLayer);
    rig.Touch(finish);
    EXPECT_TRUE(finish.ActiveSelf());
    EXPECT_EQ(rig.CollectPlays(), 1);
    EXPECT_EQ(rig.SoftImpacts(), 1);
    EXPECT_TRUE(rig.game->gameOver);
    EXPECT_TRUE(Bool("Dance"));  // a settled full match dances
    EXPECT_FALSE(Bool("Idle"));
    EXPECT_EQ(Float("Speed"), 0.0f);
    // The meter stands still once the game is over.
    const float shown = rig.bar->FillAmount();
    Frames(5);
    EXPECT_EQ(rig.bar->FillAmount(), shown);
}

TEST_F(CharacterManagerTest, VerdictAtTheThresholds) {
    struct Case {
        float meter;
        bool won, die, idle, dance;
    };
    // Both limits are tested from two sides. A meter of 0.6 still loses and the next float above
    // it wins; 0.85 wins but stays idle, and 0.86 dances.
    const Case cases[] = {
        {0.6f, false, true, false, false},
        {0.6000001f, true, false, true, false},
        {0.85f, true, false, true, false},
        {0.86f, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        Frames(1);
        // Goes back to the menu, because the round before ended the game and this one is to be
        // prepared and started like a first level.
        rig.game->SetPageState(PageState::MainMenu);
        rig.Prepare(plainMan, plainMan);
        StartPlaying();
        const int failsBefore = rig.game->levelFailCounter;
        // Written after the frame in StartPlaying and with no frame following, so the glide cannot
        // move it. The look itself matches fully, so a loss at 0.6 shows that the verdict reads
        // the bar, not the look.
        rig.bar->SetFillAmount(c.meter);
        Interpolation::OnLevelFinished.Raise();
        EXPECT_TRUE(rig.game->gameOver);
        EXPECT_EQ(rig.game->levelFailCounter == 0, c.won);
        // A win resets the counter and a loss adds one: the first case raises it, and the second
        // brings it back to 0.
        EXPECT_EQ(rig.game->levelFailCounter, c.won ? 0 : failsBefore + 1);
        EXPECT_EQ(Bool("Die"), c.die);
        EXPECT_EQ(Bool("Idle"), c.idle);
        EXPECT_EQ(Bool("Dance"), c.dance);
        EXPECT_TRUE(Bool("Man"));
        EXPECT_EQ(Float("Speed"), 0.0f);
    }
}

TEST_F(CharacterManagerTest, SecondLevelEndChangesOnlyDie) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    Frames(200);
    Interpolation::OnLevelFinished.Raise();
    EXPECT_TRUE(Bool("Dance"));
    // The first verdict was a win with Dance set. A low meter makes the second one a loss, which
    // sets Die but leaves Dance and Idle as they were.
    rig.bar->SetFillAmount(0.2f);
    rig.Touch(rig.Pickup(kLevelEndLayer));
    EXPECT_TRUE(Bool("Die"));
    EXPECT_TRUE(Bool("Dance"));
    EXPECT_FALSE(Bool("Idle"));
}

TEST_F(CharacterManagerTest, ALateCorrectPickupLosesWhileTheMeterStillRises) {
    // Start with three of six: skirt, heels and hair colour wrong.
    CharacterStats start = CharacterRig::Look(true, false, false, HairType::ShortHair, false, kBlue);
    CharacterStats target = CharacterRig::Look(true, false, true, HairType::ShortHair, true, kPink);
    PrepareLevel(start, target);
    EXPECT_FLOAT_EQ(rig.bar->FillAmount(), 0.5f);
    StartPlaying();
    // The three pickups correct the heels, the hair colour and the skirt, but with no frame
    // between them the bar still shows 0.5.
    rig.Touch(rig.Pickup(kHighHeelsLayer));
    rig.Touch(rig.Pickup(kHairLayer, kPink));
    rig.Touch(rig.Pickup(kSkirtLayer));
    // One frame later the look judges 1 but the shown value has closed only 1/30 of the gap.
    rig.manager->currentStats.hairType = HairType::ShortHair;  // the hair pickup gave long hair
    Frames(1);
    EXPECT_NEAR(rig.bar->FillAmount(), 0.5f + 0.5f / 30.0f, 1e-5f);
    // The bar shows about 0.517, below the 0.6 a win must exceed, so the verdict is a loss
    // although the look already matches in full.
    Interpolation::OnLevelFinished.Raise();
    EXPECT_TRUE(rig.game->gameOver);
    EXPECT_TRUE(Bool("Die"));
}

TEST_F(CharacterManagerTest, MeterGlidesAndDrivesSpeedEveryPlayingFrame) {
    // Start and target differ in the man flag alone, which gives five of six.
    PrepareLevel(plainMan, CharacterRig::Look(false, false, false, HairType::ShortHair, false, kBlue));
    const float start = rig.manager->Fill();
    EXPECT_FLOAT_EQ(start, 5.0f / 6.0f);
    // While the game is over nothing moves.
    rig.Touch(rig.Pickup(kPeachLayer));
    // The peach has made the look match, so the meter has a new goal, but it must not approach it
    // in these frames.
    Frames(3);
    EXPECT_FLOAT_EQ(rig.manager->Fill(), start);

    rig.game->StartGame();
    // Starting writes a fixed speed, which the first playing frame replaces with the one worked
    // out from the meter.
    EXPECT_EQ(Float("Speed"), 1.5f);
    EXPECT_FALSE(Bool("Idle"));
    rig.Active().model->GetTransform().SetLocalPosition({-1.5f, 0.0f, 0.0f});
    Frames(1);
    // A frame closes 1/30 of the gap to the full match: 0.8333 + 0.1667 / 30 = 0.8389, which times
    // 3.5 gives a speed of about 2.94.
    const float expected = start + (1.0f - start) / 30.0f;
    EXPECT_NEAR(rig.manager->Fill(), expected, 1e-6f);
    EXPECT_NEAR(Float("Speed"), 3.5f * expected, 1e-5f);  // woman without heels
    EXPECT_EQ(rig.holder->GetTransform().LocalPosition(), glm::vec3(-1.5f, 6.0f, 0.25f));
    EXPECT_EQ(rig.bar->GetColor().a, 1.0f);
    EXPECT_EQ(rig.text->GetText(), "Great");  // 0.83 × 5 = 4.17
    // The gap shrinks by a share of itself, so it nears zero without a set end: with 29/30 left
    // per frame, 240 more frames leave less than 0.0001. The checks below therefore allow 0.001.
    Frames(240);
    EXPECT_NEAR(rig.manager->Fill(), 1.0f, 1e-3f);
    EXPECT_EQ(rig.text->GetText(), "Perfect");
    // At a full meter the colour has reached the last of the rig's five, (0.2, 0.8, 0.35).
    EXPECT_NEAR(rig.bar->GetColor().r, 0.2f, 1e-3f);
    EXPECT_NEAR(rig.bar->GetColor().g, 0.8f, 1e-3f);
    EXPECT_EQ(rig.bar->GetColor().a, 1.0f);
}

TEST_F(CharacterManagerTest, CollectSkirtMarksTheLookWithoutASkirtModel) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    // Called directly, this sets the flag and refreshes the model but makes no body switch as the
    // skirt pickup does, so the flag and the model's state differ afterwards.
    rig.manager->CollectSkirt();
    EXPECT_TRUE(rig.manager->currentStats.saya);
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscle);
    EXPECT_TRUE(Triggered(rig.Active()));  // a refresh during play announces itself
}

TEST_F(CharacterManagerTest, ParticleCopiesAreReusedFirstInFirstOut) {
    ASSERT_EQ(rig.pool->collectPool.Count(), 10);
    ASSERT_EQ(rig.pool->changeCharacterPool.Count(), 10);
    std::vector<ParticleSystem*> order;
    for (int i = 0; i < 11; ++i) {
        // The copy at the front is the one played next, and it then goes to the back. It must be
        // noted before the call, as afterwards another copy is in front.
        order.push_back(rig.pool->collectPool.At(0).Get());
        rig.pool->Collect({static_cast<float>(i), 0.0f, 0.0f});
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j) EXPECT_NE(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    // With ten copies the eleventh play takes the first one again and moves it, so its position is
    // that of play 10, not of play 0.
    EXPECT_EQ(order[10], order[0]);
    EXPECT_EQ(order[0]->GetTransform().Position(), glm::vec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(order[0]->GetObject().Parent(), &rig.pool->GetObject());
    for (int i = 0; i < 10; ++i) {
        // The two effects must not share copies, or a change effect could move a collect effect
        // that is still playing.
        for (int j = 0; j < 10; ++j) EXPECT_NE(rig.pool->collectPool.At(i).Get(), rig.pool->changeCharacterPool.At(j).Get());
    }
}

// Has the scene alone; the test builds its rig itself and empties the lists before its first
// preparation.
class EmptyContentTest : public SceneTest {};

TEST_F(EmptyContentTest, EmptyListsMakeTheirOperationDoNothingWithOneWarning) {
    CharacterRig rig(scene);
    Frames(1);
    rig.manager->transformableCharacters.clear();
    rig.manager->possibleStates.clear();
    rig.manager->_colors.clear();
    for (ModelParts& m : rig.models) m.model->hairMesh.clear();
    const Color barColour = rig.bar->GetColor();
    // This look calls for WomanNoMuscle, but with no models to choose from the switch cannot
    // happen and the first model stays.
    CharacterStats start = CharacterRig::Look(false, false, false, HairType::LongHair, false, kPink);
    rig.Prepare(start, start);
    rig.manager->CollectHair();
    EXPECT_TRUE(ExpectLogged("transformableCharacters is empty"));
    EXPECT_TRUE(ExpectLogged("possibleStates is empty"));
    EXPECT_TRUE(ExpectLogged("_colors is empty"));
    EXPECT_TRUE(ExpectLogged("hairMesh is empty"));
    // The first model stays shown; nothing else was switched.
    EXPECT_EQ(rig.Active().model, rig.Model(CharacterStats::CharacterState::ManNoMuscle).model);
    EXPECT_EQ(rig.ActiveModelCount(), 1);
    EXPECT_EQ(rig.bar->GetColor(), barColour);
    EXPECT_EQ(rig.text->GetText(), "");
    rig.game->StartGame();
    Frames(10);
    rig.Touch(rig.Pickup(kPeachLayer));
    rig.Touch(rig.Pickup(kHairLayer));
    // The four earlier messages contain these words too, so the checks above must have taken them
    // out of the log for this to hold.
    EXPECT_FALSE(ExpectLogged("is empty"));  // one warning each, not one per frame or call
}

}  // namespace
}  // namespace pindrow::testing

namespace pindrow::testing {
namespace {

TEST_F(CharacterManagerTest, WalkingIntoPickupsOverFramesReachesOnlyTheActiveModel) {
    PrepareLevel(plainMan, plainMan);
    StartPlaying();
    // A skirt ahead of the runner, and a level end further on; the runner walks through both.
    GameObject& skirt = rig.Pickup(kSkirtLayer);
    skirt.Parent()->GetTransform().SetPosition({0.0f, 1.0f, 3.0f});
    GameObject& finish = rig.Pickup(kLevelEndLayer);
    finish.Parent()->GetTransform().SetPosition({0.0f, 1.0f, 6.0f});
    // Sixty steps of 0.25 reach z = 15, well past the level end at 6, so the loop ends through
    // gameOver. The count stops it if that contact fails to arrive, and the gameOver check below
    // then reports it.
    for (int i = 0; i < 60 && !rig.game->gameOver; ++i) {
        // Moving the runner carries its eight child models along, so the seven inactive ones pass
        // through the same pickups.
        rig.runner->GetTransform().Translate({0.0f, 0.0f, 0.25f}, Space::World);
        Frames(1);
    }
    EXPECT_FALSE(skirt.ActiveSelf());
    EXPECT_EQ(rig.Active().model->state, State::ManNoMuscleSaya);
    EXPECT_TRUE(finish.ActiveSelf());
    EXPECT_TRUE(rig.game->gameOver);
    // One collect per pickup: the inactive models never reacted.
    EXPECT_EQ(rig.CollectPlays(), 2);
    EXPECT_EQ(rig.SoftImpacts(), 2);
}

}  // namespace
}  // namespace pindrow::testing
