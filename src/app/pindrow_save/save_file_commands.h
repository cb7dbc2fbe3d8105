// The save-file commands of pindrow-save: the separate PlayerData record (Pindrow.save), which
// the game writes through its save system but never reads back into its progress.
#pragma once

#include <string>

#include "platform/storage/save_record.h"

namespace pindrow::save_tool {

// Prints the record of the save file `file` as one line of JSON. Returns the exit status.
int ShowSaveFile(const std::string& file);
// Writes `record` to `file` atomically. Returns the exit status.
int WriteSaveFile(const std::string& file, const SaveRecord& record);

}  // namespace pindrow::save_tool
