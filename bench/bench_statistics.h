#pragma once

// What the benchmarks share: the median, and how a goal's line is judged.

#include <algorithm>
#include <vector>

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A ratio's limit closer to 1 than twice the run's own noise cannot be judged in that run.
inline const char* verdictOf(double value, double limit, bool isRatio, double noise) {
    if (isRatio && 2 * noise >= limit - 1)
        return "NOT_MEASURABLE(noise)";
    return value <= limit ? "ok" : "MISSED";
}
