#include "music/player.h"

#include <future>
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
    // 3. An open output takes the song at once.
    if (device_) {
        device_->Play(std::move(song));
        return true;
    }
    // 4. Otherwise SDL's audio is started and the output opened off this thread, and handed
    //    the song when ready.
    std::promise<bool> opened;
    std::future<bool> outcome = opened.get_future();
    opener_ = std::thread([this, song = std::move(song), opened = std::move(opened)]() mutable {
        if (!system_) {
            system_ = AudioSystem::Start();
        }
        if (system_) {
            device_ = AudioDevice::Open();
        }
        if (device_) {
            device_->Play(std::move(song));
        }
        opened.set_value(device_ != nullptr);
    });
    // 5. A failure within the patience is reported; an output still opening counts as playing.
    if (outcome.wait_for(patience_) == std::future_status::ready) {
        return outcome.get();
    }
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
