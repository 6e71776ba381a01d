#include "music/output_keeper_linux.h"

#include <utility>

namespace music {

OutputKeeper::OutputKeeper(std::optional<Song> song)
    : waiting_(std::move(song)), thread_([this] { Run(); }) {}

OutputKeeper::~OutputKeeper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    // The output, if any, closes with the members, the driver after it.
}

void OutputKeeper::Play(std::optional<Song> song) {
    {
        std::lock_guard lock(mutex_);
        if (output_) {
            output_->device->Play(std::move(song));
        } else {
            std::swap(waiting_, song);
        }
    }
    // The song that was there is released here, outside the lock.
}

void OutputKeeper::SetMixVolume(int percent) {
    std::lock_guard lock(mutex_);
    if (output_) {
        output_->device->SetMixVolume(percent);
    } else if (waiting_) {
        waiting_->SetMixVolume(percent);
    }
}

std::optional<bool> OutputKeeper::WaitForAttempt(
    std::optional<std::chrono::milliseconds> patience) {
    std::unique_lock lock(mutex_);
    const auto settled = [this] { return !attempting_ || stopping_; };
    if (!patience) {
        changed_.wait(lock, settled);
    } else if (!changed_.wait_for(lock, *patience, settled)) {
        return std::nullopt;
    }
    return output_.has_value();
}

void OutputKeeper::Run() {
    int failures = 0;
    while (true) {
        if (Attempt()) {
            failures = 0;
            Watch();
            CloseOutput();
        }
        ++failures;
        if (!PauseBeforeRetry(failures)) {
            return;
        }
    }
}

bool OutputKeeper::Attempt() {
    std::optional<AudioOutput> output = OpenAudioOutput();
    std::lock_guard lock(mutex_);
    attempting_ = false;
    changed_.notify_all();
    if (!output || stopping_) {
        return false;  // an output opened meanwhile closes after the lock is let go
    }
    output->device->Play(std::exchange(waiting_, std::nullopt));
    output_ = std::move(output);
    return true;
}

void OutputKeeper::Watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_ && !output_->device->Lost()) {
        changed_.wait_for(lock, kWatchPeriod);
    }
}

void OutputKeeper::CloseOutput() {
    std::optional<AudioOutput> lost;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;  // the output closes with the keeper
        }
        waiting_ = output_->device->Take();
        lost = std::exchange(output_, std::nullopt);
    }
    // Closing may wait on the driver: without the lock.
}

bool OutputKeeper::PauseBeforeRetry(int failures) {
    std::unique_lock lock(mutex_);
    if (changed_.wait_for(lock, RetryDelay(failures), [this] { return stopping_; })) {
        return false;
    }
    attempting_ = true;
    return true;
}

}  // namespace music
