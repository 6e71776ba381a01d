#include "music/player.h"

#include <optional>
#include <utility>

#include "music/player_volume.h"
#include "music/song.h"

namespace music {

Player::~Player() {
    WaitForOutput();
    device_.reset();
    system_.reset();
}

void Player::SetVolume(std::int32_t volume) {
    volume_ = volume;
    if (WaitForOutput()) {
        device_->SetMixVolume(MixVolumeFor(volume_));
    }
}

bool Player::Play(std::span<const std::uint8_t> module) {
    // 1. Whatever plays stops first, so two songs never mix.
    Stop();
    // 2. The new song, from its beginning, at the volume set before.
    std::optional<Song> song = Song::Load(module);
    if (!song) {
        return false;
    }
    song->SetMixVolume(MixVolumeFor(volume_));
    // 3. An audio driver: without one there is nothing to play on.
    if (!system_) {
        system_ = AudioSystem::Start();
        if (!system_) {
            return false;
        }
    }
    // 4. An open output takes the song at once; otherwise it is opened off this thread and
    //    handed the song when ready.
    if (device_) {
        device_->Play(std::move(song));
        return true;
    }
    opener_ = std::thread([this, song = std::move(song)]() mutable {
        device_ = AudioDevice::Open();
        if (device_) {
            device_->Play(std::move(song));
        }
    });
    return true;
}

void Player::Stop() {
    if (WaitForOutput()) {
        device_->Play(std::nullopt);
    }
}

bool Player::WaitForOutput() {
    if (opener_.joinable()) {
        opener_.join();
    }
    return device_ != nullptr;
}

}  // namespace music
