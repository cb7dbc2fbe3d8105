// LevelFault: one thing wrong with a level or catalogue file, as the loader reports it: the file,
// the JSON path (a JSON pointer such as /gates/2/pickups/0/kind), what was expected there and,
// when something else was found, what. No dependencies.
#pragma once

#include <string>
#include <vector>

namespace pindrow {

struct LevelFault {
    // The file as the catalogue names it (relative to the assets folder).
    std::string file;
    // JSON pointer to the faulty value; "" is the whole document.
    std::string path;
    // What should be there ("a colour: three or four numbers in [0, 1]").
    std::string expected;
    // What is there instead; "" when the value is missing.
    std::string found;

    // One line: "<file>: <path>: expected <expected>[, found <found>]".
    std::string Message() const;
};

using LevelFaults = std::vector<LevelFault>;

}  // namespace pindrow
