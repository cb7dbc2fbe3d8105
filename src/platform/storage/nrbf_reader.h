// Reads a save file: one binary serialisation message whose root is a class record with
// primitive (or string) members. Safe on any input: every count and length is checked against
// fixed limits and the bytes that remain, and names are views into the input (no allocation
// from a claimed size). Throws NrbfError with the offset of the fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/storage/save_record.h"

namespace pindrow {

struct SaveFileContents {
    // The player record; empty when the root object is of another class (not an error).
    std::optional<SaveRecord> record;
    // Class name of the root object ("System.String" for a string root).
    std::string rootClass;
    // When the root is named "PlayerData" but is not the player record: why not (the member that
    // differs, the type found and its byte offset). Empty otherwise.
    std::string notPlayerData;
};

// Limits of the reader.
inline constexpr int kNrbfMaxMembers = 64;
inline constexpr size_t kNrbfMaxStringBytes = 1024;
inline constexpr int kNrbfMaxLibraries = 16;
// Largest save file worth reading (the player record takes a few hundred bytes); pass it to
// ReadWholeFile.
inline constexpr size_t kNrbfMaxFileBytes = 64 * 1024;

// Decodes `bytes` (the whole file). Throws NrbfError when it is not one complete, well-formed
// message of the supported shape, with nothing after the message end.
SaveFileContents ReadSaveFile(std::span<const uint8_t> bytes);

}  // namespace pindrow
