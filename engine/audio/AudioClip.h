// PCM sound held in memory as float samples (-1..1), interleaved when stereo. Clips are shared
// assets (std::shared_ptr), made by the synthesizers of the content layer.
//
// A deferred clip knows its length before its samples exist: they are made by a function the
// first time something needs them (data(), GetData, SetData), or on a worker thread once
// Prepare() asks for them ahead. A run that never plays it aloud (the silent backend only
// keeps time) never pays for making it.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MappedFile;

class AudioClip {
public:
    // Makes the interleaved samples of a deferred clip; called once, on any thread.
    using Maker = std::function<std::vector<float>()>;
    // 16-bit PCM, the form a sound device takes (half the memory of floats): the interleaved
    // samples, or a file that holds them little-endian from `offset` on, mapped and read as it
    // plays (the music, megabytes of it, from the cache of generated sound).
    struct Pcm16 {
        std::vector<int16_t> samples;
        std::shared_ptr<const MappedFile> file;
        size_t offset = 0;
        Pcm16() = default;
        Pcm16(std::vector<int16_t> s) : samples(std::move(s)) {}  // a maker may return samples
        Pcm16(std::shared_ptr<const MappedFile> f, size_t at) : file(std::move(f)), offset(at) {}
    };
    // The same as 16-bit PCM.
    using Maker16 = std::function<Pcm16()>;

    // A float sample as 16-bit PCM (clamped to -1..1); what every clip is played as.
    static int16_t ToPcm16(float sample);

    // lengthSamples per channel; channels 1 or 2; frequency in Hz. `data` is interleaved and is
    // padded with silence (or cut) to lengthSamples × channels.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             std::vector<float> data = {});
    // A clip of known length whose samples `make` provides when first needed; what it returns
    // is padded or cut to the length as with Create.
    static std::shared_ptr<AudioClip> CreateDeferred(std::string name, int lengthSamples, int channels,
                                                     int frequency, Maker make);
    // A deferred clip made as 16-bit PCM (the music): pcm16() hands the samples to a back end as
    // made; data() gives them as floats, converted when first asked for.
    static std::shared_ptr<AudioClip> CreateDeferred16(std::string name, int lengthSamples, int channels,
                                                       int frequency, Maker16 make);

    const std::string& name() const { return name_; }
    int samples() const { return samples_; }      // per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // Hz
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }  // seconds
    // The samples; a deferred clip makes them now (or waits for its worker) on the first call.
    const std::vector<float>& data() const;

    // A clip made as 16-bit PCM: its interleaved samples, made now (or waited for) on the first
    // call as data() does (a copy, for samples read from a mapped file). nullptr for a clip of
    // floats.
    const std::vector<int16_t>* pcm16() const;

    // The samples as blocks that a mixer may read on its own thread while it plays: the 16-bit
    // block of a clip made as PCM, else the floats (the other pointer empty). A block never
    // changes once handed out: SetData writes a new one and UnloadAudioData only lets go of the
    // clip's own hold, so a voice playing it keeps it whole. Made now (or waited for) on the
    // first call, as data() does.
    struct Blocks {
        std::shared_ptr<const void> owner;  // keeps the samples below alive
        const float* floats = nullptr;      // a clip of floats
        const uint8_t* pcm = nullptr;       // a 16-bit clip: little-endian, maybe unaligned
        size_t count = 0;                   // samples, every channel
        const MappedFile* file = nullptr;   // the mapped file pcm lies in, when it does
        bool empty() const { return !floats && !pcm; }
    };
    Blocks blocks() const;

    // True when data() returns at once: not deferred, or already made.
    bool ready() const;
    // A deferred clip not yet made starts making its samples on a worker thread; otherwise
    // nothing happens. Returns ready().
    bool Prepare() const;

    // A deferred clip lets its made samples go (a back end that holds its own copy, or the
    // blocks, calls this once it has them); the next data() or Prepare() makes them again. A clip whose samples
    // were written with SetData, or that was not deferred, keeps them.
    void UnloadAudioData() const;

    // Copies interleaved samples in from (or out to) the sample frame `offsetSamples`; false
    // when the range does not fit.
    bool SetData(const std::vector<float>& interleaved, int offsetSamples);
    bool GetData(std::vector<float>& interleaved, int offsetSamples) const;

    // Bumped by SetData, so a backend knows to upload the buffer again.
    uint64_t version() const { return version_; }

    AudioClip(std::string name, int lengthSamples, int channels, int frequency, std::vector<float> data);
    ~AudioClip();

private:
    // What a maker made: floats, or 16-bit samples for a clip made as PCM.
    struct Made {
        std::vector<float> floats;
        Pcm16 pcm;
    };
    struct Pending {
        std::mutex mutex;
        std::function<Made()> make;
        std::future<Made> worker;
    };
    void Materialize() const;
    template <class T>
    void Fit(std::vector<T>& data) const;

    std::string name_;
    int samples_, channels_, frequency_;
    // Never null once made. For a 16-bit clip: converted when data() asks.
    mutable std::shared_ptr<const std::vector<float>> data_;
    mutable std::shared_ptr<const std::vector<int16_t>> data16_;  // a 16-bit clip's samples
    // A 16-bit clip played from a file: data16_ stays empty unless pcm16() asks.
    mutable std::shared_ptr<const MappedFile> mapped_;
    mutable size_t mappedOffset_ = 0;
    bool is16_ = false;
    mutable std::unique_ptr<Pending> pending_;  // deferred and not made yet; kept till destruction
    mutable std::atomic<bool> made_{true};
    uint64_t version_ = 1;
};

}  // namespace engine
