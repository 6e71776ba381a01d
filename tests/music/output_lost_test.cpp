// An output that SDL loses while the tune plays. SDL's disk driver loses its output when a
// write fails; here the file grows past the process's file size limit, as it would on a full
// disk. Each new output truncates the file, so the file holds what the last one wrote.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "music/player_linux.h"
#include "music/song.h"
#include "resources/resource_index.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_bound.h"

namespace {

using namespace std::chrono_literals;

// The samples of one device buffer, as the driver writes them.
constexpr std::size_t kBufferSamples = 4096;
// Eight buffers, about 0.4 s of the tune, per output.
constexpr rlim_t kFileLimit = 8 * kBufferSamples * sizeof(std::int16_t);

std::span<const std::uint8_t> Tune() {
    return resources::FindOwnResource(win32::kTypeRcData, 1).value();
}

// Writes past `limit` bytes fail instead of ending the process, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
};

std::vector<std::int16_t> Samples(const std::string& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// The tune's first `seconds` as the device renders them, one buffer at a time.
std::vector<std::int16_t> Rendered(int seconds) {
    std::optional<music::Song> song = music::Song::Load(Tune());
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds) * music::Song::kRate * 2);
    for (std::size_t at = 0; at + kBufferSamples <= samples.size(); at += kBufferSamples) {
        song->Render(std::span(samples).subspan(at, kBufferSamples));
    }
    return samples;
}

// Where `part` starts in `whole`; nothing when it is not there.
std::optional<std::size_t> Find(std::span<const std::int16_t> whole,
                                std::span<const std::int16_t> part) {
    const auto found = std::search(whole.begin(), whole.end(), part.begin(), part.end());
    if (found == whole.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - whole.begin());
}

TEST(PlayerOutputLost, OpensAnotherAndTheSongGoesOnWhereItStood) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.Path() / "output.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        const FileSizeLimit limit(kFileLimit);
        music::Player player;
        ASSERT_TRUE(player.Play(Tune()));
        // Two outputs lost and a third one writing: the file shrinks each time one opens.
        int reopened = 0;
        std::uintmax_t last_size = 0;
        const auto deadline = std::chrono::steady_clock::now() + testing_support::WaitBound();
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code error;
            const std::uintmax_t size = std::filesystem::file_size(file, error);
            if (!error) {
                reopened += size < last_size ? 1 : 0;
                last_size = size;
                if (reopened >= 2 && size >= kFileLimit / 2) {
                    break;
                }
            }
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_GE(reopened, 2) << "the lost output was not opened again";
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_DISKAUDIOFILE");

    // What the last output wrote: after any whole silent buffers of an output that opened
    // before it had the song, a stretch of the tune well past its beginning.
    const std::vector<std::int16_t> written = Samples(testing_support::ReadBytes(file));
    std::size_t start = 0;
    while (start + kBufferSamples <= written.size() &&
           std::all_of(written.begin() + static_cast<std::ptrdiff_t>(start),
                       written.begin() + static_cast<std::ptrdiff_t>(start + kBufferSamples),
                       [](std::int16_t s) { return s == 0; })) {
        start += kBufferSamples;
    }
    ASSERT_GE(written.size(), start + kBufferSamples) << "the last output wrote no tune";
    const std::span<const std::int16_t> stretch = std::span(written).subspan(start);
    const std::vector<std::int16_t> tune = Rendered(30);
    const std::optional<std::size_t> at = Find(tune, stretch);
    ASSERT_TRUE(at.has_value()) << "the last output wrote something else than the tune";
    EXPECT_GE(*at, 2 * kFileLimit / sizeof(std::int16_t))
        << "the song started over instead of going on";
}

}  // namespace
