// A PNG read back for tests of what the game draws: its pixels as RGB, and the brightness spread
// that tells a drawn frame from a blank one.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

namespace pindrow::testing {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// The file's pixels; an empty picture when it cannot be read.
inline Picture LoadPicture(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Standard deviation of the brightness: a blank or single-colour frame has next to none.
inline double Spread(const Picture& p) {
    double sum = 0.0, squares = 0.0;
    const std::size_t n = p.rgb.size() / 3;
    if (n == 0) return 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double v = (p.rgb[3 * i] + p.rgb[3 * i + 1] + p.rgb[3 * i + 2]) / 3.0;
        sum += v;
        squares += v * v;
    }
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(std::max(0.0, squares / static_cast<double>(n) - mean * mean));
}

}  // namespace pindrow::testing
