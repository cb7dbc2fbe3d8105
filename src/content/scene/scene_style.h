// SceneStyle: every tuned value of the game scene in one place — the runner's walk and steering,
// the camera, the sun and ambient light, the track's look, the meter above the head, the effects,
// the sounds and the pages' colours and sizes.
// The defaults are the shipped tuning; assets/tuning.json may override any of them, checked
// against the tuning schema. Leans on render colours, glm and the content schemas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/level_kit.h"
#include "content/schema/level_fault.h"
#include "content/schema/schema_node.h"
#include "platform/render/color.h"

namespace pindrow {

struct RunnerStyle {
    // Walking speed along the waypoints (units per second) and turning rate toward the next one.
    float speed = 10.0f;
    float rotationSpeed = 4.0f;
    // Sideways drag steering: parent-local units per window pixel of drag, per second of frame.
    // 0.9 carries the model across the whole corridor for a drag across a 540-pixel window.
    float steeringSpeed = 0.9f;
    float corridor = 4.0f;
    float leanDegrees = 18.0f;
    float leanRate = 300.0f;
    float leanEasing = 6.0f;
};

struct CameraStyle {
    glm::vec3 offset{0.0f, 12.0f, -14.0f};
    float pitchDegrees = 30.0f;
    float fieldOfView = 60.0f;
    float farClip = 420.0f;
    float followRate = 5.0f;
    float shakeAmount = 0.35f;
};

struct WorldStyle {
    // The sun's rotation (degrees), colour and strength, and the ambient light. Sun and ambient
    // together stay near 1 on a surface facing the sun, so light colours keep their tint.
    glm::vec3 sunAngles{52.0f, -35.0f, 0.0f};
    Color sunColor{1.0f, 0.97f, 0.92f, 1.0f};
    float sunIntensity = 0.62f;
    Color ambient{0.5f, 0.5f, 0.56f, 1.0f};
};

struct MeterStyle {
    // How high above the runner's root the bar floats.
    float height = 6.0f;
    // World units per canvas unit of the bar's world-space canvas; 300 units wide = 3 world units.
    float canvasScale = 0.01f;
    glm::vec2 barSize{300.0f, 44.0f};
    float textSize = 60.0f;
    // The satisfaction text's outline, so it reads over any sky or track.
    Color textShadow{0.1f, 0.06f, 0.14f, 0.7f};
    Color background{0.12f, 0.12f, 0.16f, 0.85f};
    // Stops spaced evenly from empty to full: nothing below the win line turns green.
    std::vector<Color> gradient{{0.9f, 0.2f, 0.2f, 1.0f},  {0.9f, 0.2f, 0.2f, 1.0f},  {0.95f, 0.38f, 0.15f, 1.0f}, {1.0f, 0.55f, 0.1f, 1.0f},
                                {1.0f, 0.55f, 0.1f, 1.0f}, {1.0f, 0.7f, 0.15f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f},   {0.55f, 0.9f, 0.3f, 1.0f},
                                {0.4f, 0.86f, 0.32f, 1.0f}, {0.2f, 0.8f, 0.35f, 1.0f}, {0.2f, 0.8f, 0.35f, 1.0f}};
    std::vector<std::string> texts{"Ew", "Meh", "Almost", "Great", "Perfect"};
    // The fill above which a level is won (the character manager's verdict), marked on the bar by
    // a tick. A rule of the game, not a tuning value.
    static constexpr float kWinLine = 0.6f;
    Color winTick{1.0f, 1.0f, 1.0f, 0.95f};
};

struct PageStyle {
    Color accent{1.0f, 0.42f, 0.62f, 1.0f};
    Color accentDark{0.78f, 0.24f, 0.45f, 1.0f};
    Color panel{0.1f, 0.1f, 0.16f, 0.72f};
    Color text{1.0f, 1.0f, 1.0f, 1.0f};
    Color textShadow{0.1f, 0.06f, 0.14f, 0.55f};
    Color coin{1.0f, 0.8f, 0.2f, 1.0f};
    Color good{0.3f, 0.82f, 0.45f, 1.0f};
    Color bad{0.92f, 0.3f, 0.3f, 1.0f};
    float titleSize = 150.0f;
    float headingSize = 96.0f;
    float buttonTextSize = 64.0f;
    float labelSize = 52.0f;
    // Share of the screen height kept free of controls at the top and at the bottom.
    float safeMargin = 0.06f;
    // Reward diamonds thrown on the win page, and their colour.
    int diamonds = 10;
    Color diamond{0.45f, 0.9f, 1.0f, 1.0f};
    // The dimming behind the win and the game-over pages.
    Color winDim{0.05f, 0.03f, 0.1f, 0.55f};
    Color gameOverDim{0.08f, 0.02f, 0.04f, 0.55f};
    // Pulses (largest scale, smallest scale, approach per frame) of the tap-to-play pill, the win
    // page's segment highlights and its Next button.
    glm::vec3 tapPulse{1.1f, 0.92f, 0.006f};
    glm::vec3 segmentPulse{1.1f, 0.95f, 0.006f};
    glm::vec3 nextPulse{1.06f, 0.97f, 0.004f};
    // Rising texts over the coin counter: "+1" and the words of praise.
    std::vector<std::string> praise{"Nice!", "Great!", "Wow!", "Amazing!"};
    int pointsTextSize = 72;
    int praiseTextSize = 96;
    float pointsRiseSpeed = 120.0f;
    float praiseRiseSpeed = 60.0f;
    float risingScaleSpeed = 8.0f;
    float riseDuration = 0.35f;
    float risingDuration = 0.5f;
    int risingPool = 12;
};

// One burst of particles: how many, how fast and how large at most (the least is half).
struct BurstStyle {
    int count = 14;
    float speed = 5.0f;
    float size = 0.35f;
};

struct EffectStyle {
    Color collectA{1.0f, 0.95f, 0.4f, 1.0f};
    Color collectB{1.0f, 0.45f, 0.8f, 1.0f};
    Color changeA{1.0f, 1.0f, 1.0f, 1.0f};
    Color changeB{0.55f, 0.8f, 1.0f, 1.0f};
    Color coinA{1.0f, 0.85f, 0.2f, 1.0f};
    Color coinB{1.0f, 0.65f, 0.1f, 1.0f};
    // The bursts of a coin taken, a pickup taken and a change of model.
    BurstStyle coinBurst{14, 5.0f, 0.35f};
    BurstStyle collectBurst{24, 7.0f, 0.45f};
    BurstStyle changeBurst{36, 9.0f, 0.6f};
    // What every burst shares: its duration, the particles' lifetime range, the sphere they start
    // in, how strongly they fall and their size at the end of their life (share of the start).
    float burstDuration = 0.6f;
    glm::vec2 burstLifetime{0.35f, 0.7f};
    float burstRadius = 0.4f;
    float burstGravity = 0.6f;
    float burstEndSize = 0.2f;
};

// The scene's extra feedback: confetti over the win page, coins that fly from the runner to the
// counter, the puff and squash of a look change, the camera's punch on the run-out's steps and
// the win page's scale-in.
struct JuiceStyle {
    // Confetti pieces thrown over the win page, their size (reference pixels), launch speed
    // (reference pixels per second, the fastest), fall (pixels per second squared) and how long
    // a piece flies, seconds of real time.
    int confettiPieces = 120;
    glm::vec2 confettiSize{30.0f, 16.0f};
    float confettiSpeed = 2600.0f;
    float confettiGravity = 1300.0f;
    float confettiTime = 2.8f;
    std::vector<Color> confettiColors{{1.0f, 0.35f, 0.55f, 1.0f}, {1.0f, 0.82f, 0.2f, 1.0f}, {0.3f, 0.85f, 0.45f, 1.0f},
                                      {0.3f, 0.6f, 1.0f, 1.0f},   {0.7f, 0.4f, 1.0f, 1.0f},  {1.0f, 1.0f, 1.0f, 1.0f}};
    // Coins in flight to the counter at most, their size (reference pixels) and flight time.
    int flyingCoins = 10;
    float flyingCoinSize = 70.0f;
    float coinFlightTime = 0.5f;
    // The soft cloud of a look change and its colour.
    BurstStyle puff{16, 2.2f, 1.6f};
    Color puffColor{1.0f, 1.0f, 1.0f, 0.85f};
    // The squash of the shown model on a look change: depth (share of its height) and length.
    float squashDepth = 0.22f;
    float squashTime = 0.32f;
    // The camera's punch (field of view narrowed by this many degrees) at each paying step.
    float punchDegrees = 5.0f;
    float punchTime = 0.28f;
    // The win page's pop-in: length of each element's scale-in, delay between elements.
    float scaleInTime = 0.45f;
    float scaleInStagger = 0.07f;
};

struct SoundStyle {
    float volume = 0.8f;
    // The background loop's share of that volume.
    float music = 0.35f;
};

// The game's pace and the interface's motion: the frame cap, the fade between levels, the pop of
// pages and buttons as they appear, the shine across Play and Next.
struct FlowStyle {
    // Frames per second the game is held to; 60 and above mean no cap.
    float maxFrames = 60.0f;
    // Opacity change per second of the white fade that opens each level.
    float fadeSpeed = 3.0f;
    // Share of the gap closed per second while a page's heading or a button pops in.
    float popSpeed = 9.0f;
    // Speed of the shine streak across Play and Next, canvas units per second.
    float shineSpeed = 700.0f;
    // The runner's pulse after a bumper: largest, smallest scale, step per frame; it pulses in
    // bursts of two with a pause of bumpPause seconds.
    glm::vec3 bumpPulse{1.12f, 0.94f, 0.02f};
    float bumpPause = 1.5f;
};

struct SceneStyle {
    RunnerStyle runner;
    CameraStyle camera;
    WorldStyle world;
    TrackStyle track;
    MeterStyle meter;
    PageStyle pages;
    EffectStyle effects;
    JuiceStyle juice;
    SoundStyle sound;
    FlowStyle flow;
};

// The schema of tuning.json: every section and value above, each optional, with the shipped
// tuning as its defaults.
SchemaRef TuningSchema();

// The style with the values of `file` (assets/tuning.json: a JSON object of the sections above)
// laid over the defaults. Every value is checked against TuningSchema(): a fault of any kind
// (unknown key, wrong type, out of range, unreadable file, broken JSON) is appended to `faults`
// as one line naming `name`, the JSON path and what was expected, and that value keeps its
// default. A missing file is no fault: the file is optional and its defaults are the schema's.
SceneStyle LoadSceneStyle(const std::filesystem::path& file, LevelFaults& faults, const std::string& name = "tuning.json");

}  // namespace pindrow
