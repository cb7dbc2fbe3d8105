// The one-line form of a level fault.
#include "content/schema/level_fault.h"

namespace pindrow {

std::string LevelFault::Message() const {
    std::string line = file + ": " + (path.empty() ? std::string("/") : path) + ": expected " + expected;
    if (!found.empty()) line += ", found " + found;
    return line;
}

}  // namespace pindrow
