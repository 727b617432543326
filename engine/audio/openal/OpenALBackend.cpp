#include "engine/audio/openal/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Enough for every bike, the music and the effects of a race; a voice past it stays silent.
constexpr size_t kMaxSources = 128;
// Of those, how many the device keeps ready for stereo clips (the music, a few effects).
constexpr size_t kStereoSources = 16;
// The gain a mixer group may add (+20 dB).
constexpr float kMaxGain = 10.0f;
// Frame times and the device's mixing period make the AL offset trail the data model by a few
// hundredths of a second; only a larger difference (a seek, a hitch) is corrected.
constexpr double kResyncSeconds = 0.15;
// EFX's low-pass shelf acts from about this frequency up.
constexpr float kLowPassReferenceHz = 5000.0f;

// EFX is an extension, so LoadEfx looks these functions up at run time. They stay null without it,
// and efx_ is set only when all four were found.
LPALGENFILTERS pGenFilters = nullptr;
LPALDELETEFILTERS pDeleteFilters = nullptr;
LPALFILTERI pFilteri = nullptr;
LPALFILTERF pFilterf = nullptr;

ALCdevice* Device(void* d) {
    return static_cast<ALCdevice*>(d);
}
ALCcontext* Context(void* c) {
    return static_cast<ALCcontext*>(c);
}

// The clip's samples as the device takes them, frames in reverse order when asked. A clip
// made as 16-bit PCM played forwards needs no copy: `out` stays empty and the clip's own
// samples are returned.
const std::vector<int16_t>& ToPcm16(const AudioClip& clip, bool reversed, std::vector<int16_t>& out) {
    const int ch = clip.channels();
    const size_t frames = static_cast<size_t>(clip.samples());
    if (const std::vector<int16_t>* pcm = clip.pcm16()) {
        if (!reversed) return *pcm;
        out.resize(pcm->size());
        for (size_t f = 0; f < frames; ++f)
            std::copy_n(pcm->begin() + static_cast<std::ptrdiff_t>((frames - 1 - f) * static_cast<size_t>(ch)), ch,
                        out.begin() + static_cast<std::ptrdiff_t>(f * static_cast<size_t>(ch)));
        return out;
    }
    const std::vector<float>& in = clip.data();
    out.resize(in.size());
    for (size_t f = 0; f < frames; ++f) {
        const size_t src = (reversed ? frames - 1 - f : f) * static_cast<size_t>(ch);
        for (int c = 0; c < ch; ++c)
            out[f * static_cast<size_t>(ch) + static_cast<size_t>(c)] =
                AudioClip::ToPcm16(in[src + static_cast<size_t>(c)]);
    }
    return out;
}

}  // namespace

float OpenALBackend::LowPassGainHF(float cutoffHz, float resonanceQ) {
    const float fc = std::clamp(cutoffHz, 10.0f, 22000.0f);
    const float q = std::clamp(resonanceQ, 1.0f, 10.0f);
    // For a cutoff of 1000 and Q of 1, r is 5, a is -24 and b is 5, giving 1 / sqrt(601), about
    // 0.04. A cutoff of 4000 with Q of 10 gives about 1.7, which the final clamp cuts to 1 so that
    // resonance never boosts. The lower bounds on both inputs keep the divisions away from zero.
    const float r = kLowPassReferenceHz / fc;
    const float a = 1.0f - r * r;
    const float b = r / q;
    return std::clamp(1.0f / std::sqrt(a * a + b * b), 0.0f, 1.0f);
}

std::unique_ptr<OpenALBackend> OpenALBackend::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    // As many voices as the pool may use (OpenAL Soft's default of 256 sets aside mixing memory
    // for each) and no effect sends: the game filters voices but uses no effect slots.
    const ALCint attributes[] = {ALC_MONO_SOURCES,         static_cast<ALCint>(kMaxSources - kStereoSources),
                                 ALC_STEREO_SOURCES,       static_cast<ALCint>(kStereoSources),
                                 ALC_MAX_AUXILIARY_SENDS,  0,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenALBackend>(new OpenALBackend(device, context));
}

OpenALBackend::OpenALBackend(void* device, void* context) : device_(device), context_(context) {
    const ALCchar* name = alcGetString(Device(device_), ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    LoadEfx();
    // Voices are 2D: the listener stays at the origin and sources sit around it.
    alListenerf(AL_GAIN, 1.0f);
    // Without a distance model, the positions used for panning do not change the loudness.
    alDistanceModel(AL_NONE);
}

OpenALBackend::~OpenALBackend() {
    // The order matters: releasing the voices detaches their buffers, which AL will not delete
    // while a source uses them. The context has to be current for all of these calls, and is
    // deselected before it is destroyed.
    alcMakeContextCurrent(Context(context_));
    for (Voice& v : voices_) Release(v);
    voices_.clear();
    for (Pooled& p : pool_) {
        alDeleteSources(1, &p.source);
        if (p.filter && pDeleteFilters) pDeleteFilters(1, &p.filter);
    }
    for (Buffer& b : buffers_) alDeleteBuffers(1, &b.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
}

void OpenALBackend::LoadEfx() {
    if (!alcIsExtensionPresent(Device(device_), "ALC_EXT_EFX")) return;
    pGenFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    pDeleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    pFilteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    pFilterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    efx_ = pGenFilters && pDeleteFilters && pFilteri && pFilterf;
}

// The pointer is valid only until voices_ grows or is erased from.
OpenALBackend::Voice* OpenALBackend::Find(const AudioSource& owner, uint64_t oneShotId) {
    for (Voice& v : voices_)
        if (v.owner == &owner && v.oneShotId == oneShotId) return &v;
    return nullptr;
}

const OpenALBackend::Voice* OpenALBackend::Find(const AudioSource& owner,
                                                uint64_t oneShotId) const {
    return const_cast<OpenALBackend*>(this)->Find(owner, oneShotId);
}

unsigned OpenALBackend::sourceOf(const AudioSource& source) const {
    const Voice* v = Find(source, 0);
    return v ? pool_[v->pooled].source : 0;
}

unsigned OpenALBackend::sourceOfOneShot(const AudioSource& source, uint64_t voiceId) const {
    // Id 0 stands for the main clip, so a lookup with it would return the wrong voice.
    if (voiceId == 0) return 0;
    const Voice* v = Find(source, voiceId);
    return v ? pool_[v->pooled].source : 0;
}

void OpenALBackend::Update(const std::vector<AudioSource*>& sources) {
    alcMakeContextCurrent(Context(context_));
    // Sync sets the flag again for each voice that is still wanted; what stays false is released
    // below.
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
                 VoiceState{s->clip, static_cast<double>(s->time()), s->loop, gain, s->pitch(),
                            s->panStereo(), held, s->playId(), gainHF});
        // One-shots have unique ids and cannot be replayed, so a constant play id of 0 never
        // triggers a restart in Sync.
        for (const AudioVoice& shot : s->oneShots())
            Sync(*s, shot.id,
                 VoiceState{shot.clip, shot.position, false, gain * shot.volumeScale, s->pitch(),
                            s->panStereo(), held, 0, gainHF});
    }

    for (Voice& v : voices_)
        if (!v.seen) Release(v);
    // Release only clears the owner, and the entries are removed here. Buffers are collected last,
    // so those freed by this frame's releases can go at once.
    std::erase_if(voices_, [](const Voice& v) { return v.owner == nullptr; });
    CollectBuffers();
}

void OpenALBackend::OnSourceDestroyed(AudioSource& source) {
    alcMakeContextCurrent(Context(context_));
    for (Voice& v : voices_)
        if (v.owner == &source) Release(v);
    std::erase_if(voices_, [](const Voice& v) { return v.owner == nullptr; });
}

void OpenALBackend::Sync(const AudioSource& owner, uint64_t oneShotId, const VoiceState& st) {
    const AudioClip& clip = *st.clip;
    const double length = clip.length();
    // Returning before the voice is marked as seen lets Update release one that was already
    // playing.
    if (length <= 0) return;
    const bool reversed = st.pitch < 0;

    Voice* v = Find(owner, oneShotId);
    // An equal address does not prove it is the same clip, since a new one may have been allocated
    // where the old one was freed; expired() tells them apart.
    if (v && (v->clipKey != &clip || v->clip.expired() || v->clipVersion != clip.version() ||
              v->playId != st.playId || v->reversed != reversed)) {
        // Another clip, a new upload, a new Play or a change of direction: start over.
        Release(*v);
        // Erasing shifts the vector's elements, so v must not be used after this and is looked up
        // no further.
        std::erase_if(voices_, [](const Voice& x) { return x.owner == nullptr; });
        v = nullptr;
    }
    if (!v) {
        Voice fresh;
        fresh.owner = &owner;
        fresh.oneShotId = oneShotId;
        // A voice that fails to start is not stored, so the next Update tries again.
        if (!Start(fresh, st)) return;
        voices_.push_back(fresh);
        v = &voices_.back();
    }
    v->seen = true;

    Pooled& p = pool_[v->pooled];
    const ALuint src = p.source;
    const float speed = std::abs(st.pitch);
    // Pitch 0 cannot be sent to AL, which needs a positive value. The source gets at least 0.01
    // and is paused instead.
    const bool stalled = st.held || speed < 1e-3f;
    alSourcef(src, AL_PITCH, std::max(speed, 0.01f));
    alSourcef(src, AL_GAIN, std::max(0.0f, st.gain));
    alSourcei(src, AL_LOOPING, st.loop ? AL_TRUE : AL_FALSE);
    // Pan on a half circle in front of the listener (mono only; stereo plays as it is).
    alSource3f(src, AL_POSITION, st.pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - st.pan * st.pan)));
    ApplyFilter(p, st.lowPassGainHF);

    // Where the AL source should be, in its (possibly reversed) buffer.
    // AL takes offsets inside the buffer only: the last frame is as far as it goes.
    const double lastFrame = length - 1.0 / clip.frequency();
    // In a reversed buffer the offset counts from the clip's end: position 7 of a 10 s clip lies
    // at 3 s.
    const double target = std::clamp(reversed ? length - st.position : st.position, 0.0, lastFrame);
    ALint state = AL_INITIAL;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    ALfloat offset = 0;
    alGetSourcef(src, AL_SEC_OFFSET, &offset);

    if (state == AL_INITIAL || state == AL_STOPPED) {
        // Not started yet, or the device reached the end first. A non-looping voice near its
        // end stays stopped; the data model ends it in a moment.
        const bool worthPlaying = st.loop || length - target > kResyncSeconds;
        // A fresh source starts wherever the target is. A stopped one is restarted only if it
        // loops or has more than kResyncSeconds left, so a short tail is not played twice.
        if (!stalled && (state == AL_INITIAL || worthPlaying)) {
            alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(target));
            alSourcePlay(src);
        } else if (state == AL_INITIAL) {
            // A voice that begins held keeps the initial state and takes the latest offset each
            // frame, ready for the first frame in which it may play.
            alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(target));
        }
        return;
    }

    double drift = target - offset;
    if (st.loop) {
        // Takes the shorter way round the loop. With a length of 10, a target of 0.05 and an
        // offset of 9.95, the drift is -9.9, which becomes 0.1 and needs no correction.
        drift = std::fmod(drift, length);
        if (drift > length / 2) drift -= length;
        if (drift < -length / 2) drift += length;
    }
    // Clip time passes faster at high pitch, so the tolerance grows with it: 0.45 s at speed 3.
    if (std::abs(drift) > kResyncSeconds * std::max(1.0f, speed))
        alSourcef(src, AL_SEC_OFFSET, static_cast<ALfloat>(target));
    if (stalled && state == AL_PLAYING) alSourcePause(src);
    if (!stalled && state == AL_PAUSED) alSourcePlay(src);
}

bool OpenALBackend::Start(Voice& v, const VoiceState& st) {
    // A deferred clip is made on a worker when it first plays, and only then: a paused source
    // (the music a scene holds ready at volume 0) makes nothing until it plays on. Its voice
    // starts once the clip is ready, a frame or more later, at the position its source has
    // reached by then. The frame never waits for it. A clip already in a buffer needs nothing.
    const bool reversed = st.pitch < 0;
    if (!UploadedBuffer(*st.clip, reversed)) {
        if (st.held && !st.clip->ready()) return false;
        if (!st.clip->Prepare()) return false;
    }
    const long index = AcquireSource();
    if (index < 0) return false;
    const unsigned buffer = BufferFor(st.clip, reversed);
    if (!buffer) {
        pool_[static_cast<size_t>(index)].busy = false;
        return false;
    }
    v.pooled = static_cast<size_t>(index);
    v.buffer = buffer;
    v.clipKey = st.clip.get();
    v.clip = st.clip;
    v.clipVersion = st.clip->version();
    v.playId = st.playId;
    v.reversed = st.pitch < 0;

    const ALuint src = pool_[v.pooled].source;
    alSourceRewind(src);
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    return true;
}

void OpenALBackend::Release(Voice& v) {
    if (!v.owner) return;
    Pooled& p = pool_[v.pooled];
    // AL refuses to change the buffer of a playing or paused source, so it is stopped first. The
    // filter is reset too, or the next voice to borrow this source would inherit it.
    alSourceStop(p.source);
    alSourcei(p.source, AL_BUFFER, 0);
    ApplyFilter(p, 1.0f);
    p.busy = false;
    v.owner = nullptr;
}

// Returns an index rather than a pointer because pool_ may reallocate as it grows. Entries are not
// removed before the destructor, so an index held by a voice stays good.
long OpenALBackend::AcquireSource() {
    for (size_t i = 0; i < pool_.size(); ++i)
        if (!pool_[i].busy) {
            pool_[i].busy = true;
            return static_cast<long>(i);
        }
    ALuint src = 0;
    if (pool_.size() < kMaxSources) {
        // Clears any earlier error, so the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &src);
        if (alGetError() != AL_NO_ERROR) src = 0;
    }
    if (!src) {
        if (!poolFullLogged_)
            Debug::LogWarningFormat(
                "Audio: no free OpenAL source ({} in use); extra sounds are silent", pool_.size());
        poolFullLogged_ = true;
        return -1;
    }
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
    // AL caps a source's gain at 1 by default, which would cut off mixer boosts.
    alSourcef(src, AL_MAX_GAIN, kMaxGain);
    pool_.push_back(Pooled{src, 0, 1.0f, true});
    return static_cast<long>(pool_.size() - 1);
}

unsigned OpenALBackend::UploadedBuffer(const AudioClip& clip, bool reversed) const {
    for (const Buffer& b : buffers_)
        if (!b.retired && b.key == &clip && b.reversed == reversed && b.clip.lock().get() == &clip &&
            b.version == clip.version())
            return b.name;
    return 0;
}

unsigned OpenALBackend::BufferFor(const std::shared_ptr<AudioClip>& clip, bool reversed) {
    for (Buffer& b : buffers_) {
        if (b.retired || b.key != clip.get() || b.reversed != reversed) continue;
        if (b.clip.lock() == clip && b.version == clip->version()) return b.name;
        b.retired = true;  // changed, or a new clip at a freed one's address
    }
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    std::vector<int16_t> copy;
    const std::vector<int16_t>& pcm = ToPcm16(*clip, reversed, copy);
    alBufferData(name, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->frequency());
    if (const ALenum err = alGetError(); err != AL_NO_ERROR) {
        Debug::LogWarningFormat("Audio: could not upload clip {} (AL error 0x{:x})", clip->name(),
                                err);
        if (name) alDeleteBuffers(1, &name);
        return 0;
    }
    buffers_.push_back(Buffer{clip.get(), clip, clip->version(), reversed, name, false});
    // The device holds the samples now; a deferred clip (the music, megabytes of it) lets its
    // own copy go and makes it again only if another buffer of it is ever needed.
    clip->UnloadAudioData();
    return name;
}

void OpenALBackend::CollectBuffers() {
    std::erase_if(buffers_, [this](const Buffer& b) {
        if (!b.retired && !b.clip.expired()) return false;
        // A buffer attached to a source cannot be deleted, so it waits here until its last voice
        // is gone.
        for (const Voice& v : voices_)
            if (v.buffer == b.name) return false;
        alDeleteBuffers(1, &b.name);
        return true;
    });
}

void OpenALBackend::ApplyFilter(Pooled& p, float gainHF) {
    // Sync calls this for each voice every frame, and an unchanged gain costs no AL calls.
    if (!efx_ || gainHF == p.filterGainHF) return;
    if (gainHF >= 1.0f) {
        alSourcei(p.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
        p.filterGainHF = 1.0f;
        return;
    }
    // Made on first use and kept with the pooled source, so later voices on it reuse the same
    // filter object.
    if (!p.filter) pGenFilters(1, &p.filter);
    if (!p.filter) return;
    pFilteri(p.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    pFilterf(p.filter, AL_LOWPASS_GAIN, 1.0f);
    pFilterf(p.filter, AL_LOWPASS_GAINHF, gainHF);
    // A source copies the filter's values when it is attached, so attach after each change.
    alSourcei(p.source, AL_DIRECT_FILTER, static_cast<ALint>(p.filter));
    p.filterGainHF = gainHF;
}

bool InstallOpenALBackend() {
    if (const char* drivers = std::getenv("ALSOFT_DRIVERS");
        drivers && std::strcmp(drivers, "null") == 0) {
        Debug::Log("Audio: ALSOFT_DRIVERS is null; sound is off");
        return false;
    }
    auto backend = OpenALBackend::Open();
    if (!backend) {
        Debug::LogWarning("Audio: no sound device could be opened; sound is off");
        return false;
    }
    Debug::LogFormat("Audio: playing on {}{}", backend->deviceName(),
                     backend->efxAvailable() ? " with EFX filters" : "");
    // Ownership passes to the system here, so the log line above has to read the backend first.
    AudioSystem::Get().SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
