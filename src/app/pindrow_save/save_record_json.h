// One-line JSON text of a SaveRecord, with the record's field names, in field order; floats in
// their shortest round-trip form.
#pragma once

#include <string>

#include "platform/storage/save_record.h"

namespace pindrow {

// {"level":1,"highscore":0,...,"failCounter":0}. Non-finite floats, which JSON cannot hold as
// numbers, are written as the strings "nan", "inf" and "-inf".
std::string SaveRecordJson(const SaveRecord& record);

}  // namespace pindrow
