/*
 * Plays a song through a fixed set of buffers that are prepared once, when the device opens, and
 * then reused. The event passed to Open tells the caller when to call QueueFreeBuffers again, and
 * Reset empties the queue, as the destructor must before it lets the buffers go. The flags that
 * the driver keeps in each header are the one record of which buffers are free.
 */
#include "music/wave_out_device_windows.h"

namespace music {
namespace {

constexpr WORD kBytesPerSample = 2;

WAVEFORMATEX Format() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WaveOutDevice::kChannels;
    format.nSamplesPerSec = Song::kRate;
    format.wBitsPerSample = 8 * kBytesPerSample;
    format.nBlockAlign = WaveOutDevice::kChannels * kBytesPerSample;
    // Two 16-bit channels make a frame of 4 bytes, so 44,100 frames a second give 176,400 bytes a
    // second.
    format.nAvgBytesPerSec = Song::kRate * format.nBlockAlign;
    return format;
}

}  // namespace

std::unique_ptr<WaveOutDevice> WaveOutDevice::Open(UINT device, HANDLE bufferDone) {
    const WAVEFORMATEX format = Format();
    HWAVEOUT handle = nullptr;
    if (::waveOutOpen(&handle, device, &format, reinterpret_cast<DWORD_PTR>(bufferDone), 0,
                      CALLBACK_EVENT) != MMSYSERR_NOERROR) {
        return nullptr;
    }
    return std::unique_ptr<WaveOutDevice>(new WaveOutDevice(handle));
}

WaveOutDevice::WaveOutDevice(HWAVEOUT handle)
    : handle_(handle), samples_(kBuffers * kBufferSamples) {
    for (std::size_t i = 0; i < kBuffers; ++i) {
        WAVEHDR& header = headers_[i];
        // The header points straight into samples_, so that vector must not be resized while the
        // device is open.
        header.lpData = reinterpret_cast<LPSTR>(BufferSamples(i).data());
        header.dwBufferLength = kBufferSamples * kBytesPerSample;
        ::waveOutPrepareHeader(handle_, &header, sizeof header);
    }
}

WaveOutDevice::~WaveOutDevice() {
    // A buffer the device still holds cannot be unprepared, nor a device with buffers closed.
    Reset();
    for (WAVEHDR& header : headers_) {
        ::waveOutUnprepareHeader(handle_, &header, sizeof header);
    }
    ::waveOutClose(handle_);
}

std::span<std::int16_t> WaveOutDevice::BufferSamples(std::size_t buffer) {
    return std::span(samples_).subspan(buffer * kBufferSamples, kBufferSamples);
}

void WaveOutDevice::Reset() {
    ::waveOutReset(handle_);
}

bool WaveOutDevice::QueueFreeBuffers(Song& song) {
    for (std::size_t i = 0; i < kBuffers; ++i) {
        WAVEHDR& header = headers_[i];
        // A buffer not yet written has this flag clear, so the first call fills all four.
        if ((header.dwFlags & WHDR_INQUEUE) != 0) {
            continue;
        }
        song.Render(BufferSamples(i));
        if (::waveOutWrite(handle_, &header, sizeof header) != MMSYSERR_NOERROR) {
            return false;
        }
    }
    return true;
}

}  // namespace music
