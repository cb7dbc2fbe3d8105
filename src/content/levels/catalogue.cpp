// Reading catalogue.json and the level files it names, with every fault collected.
#include "content/levels/catalogue.h"

#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/schema/json_describe.h"
#include "content/schema/json_text.h"
#include "content/schema/schema_checker.h"
#include "platform/storage/file_io.h"

namespace pindrow {
namespace {

using nlohmann::json;

constexpr const char* kCatalogueFile = "catalogue.json";
// Level files are small; anything this big is not one.
constexpr std::size_t kMaxFileBytes = 4u << 20;

// Returns the whole file as text, or records one fault and returns nothing. The fault's JSON path
// is empty because no position inside the document exists yet.
std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& name,
                                    LevelFaults& faults) {
    // The size limit is passed to the read itself; a missing file and an otherwise unreadable one
    // then get different wording below.
    FileContents contents = ReadWholeFile(path, kMaxFileBytes);
    if (!contents.status) {
        faults.push_back({name, "", contents.missing ? "a file here" : "a readable file of at most 4 MiB",
                          contents.missing ? "no such file" : contents.status.message});
        return std::nullopt;
    }
    return std::string(contents.bytes.begin(), contents.bytes.end());
}

// A level path must stay inside the assets folder.
bool SafeRelative(std::string_view text) {
    if (text.empty()) return false;
    const std::filesystem::path p(text);
    // The three tests overlap on purpose across platforms: on Windows "C:a.json" has a root name
    // and "/a.json" a root directory, yet neither is absolute.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    // The whole extension must match, so "levels/a.json" passes while "levels/a" and
    // "levels/a.txt" do not.
    return p.extension() == ".json";
}

}  // namespace

// Read faults and parse faults go to the same list under `name`, so an empty result from ReadText
// needs no further report here.
std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& path, const std::string& name,
                                       LevelFaults& faults) {
    std::optional<std::string> text = ReadText(path, name, faults);
    if (!text) return std::nullopt;
    return ParseLevelFile(*text, name, faults);
}

SchemaRef CatalogueSchema() {
    static const SchemaRef node = [] {
        // One node serves all three lists. LoadCatalogue also takes its title as the "expected"
        // text when it refuses a path, so rewording it changes that message too.
        SchemaRef file = schema::String(200, "a .json file path relative to the assets folder, without \"..\"");
        return schema::Object(
            {schema::Required("schema", schema::Integer(kCatalogueSchema, kCatalogueSchema, "the catalogue schema version"),
                              "the version of this format: 1"),
             schema::Required("levels", schema::Array(file, 1, kMaxCatalogueEntries, "a list of level files"),
                              "the main catalogue, in level order; after the last level the game starts again from the first"),
             schema::Optional("tutorials", schema::Array(file, 0, kMaxCatalogueEntries, "a list of level files"), nlohmann::json::array(),
                              "while not empty, every level is taken from this list instead (same index rule)"),
             schema::Optional("videos", schema::Array(file, 0, kMaxCatalogueEntries, "a list of level files"), nlohmann::json::array(),
                              "the list used while the loader's debug switch is on")},
            "a catalogue");
    }();
    return node;
}

// Stops early when the text or its JSON can't be read; after that it gathers as many faults as it
// can, so the catalogue may come back partly filled.
CatalogueLoad LoadCatalogue(const std::filesystem::path& assetsDir) {
    CatalogueLoad result;
    LevelFaults& faults = result.faults;
    std::optional<std::string> text = ReadText(assetsDir / kCatalogueFile, kCatalogueFile, faults);
    if (!text) return result;
    std::optional<JsonText> doc = ReadJsonText(*text, kCatalogueFile, faults);
    if (!doc) return result;
    const json& root = doc->root;
    const std::string file = kCatalogueFile;
    SchemaChecker checker(file, *doc, faults);
    checker.Check(root, *CatalogueSchema(), "");
    if (!root.is_object()) return result;

    // Keyed by the name as written, across all three lists. Failed loads are kept as empty
    // optionals, so a bad file listed twice reports its faults once.
    std::map<std::string, std::optional<LevelFile>> loaded;
    // Counts each distinct name once, however often it is listed, and runs on from one list to the
    // next.
    std::size_t weight = 0;
    bool overBudget = false;
    auto readList = [&](const char* key, std::vector<LevelFile>& out) {
        const std::string path = JsonPointer("", key);
        auto list = root.find(key);
        // Entry by entry: a fault in one leaves the others to be read.
        if (overBudget || list == root.end() || !list->is_array() || list->size() > kMaxCatalogueEntries) return;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string entryPath = JsonPointer(path, i);
            // The schema check has already reported an entry that isn't clean; skipping it also
            // keeps get<std::string>() from throwing on a value of another type.
            if (!checker.Clean(entryPath)) continue;
            const std::string name = entry.get<std::string>();
            if (!SafeRelative(name)) {
                checker.Fault(entryPath, CatalogueSchema()->Field(key)->node->items->title, DescribeJson(entry));
                continue;
            }
            auto found = loaded.find(name);
            if (found == loaded.end()) {
                found = loaded.emplace(name, LoadLevelFile(assetsDir / name, name, faults)).first;
                if (found->second) weight += found->second->Weight();
                // With 49900 objects so far and a new file of 200, the sum 50100 exceeds 50000:
                // the fault names this entry, the file is not added, and overBudget makes the
                // lists after this one return at once.
                if (weight > kMaxCatalogueWeight) {
                    checker.Fault(entryPath, "a catalogue whose levels place at most " + std::to_string(kMaxCatalogueWeight) +
                                                 " objects together", std::to_string(weight) + " objects up to this file");
                    overBudget = true;
                    return;
                }
            }
            // Copies the cached level, so a file named twice appears twice in the list, each with
            // its own LevelFile.
            if (found->second) out.push_back(*found->second);
        }
    };
    // The order matters for the shared budget: the main levels use it first, and a fault there
    // leaves the other two lists unread.
    readList("levels", result.catalogue.levels);
    readList("tutorials", result.catalogue.tutorials);
    readList("videos", result.catalogue.videos);
    return result;
}

}  // namespace pindrow
