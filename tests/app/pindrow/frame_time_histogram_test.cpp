// The run's frame-time histogram: percentiles within a bucket (1%) of the sorted times, an exact
// mean and maximum, and odd inputs that land somewhere sane.
#include "app/pindrow/frame_time_histogram.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace pindrow {
namespace {

// The rank floor(n·q) of the sorted times, as a per-frame list would give it.
double SortedPercentile(std::vector<double> times, double q) {
    std::sort(times.begin(), times.end());
    const std::size_t k = std::min(times.size() - 1, static_cast<std::size_t>(static_cast<double>(times.size()) * q));
    return times[k];
}

TEST(FrameTimeHistogramTest, PercentilesAreWithinOnePercentAndMeanAndMaxAreExact) {
    std::mt19937 rng(5);
    // Steady frames around 2 ms with a tail of slow ones, as a real session has.
    std::lognormal_distribution<double> steady(std::log(2000.0), 0.2);
    std::uniform_real_distribution<double> slow(20000.0, 90000.0);
    std::vector<double> times;
    FrameTimeHistogram h;
    for (int i = 0; i < 100000; ++i) {
        const double t = i % 97 == 0 ? slow(rng) : steady(rng);
        times.push_back(t);
        h.Add(t);
    }
    for (double q : {0.0, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        SCOPED_TRACE(q);
        const double expected = SortedPercentile(times, q);
        EXPECT_NEAR(h.Percentile(q), expected, expected * 0.01);
    }
    double sum = 0.0;
    for (double t : times) sum += t;
    EXPECT_DOUBLE_EQ(h.Mean(), sum / static_cast<double>(times.size()));
    EXPECT_EQ(h.Max(), *std::max_element(times.begin(), times.end()));
    EXPECT_EQ(h.Count(), times.size());
}

TEST(FrameTimeHistogramTest, EmptyTinyHugeAndBrokenTimes) {
    FrameTimeHistogram h;
    EXPECT_EQ(h.Percentile(0.99), 0.0);
    EXPECT_EQ(h.Mean(), 0.0);
    EXPECT_EQ(h.Max(), 0.0);

    h.Add(0.25);  // below the first bucket
    EXPECT_EQ(h.Percentile(0.99), 0.25) << "one frame: its own time";
    h.Add(std::nan(""));
    h.Add(-3.0);
    h.Add(5e9);  // past the last bucket
    EXPECT_EQ(h.Count(), 4u);
    EXPECT_EQ(h.Max(), 5e9);
    EXPECT_EQ(h.Percentile(0.0), 0.0) << "NaN and negative times count as 0";
    EXPECT_LE(h.Percentile(1.0), 5e9);
    EXPECT_GE(h.Percentile(1.0), FrameTimeHistogram::kHighestMicros * 0.99);
}

}  // namespace
}  // namespace pindrow
