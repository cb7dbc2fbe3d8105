// NrbfError: the one failure of the save-file reader: where in the input it stopped and what it
// expected there. Thrown by ReadSaveFile.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace pindrow {

class NrbfError : public std::runtime_error {
public:
    // `offset`: the byte where the fault starts; `expected`: what should have been there.
    NrbfError(size_t offset, std::string expected);

    size_t Offset() const { return offset; }
    const std::string& Expected() const { return expected; }

private:
    size_t offset;
    std::string expected;
};

}  // namespace pindrow
