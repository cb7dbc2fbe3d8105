// Writing the content reference, the schemas and the level descriptions.
#include "content/scene/content_reference.h"

#include <cmath>

#include "content/levels/pieces/piece_registry.h"
#include "content/scene/scene_style.h"
#include "content/schema/schema_reference.h"

namespace pindrow {
namespace {

// Turns the piece registry and the schemas into text for people and tools. The Markdown reference
// embeds a table built from the registry in its level section, and the level descriptions count
// pieces by walking the same registry, so a newly registered kind shows up in both without a
// change here. The JSON Schemas come from the same three schema objects as the Markdown, which
// keeps the two forms in step.
const char* CountWords(PieceCount count) {
    switch (count) {
        case PieceCount::One: return "exactly one (required)";
        case PieceCount::Optional: return "at most one";
        case PieceCount::List: return "a list";
    }
    return "";
}

// Rows follow the registry's order. Only lists get their bound appended, so a list kind with a
// MaxCount of 20 reads "a list of at most 20".
std::string PieceTable() {
    std::string out = "| piece kind | member | how many | what it is |\n|---|---|---|---|\n";
    for (const PieceKind* kind : PieceRegistry::Kinds()) {
        std::string count = CountWords(kind->Count());
        if (kind->Count() == PieceCount::List) count += " of at most " + std::to_string(kind->MaxCount());
        out += std::string("| `") + kind->Name() + "` | `" + kind->Key() + "` | " + count + " | " + kind->Meaning() + " |\n";
    }
    return out;
}

}  // namespace

// One SchemaReference serves all three sections, and its definitions are written after them so
// that the shared values close the document.
std::string ContentFormatMarkdown() {
    SchemaReference reference;
    std::string out;
    reference.Markdown(out, "The catalogue: `catalogue.json`",
                       "Paths are relative to the assets folder; absolute paths and `..` are refused. A file may be listed more "
                       "than once (it becomes one shared entry).",
                       *CatalogueSchema());
    reference.Markdown(out, "A level file: `levels/*.json`",
                       "A level's own fields, then one member per kind of piece. Every distance `at` is measured along the "
                       "track from its first waypoint and must lie on it; every sideways offset `x` keeps its piece on the "
                       "track (|x| + half its width at most " + ShortNumber(kTrackHalfWidth) + "). The kinds of piece:\n\n" +
                           PieceTable(),
                       *LevelFileSchema());
    reference.Markdown(out, "The tuning file: `tuning.json`",
                       "Optional: a missing file, section or value takes the default below (the shipped tuning). Colours are "
                       "numbers only, `[r, g, b]` or `[r, g, b, a]` in [0, 1].",
                       *TuningSchema());
    reference.Definitions(out);
    // One newline at the end of the file.
    while (out.size() > 1 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
    return out;
}

nlohmann::json ContentJsonSchemas() {
    // nlohmann::json reads a braced list as an object only when each element is a pair starting
    // with a string; an entry of another shape would make the whole value an array.
    return {{"catalogue", SchemaReference::JsonSchema(*CatalogueSchema(), "Pindrow level catalogue (catalogue.json)")},
            {"level", SchemaReference::JsonSchema(*LevelFileSchema(), "Pindrow level file (levels/*.json)")},
            {"tuning", SchemaReference::JsonSchema(*TuningSchema(), "Pindrow scene tuning (tuning.json)")}};
}

// Lengths are widened to double before rounding, so 12.3456 prints as 12.35 without the trailing
// digits of a float. An empty catalogue gives an empty string.
std::string DescribeLevels(const Catalogue& catalogue) {
    std::string out;
    for (std::size_t i = 0; i < catalogue.levels.size(); ++i) {
        const LevelFile& level = catalogue.levels[i];
        // The ordered type keeps insertion order, where plain json would sort the keys by name.
        nlohmann::ordered_json kinds = nlohmann::ordered_json::object();
        for (const PieceKind* kind : PieceRegistry::Kinds()) {
            if (const std::size_t n = level.Count(*kind)) kinds[kind->Name()] = n;
        }
        nlohmann::ordered_json line;
        line["level"] = i + 1;
        line["file"] = level.file;
        line["name"] = level.name;
        line["kinds"] = kinds;
        // Rounded to a hundredth, as a distance is read.
        line["length"] = std::round(static_cast<double>(level.TrackLength()) * 100.0) / 100.0;
        // Without an indent, dump writes no line breaks and escapes those inside names, so each
        // level stays on one line. It throws if a string is not valid UTF-8.
        out += line.dump() + "\n";
    }
    return out;
}

}  // namespace pindrow
