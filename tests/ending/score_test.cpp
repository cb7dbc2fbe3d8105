// The score label and the rising texts: bonus growth and reset, the pools' first-in first-out
// reuse (allocation-free once made), the word on every eleventh call, labels, motion, and pools
// too small to take from.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "ending/rising_scores_pool.h"
#include "ending/rising_text.h"
#include "ending/score_counter.h"
#include "ending_fixture.h"

namespace pindrow::testing {
namespace {

// The helpers below build a component on an inactive object, set its public fields, and only then
// switch the object on, so the component's enabling code already finds its references in place.
class ScoreTest : public EndingTest {
protected:
    // The popup starts hidden and its label sits on a child, so tests must look the label up with
    // GetComponentInChildren<Text>(true). "Other" starts active, which lets a test see that the
    // reset hides every entry of extraScore and not just the popup.
    ScoreCounter& Counter() {
        GameObject& o = scene.CreateObject("Score");
        o.SetActive(false);
        ScoreCounter& s = o.AddComponent<ScoreCounter>();
        s.scoreText = scene.CreateObject("ScoreText", &o).AddComponent<Text>();
        GameObject& popup = scene.CreateObject("Bonus", &o);
        popup.SetActive(false);
        scene.CreateObject("Label", &popup).AddComponent<Text>();
        s.extraScore = {popup, scene.CreateObject("Other", &o)};
        o.SetActive(true);
        return s;
    }

    // A text template: a label on the root; `words` picks from the given list.
    RisingText& TextTemplate(const char* name, bool words, std::vector<std::string> list = {}) {
        // The timings are short so that a text finishes within a test: 0.4 s of rising and 0.5 s
        // of fading. The texts of a pool take these values from the template, so tests that count
        // frames depend on them.
        GameObject& root = scene.CreateTemplate(name);
        RisingText& t = root.AddComponent<RisingText>();
        t.text = root.AddComponent<Text>();
        t.duration = 0.5f;
        t.riseDuration = 0.4f;
        t.rise_speed = 2.0f;
        t.scaleSpeed = 1.0f;
        t.MaxFontsize = 40;
        t.words = words;
        t.wordsList = std::move(list);
        return t;
    }

    // Call this once per test: a second pool gives up its own object while the first one lives, as
    // SecondPoolRemovesItsOwnObject shows.
    RisingScoresPool& Pool(int32_t size = 100) {
        GameObject& o = scene.CreateObject("RisingScores");
        o.SetActive(false);
        RisingScoresPool& p = o.AddComponent<RisingScoresPool>();
        p.risingScore = TextTemplate("Points", false);
        p.wordsScore = TextTemplate("Word", true, {"Great", "Cool"});
        p.poolSize = size;
        o.SetActive(true);
        Frames(1);  // the pool starts and fills its queues
        return p;
    }

    // Counts the texts whose own active flag is set. Texts hide themselves when they finish, so
    // the number of calls and this count agree only while no frames have run in between.
    static int Shown(const std::vector<Ref<RisingText>>& queue) {
        int n = 0;
        for (const auto& t : queue) n += t->GetObject().ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ScoreTest, ExtraScoreGrowsWithinALevelAndStartsOverOnPreparation) {
    GameManager& m = BuildManager();
    ScoreCounter& s = Counter();
    m.StartGame();
    Frames(1);
    GameObject& popup = *s.extraScore[0];
    Text& bonus = *popup.GetComponentInChildren<Text>(true);

    std::vector<std::string> shown;
    // Each call adds 10 more than the one before, so the score becomes 10 + 20 + 30 = 60. The
    // second argument is true only for the middle call, which shows that it changes neither the
    // label nor the sum.
    for (int i = 0; i < 3; ++i) {
        s.ExtraScore(10, i == 1);
        shown.push_back(bonus.GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"+10", "+20", "+30"}));
    EXPECT_EQ(s.score, 60);
    EXPECT_EQ(s.scoreText->GetText(), "60");
    EXPECT_TRUE(popup.ActiveSelf());
    s.AddScore(5);
    EXPECT_EQ(s.scoreText->GetText(), "65");

    // Preparing the next level clears the score and empties its label but keeps the label's object
    // active; only the extraScore objects are hidden.
    m.NextLevel();
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.nearMissMulti, 0);
    EXPECT_EQ(s.scoreText->GetText(), "");
    EXPECT_TRUE(s.scoreText->GetObject().ActiveSelf());
    EXPECT_FALSE(popup.ActiveSelf());
    EXPECT_FALSE(s.extraScore[1]->ActiveSelf());
    // Points count only in a running game, so the level is started before scoring. "+10" instead
    // of "+40" proves that the bonus steps begin again.
    m.StartGame();
    s.ExtraScore(10, false);
    EXPECT_EQ(bonus.GetText(), "+10");
    EXPECT_EQ(s.score, 10);
}

TEST_F(ScoreTest, ScoringWhileTheGameIsOverChangesNothing) {
    BuildManager();  // main menu: the game is over
    ScoreCounter& s = Counter();
    Frames(1);
    s.AddScore(5);
    s.ExtraScore(10, true);
    EXPECT_EQ(s.score, 0);
    EXPECT_EQ(s.nearMissMulti, 0);
    EXPECT_EQ(s.scoreText->GetText(), "");
    EXPECT_FALSE(s.extraScore[0]->ActiveSelf());
    // The label inside the hidden popup is checked too, as a stale text there would appear the
    // next time the popup is shown.
    EXPECT_EQ(s.extraScore[0]->GetComponentInChildren<Text>(true)->GetText(), "");
}

TEST_F(ScoreTest, ScoreSaturatesInsteadOfOverflowing) {
    GameManager& m = BuildManager();
    ScoreCounter& s = Counter();
    m.StartGame();
    Frames(1);
    s.AddScore(2147483000);
    // 2147483000 + 1000000000 does not fit in 32 bits, so the score stops at the maximum,
    // 2147483647.
    s.ExtraScore(1000000000, false);
    EXPECT_EQ(s.score, 2147483647);
    // From the maximum, the three calls give 0, then -2147483647, and then a sum below the range,
    // which stops at the minimum.
    for (int i = 0; i < 3; ++i) s.AddScore(-2147483647);
    EXPECT_EQ(s.score, -2147483647 - 1);
}

TEST_F(ScoreTest, EnablingTwiceSubscribesTheResetOnce) {
    BuildManager();
    ScoreCounter& s = Counter();
    // The event is static and may have other listeners, so the test compares with a count taken
    // once the counter has already subscribed, not with a fixed number.
    const int before = GameManager::OnPrepareLevel.Count();
    s.OnEnable();
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), before);
    s.SetEnabled(false);
    EXPECT_EQ(GameManager::OnPrepareLevel.Count(), before - 1);
}

// The template's texts need less than a second. At 1/60 s a frame, 5 frames leave the first text
// in the middle of its rise, while 120 frames are two seconds and let it hide itself.
struct ReuseCase {
    const char* name;
    int framesBetween;     // frames run before the 101st call
    const char* expected;  // the first text's label afterwards
};

class PointsReuse : public ScoreTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(PointsReuse, HundredFirstTextIsTheFirstOne) {
    const ReuseCase c = GetParam();
    BuildManager();
    RisingScoresPool& pool = Pool();
    ASSERT_EQ(pool.ScorePool().size(), 100u);
    // Kept before any call, because each call that takes a text moves it from the front of the
    // queue to the back.
    const Ref<RisingText> first = pool.ScorePool().front();
    // Calls that show a word still take a points text when their points are not negative, so 100
    // calls use all 100 texts and the next one comes back to the first.
    for (int i = 0; i < 100; ++i) pool.Score(i);
    EXPECT_EQ(Shown(pool.ScorePool()), 100);
    EXPECT_EQ(first->text->GetText(), "+0");
    Frames(c.framesBetween);

    pool.Score(500);
    EXPECT_EQ(pool.ScorePool().back(), first);
    // The points are stored even when the text is still showing, but the label is written only
    // when the text is switched on. That is why the unfinished case keeps "+0" although points is
    // 500.
    EXPECT_EQ(first->points, 500);
    EXPECT_TRUE(first->GetObject().ActiveSelf());
    EXPECT_EQ(first->text->GetText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PointsReuse,
                         ::testing::Values(ReuseCase{"StillShowingRunsOnUnchanged", 5, "+0"},
                                           ReuseCase{"FinishedIsShownAgain", 120, "+500"}),
                         [](const ::testing::TestParamInfo<ReuseCase>& info) { return std::string(info.param.name); });

class WordCall : public ScoreTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(WordCall, EveryEleventhCallShowsAWordWhateverItsPoints) {
    const int32_t points = GetParam();
    BuildManager();
    RisingScoresPool& pool = Pool();
    for (int i = 0; i < 10; ++i) pool.Score(1);
    EXPECT_EQ(Shown(pool.WordsPool()), 0);
    EXPECT_EQ(Shown(pool.ScorePool()), 10);

    pool.Score(points);
    EXPECT_EQ(pool.helpCounter, 11);
    ASSERT_EQ(Shown(pool.WordsPool()), 1);
    const RisingText& word = *pool.WordsPool().back();
    EXPECT_TRUE(word.GetObject().ActiveSelf());
    EXPECT_TRUE(word.text->GetText() == "Great" || word.text->GetText() == "Cool") << word.text->GetText();
    // Negative points take no text from the points queue, yet the call still counts and still
    // shows its word. Zero counts as points.
    EXPECT_EQ(Shown(pool.ScorePool()), points >= 0 ? 11 : 10);

    // These are calls 12 to 21, so no word is due until call 22. No frames run here, so the first
    // word is still showing and the count can reach 2.
    for (int i = 0; i < 10; ++i) pool.Score(1);
    EXPECT_EQ(Shown(pool.WordsPool()), 1);
    pool.Score(1);
    EXPECT_EQ(Shown(pool.WordsPool()), 2);
}

INSTANTIATE_TEST_SUITE_P(Points, WordCall, ::testing::Values(7, 0, -3));

class TinyPool : public ScoreTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(TinyPool, ScoreOnlyCountsWhenTheQueuesAreEmpty) {
    BuildManager();
    RisingScoresPool& pool = Pool(GetParam());
    EXPECT_TRUE(pool.ScorePool().empty());
    EXPECT_TRUE(pool.WordsPool().empty());
    // Twelve calls go past the eleventh, so the empty words queue is tried as well as the empty
    // points queue. A negative size behaves like 0.
    for (int i = 0; i < 12; ++i) pool.Score(3);
    EXPECT_EQ(pool.helpCounter, 12);
    EXPECT_EQ(pool.GetObject().ChildCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TinyPool, ::testing::Values(0, -5));

TEST_F(ScoreTest, TurningThePoolsAllocatesNothing) {
    BuildManager();
    RisingScoresPool& pool = Pool();
    // 1100 / 11 = 100 word calls, just enough to reach each word text once; the points texts each
    // come round eleven times. Allocations made on a first showing therefore fall before the
    // measured part.
    for (int i = 0; i < 1100; ++i) pool.Score(i % 7);  // every text of both queues shown once
    Frames(60);

    AllocationScope scope;
    for (int i = 0; i < 1100; ++i) {
        pool.Score(i % 7);
        // Frames run inside the measured part, so the texts' own rising, fading and hiding must
        // not allocate either.
        if (i % 10 == 0) Frames(1);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(pool.ScorePool().size(), 100u);
    EXPECT_EQ(pool.WordsPool().size(), 100u);
}

TEST_F(ScoreTest, OnePoolSizeReusesTheSameTexts) {
    BuildManager();
    RisingScoresPool& pool = Pool(1);
    pool.Score(1);
    // With one text, front and back are the same object. It must finish first, or the second call
    // would leave its label at "+1".
    Frames(120);
    pool.Score(2);
    EXPECT_EQ(pool.ScorePool().front()->text->GetText(), "+2");
}

TEST_F(ScoreTest, SecondPoolRemovesItsOwnObject) {
    BuildManager();
    RisingScoresPool& first = Pool(2);
    GameObject& second = scene.CreateObject("Second");
    // The object is already active, so the pool finds the existing instance while it is being
    // added, before risingScore is set and before any frame runs.
    RisingScoresPool& other = second.AddComponent<RisingScoresPool>();
    other.risingScore = first.risingScore;
    EXPECT_TRUE(RisingScoresPool::Instance.Refers(&first));
    EXPECT_TRUE(second.IsDestroyPending());
    Frames(1);
    EXPECT_TRUE(RisingScoresPool::Instance.Refers(&first));
    EXPECT_EQ(first.ScorePool().size(), 2u);
}

struct LabelCase {
    const char* name;
    bool minus;
    bool words;
    int32_t points;
    std::vector<std::string> list;
    const char* expected;
};

class RisingLabel : public ScoreTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(RisingLabel, ShowsPointsOrAWord) {
    const LabelCase c = GetParam();
    RisingText& templ = TextTemplate("Text", c.words, c.list);
    templ.minus = c.minus;
    templ.points = c.points;
    templ.GetObject().SetActive(false);
    GameObject& shown = scene.Copy(templ.GetObject());
    RisingText& t = *shown.GetComponent<RisingText>();
    // Switching the copy on is what writes the label, so the flags, points and list had to be set
    // on the template before it was copied.
    shown.SetActive(true);
    EXPECT_EQ(t.text->GetText(), c.expected);
    if (c.words && c.list.empty()) {
        EXPECT_EQ(t.wordsList, std::vector<std::string>{"Amazing"});
    }
}

// Lists with a single word make the random choice predictable.
INSTANTIATE_TEST_SUITE_P(
    Cases, RisingLabel,
    ::testing::Values(LabelCase{"MinusShowsTheBareValue", true, false, -4, {}, "-4"},
                      LabelCase{"MinusWinsOverWords", true, true, 3, {"Nice"}, "3"},
                      LabelCase{"PlainShowsPlus", false, false, 5, {}, "+5"},
                      LabelCase{"WordFromTheList", false, true, 5, {"Nice"}, "Nice"},
                      LabelCase{"EmptyListSaysAmazing", false, true, 5, {}, "Amazing"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(ScoreTest, TextRisesByThePhysicsStepThenFadesAndHides) {
    RisingText& templ = TextTemplate("Text", false);
    templ.riseDuration = 0.41f;  // 20 steps of 0.02 s, clear of rounding at the boundary
    templ.GetObject().SetActive(false);
    GameObject& parent = scene.CreateObject("Canvas");
    // The raised parent tells local from world coordinates: startPosition must stay (5, 0, 0), not
    // (5, 100, 0).
    parent.GetTransform().SetPosition({0, 100, 0});
    GameObject& shown = scene.Copy(templ.GetObject(), &parent);
    shown.GetTransform().SetLocalPosition({5, 0, 0});
    RisingText& t = *shown.GetComponent<RisingText>();
    shown.SetActive(true);
    EXPECT_EQ(t.startPosition, glm::vec3(5, 0, 0));
    EXPECT_EQ(t.text->FontSize(), 0.0f);
    EXPECT_EQ(t.life_loss, 2.0f);

    // Frames of 1/30 s but a physics step of 0.02 s: the rise counts steps, not frame time.
    int rising = 0;
    for (int frame = 1; frame <= 200 && shown.ActiveSelf(); ++frame) {
        const float yBefore = shown.GetTransform().LocalPosition().y;
        Frames(1, 1.0f / 30.0f);
        if (!shown.ActiveSelf()) break;
        const float dy = shown.GetTransform().LocalPosition().y - yBefore;
        if (dy > 0.0f) {
            ++rising;
            // A speed of 2 over one 0.02 s step gives 0.04 a frame, although the frame itself
            // lasts 1/30 s.
            EXPECT_NEAR(dy, 2.0f * 0.02f, 1e-5f);
            EXPECT_EQ(t.text->GetColor().a, 1.0f);
        } else {
            EXPECT_LT(t.text->GetColor().a, 1.0f);
        }
        // The font size starts at 0, grows by scaleSpeed, here 1, each frame, and stops at
        // MaxFontsize.
        EXPECT_EQ(t.text->FontSize(), static_cast<float>(std::min(frame, 40)));
    }
    EXPECT_EQ(rising, 20);
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_LE(t.alpha, 0.0f);
    EXPECT_EQ(shown.GetTransform().LocalPosition().x, 5.0f);
    EXPECT_EQ(shown.GetTransform().LocalPosition().z, 0.0f);

    // Shown again, it starts over from its start position.
    shown.SetActive(true);
    EXPECT_EQ(shown.GetTransform().LocalPosition(), glm::vec3(5, 0, 0));
    // Pools show the same text again and again, so a leftover alpha would carry the last fade into
    // the next showing.
    EXPECT_EQ(t.alpha, 1.0f);
    EXPECT_EQ(t.timer, 0.0f);
}

}  // namespace
}  // namespace pindrow::testing
