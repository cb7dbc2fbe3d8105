// PieceKind: one kind of level piece (a gate, a coin row, the run-out, the track, the sky ...), in
// one place: its JSON fields, how a parsed piece builds its scene objects, and what the bot needs
// to know to play it. The level reader, the template builder and the bot are generic loops over
// the kinds of PieceRegistry and the pieces of a level.
//
// Adding a kind (a cannon, say): write one file pair here, `cannon_piece.h/.cpp`, with a value
// struct and a class derived from PieceKind, and add one line to the list in piece_registry.cpp.
// The kind then
//   - is read from the level file's member Key() (one object, or a list of them: Count()), its
//     fields checked against Schema() — unknown keys, missing required keys, wrong types and values
//     out of range are faults before Read() is called, so Read() may take every value as the
//     schema allows it and only checks what depends on the track (PieceReadContext::At, ::Offset) or on
//     several fields together;
//   - builds its objects in Build(), under PieceBuildContext::parent, once per level template (the
//     template is inactive: components wake when the level copy is made);
//   - may set values of the catalogue entry (sky, fog) in Dress();
//   - tells the bot about the objects it built: Sight() says which objects the bot should steer
//     into (Take), pick up (Collect), steer around (Avoid) or play with the finger (Press);
//     Preview(), AvoidHalfWidth() and Press() answer the bot's questions about them (a cannon:
//     Sight() gives Press for the cannon while it may shoot, Press() says where to drag the finger
//     to aim and when to lift it to fire). Sight() is asked once per object when the bot first
//     sees a level copy; the bot skips hidden objects, and asks Preview() and Press() each frame;
//   - appears in `pindrow --level-format`, `--level-schema` and `--describe-levels` by itself;
//     docs/level-format.md then needs regenerating (its test fails and prints the command).
// Leans on the schema checker, the level kit and the track path.
#pragma once

#include <any>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/track_path.h"
#include "content/schema/schema_checker.h"
#include "content/schema/schema_node.h"

namespace pindrow {

class GameObject;
class LevelKit;
class Scene;
class Waypoints;
class CharacterStats;
struct LevelFile;
class ScriptableLevelPrefabs;

// Half the width of the track: pieces must lie within it.
constexpr float kTrackHalfWidth = 5.0f;
// The longest track a level may have, so no file can make a level of unbounded size.
constexpr float kMaxTrackLength = 10000.0f;
// The most objects (PieceKind::Weight) one level may place.
constexpr std::size_t kMaxLevelWeight = 10000;

// How often a kind may appear in a level file.
enum class PieceCount {
    One,       // exactly one, required (the track, the goal)
    Optional,  // at most one (the run-out)
    List,      // a list of any number up to MaxCount() (gates)
};

// Where a kind's objects go.
enum class PieceStage {
    Entry,   // no objects: it only sets values of the catalogue entry (sky, fog)
    Ground,  // under the template's root, before every other piece (the track)
    Track,   // in the template's "pieces" group
};

// What the bot makes of an object a kind built.
enum class BotRole {
    Take,     // a pickup: steer into it when Preview() says the look gets closer to the target
    Collect,  // a coin: steer over it when nothing better is near
    Avoid,    // a fail volume: keep AvoidHalfWidth() (plus a margin) away from its centre
    Press,    // played with the finger: Press() says where to hold it and when to lift it
};

// What the bot does this frame about a Press object.
struct BotPress {
    // False: nothing to do about it now (the bot steers as for the rest of the level).
    bool active = false;
    // Where the finger should bring the model, in the runner's local x (as steering does).
    float steerX = 0.0f;
    // Lift the finger this frame (it goes down again on the next).
    bool lift = false;
    // Aim instead of steering: move the held finger `aimPixels` window pixels across this frame
    // (a cannon turns by the drag, not by where the model is).
    bool aim = false;
    float aimPixels = 0.0f;
    // A stage of its own is played with a free finger, not by steering the model: the finger goes
    // down at `anchor` (a share of the window, 0..1 each) for this piece, then it is either held
    // at `hold` pixels from there (a joystick, when `holds`) or moved by `drag` pixels this frame.
    bool finger = false;
    glm::vec2 anchor{0.5f};
    bool holds = false;
    glm::vec2 hold{0.0f};
    glm::vec2 drag{0.0f};
    // Degrees the aim turns per pixel of drag (0: the piece does not aim).
    float degreesPerPixel = 0.0f;
};

// What Read() may use besides the piece's own value.
struct PieceReadContext {
    SchemaChecker& checker;
    // The level's track once it has been read without a fault, else nullptr: distances along it
    // are then left unchecked.
    const TrackPath* track = nullptr;

    // The piece's "at" (a distance along the track): a fault, and nothing, when it lies off the
    // track; `what` names the piece in the fault ("a gate").
    std::optional<float> At(const nlohmann::json& piece, const std::string& path, const char* what) const;
    // The piece's "x" (default 0) when an object `halfSize` to either side of it stays on the track.
    std::optional<float> Offset(const nlohmann::json& piece, const std::string& path, float halfSize) const;
};

// What Build() builds with.
struct PieceBuildContext {
    Scene& scene;
    LevelKit& kit;
    const LevelFile& level;
    const TrackPath& path;
    // The template's root (it carries the Waypoints) and where this piece's objects go.
    GameObject& root;
    GameObject& parent;
    Waypoints& waypoints;
    // The piece's position among the pieces of its kind (0 for the first), for object names.
    int index = 0;
};

class PieceKind {
public:
    virtual ~PieceKind() = default;

    // The kind's name, as --describe-levels counts it ("gate").
    virtual const char* Name() const = 0;
    // The level file member that holds the kind's pieces ("gates").
    virtual const char* Key() const = 0;
    // One line: what the kind is, for the reference.
    virtual const char* Meaning() const = 0;
    virtual PieceCount Count() const { return PieceCount::List; }
    // The longest list of a List kind.
    virtual std::size_t MaxCount() const { return 200; }
    virtual PieceStage Stage() const { return PieceStage::Track; }
    // The fields of one piece; built once and kept.
    virtual SchemaRef Schema() const = 0;
    // What the level file's member holds: Schema(), or a list of them for a List kind. A kind may
    // accept more (the fog also takes `false`).
    virtual SchemaRef MemberSchema() const;

    // The piece at `path` whose value passed Schema(); checks what the schema cannot and returns
    // the piece's value, or nothing after adding its faults to ctx.checker.
    virtual std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const = 0;
    // About how many objects the piece places (a row: its count); a level and a catalogue have a
    // budget of them, so that no file can make the game build without limit.
    virtual std::size_t Weight(const std::any& value) const;
    // Builds the piece's objects (Stage() Ground or Track).
    virtual void Build(PieceBuildContext& ctx, const std::any& value) const;
    // Sets the piece's values on the level's catalogue entry.
    virtual void Dress(ScriptableLevelPrefabs& entry, const LevelFile& level, const std::any& value) const;

    // The bot's view of `object` when this kind built it, or nothing.
    virtual std::optional<BotRole> Sight(const GameObject& object) const;
    // Take: `look` (and the manager's muscle count) after the character takes `object`.
    virtual void Preview(const GameObject& object, CharacterStats& look, int& muscles) const;
    // Avoid: half the width of `object` across the track.
    virtual float AvoidHalfWidth(const GameObject& object) const;
    // Press: what to do about `object` this frame, seen from `runner` (the path follower's object).
    virtual BotPress Press(const GameObject& object, const GameObject& runner) const;
};

}  // namespace pindrow
