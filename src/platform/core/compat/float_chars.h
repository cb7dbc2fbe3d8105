// FloatToChars / FloatFromChars: std::to_chars and std::from_chars for float, also with standard
// libraries that have only their integer forms (the browser build's libc++). There the
// fallback below serves: a float is written with nine significant digits, which read back to the
// same bits, and read with strtof in the "C" locale's number syntax.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <version>

namespace pindrow {

namespace float_chars_fallback {

inline std::to_chars_result ToChars(char* first, char* last, float value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buffer[i];
    return {first + n, std::errc()};
}

// Accepts what std::from_chars accepts for a float in general format: an optional minus sign,
// digits with an optional point and exponent, "inf", "infinity" and "nan"; no leading blanks,
// no plus sign, no hexadecimal (of "0x1" only the "0" is read).
inline std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    if (p == last || *p == '+' || *p == '-' || std::isspace(static_cast<unsigned char>(*p))) {
        return {first, std::errc::invalid_argument};
    }
    if (last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = negative ? -0.0f : 0.0f;
        return {p + 1, std::errc()};
    }
    const std::string text(first, last);  // strtof needs a terminated string; the copy bounds the read
    char* end = nullptr;
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (parsed == HUGE_VALF || parsed == -HUGE_VALF || parsed == 0.0f)) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace float_chars_fallback

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result FloatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
#else
inline std::to_chars_result FloatToChars(char* first, char* last, float value) {
    return float_chars_fallback::ToChars(first, last, value);
}
inline std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return float_chars_fallback::FromChars(first, last, value);
}
#endif

}  // namespace pindrow
