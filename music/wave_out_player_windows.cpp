#include "music/wave_out_player_windows.h"

#include <utility>

#include "music/wave_out_device_windows.h"

namespace music {
namespace {

HANDLE NewAutoResetEvent() {
    return ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

}  // namespace

WaveOutPlayer::WaveOutPlayer(UINT device, std::chrono::milliseconds patience)
    : device_(device),
      patience_(patience),
      wake_(NewAutoResetEvent()),
      bufferDone_(NewAutoResetEvent()) {}

WaveOutPlayer::~WaveOutPlayer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ::SetEvent(wake_.get());
    if (thread_.joinable()) {
        thread_.join();
    }
}

void WaveOutPlayer::SetVolume(std::int32_t volume) {
    volume_ = volume;
    {
        std::lock_guard lock(mutex_);
        mixVolume_ = MixVolumeFor(volume);
    }
    ::SetEvent(wake_.get());
}

bool WaveOutPlayer::Play(std::span<const std::uint8_t> module) {
    std::optional<Song> song = Song::Load(module);
    if (!song) {
        Stop();
        return false;
    }
    // The new song starts from its beginning, at the volume set before.
    song->SetMixVolume(MixVolumeFor(volume_));
    const std::uint64_t request = Hand(std::move(song));
    StartThread();
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience_,
                      [&] { return started_ >= request || state_ == DeviceState::kGone; });
    return state_ != DeviceState::kGone;
}

void WaveOutPlayer::Stop() {
    Hand(std::nullopt);
}

bool WaveOutPlayer::WaitForDevice() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_ != DeviceState::kOpening; });
    return state_ == DeviceState::kOpen;
}

std::uint64_t WaveOutPlayer::Hand(std::optional<Song> song) {
    std::uint64_t request = 0;
    {
        std::lock_guard lock(mutex_);
        std::swap(next_, song);
        request = ++handed_;
    }
    ::SetEvent(wake_.get());
    // A song handed before and not taken yet, swapped into song, goes on return: outside the lock.
    return request;
}

void WaveOutPlayer::StartThread() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != DeviceState::kGone) {
            return;
        }
        state_ = DeviceState::kOpening;
    }
    // A thread whose device was gone has closed it, and ends without waiting on anything.
    if (thread_.joinable()) {
        thread_.join();
    }
    thread_ = std::thread([this] { Run(); });
}

void WaveOutPlayer::Run() {
    if (const std::unique_ptr<WaveOutDevice> device =
            WaveOutDevice::Open(device_, bufferDone_.get())) {
        {
            std::lock_guard lock(mutex_);
            state_ = DeviceState::kOpen;
        }
        changed_.notify_all();
        Feed(*device);
    }
    {
        std::lock_guard lock(mutex_);
        state_ = DeviceState::kGone;
    }
    changed_.notify_all();
}

void WaveOutPlayer::Feed(WaveOutDevice& device) {
    const HANDLE events[] = {wake_.get(), bufferDone_.get()};
    std::optional<Song> song;
    std::uint64_t taken = 0;  // the number of the last request taken
    while (true) {
        bool switching = false;
        std::optional<Song> next;
        std::optional<int> mixVolume;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
            if (taken < handed_) {
                switching = true;
                taken = handed_;
                next = std::exchange(next_, std::nullopt);
            }
            mixVolume = std::exchange(mixVolume_, std::nullopt);
        }
        if (switching) {
            // What the device still holds of the song before is dropped, so that two never mix.
            device.Reset();
            song = std::move(next);
        }
        if (song && mixVolume) {
            song->SetMixVolume(*mixVolume);
        }
        if (song && !device.QueueFreeBuffers(*song)) {
            return;
        }
        if (switching) {
            {
                std::lock_guard lock(mutex_);
                started_ = taken;
            }
            changed_.notify_all();
        }
        if (::WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_FAILED) {
            return;  // no event to sleep on: stop rather than spin
        }
    }
}

}  // namespace music
