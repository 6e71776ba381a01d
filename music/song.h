#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace music {

// One XM module in a player context of its own, started at its beginning and rendering as
// interleaved 16-bit stereo that loops without end.
class Song {
public:
    static constexpr int kRate = 44100;

    // The song that the bytes hold, or nothing when they are not a module the player reads.
    static std::optional<Song> Load(std::span<const std::uint8_t> module, int rate = kRate);

    Song(Song&&) noexcept = default;
    Song& operator=(Song&&) noexcept = default;
    ~Song();

    // The player's master volume in percent, 0 to 100 (no attenuation).
    void SetMixVolume(int percent);

    // Fills the samples (left, right, left, ...) with the next stretch of the song; at its end
    // the song goes on from its restart position.
    void Render(std::span<std::int16_t> samples);

    // How many times the song has passed its end so far.
    int LoopCount() const;

    // How long one pass of the song lasts, in milliseconds, as the player reckons it.
    int LengthMs() const;

private:
    struct ContextDeleter {
        void operator()(char* context) const;
    };
    using Context = std::unique_ptr<char, ContextDeleter>;

    explicit Song(Context context) : context_(std::move(context)) {}

    Context context_;
};

}  // namespace music
