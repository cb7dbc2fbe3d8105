// Reading catalogue.json and the level files it names, with every fault collected.
#include "content/levels/catalogue.h"

#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/schema/json_describe.h"
#include "platform/storage/file_io.h"

namespace pindrow {
namespace {

using nlohmann::json;

constexpr const char* kCatalogueFile = "catalogue.json";
// Level files are small; anything this big is not one.
constexpr std::size_t kMaxFileBytes = 4u << 20;

std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& name,
                                    LevelFaults& faults) {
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
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return p.extension() == ".json";
}

}  // namespace

std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& path, const std::string& name,
                                       LevelFaults& faults) {
    std::optional<std::string> text = ReadText(path, name, faults);
    if (!text) return std::nullopt;
    return ParseLevelFile(*text, name, faults);
}

CatalogueLoad LoadCatalogue(const std::filesystem::path& assetsDir) {
    CatalogueLoad result;
    LevelFaults& faults = result.faults;
    std::optional<std::string> text = ReadText(assetsDir / kCatalogueFile, kCatalogueFile, faults);
    if (!text) return result;

    json root;
    try {
        root = json::parse(*text);
    } catch (const json::parse_error& e) {
        faults.push_back({kCatalogueFile, "", std::string("a JSON document (") + e.what() + ")", ""});
        return result;
    }
    if (!root.is_object()) {
        faults.push_back({kCatalogueFile, "", "an object with schema, levels, tutorials and videos", DescribeJson(root)});
        return result;
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
        const std::string& k = it.key();
        if (k != "schema" && k != "levels" && k != "tutorials" && k != "videos") {
            faults.push_back({kCatalogueFile, "/" + k, "no such field (known here: schema, levels, tutorials, videos)",
                              "a field \"" + k + "\""});
        }
    }
    auto schema = root.find("schema");
    if (schema == root.end()) {
        faults.push_back({kCatalogueFile, "/schema", "the catalogue schema, a whole number (missing field)", ""});
    } else if (!schema->is_number_integer() || schema->get<int64_t>() != kCatalogueSchema) {
        faults.push_back({kCatalogueFile, "/schema", "schema " + std::to_string(kCatalogueSchema), DescribeJson(*schema)});
    }

    std::map<std::string, std::optional<LevelFile>> loaded;
    auto readList = [&](const char* key, bool required, std::vector<LevelFile>& out) {
        const std::string path = std::string("/") + key;
        auto list = root.find(key);
        if (list == root.end()) {
            if (required) faults.push_back({kCatalogueFile, path, "a list of level files (missing field)", ""});
            return;
        }
        if (!list->is_array()) {
            faults.push_back({kCatalogueFile, path, "a list of level files", DescribeJson(*list)});
            return;
        }
        if (required && list->empty()) {
            faults.push_back({kCatalogueFile, path, "at least one level file", "an empty list"});
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& entry = (*list)[i];
            const std::string entryPath = path + "/" + std::to_string(i);
            if (!entry.is_string() || !SafeRelative(entry.get<std::string>())) {
                faults.push_back({kCatalogueFile, entryPath,
                                  "a .json file path relative to the assets folder, without \"..\"", DescribeJson(entry)});
                continue;
            }
            const std::string name = entry.get<std::string>();
            auto found = loaded.find(name);
            if (found == loaded.end()) {
                found = loaded.emplace(name, LoadLevelFile(assetsDir / name, name, faults)).first;
            }
            if (found->second) out.push_back(*found->second);
        }
    };
    readList("levels", true, result.catalogue.levels);
    readList("tutorials", false, result.catalogue.tutorials);
    readList("videos", false, result.catalogue.videos);
    return result;
}

}  // namespace pindrow
