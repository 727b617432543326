#include "engine/audio/mixer/SoftwareMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/MappedFile.h"

namespace engine {

namespace {

// The gain a mixer group may add (+20 dB).
constexpr float kMaxGain = 10.0f;
// Frame times and the device's period make the mixer trail the data model by a few hundredths
// of a second; only a larger difference (a seek, a hitch) moves the voice.
constexpr double kResyncSeconds = 0.15;
// The low-pass shelf's reference: its gain there is the filter's gainHF.
constexpr float kLowPassReferenceHz = 5000.0f;
// Frames the device asks for at a time (23 ms at 44.1 kHz, as OpenAL Soft mixed).
constexpr int kDeviceFrames = 1024;

// Gains of a mono voice panned to the right by 0, 0.05, .. 1 (mirrored for the left): the far
// side, then the near side. Measured from OpenAL Soft 1.19 on a stereo device, with the source
// on the half circle in front of the listener where the game placed it, so that nothing moves
// in the stereo picture.
constexpr float kPanFar[21] = {0.5956f, 0.5579f, 0.5197f, 0.4812f, 0.4426f, 0.4038f, 0.3652f,
                               0.3267f, 0.2886f, 0.2510f, 0.2141f, 0.1781f, 0.1433f, 0.1101f,
                               0.0789f, 0.0503f, 0.0252f, 0.0050f, 0.0f,    0.0f,    0.0f};
constexpr float kPanNear[21] = {0.5956f, 0.6328f, 0.6694f, 0.7052f, 0.7400f, 0.7738f, 0.8064f,
                                0.8377f, 0.8674f, 0.8953f, 0.9211f, 0.9447f, 0.9655f, 0.9831f,
                                0.9969f, 1.0f,    1.0f,    1.0f,    1.0f,    1.0f,    1.0f};

// Mapped clips keep this much of themselves in memory around each playhead.
constexpr double kKeepBehindSeconds = 0.25, kKeepAheadSeconds = 2.0;
// Updates between two passes over the mapped clips' pages (a quarter second at 60 fps).
constexpr int kPageUpdates = 15;

float Sample(const AudioClip::Blocks& b, size_t index) {
    if (b.pcm) {
        int16_t s = 0;
        std::memcpy(&s, b.pcm + 2 * index, 2);
        return static_cast<float>(s) * (1.0f / 32768.0f);
    }
    return b.floats[index];
}

void Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<SoftwareMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                             bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace

float SoftwareMixer::LowPassGainHF(float cutoffHz, float resonanceQ) {
    const float fc = std::clamp(cutoffHz, 10.0f, 22000.0f);
    const float q = std::clamp(resonanceQ, 1.0f, 10.0f);
    const float r = kLowPassReferenceHz / fc;
    const float a = 1.0f - r * r;
    const float b = r / q;
    return std::clamp(1.0f / std::sqrt(a * a + b * b), 0.0f, 1.0f);
}

void SoftwareMixer::PanGains(float pan, float& left, float& right) {
    const float at = std::clamp(std::abs(pan), 0.0f, 1.0f) * 20.0f;
    const int i = std::min(static_cast<int>(at), 19);
    const float t = at - static_cast<float>(i);
    const float far = kPanFar[i] + (kPanFar[i + 1] - kPanFar[i]) * t;
    const float near = kPanNear[i] + (kPanNear[i + 1] - kPanNear[i]) * t;
    left = pan < 0 ? near : far;
    right = pan < 0 ? far : near;
}

// EFX's low-pass: a high shelf of slope 1 whose gain is gainHF at the reference frequency and
// gainHF² above it (the audio EQ cookbook's shelf with A = gainHF).
void SoftwareMixer::SetLowPass(Voice& v, float gainHF) {
    if (gainHF == v.gainHF) return;
    v.gainHF = gainHF;
    Biquad& f = v.lowPass;
    if (gainHF >= 1.0f) {
        f = Biquad{};
        return;
    }
    const double a = std::max(0.0001, static_cast<double>(gainHF));
    const double w0 = 2 * std::numbers::pi * kLowPassReferenceHz / kOutputRate;
    const double c = std::cos(w0), alpha = std::sin(w0) / 2 * std::numbers::sqrt2, sa = std::sqrt(a);
    const double a0 = (a + 1) - (a - 1) * c + 2 * sa * alpha;
    f.b0 = static_cast<float>(a * ((a + 1) + (a - 1) * c + 2 * sa * alpha) / a0);
    f.b1 = static_cast<float>(-2 * a * ((a - 1) + (a + 1) * c) / a0);
    f.b2 = static_cast<float>(a * ((a + 1) + (a - 1) * c - 2 * sa * alpha) / a0);
    f.a1 = static_cast<float>(2 * ((a - 1) - (a + 1) * c) / a0);
    f.a2 = static_cast<float>(((a + 1) - (a - 1) * c - 2 * sa * alpha) / a0);
}

SoftwareMixer::SoftwareMixer() = default;

std::unique_ptr<SoftwareMixer> SoftwareMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    std::unique_ptr<SoftwareMixer> mixer(new SoftwareMixer());
    SDL_AudioSpec want{}, have{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    want.callback = &Callback;
    want.userdata = mixer.get();
    // SDL converts to whatever the device takes; the mixer always makes this format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->device_ = id;
    const char* driver = SDL_GetCurrentAudioDriver();
    mixer->deviceName_ = driver ? driver : "SDL audio";
    SDL_PauseAudioDevice(id, 0);
    return mixer;
}

SoftwareMixer::~SoftwareMixer() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SoftwareMixer::Voice* SoftwareMixer::Find(const AudioSource& owner, uint64_t oneShotId) {
    for (Voice& v : voices_)
        if (v.owner == &owner && v.oneShotId == oneShotId) return &v;
    return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(const AudioSource& owner, uint64_t oneShotId) const {
    return const_cast<SoftwareMixer*>(this)->Find(owner, oneShotId);
}

size_t SoftwareMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

size_t SoftwareMixer::peakVoiceCount() const {
    std::lock_guard lock(mutex_);
    return peakVoices_;
}

double SoftwareMixer::positionOf(const AudioSource& source, uint64_t oneShotId) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(source, oneShotId);
    if (!v) return -1;
    const std::shared_ptr<AudioClip> clip = v->clip.lock();
    return clip ? v->position / clip->frequency() : -1;
}

void SoftwareMixer::Update(const std::vector<AudioSource*>& sources) {
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_) v.seen = false;
        const bool listenerPaused = AudioListener::pause();
        for (AudioSource* s : sources) {
            const bool held = s->isPaused() || (listenerPaused && !s->ignoreListenerPause);
            const float gain = s->outputVolume();
            float gainHF = 1.0f;
            if (const auto* lp = s->gameObject().GetComponent<AudioLowPassFilter>(); lp && lp->active())
                gainHF = LowPassGainHF(lp->cutoffFrequency, lp->lowpassResonanceQ);
            if (s->mainClipActive() && s->clip)
                Sync(*s, 0,
                     VoiceState{s->clip, static_cast<double>(s->time()), s->loop, gain, s->pitch(), s->panStereo(),
                                held, s->playId(), gainHF});
            for (const AudioVoice& shot : s->oneShots())
                Sync(*s, shot.id,
                     VoiceState{shot.clip, shot.position, false, gain * shot.volumeScale, s->pitch(), s->panStereo(),
                                held, 0, gainHF});
        }
        if (++updates_ % kPageUpdates == 0) ReleaseMappedPages();
        // Voices whose source stopped (or paused) go; their blocks are let go outside the lock.
        for (Voice& v : voices_)
            if (!v.seen) released_.push_back(std::move(v));
        std::erase_if(voices_, [](const Voice& v) { return !v.seen; });
    }
    released_.clear();
    std::erase_if(shared_, [](const SharedBlock& b) { return b.clip.expired() || b.owner.expired(); });
}

void SoftwareMixer::ReleaseMappedPages() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        const MappedFile* file = voices_[i].blocks.file;
        if (!file) continue;
        bool seenBefore = false;
        for (size_t j = 0; j < i; ++j) seenBefore = seenBefore || voices_[j].blocks.file == file;
        if (seenBefore) continue;
        // The stretches to keep, in bytes into the samples, from every voice playing this file.
        const AudioClip::Blocks& b = voices_[i].blocks;
        const size_t frameBytes = 2 * static_cast<size_t>(voices_[i].channels);
        const double total = static_cast<double>(b.count / static_cast<size_t>(voices_[i].channels));
        std::vector<std::pair<double, double>> keep;  // frames
        for (const Voice& v : voices_) {
            if (v.blocks.file != file) continue;
            const double rate = v.step * kOutputRate;  // the clip's frames a second
            const double back = (v.speed < 0 ? kKeepAheadSeconds : kKeepBehindSeconds) * rate * std::max(1.0, std::abs(v.speed));
            const double ahead = (v.speed < 0 ? kKeepBehindSeconds : kKeepAheadSeconds) * rate * std::max(1.0, std::abs(v.speed));
            double from = v.position - back, to = v.position + ahead;
            if (v.loop && from < 0) keep.emplace_back(from + total, total);
            if (v.loop && to > total) keep.emplace_back(0, to - total);
            keep.emplace_back(std::max(0.0, from), std::min(total, to));
            const size_t at = static_cast<size_t>(std::max(0.0, v.position)) * frameBytes;
            file->Prefetch(static_cast<size_t>(b.pcm - file->data()) + at,
                           static_cast<size_t>(kKeepAheadSeconds * rate) * frameBytes);
        }
        std::sort(keep.begin(), keep.end());
        double cursor = 0;
        const size_t base = static_cast<size_t>(b.pcm - file->data());
        auto release = [&](double a, double z) {
            if (z > a)
                file->Release(base + static_cast<size_t>(a) * frameBytes,
                              static_cast<size_t>(z - a) * frameBytes);
        };
        for (const auto& [from, to] : keep) {
            release(cursor, from);
            cursor = std::max(cursor, to);
        }
        release(cursor, total);
    }
}

void SoftwareMixer::OnSourceDestroyed(AudioSource& source) {
    {
        std::lock_guard lock(mutex_);
        for (Voice& v : voices_)
            if (v.owner == &source) released_.push_back(std::move(v));
        std::erase_if(voices_, [&](const Voice& v) { return v.owner == &source || !v.owner; });
    }
    released_.clear();
}

AudioClip::Blocks SoftwareMixer::BlocksFor(const std::shared_ptr<AudioClip>& clip) {
    for (const SharedBlock& b : shared_) {
        if (b.key != clip.get() || b.version != clip->version() || b.clip.lock() != clip) continue;
        AudioClip::Blocks blocks = b.view;
        blocks.owner = b.owner.lock();
        if (blocks.owner) return blocks;
    }
    AudioClip::Blocks blocks = clip->blocks();
    AudioClip::Blocks view = blocks;
    view.owner.reset();
    shared_.push_back(SharedBlock{clip.get(), clip, clip->version(), blocks.owner, view});
    // The voice holds the samples now: a deferred clip (the music, megabytes of it) lets its
    // own hold go, and the samples go when the last voice playing them does.
    clip->UnloadAudioData();
    return blocks;
}

bool SoftwareMixer::Start(Voice& v, const VoiceState& st) {
    // A deferred clip is made on a worker when it first plays, and only then; its voice starts
    // once the clip is ready, a frame or more later, at the position its source has reached
    // by then. The frame never waits for it. A clip another voice plays needs nothing.
    const AudioClip& clip = *st.clip;
    bool shared = false;
    for (const SharedBlock& b : shared_)
        shared = shared || (b.key == &clip && b.version == clip.version() && !b.owner.expired());
    if (!shared && !clip.Prepare()) return false;
    if (voices_.size() >= kMaxVoices) {
        if (!fullLogged_)
            Debug::LogWarningFormat("Audio: no free voice ({} playing); extra sounds are silent", voices_.size());
        fullLogged_ = true;
        return false;
    }
    v.blocks = BlocksFor(st.clip);
    v.channels = clip.channels();
    v.frames = v.blocks.empty() ? 0 : v.blocks.count / static_cast<size_t>(v.channels);
    if (v.frames == 0) return false;
    v.clipKey = &clip;
    v.clip = st.clip;
    v.clipVersion = clip.version();
    v.playId = st.playId;
    v.step = static_cast<double>(clip.frequency()) / kOutputRate;
    return true;
}

void SoftwareMixer::Sync(const AudioSource& owner, uint64_t oneShotId, const VoiceState& st) {
    const AudioClip& clip = *st.clip;
    if (clip.length() <= 0) return;
    // A held voice goes (its samples with it, when nothing else plays them) and starts again
    // where the data model has got to when it plays on.
    if (st.held) return;

    Voice* v = Find(owner, oneShotId);
    if (v && (v->clipKey != &clip || v->clip.expired() || v->clipVersion != clip.version() ||
              v->playId != st.playId)) {
        // Another clip, new samples or a new Play: start over.
        released_.push_back(std::move(*v));
        v->owner = nullptr;
        std::erase_if(voices_, [](const Voice& x) { return x.owner == nullptr; });
        v = nullptr;
    }
    const double frames = static_cast<double>(clip.samples());
    const double lastFrame = std::max(0.0, frames - 1);
    const double target = std::clamp(st.position * clip.frequency(), 0.0, lastFrame);
    const double speed = std::abs(st.pitch);
    if (!v) {
        Voice fresh;
        fresh.owner = &owner;
        fresh.oneShotId = oneShotId;
        if (!Start(fresh, st)) return;
        fresh.position = target;
        voices_.push_back(std::move(fresh));
        peakVoices_ = std::max(peakVoices_, voices_.size());
        v = &voices_.back();
    } else {
        double drift = target - v->position;
        if (st.loop) {
            drift = std::fmod(drift, frames);
            if (drift > frames / 2) drift -= frames;
            if (drift < -frames / 2) drift += frames;
        }
        const double resync = kResyncSeconds * clip.frequency();
        if (std::abs(drift) > resync * std::max(1.0, speed)) {
            v->position = target;
            v->ended = false;
        } else if (v->ended && (st.loop || (st.pitch < 0 ? target : frames - target) > resync)) {
            // The device reached the end before the data model: a voice with a good stretch
            // left (the model was seeked back) plays on from there; one near its end stays
            // silent, the data model ends it in a moment.
            v->position = target;
            v->ended = false;
        }
    }
    v->seen = true;
    v->speed = st.pitch < 0 ? -speed : speed;
    v->stalled = speed < 1e-3;
    v->loop = st.loop;
    const float gain = std::clamp(st.gain, 0.0f, kMaxGain);
    if (v->channels == 2) {
        v->gainL = v->gainR = gain;  // stereo plays as it is
    } else {
        float l = 0, r = 0;
        PanGains(st.pan, l, r);
        v->gainL = gain * l;
        v->gainR = gain * r;
    }
    SetLowPass(*v, st.lowPassGainHF);
}

void SoftwareMixer::MixVoice(Voice& v, float* out, int frames) {
    if (v.fresh) {
        v.mixL = v.gainL;
        v.mixR = v.gainR;
        v.fresh = false;
    }
    if (v.ended || v.stalled) return;
    // Gains glide to their new values over the stretch: a step would click.
    const float dL = (v.gainL - v.mixL) / static_cast<float>(frames);
    const float dR = (v.gainR - v.mixR) / static_cast<float>(frames);
    float gl = v.mixL, gr = v.mixR;
    v.mixL = v.gainL;
    v.mixR = v.gainR;
    const bool filtered = v.gainHF < 1.0f;
    Biquad& f = v.lowPass;
    const double advance = v.step * v.speed;
    const double end = static_cast<double>(v.frames);
    const size_t ch = static_cast<size_t>(v.channels);
    for (int i = 0; i < frames; ++i) {
        gl += dL;
        gr += dR;
        // Linear between this frame and the next one in the clip (the first again at a loop's end).
        const size_t at = static_cast<size_t>(v.position);
        const float t = static_cast<float>(v.position - static_cast<double>(at));
        const size_t next = at + 1 < v.frames ? at + 1 : (v.loop ? 0 : at);
        float s[2];
        for (size_t c = 0; c < ch; ++c) {
            const float a = Sample(v.blocks, at * ch + c), b = Sample(v.blocks, next * ch + c);
            float x = a + (b - a) * t;
            if (filtered) {
                const float y = f.b0 * x + f.z1[c];
                f.z1[c] = f.b1 * x - f.a1 * y + f.z2[c];
                f.z2[c] = f.b2 * x - f.a2 * y;
                x = y;
            }
            s[c] = x;
        }
        if (ch == 2) {
            out[2 * i] += s[0] * gl;
            out[2 * i + 1] += s[1] * gr;
        } else {
            out[2 * i] += s[0] * gl;
            out[2 * i + 1] += s[0] * gr;
        }
        v.position += advance;
        if (v.position >= end || v.position < 0) {
            if (!v.loop) {
                v.position = std::clamp(v.position, 0.0, end - 1);
                v.ended = true;
                return;
            }
            v.position = std::fmod(v.position, end);
            if (v.position < 0) v.position += end;
        }
    }
}

void SoftwareMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(std::max(0, frames)), 0.0f);
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) MixVoice(v, out, frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool InstallSoftwareMixer() {
    if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver && std::strcmp(driver, "dummy") == 0) {
        Debug::Log("Audio: SDL_AUDIODRIVER is dummy; sound is off");
        return false;
    }
    auto mixer = SoftwareMixer::Open();
    if (!mixer) {
        Debug::LogWarningFormat("Audio: no sound device could be opened ({}); sound is off", SDL_GetError());
        return false;
    }
    Debug::LogFormat("Audio: playing on {} at {} Hz", mixer->deviceName(), SoftwareMixer::kOutputRate);
    AudioSystem::Get().SetBackend(std::move(mixer));
    return true;
}

}  // namespace engine
