// The bot's eyes and finger. What each object of the level is to the bot comes from the piece kind
// that built it (Take, Collect, Avoid). Choices, in order: keep clear of what to avoid ahead, take
// the pickup of the next row of Take objects that brings the look closest to the target (or pass
// beside it when none helps), collect coins, else run down the middle.
#include "content/bot/bot_input_source.h"

#include <algorithm>
#include <cmath>

#include "character/character_manager.h"
#include "character/meter_rules.h"
#include "character/transformable_character.h"
#include "content/levels/pieces/piece_registry.h"
#include "flow/game_manager.h"
#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "progress/levels/level_prefabs.h"

namespace pindrow {

namespace {

constexpr float kLookAhead = 34.0f;
constexpr float kRowDepth = 3.0f;
constexpr float kObstacleAhead = 14.0f;
constexpr float kCoinAhead = 18.0f;
constexpr float kCorridor = 3.8f;
constexpr int kSettleFrames = 20;
constexpr int kDiamondWaitFrames = 420;

bool Visible(const Ref<GameObject>& o) { return o && o->ActiveInHierarchy(); }

// How good a look is against the target: the matches, plus a share for muscle counted toward a
// wanted muscular body (five pickups make one).
float Worth(const CharacterStats& look, const CharacterStats& target, int muscles) {
    int matches = 0;
    matches += look.man == target.man;
    matches += look.hairType == target.hairType;
    matches += look.muscle == target.muscle;
    matches += look.saya == target.saya;
    matches += look.heels == target.heels;
    matches += meter::SameHairColour(look.CachedHairColor(), target.CachedHairColor());
    float worth = static_cast<float>(matches);
    if (target.muscle && !look.muscle) worth += 0.15f * static_cast<float>(muscles);
    return worth;
}

}  // namespace

BotInputSource::BotInputSource(Scene& scene, GameScene game, glm::vec2 screen)
    : BotInputSource(scene, std::move(game), screen, BotHandicap{}) {}

BotInputSource::BotInputSource(Scene& scene, GameScene game, glm::vec2 screen, const BotHandicap& handicap)
    : scene(scene), game(std::move(game)), screen(screen), handicap(handicap), reaction(handicap.reactionSeconds), random(handicap.seed) {
    pieces.reserve(512);
    aheadPieces.reserve(512);
    scanStack.reserve(512);
}

float BotInputSource::Handicapped(float wanted) {
    clock += scene.time.frameTime;
    if (handicap.steerMiss > 0.0f) {
        missLeft -= scene.time.frameTime;
        if (missLeft <= 0.0f) {
            miss = std::uniform_real_distribution<float>(-handicap.steerMiss, handicap.steerMiss)(random);
            missLeft = handicap.missSeconds;
        }
    }
    return std::clamp(reaction.Push(clock, wanted) + miss, -kCorridor, kCorridor);
}

BotInputSource::Page BotInputSource::CurrentPage() const {
    if (Visible(game.winPage)) return Page::Win;
    if (Visible(game.gameOverPage)) return Page::GameOver;
    if (Visible(game.tapToPlay)) return Page::MainMenu;
    const GameManager* manager = game.game.Get();
    if (manager && !manager->gameOver && Visible(game.playPage)) return Page::Play;
    return Page::None;
}

glm::vec2 BotInputSource::ScreenCentre(const GameObject* control) const {
    if (!control) return screen * 0.5f;
    const RectTransform* rect = control->GetComponent<RectTransform>();
    if (!rect) return screen * 0.5f;
    return rect->ScreenRect().Center();
}

void BotInputSource::Tap(RawInputFrame& frame, glm::vec2 at) {
    if (down) return;
    frame.events.push_back(RawInputEvent::PointerDown(0, at));
    finger = at;
    down = true;
    tapPending = true;
}

void BotInputSource::Release(RawInputFrame& frame) {
    if (!down) return;
    frame.events.push_back(RawInputEvent::PointerUp(0, finger));
    down = false;
    tapPending = false;
    stageFinger = false;
    upFrames = 2;
}

void BotInputSource::Poll(RawInputFrame& frame) {
    frame.screenSize = screen;
    // The frame's event list is reused from frame to frame: room for a finger's events, made
    // before any level is played.
    if (frame.events.capacity() < kReservedEvents) frame.events.reserve(kReservedEvents);
    const Page page = CurrentPage();
    pageFrames = page == lastPage ? pageFrames + 1 : 0;
    lastPage = page;
    if (page != Page::Play) ReadAhead();
    if (upFrames > 0) {
        --upFrames;
        return;
    }
    switch (page) {
        case Page::MainMenu:
            // Hold the finger down on the open screen: the tap starts the level, and the same
            // finger then steers.
            if (!down && pageFrames >= kSettleFrames) Tap(frame, {screen.x * 0.5f, screen.y * 0.3f});
            break;
        case Page::Play:
            tapPending = false;
            Steer(frame);
            break;
        case Page::Win: {
            if (down) {
                Release(frame);
                break;
            }
            bool flying = false;
            for (const Ref<GameObject>& d : game.diamonds) flying = flying || Visible(d);
            if (pageFrames >= kSettleFrames && (!flying || pageFrames >= kDiamondWaitFrames)) {
                Tap(frame, ScreenCentre(game.nextButton.Get()));
            }
            break;
        }
        case Page::GameOver:
            if (down) {
                Release(frame);
                break;
            }
            if (pageFrames >= kSettleFrames) Tap(frame, ScreenCentre(game.retryButton.Get()));
            break;
        case Page::None:
            break;
    }
    // A tap on a button lifts in the next frame, where the click happens.
    if (tapPending && page != Page::MainMenu && page != Page::Play && pageFrames > 0) Release(frame);
}

void BotInputSource::ReadAhead() {
    const LevelPrefabs* loader = game.levels.Get();
    GameObject* level = loader ? loader->currentStreet.Get() : nullptr;
    if (!level || scannedLevel.Refers(level)) return;
    // The work list holds raw pointers: a change of the tree since the last slice starts over.
    if (!aheadLevel.Refers(level) || aheadVersion != scene.HierarchyVersion()) {
        aheadLevel = *level;
        aheadVersion = scene.HierarchyVersion();
        aheadPieces.clear();
        scanStack.clear();
        scanStack.push_back(level);
        aheadDone = false;
    }
    if (!aheadDone) aheadDone = ReadSome(kReadAheadPerFrame);
}

bool BotInputSource::ReadSome(std::size_t budget) {
    std::vector<GameObject*>& stack = scanStack;
    for (std::size_t n = 0; n < budget && !stack.empty(); ++n) {
        GameObject* o = stack.back();
        stack.pop_back();
        // The first kind that knows the object says what it is to the bot.
        for (const PieceKind* kind : PieceRegistry::Kinds()) {
            if (std::optional<BotRole> role = kind->Sight(*o)) {
                aheadPieces.push_back({*o, *role, kind});
                break;
            }
        }
        for (GameObject* child : o->Children()) stack.push_back(child);
    }
    return stack.empty();
}

void BotInputSource::ScanLevel() {
    const LevelPrefabs* loader = game.levels.Get();
    GameObject* level = loader ? loader->currentStreet.Get() : nullptr;
    if (!level || scannedLevel.Refers(level)) return;
    scannedLevel = *level;
    // A new level: nothing of the last one's late view or slip carries over.
    reaction.Clear();
    slipped = false;
    // What was read ahead stands when the tree is as it was; the rest is read now.
    if (!aheadLevel.Refers(level) || aheadVersion != scene.HierarchyVersion()) {
        aheadPieces.clear();
        scanStack.clear();
        scanStack.push_back(level);
    }
    ReadSome(SIZE_MAX);
    pieces.swap(aheadPieces);
    aheadPieces.clear();
    aheadLevel = {};
    aheadDone = false;
}

float BotInputSource::ChooseX() {
    liftFinger = false;
    aimFinger = false;
    stagePress = {};
    degreesPerPixel = 0.0f;
    const GameObject* runner = game.runner.Get();
    CharacterManager* manager = game.characters.Get();
    if (!runner || !manager || !manager->targetStats) return 0.0f;
    const TransformableCharacter* model = manager->currentCharacter.Get();
    const float x = model ? model->GetTransform().LocalPosition().x : 0.0f;
    const Transform& frame = runner->GetTransform();

    // The nearest gate row ahead and the nearest obstacle.
    float rowZ = kLookAhead;
    for (const Piece& p : pieces) {
        if (p.role != BotRole::Take || !Visible(p.object)) continue;
        const glm::vec3 local = frame.InverseTransformPoint(p.object->GetTransform().Position());
        if (local.z > 0.3f && local.z < rowZ) rowZ = local.z;
    }

    CharacterStats now = manager->currentStats;
    now.HairColor();
    CharacterStats& target = *manager->targetStats;
    target.HairColor();
    const float stay = Worth(now, target, manager->currentMuscle);
    float bestX = 0.0f;
    float best = -1.0f;
    bool row = false;
    float nearestPickupToStay = 1e9f;
    float avoidX = 0.0f;
    for (const Piece& p : pieces) {
        if (p.role != BotRole::Take || !Visible(p.object)) continue;
        const glm::vec3 local = frame.InverseTransformPoint(p.object->GetTransform().Position());
        if (local.z < rowZ - 0.01f || local.z > rowZ + kRowDepth) continue;
        row = true;
        CharacterStats after = now;
        int muscles = manager->currentMuscle;
        p.kind->Preview(*p.object, after, muscles);
        const float worth = Worth(after, target, muscles);
        // Ties go to the pickup nearer the model: less steering, fewer misses.
        if (worth > best + 1e-4f || (std::abs(worth - best) <= 1e-4f && std::abs(local.x - x) < std::abs(bestX - x))) {
            best = worth;
            bestX = local.x;
        }
        nearestPickupToStay = std::min(nearestPickupToStay, std::abs(local.x - x));
        avoidX = local.x;
    }
    float want = x;
    if (row) {
        if (best > stay + 1e-4f) {
            want = bestX;
        } else if (nearestPickupToStay < 1.6f) {
            // Nothing in this row helps: pass on the far side of the pickup in the way.
            want = avoidX > 0.0f ? avoidX - 2.6f : avoidX + 2.6f;
        }
    } else {
        // No gate close: collect the nearest coin ahead, or drift to the middle.
        float coinZ = kCoinAhead;
        want = x * 0.98f;
        for (const Piece& p : pieces) {
            if (p.role != BotRole::Collect || !Visible(p.object)) continue;
            const glm::vec3 local = frame.InverseTransformPoint(p.object->GetTransform().Position());
            if (local.z > 0.5f && local.z < coinZ) {
                coinZ = local.z;
                want = local.x;
            }
        }
    }
    // A piece played with the finger (a cannon) takes the finger while it asks for it.
    for (const Piece& p : pieces) {
        if (p.role != BotRole::Press || !Visible(p.object)) continue;
        const BotPress press = p.kind->Press(*p.object, *runner);
        if (!press.active) continue;
        if (press.finger) {
            stagePress = press;
            return x;
        }
        want = press.steerX;
        liftFinger = press.lift;
        aimFinger = press.aim;
        aimPixels = press.aimPixels;
        degreesPerPixel = press.degreesPerPixel;
        break;
    }
    // Obstacles win over everything: step out of the way to the side with more room. A moving
    // one blocks the whole stretch it sweeps before the runner reaches it.
    const Interpolation* follower = game.follower.Get();
    const float runSpeed = follower && follower->speed > 0.1f ? follower->speed : 10.0f;
    const float dt = scene.time.frameTime;
    for (Piece& p : pieces) {
        if (p.role != BotRole::Avoid || !Visible(p.object)) {
            p.seen = false;
            continue;
        }
        const Transform& t = p.object->GetTransform();
        const glm::vec3 world = t.Position();
        float sweep = 0.0f;
        if (p.seen && dt > 0.0f) sweep = frame.InverseTransformDirection((world - p.last) / dt).x;
        p.last = world;
        p.seen = true;
        const float own = t.LocalPosition().x;
        p.lo = std::min(p.lo, own);
        p.hi = std::max(p.hi, own);
        const glm::vec3 local = frame.InverseTransformPoint(world);
        if (local.z < -1.0f || local.z > kObstacleAhead) continue;
        const float half = p.kind->AvoidHalfWidth(*p.object) + 1.1f;
        // Clear of the whole sweep seen so far when a side of the track allows it; else clear of
        // the stretch it moves through before the runner gets there.
        float low = local.x + (p.lo - own) - half;
        float high = local.x + (p.hi - own) + half;
        if (low < -kCorridor && high > kCorridor) {
            const float arrive = std::clamp((local.z + 1.0f) / runSpeed, 0.0f, 1.5f);
            const float until = std::clamp(local.x + sweep * arrive, local.x + (p.lo - own), local.x + (p.hi - own));
            low = std::min(local.x, until) - half;
            high = std::max(local.x, until) + half;
        }
        if (want > low && want < high) {
            const bool leftFits = low >= -kCorridor;
            const bool rightFits = high <= kCorridor;
            if (leftFits && (!rightFits || std::abs(low - x) < std::abs(high - x))) {
                want = low;
            } else if (rightFits) {
                want = high;
            } else {
                // Nowhere clear of the whole sweep: go where it comes from, behind it.
                want = sweep > 0.0f ? low : high;
            }
        }
    }
    return std::clamp(want, -kCorridor, kCorridor);
}

void BotInputSource::Steer(RawInputFrame& frame) {
    ScanLevel();
    desiredX = ChooseX();
    if (handicap.Any()) desiredX = Handicapped(desiredX);
    if (stagePress.finger) {
        PlayStage(frame, stagePress);
        return;
    }
    if (down && stageFinger) {
        // The stage is over: the finger it held lifts before the steering takes it.
        Release(frame);
        return;
    }
    const CharacterManager* manager = game.characters.Get();
    const TransformableCharacter* model = manager ? manager->currentCharacter.Get() : nullptr;
    if (!model) return;
    const RigidbodyCharacter* steering = model->GetObject().GetComponent<RigidbodyCharacter>();
    // A steering held still (a stage holds the model) moves nothing: no pace to divide by.
    const float speed = steering && steering->Speed > 0.0f ? steering->Speed : 1.0f;
    const float dt = std::max(scene.time.frameTime, 1.0f / 240.0f);
    const float dx = desiredX - model->GetTransform().LocalPosition().x;
    float pixels = std::clamp(dx / (speed * dt), -kMaxDragPerFrame, kMaxDragPerFrame);
    if (std::abs(pixels) < 0.5f) pixels = 0.0f;
    if (aimFinger) pixels = std::clamp(aimPixels, -kMaxDragPerFrame, kMaxDragPerFrame);
    if (!down) {
        Tap(frame, {screen.x * 0.5f, screen.y * 0.3f});
        tapPending = false;
        return;
    }
    if (slipped) {
        // The slip is done: fire where the cannon now points.
        slipped = false;
        Release(frame);
        return;
    }
    if (liftFinger) {
        if (handicap.aimDegrees > 0.0f && degreesPerPixel > 0.0f) {
            // Just before the volley the finger slips a few degrees off the aim.
            const float degrees = std::uniform_real_distribution<float>(-handicap.aimDegrees, handicap.aimDegrees)(random);
            finger.x = std::clamp(finger.x + degrees / degreesPerPixel, 8.0f, screen.x - 8.0f);
            frame.events.push_back(RawInputEvent::PointerMove(0, finger));
            slipped = true;
            return;
        }
        Release(frame);
        return;
    }
    const float nextX = finger.x + pixels;
    if (nextX < 8.0f || nextX > screen.x - 8.0f) {
        // The finger reached the edge of the screen: lift it and put it down again mid-screen.
        Release(frame);
        return;
    }
    if (pixels != 0.0f) {
        finger.x = nextX;
        frame.events.push_back(RawInputEvent::PointerMove(0, finger));
    }
}

void BotInputSource::PlayStage(RawInputFrame& frame, const BotPress& press) {
    if (down && !stageFinger) {
        // The finger still down from the tap to play belongs to no control of the stage.
        Release(frame);
        return;
    }
    const glm::vec2 anchor = press.anchor * screen;
    if (!down) {
        frame.events.push_back(RawInputEvent::PointerDown(0, anchor));
        finger = anchor;
        down = true;
        stageFinger = true;
        return;
    }
    if (press.lift) {
        Release(frame);
        return;
    }
    glm::vec2 step = press.drag;
    if (press.holds) {
        step = anchor + press.hold - finger;
    }
    const float length = glm::length(step);
    if (length > kMaxDragPerFrame) step *= kMaxDragPerFrame / length;
    if (length < 0.5f) return;
    const glm::vec2 next = finger + step;
    if (next.x < 8.0f || next.x > screen.x - 8.0f || next.y < 8.0f || next.y > screen.y - 8.0f) {
        // At the edge of the window: lift, and put the finger down again at the anchor.
        Release(frame);
        return;
    }
    finger = next;
    frame.events.push_back(RawInputEvent::PointerMove(0, finger));
}

}  // namespace pindrow
