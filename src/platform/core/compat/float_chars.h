// FloatToChars / FloatFromChars: std::to_chars and std::from_chars for float, also with standard
// libraries that have only their integer forms (the browser build's libc++). Where the library
// lacks them, a float is written with nine significant digits, which reads back to the same bits,
// and read with strtof in the "C" locale's number syntax.
#pragma once

#include <charconv>
#include <system_error>
#include <version>

#if !defined(__cpp_lib_to_chars)
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#define PINDROW_FLOAT_CHARS_FALLBACK 1
#endif

namespace pindrow {

#ifndef PINDROW_FLOAT_CHARS_FALLBACK

inline std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

#else

inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buffer[i];
    return {first + n, std::errc()};
}

// Accepts what std::from_chars accepts for a float in general format: an optional minus sign,
// digits with an optional point and exponent, "inf", "infinity" and "nan"; no leading blanks,
// no plus sign, no hexadecimal.
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == '+' || *p == ' ' || (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))) {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);  // strtof needs an end; the copy bounds the read
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

#endif

}  // namespace pindrow
