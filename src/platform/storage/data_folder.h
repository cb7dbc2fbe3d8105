// The per-user persistent data folder and the fixed names of the files kept in it.
// Reads XDG_DATA_HOME / HOME (or the password database) once, when asked.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/storage/io_status.h"

namespace pindrow {

class DataFolder {
public:
    // Looks up an environment variable; nullopt when unset.
    using Environment = std::function<std::optional<std::string>(const char*)>;

    // The folder to use: `explicitFolder` (made absolute) when given, else
    // $XDG_DATA_HOME/pindrow when that is an absolute path, else $HOME/.local/share/pindrow
    // (HOME falling back to the password database). Empty when no home can be found.
    static std::filesystem::path Resolve(const std::optional<std::filesystem::path>& explicitFolder,
                                         const Environment& environment = ProcessEnvironment);

    // Creates `folder` and any missing parents with mode 0700 (existing folders keep their
    // mode). Fails when a component is not a folder or cannot be created.
    static IoStatus Create(const std::filesystem::path& folder);

    // The save file in `folder`: the folder followed by "/Pindrow.save". A constant file name is
    // appended (never re-rooted), so nothing outside `folder` can be named this way.
    static std::filesystem::path SaveFilePath(const std::filesystem::path& folder);
    // The preferences store in `folder` ("preferences.bin").
    static std::filesystem::path PreferencesPath(const std::filesystem::path& folder);
    // The analytics log in `folder` ("analytics.jsonl").
    static std::filesystem::path AnalyticsPath(const std::filesystem::path& folder);

    // getenv, as an Environment.
    static std::optional<std::string> ProcessEnvironment(const char* name);
};

}  // namespace pindrow
