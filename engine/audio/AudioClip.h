// PCM sound held in memory as float samples (-1..1), interleaved when stereo. Clips are shared
// assets (std::shared_ptr), made by the synthesizers of the content layer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // lengthSamples per channel; channels 1 or 2; frequency in Hz. `data` is interleaved and is
    // padded with silence (or cut) to lengthSamples × channels.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::vector<float> data = {});

    const std::string& name() const { return name_; }
    int samples() const { return samples_; }      // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // Hz
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }  // seconds
    const std::vector<float>& data() const { return data_; }

    // Copies interleaved samples in from (or out to) the sample frame `offsetSamples`; false
    // when the range does not fit.
    bool SetData(const std::vector<float>& interleaved, int offsetSamples);
    bool GetData(std::vector<float>& interleaved, int offsetSamples) const;

    // Bumped by SetData, so a backend knows to upload the buffer again.
    uint64_t version() const { return version_; }

    AudioClip(std::string name, int lengthSamples, int channels, int frequency, std::vector<float> data);

private:
    std::string name_;
    int samples_, channels_, frequency_;
    std::vector<float> data_;
    uint64_t version_ = 1;
};

}  // namespace engine
