// The level file parser: checks the document against the level schema, then lets each piece
// kind read its pieces (the track first, so that distances can be checked along it).
#include "content/levels/level_file.h"

#include <algorithm>
#include <array>

#include "content/levels/pieces/piece_registry.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/levels/pieces/track_piece.h"
#include "content/schema/json_text.h"

namespace pindrow {
namespace {

using nlohmann::json;

// The position in this array is the number stored in LevelLook::hairType, so "ShortHair" becomes
// 1. Reordering the names changes what every level file means.
constexpr std::array<const char*, 3> kHairTypeNames = {"LongHair", "ShortHair", "LesbianHair"};

SchemaRef LookSchema() {
    static const SchemaRef look = schema::Named(
        "look",
        schema::Object({schema::Required("man", schema::Bool(), "a man (false: a woman)"),
                        schema::Required("hairType", schema::Choice({kHairTypeNames.begin(), kHairTypeNames.end()}, "a hair type"),
                                         "the hair style"),
                        schema::Required("muscle", schema::Bool(), "a muscular body"),
                        schema::Required("saya", schema::Bool(), "a skirt (false: jeans)"),
                        schema::Required("heels", schema::Bool(), "high heels (false: sneakers)"),
                        schema::Required("hairColor", LevelColorSchema(), "the hair colour")},
                       "a look: man, hairType, muscle, saya, heels, hairColor"));
    return look;
}

// Needs a value that passed LookSchema: at() throws on a missing member and get() on a wrong type.
// ParseLevelFile calls it only for looks whose path is clean.
LevelLook ReadLook(const json& v) {
    LevelLook look;
    look.man = v.at("man").get<bool>();
    look.muscle = v.at("muscle").get<bool>();
    look.saya = v.at("saya").get<bool>();
    look.heels = v.at("heels").get<bool>();
    const std::string hair = v.at("hairType").get<std::string>();
    // An unknown name would give 3, one past the last valid index; the schema's Choice keeps such
    // names from getting here.
    look.hairType = static_cast<int32_t>(std::find(kHairTypeNames.begin(), kHairTypeNames.end(), hair) - kHairTypeNames.begin());
    look.hairColor = ColorValue(v.at("hairColor"));
    return look;
}

}  // namespace

SchemaRef LevelFileSchema() {
    static const SchemaRef node = [] {
        std::vector<SchemaField> fields = {
            schema::Required("schema", schema::Integer(kLevelSchema, kLevelSchema, "the level schema version"),
                             "the version of this format: 1"),
            schema::Required("name", schema::String(100, "a level name"), "shown to the player"),
            schema::Required("startLook", LookSchema(), "the character's look when the level starts"),
            schema::Required("targetLook", LookSchema(), "the look the level asks for"),
        };
        // Each registered kind adds its own member, so a new kind extends the schema without a
        // change here. A kind with a count of One is required; the others may be left out.
        for (const PieceKind* kind : PieceRegistry::Kinds()) {
            const std::string meaning = std::string("piece `") + kind->Name() + "`: " + kind->Meaning();
            if (kind->Count() == PieceCount::One) fields.push_back(schema::Required(kind->Key(), kind->MemberSchema(), meaning));
            else fields.push_back(schema::Optional(kind->Key(), kind->MemberSchema(), nullptr, meaning));
        }
        return schema::Object(std::move(fields), "a level");
    }();
    return node;
}

std::size_t LevelFile::Count(const PieceKind& kind) const {
    // Kinds are compared by address, not by name, so pass the object that PieceRegistry hands out.
    return static_cast<std::size_t>(std::count_if(pieces.begin(), pieces.end(), [&](const LevelPiece& p) { return p.kind == &kind; }));
}

const std::vector<glm::vec2>& LevelFile::Waypoints() const {
    // Static, so the returned reference stays valid for a level that has no track.
    static const std::vector<glm::vec2> none;
    const LevelTrack* track = Find<LevelTrack>();
    return track ? track->waypoints : none;
}

std::size_t LevelFile::Weight() const {
    std::size_t weight = 0;
    for (const LevelPiece& p : pieces) weight += p.kind->Weight(p.value);
    return weight;
}

// Builds a new TrackPath on every call; keep the result when it is needed repeatedly.
float LevelFile::TrackLength() const { return TrackPath(Waypoints()).Length(); }

std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file, LevelFaults& faults) {
    // The list may already hold faults of other files, as LoadCatalogue shares one among them all.
    // Only growth counts: with 3 on entry and 3 at the end, this level is accepted.
    const std::size_t before = faults.size();
    std::optional<JsonText> doc = ReadJsonText(text, file, faults);
    if (!doc) return std::nullopt;
    const json& root = doc->root;
    SchemaChecker checker(file, *doc, faults);
    checker.Check(root, *LevelFileSchema(), "");
    if (!root.is_object()) return std::nullopt;

    LevelFile level;
    level.file = file;
    // Each field is read only if its own path is clean, so a bad name doesn't stop the looks or
    // pieces from being checked. Skipped fields keep their defaults, but a level with faults is
    // never returned.
    if (checker.Clean("/schema")) level.schema = root.at("schema").get<int32_t>();
    if (checker.Clean("/name")) level.name = root.at("name").get<std::string>();
    if (checker.Clean("/startLook")) level.startLook = ReadLook(root.at("startLook"));
    if (checker.Clean("/targetLook")) level.targetLook = ReadLook(root.at("targetLook"));

    // The context is passed to every Read; its track stays null until a sound track has been read,
    // so a kind must expect null.
    PieceReadContext context{checker, nullptr};
    std::optional<TrackPath> track;
    // Relies on the registry listing the track before the kinds that measure along it: a kind read
    // earlier gets no track to check against.
    for (const PieceKind* kind : PieceRegistry::Kinds()) {
        auto member = root.find(kind->Key());
        const std::string path = JsonPointer("", kind->Key());
        if (member == root.end()) continue;
        // A list is read entry by entry (a fault in one entry leaves the others to be checked),
        // once it is a list of a size the schema allows.
        const bool list = kind->Count() == PieceCount::List;
        // Limits the work as well: a list over MaxCount is skipped whole instead of being read
        // entry by entry.
        if (list && (!member->is_array() || member->size() > kind->MaxCount())) continue;
        auto readOne = [&](const json& value, const std::string& at) {
            if (!checker.Clean(at)) return;
            std::any read = kind->Read(value, at, context);
            // An empty std::any adds no piece and does not by itself fail the level; that takes a
            // fault recorded through the checker.
            if (read.has_value()) level.pieces.push_back({kind, at, std::move(read)});
        };
        if (list) {
            for (std::size_t i = 0; i < member->size(); ++i) readOne((*member)[i], JsonPointer(path, i));
        } else {
            readOne(*member, path);
        }
        // Distances along the track are checked only when the track itself is sound.
        if (kind->Stage() == PieceStage::Ground && !track && checker.Clean(path)) {
            if (const LevelTrack* t = level.Find<LevelTrack>()) {
                // Filled at most once, because of the !track test above, so the pointer stored in
                // the context stays valid for the rest of the loop.
                track.emplace(t->waypoints);
                context.track = &*track;
            }
        }
    }

    // Weighed only when this file has no faults, since skipped pieces would make the sum too low.
    // A level of exactly kMaxLevelWeight passes.
    if (faults.size() == before && level.Weight() > kMaxLevelWeight) {
        checker.Fault("", "a level of at most " + std::to_string(kMaxLevelWeight) + " objects (track pieces, pickups, row objects)",
                      std::to_string(level.Weight()) + " objects");
    }
    // Compared again rather than reusing the test above, because the weight check may just have
    // added a fault.
    if (faults.size() != before) return std::nullopt;
    return level;
}

}  // namespace pindrow
