// The float text conversion the browser build falls back on agrees with the standard library's
// std::to_chars / std::from_chars, which the desktop build uses: recorded input written by one
// build reads back to the same bits in the other.
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/compat/float_chars.h"

namespace pindrow {
namespace {

// Floats are written to text and read back by both the fallback and the standard reader, and the
// results are compared as raw bits. Comparing bits tells -0.0f from 0.0f, which == treats as
// equal, and catches an error in the last digit. The readers are also run side by side on good and
// malformed text, where error code and stopping position have to agree.
uint32_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(FloatCharsTest, FallbackTextReadsBackToTheSameBitsInBothReaders) {
    const float values[] = {0.0f, -0.0f, 1.0f, -1.5f, 0.1f, 1.0f / 3.0f, 540.0f, 959.999939f, 1e-3f, 123456.789f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::epsilon()};
    for (float v : values) {
        char buffer[32];
        const auto written = float_chars_fallback::ToChars(buffer, buffer + sizeof buffer, v);
        ASSERT_EQ(written.ec, std::errc()) << v;
        // Built from the returned end pointer, so no terminating zero is needed in the buffer.
        const std::string text(buffer, written.ptr);
        // 7 is not among the tested values, so a reader that reports success without storing a
        // result is caught.
        float fallback = 7.0f, standard = 7.0f;
        const auto a = float_chars_fallback::FromChars(text.data(), text.data() + text.size(), fallback);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
        EXPECT_EQ(a.ec, std::errc()) << text;
        EXPECT_EQ(a.ptr, text.data() + text.size()) << text;
        EXPECT_EQ(b.ec, std::errc()) << text;
        EXPECT_EQ(Bits(fallback), Bits(v)) << text;
        EXPECT_EQ(Bits(standard), Bits(v)) << text;
    }
}

TEST(FloatCharsTest, FallbackReaderAcceptsAndRejectsWhatTheStandardReaderDoes) {
    const char* texts[] = {"1", "-2.5", "3e2", "1.5E-3", ".5", "5.", "12abc", "inf", "-infinity", "nan", "1e40", "-1e40", "1e-50",
                           "", "-", "+1", " 1", "\t1", "0x10", "-0x1", "--1", "e5", "abc"};
    for (const char* t : texts) {
        const std::size_t n = std::strlen(t);
        float fallback = 7.0f, standard = 7.0f;
        const auto a = float_chars_fallback::FromChars(t, t + n, fallback);
        const auto b = std::from_chars(t, t + n, standard);
        EXPECT_EQ(a.ec, b.ec) << '"' << t << '"';
        EXPECT_EQ(a.ptr - t, b.ptr - t) << '"' << t << '"';
        // The last test is false for NaN, whose bit pattern may differ between readers. After a
        // failure there is no parsed value to compare.
        if (a.ec == std::errc() && b.ec == std::errc() && standard == standard) {
            EXPECT_EQ(Bits(fallback), Bits(standard)) << t;
        }
    }
}

TEST(FloatCharsTest, FallbackWriterRefusesABufferTooShort) {
    char buffer[4];
    const auto r = float_chars_fallback::ToChars(buffer, buffer + sizeof buffer, 123456.789f);
    // Four characters cannot hold this value; the end pointer comes back with the error, as
    // std::to_chars does it.
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buffer + sizeof buffer);
}

}  // namespace
}  // namespace pindrow
