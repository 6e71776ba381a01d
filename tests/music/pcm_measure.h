#pragma once

#include <cmath>
#include <cstdint>
#include <span>

// Level figures of 16-bit PCM, in dB relative to full scale (32768).
namespace pcm_measure {

inline double Db(double ratio) {
    return 20.0 * std::log10(ratio);
}

inline double PeakDb(std::span<const std::int16_t> samples) {
    int peak = 0;
    for (std::int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return Db(peak / 32768.0);
}

inline double RmsDb(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return Db(std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0);
}

// The mean sample value as a fraction of full scale.
inline double Mean(std::span<const std::int16_t> samples) {
    double sum = 0;
    for (std::int16_t s : samples) {
        sum += s;
    }
    return sum / static_cast<double>(samples.size()) / 32768.0;
}

}  // namespace pcm_measure
