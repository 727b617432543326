/*
 * Keeps a block of interleaved float samples whose size is fixed when the clip is made; later
 * copies in or out must fit inside it whole or they are refused.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, std::vector<float> data)
    : name_(std::move(name)), samples_(std::max(0, lengthSamples)), channels_(std::clamp(channels, 1, 2)),
      frequency_(std::max(1, frequency)), data_(std::move(data)) {
    // Uses the clamped members, so 100 stereo frames give 200 floats whatever size data had.
    data_.resize(static_cast<size_t>(samples_) * static_cast<size_t>(channels_), 0.0f);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::vector<float> data) {
    assert((channels == 1 || channels == 2) && "clips are mono or stereo");
    assert(frequency > 0 && "a clip needs a sample rate in Hz");
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency, std::move(data));
}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    // Frames become floats here: offset 10 in stereo starts at 20. The max keeps a negative offset
    // from wrapping to a huge size_t before the next line refuses it.
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    if (offsetSamples < 0 || start + interleaved.size() > data_.size()) return false;
    std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    ++version_;
    return true;
}

// The caller sizes the vector beforehand: its length decides how much is copied.
bool AudioClip::GetData(std::vector<float>& interleaved, int offsetSamples) const {
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    if (offsetSamples < 0 || start + interleaved.size() > data_.size()) return false;
    std::copy_n(data_.begin() + static_cast<std::ptrdiff_t>(start), interleaved.size(), interleaved.begin());
    return true;
}

}  // namespace engine
