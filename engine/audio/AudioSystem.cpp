/*
 * Keeps the list of sources that have a voice and drives them once per frame. OnRender advances
 * them, drops those that fell silent and only then calls the backend, so it gets this frame's
 * positions and no ended voices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : backend_(std::make_unique<AudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Get() { return Runtime::current().GetSystem<AudioSystem>(); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Passing null brings back the silent default, so backend_ is never null and callers need no
    // check.
    backend_ = backend ? std::move(backend) : std::make_unique<AudioBackend>();
}

void AudioSystem::Register(AudioSource& source) {
    // A second entry for the same source would advance it twice per frame.
    for (auto& r : sources_)
        if (r.get() == &source) return;
    sources_.emplace_back(&source);
}

std::vector<AudioSource*> AudioSystem::activeSources() const {
    std::vector<AudioSource*> out;
    for (auto& r : sources_)
        if (AudioSource* s = r.get(); s && (s->mainActive_ || !s->oneShots_.empty())) out.push_back(s);
    return out;
}

void AudioSystem::OnRender() {
    // Sound runs on the wall clock: a paused game (time scale 0) keeps its music going.
    const float dt = Time::unscaledDeltaTime();
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->Advance(dt, listenerPaused);
    std::erase_if(sources_, [](const Ref<AudioSource>& r) {
        const AudioSource* s = r.get();
        return !s || (!s->mainActive_ && s->oneShots_.empty());
    });
    backend_->Update(activeSources());
}

void AudioSystem::OnComponentDestroyed(Component& c) {
    auto* s = dynamic_cast<AudioSource*>(&c);
    if (!s) return;
    backend_->OnSourceDestroyed(*s);
    // References that have already gone empty are cleared out along with this source.
    std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return r.get() == s || !r; });
}

}  // namespace engine
