// FrameTimeHistogram: frame times of a whole run in a fixed number of buckets, so a session of
// any length takes the same memory. Buckets grow by 1% from 1 µs to 100 s, so a percentile is
// read to within 1% of the true frame time; the mean and the maximum are exact.
#pragma once

#include <array>
#include <cstdint>

namespace pindrow {

class FrameTimeHistogram {
public:
    // Relative width of a bucket, and the range the buckets cover (values outside it land in the
    // first or the last bucket; the maximum stays exact).
    static constexpr double kGrowth = 1.01;
    static constexpr double kLowestMicros = 1.0;
    static constexpr double kHighestMicros = 1e8;
    static constexpr int kBuckets = 1852;  // ceil(log(1e8) / log(1.01))

    // Adds one frame time in microseconds (negative and NaN count as 0).
    void Add(double micros);

    uint64_t Count() const { return count; }
    // 0 with no frames.
    double Mean() const;
    double Max() const { return max; }
    // The frame time below which a share `q` (0..1) of the frames lie: the rank floor(n·q) of
    // the sorted times (the last one at q = 1), read from its bucket and kept within the smallest
    // and largest time seen. 0 with no frames.
    double Percentile(double q) const;

private:
    static int BucketOf(double micros);

    std::array<uint64_t, kBuckets> buckets{};
    uint64_t count = 0;
    double sum = 0.0;
    double min = 0.0;
    double max = 0.0;
};

}  // namespace pindrow
