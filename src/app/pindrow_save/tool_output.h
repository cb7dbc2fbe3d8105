// One-line output helpers of the pindrow-save tool: faults on stderr with the tool's name, and
// text from files made printable for them.
#pragma once

#include <string>

namespace pindrow::save_tool {

// Writes "pindrow-save: <line>" to stderr and returns exit status 1.
int Fail(const std::string& line);
// Writes "pindrow-save: warning: <line>" to stderr.
void Warn(const std::string& line);
// `text` with control and non-ASCII bytes (and quotes, backslashes) as \xNN, for one-line messages.
std::string Printable(const std::string& text);

}  // namespace pindrow::save_tool
