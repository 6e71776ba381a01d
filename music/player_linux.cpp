#include "music/player_linux.h"

#include <optional>
#include <utility>

#include "music/player_volume.h"
#include "music/song.h"

namespace music {

void Player::SetVolume(std::int32_t volume) {
    volume_ = volume;
    if (keeper_) {
        keeper_->SetMixVolume(MixVolumeFor(volume_));
    }
}

bool Player::Play(std::span<const std::uint8_t> module) {
    // Whatever plays stops first, so two songs never mix.
    Stop();
    // The new song starts from its beginning, at the volume set before.
    std::optional<Song> song = Song::Load(module);
    if (!song) {
        return false;
    }
    song->SetMixVolume(MixVolumeFor(volume_));
    // An output, open or being opened, takes the song; the first song starts the keeper, which
    // opens one off this thread.
    if (keeper_) {
        keeper_->Play(std::move(song));
    } else {
        keeper_ = std::make_unique<OutputKeeper>(std::move(song));
    }
    // A failure within the patience is reported; an output still opening counts as playing.
    return keeper_->WaitForAttempt(patience_).value_or(true);
}

void Player::Stop() {
    if (keeper_) {
        keeper_->Play(std::nullopt);
    }
}

bool Player::WaitForOutput() {
    return keeper_ && *keeper_->WaitForAttempt(std::nullopt);
}

}  // namespace music
