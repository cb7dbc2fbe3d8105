// ShowSaveFile and WriteSaveFile over the storage layer's codec and file routines.
#include "save_file_commands.h"

#include <iostream>

#include "platform/storage/file_io.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "save_record_json.h"
#include "tool_output.h"

namespace pindrow::save_tool {

int ShowSaveFile(const std::string& file) {
    FileContents contents = ReadWholeFile(file, kNrbfMaxFileBytes);
    if (!contents.status) return Fail("cannot read the save file: " + contents.status.message);
    try {
        const SaveFileContents save = ReadSaveFile(contents.bytes);
        if (!save.record) {
            // The reason names our own members and numbers only: nothing from the file to escape.
            if (!save.notPlayerData.empty()) return Fail(file + ": not a PlayerData: " + save.notPlayerData);
            return Fail(file + ": not a PlayerData: the root object is of class \"" + Printable(save.rootClass) + "\"");
        }
        std::cout << SaveRecordJson(*save.record) << '\n';
        return 0;
    } catch (const NrbfError& error) {
        return Fail(file + ": cannot decode: " + error.what());
    }
}

int WriteSaveFile(const std::string& file, const SaveRecord& record) {
    const IoStatus status = WriteFileAtomically(file, pindrow::WriteSaveFile(record));
    if (!status) return Fail("cannot write the save file: " + status.message);
    return 0;
}

}  // namespace pindrow::save_tool
