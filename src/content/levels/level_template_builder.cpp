// Building a level template from a level file: a generic loop over the level's pieces, each
// built by its kind.
#include "content/levels/level_template_builder.h"

#include <filesystem>
#include <map>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/piece_registry.h"
#include "content/levels/track_path.h"
#include "platform/core/scene.h"

namespace pindrow {
namespace {

CharacterStats MakeLook(const LevelLook& piece, const std::string& what) {
    CharacterStats s;
    s.man = piece.man;
    s.hairType = static_cast<HairType>(piece.hairType);
    s.muscle = piece.muscle;
    s.saya = piece.saya;
    s.heels = piece.heels;
    s.hairColMat = std::make_shared<Material>(what + " hair", piece.hairColor);
    s.SetHairColor(piece.hairColor);
    return s;
}

}  // namespace

Sprite DefaultTargetPicture(Scene& scene, const LevelFile& level, const CharacterStats& target) {
    (void)scene;
    (void)target;
    // The file name goes in whole, with any folder and extension, unlike the template's name,
    // which keeps only the stem: "a/b.json" gives "target/a/b.json".
    return Sprite::Texture("target/" + level.file);
}

LevelTemplateBuilder::LevelTemplateBuilder(Scene& sceneIn, const TrackStyle& style) : scene(sceneIn), kit(sceneIn, style) {
    LevelLayers::Install(scene);
}

Waypoints& LevelTemplateBuilder::BuildTemplate(const LevelFile& level) {
    const TrackPath path(level.Waypoints());
    // Named after the file's stem: object names stay free of the path separator FindChild uses.
    GameObject& root = scene.CreateTemplate("level " + std::filesystem::path(level.file).stem().string());
    Waypoints& waypoints = root.AddComponent<Waypoints>();
    // The ground (the track) first, under the root; then every other piece in the "pieces" group.
    GameObject* pieces = nullptr;
    // Two passes over the same list put the ground first wherever the file lists it. During the
    // first pass `pieces` is still null, so ground pieces get the root as their group.
    for (PieceStage stage : {PieceStage::Ground, PieceStage::Track}) {
        if (stage == PieceStage::Track) pieces = &scene.CreateObject("pieces", &root);
        // Counts the pieces of each kind in file order, starting from 0 because the map creates
        // missing counters as zero. For gate, coin, gate, the gates get 0 and 1 and the coin gets
        // 0.
        std::map<const PieceKind*, int> index;
        for (const LevelPiece& piece : level.pieces) {
            if (piece.kind->Stage() != stage) continue;
            PieceBuildContext context{scene, kit, level, path, root, pieces ? *pieces : root, waypoints, index[piece.kind]++};
            piece.kind->Build(context, piece.value);
        }
    }
    return waypoints;
}

std::shared_ptr<ScriptableLevelPrefabs> LevelTemplateBuilder::BuildEntry(const LevelFile& level) {
    auto entry = std::make_shared<ScriptableLevelPrefabs>();
    entry->levelPrefab = BuildTemplate(level);

    // Every piece takes part here whatever its stage, in file order, so a later piece meets the
    // entry as earlier ones left it.
    for (const LevelPiece& piece : level.pieces) piece.kind->Dress(*entry, level, piece.value);

    entry->startStats = MakeLook(level.startLook, "start");
    *entry->targetStats = MakeLook(level.targetLook, "target");
    // Runs once both looks are in place and before the picture is made, so the painter receives
    // the target look as this call leaves it.
    entry->OnValuesEdited();
    // An emptied painter would throw when called, so the default stands in for it.
    entry->targetImage = paintTargetPicture ? paintTargetPicture(scene, level, *entry->targetStats)
                                            : DefaultTargetPicture(scene, level, *entry->targetStats);
    return entry;
}

void LevelTemplateBuilder::Install(const Catalogue& catalogue, LevelPrefabs& loader) {
    // Shared by the three fills below, so a file listed under both levels and tutorials is built
    // once. It lasts for this call only; another Install builds new templates.
    std::map<std::string, std::shared_ptr<ScriptableLevelPrefabs>> built;
    auto fill = [&](const std::vector<LevelFile>& files, LevelPrefabs::Entries& out) {
        out.clear();
        for (const LevelFile& level : files) {
            auto it = built.find(level.file);
            // The lookup comes first because the arguments of emplace are evaluated even when the
            // key exists, which would build a surplus template in the scene.
            if (it == built.end()) it = built.emplace(level.file, BuildEntry(level)).first;
            out.push_back(it->second);
        }
    };
    fill(catalogue.levels, loader.levelPrefabs);
    fill(catalogue.tutorials, loader.tutorialPrefabs);
    fill(catalogue.videos, loader.videoPrefabs);
    // Counts listings of the main catalogue, not distinct files: five listings with one repeated
    // give 5.
    loader.m = static_cast<int32_t>(loader.levelPrefabs.size());
}

}  // namespace pindrow
