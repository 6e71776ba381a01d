#pragma once

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// The file that SDL's disk audio driver writes: 16-bit stereo samples, appended one device
// buffer at a time at the pace of real playback.
namespace disk_file {

// The samples of one device buffer, as the driver writes them.
inline constexpr std::size_t kBufferSamples = 4096;

// The samples in the file so far; none when it is not there yet.
inline std::size_t SampleCount(const std::filesystem::path& file) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(file, error);
    return error ? 0 : static_cast<std::size_t>(bytes / 2);
}

// Waits until the file holds at least count samples. How long that takes depends on how busy
// the machine is, so the wait is for the samples, not for a time; the minute is only there to
// end a test whose driver has stopped writing.
inline void WaitForSamples(const std::filesystem::path& file, std::size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (SampleCount(file) < count && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Every whole sample in the file.
inline std::vector<std::int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

}  // namespace disk_file
