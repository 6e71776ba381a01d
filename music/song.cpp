/*
 * Wraps one libxmp context per song: Load creates it, reads the module into it and starts the
 * player, and the other methods work on that started context.
 */
#include "music/song.h"

#include <xmp.h>

#include <type_traits>

namespace music {

static_assert(std::is_same_v<xmp_context, char*>, "Song keeps the player context as char*");

void Song::ContextDeleter::operator()(char* context) const {
    // Ending the player and releasing the module are both done by freeing the context.
    xmp_free_context(context);
}

std::optional<Song> Song::Load(std::span<const std::uint8_t> module, int rate) {
    if (module.empty()) {
        return std::nullopt;
    }
    Context context(xmp_create_context());
    if (!context) {
        return std::nullopt;
    }
    if (xmp_load_module_from_memory(context.get(), module.data(),
                                    static_cast<long>(module.size())) != 0) {
        // The local Context frees itself on each early return.
        return std::nullopt;
    }
    // Format 0 is libxmp's default, signed 16-bit stereo, which Render's sample type relies on.
    if (xmp_start_player(context.get(), rate, 0) != 0) {
        return std::nullopt;
    }
    return Song(std::move(context));
}

Song::~Song() = default;

void Song::SetMixVolume(int percent) {
    xmp_set_player(context_.get(), XMP_PLAYER_VOLUME, percent);
}

// The library counts the buffer in bytes: 512 stereo frames are 1024 samples, passed as 2048.
void Song::Render(std::span<std::int16_t> samples) {
    // Loop count 0: the player never stops at the song's end.
    xmp_play_buffer(context_.get(), samples.data(), static_cast<int>(samples.size_bytes()), 0);
}

// The frame info is a snapshot, so the count moves on only as Render plays.
int Song::LoopCount() const {
    xmp_frame_info info{};
    xmp_get_frame_info(context_.get(), &info);
    return info.loop_count;
}

int Song::LengthMs() const {
    xmp_frame_info info{};
    xmp_get_frame_info(context_.get(), &info);
    return info.total_time;
}

}  // namespace music
