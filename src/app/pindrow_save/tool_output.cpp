// The tool's stderr lines.
#include "tool_output.h"

#include <cstdio>
#include <iostream>

namespace pindrow::save_tool {

int Fail(const std::string& line) {
    std::cerr << "pindrow-save: " << line << '\n';
    return 1;
}

void Warn(const std::string& line) { std::cerr << "pindrow-save: warning: " << line << '\n'; }

std::string Printable(const std::string& text) {
    std::string out;
    // The byte is read as unsigned so that 0xE9 prints as \xE9; a negative char would be widened
    // to int and print as FFFFFFE9, which does not fit the buffer.
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace pindrow::save_tool
