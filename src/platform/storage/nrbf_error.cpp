// NrbfError: the message reads "byte N: expected ...".
#include "platform/storage/nrbf_error.h"

namespace pindrow {

NrbfError::NrbfError(size_t offset, std::string expected)
    : std::runtime_error("byte " + std::to_string(offset) + ": expected " + expected),
      offset(offset),
      expected(std::move(expected)) {}

}  // namespace pindrow
