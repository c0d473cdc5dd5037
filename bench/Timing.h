#pragma once

// Timing shared by the benchmarks: each call timed on the steady clock, summed up as medians.
// The machine is shared: another build moves a mean by its outliers, a median hardly.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

template <class F>
double Microseconds(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// The sample below which that share of the samples lie; 0 for none.
inline double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    const auto k = std::min(samples.size() - 1,
                            static_cast<std::size_t>(share * static_cast<double>(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(k),
                     samples.end());
    return samples[k];
}

inline double Median(std::vector<double> samples) {
    return Percentile(std::move(samples), 0.5);
}

inline double Ratio(double ours, double theirs) {
    return theirs > 0.0 ? ours / theirs : 0.0;
}

}  // namespace bench
