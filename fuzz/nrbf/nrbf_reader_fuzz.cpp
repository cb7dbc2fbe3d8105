// Fuzzes the save-file reader: any input must read or fail with NrbfError at an offset inside
// it, and a player record read back must survive a write and a second read unchanged.
// Seeds: fuzz/corpus/nrbf (made by fuzz/make_nrbf_corpus.py).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const pindrow::SaveFileContents contents = pindrow::ReadSaveFile(std::span<const uint8_t>(data, size));
        if (contents.record) {
            const std::vector<uint8_t> written = pindrow::WriteSaveFile(*contents.record);
            const pindrow::SaveFileContents again = pindrow::ReadSaveFile(written);
            // Compared as bytes so that NaN payloads count as equal to themselves.
            if (!again.record || pindrow::WriteSaveFile(*again.record) != written) __builtin_trap();
        }
    } catch (const pindrow::NrbfError& error) {
        if (error.Offset() > size) __builtin_trap();
    }
    return 0;
}
