// DataFolder: XDG lookup and owner-only creation, one path component at a time so that every
// folder it makes is 0700 whatever the umask allows.
#include "platform/storage/data_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace pindrow {

// The text is copied out of getenv's storage, so a later change to the environment can't alter the
// result. A variable set to "" comes back as an empty string, not nullopt.
std::optional<std::string> DataFolder::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::filesystem::path DataFolder::Resolve(const std::optional<std::filesystem::path>& explicitFolder,
                                          const Environment& environment) {
    if (explicitFolder && !explicitFolder->empty()) {
        std::error_code ignored;
        // The error_code overload yields an empty path on failure instead of throwing, and the
        // folder is then used as given. Run from /home/u, "saves/../data" becomes /home/u/data.
        std::filesystem::path absolute = std::filesystem::absolute(*explicitFolder, ignored);
        return (absolute.empty() ? *explicitFolder : absolute).lexically_normal();
    }
    // Relative values of XDG_DATA_HOME are invalid and are ignored.
    if (std::optional<std::string> xdg = environment("XDG_DATA_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/') {
        return (std::filesystem::path(*xdg) / "pindrow").lexically_normal();
    }
    std::string home;
    // An empty or relative HOME counts as unset and leads to the password database.
    if (std::optional<std::string> value = environment("HOME"); value && !value->empty() && (*value)[0] == '/') {
        home = *value;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        home = entry->pw_dir;
    }
    // The password database entry hasn't been checked yet, so this test covers it too. Create
    // turns the empty path into a failure.
    if (home.empty() || home[0] != '/') return {};
    return (std::filesystem::path(home) / ".local" / "share" / "pindrow").lexically_normal();
}

IoStatus DataFolder::Create(const std::filesystem::path& folder) {
    if (folder.empty()) return IoStatus::Failure("no data folder (neither XDG_DATA_HOME nor HOME is set)");
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        // For /home/u/data, partial grows through "/", "/home", "/home/u" and "/home/u/data", so
        // each parent exists before its child is made.
        partial /= part;
        if (part.empty() || part == "/") continue;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // mkdir honours the umask; make the mode exactly owner-only.
            if (::chmod(partial.c_str(), 0700) != 0) return IoStatus::Failure("setting the mode of", partial, errno);
            continue;
        }
        // EEXIST doesn't say what exists, so stat has to confirm a folder. It follows symbolic
        // links, so a link to a folder is accepted.
        if (errno != EEXIST) return IoStatus::Failure("creating folder", partial, errno);
        struct stat info {};
        if (::stat(partial.c_str(), &info) != 0) return IoStatus::Failure("inspecting", partial, errno);
        if (!S_ISDIR(info.st_mode)) return IoStatus::Failure("using as a folder", partial, ENOTDIR);
    }
    return IoStatus::Ok();
}

// An empty folder gives just the bare file name, relative to the working directory; the two
// functions below behave alike.
std::filesystem::path DataFolder::SaveFilePath(const std::filesystem::path& folder) {
    return folder / "Pindrow.save";
}

std::filesystem::path DataFolder::PreferencesPath(const std::filesystem::path& folder) {
    return folder / "preferences.bin";
}

std::filesystem::path DataFolder::AnalyticsPath(const std::filesystem::path& folder) {
    return folder / "analytics.jsonl";
}

}  // namespace pindrow
