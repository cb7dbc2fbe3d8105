// Writes a SaveRecord as a binary serialisation message: header, library, class with members
// and types, the eleven values, message end. Pure function of the record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/storage/save_record.h"

namespace pindrow {

// The complete save file for `record` (234 bytes with the library name "Pindrow").
std::vector<uint8_t> WriteSaveFile(const SaveRecord& record);

}  // namespace pindrow
