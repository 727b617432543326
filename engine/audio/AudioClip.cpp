/*
 * Keeps a clip's samples in one of three forms: a float vector, a 16-bit vector, or a mapped file
 * with an offset into it. data(), pcm16() and blocks() check made_ before touching samples and,
 * when it is false, call Materialize, which runs the maker or collects the worker's result under
 * the Pending mutex and then sets the flag. UnloadAudioData clears the flag, so a deferred clip
 * can go round this cycle repeatedly. SetData ends it: the clip becomes plain floats and its maker
 * is dropped.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/platform/MappedFile.h"

namespace engine {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), samples_(std::max(0, lengthSamples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)) {
    Fit(data);
    data_ = std::make_shared<const std::vector<float>>(std::move(data));
}

AudioClip::~AudioClip() {
    // A worker still making samples finishes first: it only touches its own state.
    if (pending_ && pending_->worker.valid()) pending_->worker.wait();
}

// Scales by 32767 on both sides of zero, so -1 gives -32767 and -32768 never comes out; 0.5 gives
// 16383.5, which rounds away from zero to 16384. data() divides by the same 32767.
int16_t AudioClip::ToPcm16(float sample) {
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

template <class T>
void AudioClip::Fit(std::vector<T>& data) const {
    data.resize(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), T{});
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::vector<float> data) {
    // With NDEBUG these checks vanish, and the constructor clamps channels and frequency instead.
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(frequency > 0 && "a clip needs a sample rate in Hz");
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency, std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred(std::string name, int lengthSamples, int channels,
                                                     int frequency, Maker make) {
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(frequency > 0 && "a clip needs a sample rate in Hz");
    assert(make && "a deferred clip needs a function that makes its samples");
    // Built with length 0 so that the constructor does not allocate a full block of silence; the
    // real length is set just after.
    auto clip = std::make_shared<AudioClip>(std::move(name), 0, channels, frequency, std::vector<float>{});
    clip->samples_ = std::max(0, lengthSamples);
    clip->pending_ = std::make_unique<Pending>();
    clip->pending_->make = [make = std::move(make)] { return Made{make(), {}}; };
    // made_ starts true, so it is cleared only once pending_ exists: whoever reads false
    // dereferences pending_.
    clip->made_.store(false, std::memory_order_release);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateDeferred16(std::string name, int lengthSamples, int channels,
                                                       int frequency, Maker16 make) {
    assert(make && "a deferred clip needs a function that makes its samples");
    // The empty maker only satisfies CreateDeferred; it is replaced before the clip is returned,
    // so it never runs.
    auto clip = CreateDeferred(std::move(name), lengthSamples, channels, frequency, [] { return std::vector<float>{}; });
    clip->is16_ = true;
    clip->pending_->make = [make = std::move(make)] { return Made{{}, make()}; };
    return clip;
}

bool AudioClip::ready() const {
    if (made_.load(std::memory_order_acquire)) return true;
    // A finished worker counts as ready although made_ is still false: collecting its result
    // involves no wait for the maker.
    std::lock_guard lock(pending_->mutex);
    return pending_->worker.valid() &&
           pending_->worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool AudioClip::Prepare() const {
    if (made_.load(std::memory_order_acquire)) return true;
    {
        // The lock ends with this block because ready() takes the same non-recursive mutex.
        std::lock_guard lock(pending_->mutex);
        // The future stays valid until Materialize calls get(), so repeated calls do not start a
        // second worker.
        if (!pending_->worker.valid() && pending_->make)
            pending_->worker = std::async(std::launch::async, pending_->make);
    }
    return ready();
}

void AudioClip::Materialize() const {
    // Held while the samples are made: a second caller waits here, then finds made_ set and
    // returns.
    std::lock_guard lock(pending_->mutex);
    if (made_.load(std::memory_order_relaxed)) return;
    // The maker stays: the samples may be unloaded and made again.
    Made made = pending_->worker.valid() ? pending_->worker.get() : pending_->make();
    if (is16_) {
        Pcm16& pcm = made.pcm;
        const size_t count = static_cast<size_t>(samples_) * static_cast<size_t>(channels_);
        // The offset is checked first so that the subtraction cannot wrap. With 1000 bytes and
        // offset 44, 478 samples are available: a stereo clip of 200 frames needs 400 and stays
        // mapped, while one of 240 needs 480 and is copied, with two zeros added.
        if (pcm.file && pcm.offset <= pcm.file->size() && (pcm.file->size() - pcm.offset) / 2 >= count) {
            mapped_ = std::move(pcm.file);
            mappedOffset_ = pcm.offset;
            data16_.reset();
        } else {
            if (pcm.file && pcm.offset < pcm.file->size()) {  // a short file: what it has, then silence
                pcm.samples.resize((pcm.file->size() - pcm.offset) / 2);
                std::memcpy(pcm.samples.data(), pcm.file->data() + pcm.offset, pcm.samples.size() * 2);
            }
            Fit(pcm.samples);
            data16_ = std::make_shared<const std::vector<int16_t>>(std::move(pcm.samples));
            mapped_.reset();
        }
    } else {
        Fit(made.floats);
        data_ = std::make_shared<const std::vector<float>>(std::move(made.floats));
    }
    // Stored last, with release, so a thread that reads true without the lock also sees the
    // samples.
    made_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::data() const {
    if (!made_.load(std::memory_order_acquire)) Materialize();
    if (is16_) {
        const Blocks b = blocks();
        // data_ is the empty vector from construction before the first conversion, and null after
        // an unload; later calls reuse the converted floats.
        if (!data_ || data_->size() != b.count) {
            auto floats = std::make_shared<std::vector<float>>(b.count);
            for (size_t i = 0; i < b.count; ++i) {
                int16_t s = 0;
                std::memcpy(&s, b.pcm + 2 * i, 2);
                (*floats)[i] = static_cast<float>(s) / 32767.0f;
            }
            data_ = std::move(floats);
        }
    }
    // The reference is into the clip's own block, so it must not be kept across SetData or
    // UnloadAudioData.
    return *data_;
}

const std::vector<int16_t>* AudioClip::pcm16() const {
    if (!is16_) return nullptr;
    if (!made_.load(std::memory_order_acquire)) Materialize();
    // The copy is kept for later calls, but mapped_ stays set, so blocks() still hands out the
    // file.
    if (mapped_ && !data16_) {
        const size_t count = static_cast<size_t>(samples_) * static_cast<size_t>(channels_);
        auto copy = std::make_shared<std::vector<int16_t>>(count);
        std::memcpy(copy->data(), mapped_->data() + mappedOffset_, count * 2);
        data16_ = std::move(copy);
    }
    return data16_.get();
}

AudioClip::Blocks AudioClip::blocks() const {
    if (!made_.load(std::memory_order_acquire)) Materialize();
    if (is16_ && mapped_)
        return {mapped_, nullptr, mapped_->data() + mappedOffset_,
                static_cast<size_t>(samples_) * static_cast<size_t>(channels_), mapped_.get()};
    if (is16_) return {data16_, nullptr, reinterpret_cast<const uint8_t*>(data16_->data()), data16_->size(), nullptr};
    return {data_, data_->data(), nullptr, data_->size(), nullptr};
}

void AudioClip::UnloadAudioData() const {
    if (!pending_ || !made_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(pending_->mutex);
    // SetData cleared the maker, so these samples could not be made again and must stay.
    if (!pending_->make) return;
    data_.reset();
    data16_.reset();
    mapped_.reset();
    made_.store(false, std::memory_order_release);
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    const std::vector<float>& current = data();
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    // Offsets count frames, but the sizes count samples. In a stereo clip of 1000 frames, offset
    // 900 starts at 1800, so 200 values just fit and 202 are refused with nothing changed.
    if (offsetSamples < 0 || start + interleaved.size() > current.size()) return false;
    // A new block: a voice may be playing the old one on the mixer's thread.
    auto written = std::make_shared<std::vector<float>>(current);
    std::copy(interleaved.begin(), interleaved.end(), written->begin() + static_cast<std::ptrdiff_t>(start));
    data_ = std::move(written);
    // Written samples are the clip's own now, as floats: nothing could make them again.
    if (is16_) {
        is16_ = false;
        data16_.reset();
        mapped_.reset();
    }
    if (pending_) {
        std::lock_guard lock(pending_->mutex);
        pending_->make = nullptr;
    }
    ++version_;
    return true;
}

// The caller sizes `interleaved` beforehand: its size is the number of samples read, and an empty
// vector reads nothing.
bool AudioClip::GetData(std::vector<float>& interleaved, int offsetSamples) const {
    const std::vector<float>& d = data();
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    if (offsetSamples < 0 || start + interleaved.size() > d.size()) return false;
    std::copy_n(d.begin() + static_cast<std::ptrdiff_t>(start), interleaved.size(), interleaved.begin());
    return true;
}

}  // namespace engine
