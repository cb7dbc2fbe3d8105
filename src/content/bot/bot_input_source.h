// BotInputSource: a player made of input. Each frame it looks at the scene as a player looks at
// the screen — which page is up, where the buttons are, what lies on the track ahead — and
// answers with what a finger would do: a tap on tap-to-play, a drag that carries the character
// toward the gate that brings its look closer to the target (around obstacles, over coins), a
// tap on "Next" or "Try again". It never writes game state; everything goes through the input
// snapshot, so a recording of its input replays the same run. Leans on the scene's handles, the
// piece kinds (what each object of a level is to it) and the meter's judgement.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "content/bot/bot_handicap.h"
#include "content/bot/reaction_delay.h"
#include "content/levels/pieces/piece_kind.h"
#include "content/scene/game_scene.h"
#include "platform/core/ref.h"
#include "platform/input/input_source.h"

namespace pindrow {

class GameObject;
class Scene;

class BotInputSource : public InputSource {
public:
    // Longest drag of one frame, in window pixels (a quick finger).
    static constexpr float kMaxDragPerFrame = 28.0f;
    // Objects of a new level read ahead per frame while its menu is up.
    static constexpr std::size_t kReadAheadPerFrame = 64;
    // Events a polled frame has room for before the first level (a bot frame makes at most two).
    static constexpr std::size_t kReservedEvents = 8;

    // Plays `game` in `scene`; both must outlive the source. `screen` is the window size in pixels.
    BotInputSource(Scene& scene, GameScene game, glm::vec2 screen = {540.0f, 960.0f});
    // The same player with a handicap: late to react, off its line and off its aim.
    BotInputSource(Scene& scene, GameScene game, glm::vec2 screen, const BotHandicap& handicap);

    void Poll(RawInputFrame& frame) override;

    // Where the bot wants the model this frame (runner-local x) and why; for tests and tuning.
    float DesiredX() const { return desiredX; }

private:
    enum class Page { None, MainMenu, Play, Win, GameOver };
    struct Piece {
        Ref<GameObject> object;
        BotRole role = BotRole::Take;
        const PieceKind* kind = nullptr;
        // Where the object stood last frame (world), so that the bot sees a moving obstacle's
        // pace and reads where it will be when the runner gets there.
        glm::vec3 last{0.0f};
        bool seen = false;
        // The sideways stretch (in the object's parent frame, which lies along the track) over
        // which the object has been seen moving: a slider's or a nozzle's whole sweep.
        float lo = 1e9f;
        float hi = -1e9f;
    };

    Page CurrentPage() const;
    void Tap(RawInputFrame& frame, glm::vec2 at);
    void Release(RawInputFrame& frame);
    void Steer(RawInputFrame& frame);
    // Plays a stage of its own with a free finger (BotPress::finger).
    void PlayStage(RawInputFrame& frame, const BotPress& press);
    // Re-reads the pieces of the level when the level copy changed: takes the list read ahead
    // while the menu was up when the tree has not changed since, else reads it now.
    void ScanLevel();
    // Reads ahead, a slice a frame, the pieces of a level copy made while no level is played.
    void ReadAhead();
    // Reads at most `budget` more objects of the level read ahead; true when it is all read.
    bool ReadSome(std::size_t budget);
    float ChooseX();
    // `wanted` as the handicapped player acts on it: seen late, with this stretch's miss added.
    float Handicapped(float wanted);
    glm::vec2 ScreenCentre(const GameObject* control) const;

    Scene& scene;
    GameScene game;
    glm::vec2 screen;
    Ref<GameObject> scannedLevel;
    std::vector<Piece> pieces;
    // The walk's work list, kept so that a scan allocates nothing.
    std::vector<GameObject*> scanStack;
    // The level being read ahead, its pieces so far, and the scene's tree version when the read
    // began: a change of the tree (an object made, moved or removed) starts it again.
    Ref<GameObject> aheadLevel;
    std::vector<Piece> aheadPieces;
    uint64_t aheadVersion = 0;
    bool aheadDone = false;
    bool down = false;
    glm::vec2 finger{0.0f};
    // Frames on the current page, and frames the finger stays up before it may go down again.
    int pageFrames = 0;
    Page lastPage = Page::None;
    int upFrames = 0;
    bool tapPending = false;
    float desiredX = 0.0f;
    // A Press piece asked for the finger to lift this frame, or to move by aimPixels.
    bool liftFinger = false;
    bool aimFinger = false;
    float aimPixels = 0.0f;
    // What the Press piece that holds the finger asked for this frame, and whether the finger
    // now down went down for a stage (rather than the tap to play or the steering).
    BotPress stagePress;
    bool stageFinger = false;
    float degreesPerPixel = 0.0f;

    BotHandicap handicap;
    ReactionDelay reaction;
    std::mt19937 random;
    float clock = 0.0f;
    float miss = 0.0f;
    float missLeft = 0.0f;
    // The aim slipped on the last frame: the volley goes now, wherever it points.
    bool slipped = false;
};

}  // namespace pindrow
