// Per-runtime audio state: advances every source with a voice once per frame (after LateUpdate)
// by the frame's real time, then hands the sources to the backend. The default backend is the
// null one: no device, no mixing, only the playback state kept here.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Every source with a voice (playing or paused), each frame after playback advanced. A
    // source missing from the list since the last call has stopped.
    virtual void Update(const std::vector<AudioSource*>& /*sources*/) {}
    virtual void OnSourceDestroyed(AudioSource& /*source*/) {}
};

class AudioSystem : public System {
public:
    static constexpr SystemKind kind = SystemKind::Audio;
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Get();  // of the current runtime

    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    float listenerVolume = 1.0f;
    bool listenerPaused = false;

    // Sources join when they start a voice and leave once silent.
    void Register(AudioSource& source);
    std::vector<AudioSource*> activeSources() const;
    uint64_t NextVoiceId() { return ++lastVoiceId_; }

    void OnRender() override;
    void OnComponentDestroyed(Component& c) override;

private:
    std::vector<Ref<AudioSource>> sources_;
    std::unique_ptr<AudioBackend> backend_;
    uint64_t lastVoiceId_ = 0;
};

}  // namespace engine
