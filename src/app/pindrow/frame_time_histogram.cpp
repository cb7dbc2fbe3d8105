// Bucketing and reading the frame-time histogram.
#include "app/pindrow/frame_time_histogram.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

int FrameTimeHistogram::BucketOf(double micros) {
    if (!(micros > kLowestMicros)) return 0;
    const double index = std::log(micros / kLowestMicros) / std::log(kGrowth);
    return static_cast<int>(std::min(index, static_cast<double>(kBuckets - 1)));
}

void FrameTimeHistogram::Add(double micros) {
    if (!(micros > 0.0)) micros = 0.0;  // also NaN
    ++buckets[static_cast<std::size_t>(BucketOf(micros))];
    min = count == 0 ? micros : std::min(min, micros);
    max = count == 0 ? micros : std::max(max, micros);
    sum += micros;
    ++count;
}

double FrameTimeHistogram::Mean() const { return count ? sum / static_cast<double>(count) : 0.0; }

double FrameTimeHistogram::Percentile(double q) const {
    if (count == 0) return 0.0;
    const double share = std::clamp(q, 0.0, 1.0);
    const uint64_t rank = std::min(count - 1, static_cast<uint64_t>(static_cast<double>(count) * share));
    uint64_t below = 0;
    for (int b = 0; b < kBuckets; ++b) {
        below += buckets[static_cast<std::size_t>(b)];
        if (below > rank) {
            // The middle of the bucket (geometric), within what was seen; the first bucket holds
            // everything under 1 µs and reads as the smallest time.
            if (b == 0) return min;
            const double middle = kLowestMicros * std::pow(kGrowth, b + 0.5);
            return std::clamp(middle, min, max);
        }
    }
    return max;
}

}  // namespace pindrow
