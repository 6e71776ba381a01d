#include "music/audio_device_linux.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

namespace music {
namespace {

static_assert(std::is_same_v<SDL_AudioDeviceID, std::uint32_t>);
static_assert(std::is_same_v<Uint8, std::uint8_t>);

// About 46 ms at 44.1 kHz: long enough not to starve, short enough to start at once.
constexpr Uint16 kFramesPerCallback = 2048;

// Holds the device's lock for one scope: the callback does not run meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID id) : id_(id) { SDL_LockAudioDevice(id_); }
    ~DeviceLock() { SDL_UnlockAudioDevice(id_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    SDL_AudioSpec wanted{};
    wanted.freq = Song::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerCallback;
    wanted.callback = &AudioDevice::Fill;
    wanted.userdata = device.get();
    // No changes allowed: SDL converts, so the song always renders the format asked for.
    device->id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device->id_ == 0) {
        return nullptr;
    }
    device->last_fill_.store(Clock::now().time_since_epoch().count());
    SDL_PauseAudioDevice(device->id_, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (id_ != 0) {
        SDL_CloseAudioDevice(id_);
    }
}

void AudioDevice::Play(std::optional<Song> song) {
    {
        DeviceLock lock(id_);
        std::swap(song_, song);
    }
    // The song that played before is released here, outside the lock.
}

std::optional<Song> AudioDevice::Take() {
    DeviceLock lock(id_);
    return std::exchange(song_, std::nullopt);
}

void AudioDevice::SetMixVolume(int percent) {
    DeviceLock lock(id_);
    if (song_) {
        song_->SetMixVolume(percent);
    }
}

bool AudioDevice::Lost() const {
    // A driver that loses its server stops the device; SDL then keeps calling back at the
    // output's pace, into nothing. A driver that does not notice simply stops calling back.
    if (SDL_GetAudioDeviceStatus(id_) == SDL_AUDIO_STOPPED) {
        return true;
    }
    const Clock::time_point last_fill{Clock::duration(last_fill_.load())};
    return Clock::now() - last_fill > kStallLimit;
}

void AudioDevice::Fill(void* self, std::uint8_t* stream, int length) {
    // SDL holds the device's lock while it runs this.
    auto& device = *static_cast<AudioDevice*>(self);
    device.last_fill_.store(Clock::now().time_since_epoch().count());
    if (!device.song_) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    device.song_->Render(std::span(reinterpret_cast<std::int16_t*>(stream),
                                   static_cast<std::size_t>(length) / sizeof(std::int16_t)));
}

}  // namespace music
