#include "content/sound/Sounds.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "content/cache/GeneratedAssetCache.h"
#include "content/sound/EffectSynth.h"
#include "content/sound/EngineSynth.h"
#include "content/sound/MusicSynth.h"
#include "content/sound/SynthDsp.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {

using Make = std::shared_ptr<engine::AudioClip> (*)();

// A clip made when first played aloud (on a worker thread): its samples and its stereo PCM.
struct Deferred {
    int (*samples)();
    std::vector<float> (*pcm)();
};

struct Entry {
    const char* name;
    Make make;
    bool loops;
    Deferred deferred = {};  // set for the music: tenths of a second to render each piece
};

// Names that share a factory share the clip as well.
constexpr Entry kSounds[] = {
    {"engine_loop", &EngineSynth::Loop, true},
    {"engine_idle", &EngineSynth::Idle, true},
    {"boost", &EngineSynth::Boost, false},
    {"offtrack_dirt", &EffectSynth::OffTrackDirt, true},
    {"impact_bike", &EffectSynth::ImpactBike, false},
    {"impact_band", &EffectSynth::ImpactBand, false},
    {"countdown_3_2", &EffectSynth::CountdownBeep, false},
    {"countdown_1", &EffectSynth::CountdownBeep, false},
    {"countdown_go", &EffectSynth::CountdownGo, false},
    {"button_click", &EffectSynth::ButtonClick, false},
    {"loading", &EffectSynth::Loading, false},
    {"music_menu", &MusicSynth::Menu, true, {&MusicSynth::MenuSamples, &MusicSynth::MenuPcm}},
    {"music_race_a", &MusicSynth::RaceA, true, {&MusicSynth::RaceASamples, &MusicSynth::RaceAPcm}},
    {"music_race_b", &MusicSynth::RaceB, true, {&MusicSynth::RaceBSamples, &MusicSynth::RaceBPcm}},
};

const Entry* Find(std::string_view name) {
    for (const Entry& e : kSounds)
        if (name == e.name) return &e;
    return nullptr;
}

// An effect: from the per-user cache, else synthesized now and cached.
std::shared_ptr<engine::AudioClip> Made(const Entry& e) {
    if (auto cached = GeneratedAssetCache::ReadSound(e.name)) return cached;
    std::shared_ptr<engine::AudioClip> clip = e.make();
    if (clip)
        GeneratedAssetCache::WriteSound(e.name, clip->name(), clip->samples(), clip->channels(), clip->frequency(),
                                        clip->data());
    return clip;
}

// A piece of music: its samples from the cache or rendered (and cached) when first needed,
// kept as the 16-bit PCM the device plays (half the memory of floats, the same sound).
std::shared_ptr<engine::AudioClip> Deferred(const Entry& e) {
    const int samples = e.deferred.samples();
    const std::string name = e.name;
    auto pcm = e.deferred.pcm;
    return engine::AudioClip::CreateDeferred16(name, samples, 2, dsp::kSampleRate, [name, samples, pcm]() -> engine::AudioClip::Pcm16 {
        // One piece at a time: rendering holds several times the piece's size in buses.
        static std::mutex oneAtATime;
        std::lock_guard lock(oneAtATime);
        // Played straight from the cache's file where there is one: only the stretch around the
        // playhead is then in memory.
        engine::AudioClip::Pcm16 mapped = GeneratedAssetCache::MapSound(name, samples, 2, dsp::kSampleRate);
        if (mapped.file) return mapped;
        std::vector<int16_t> data;
        if (GeneratedAssetCache::ReadSound(name, samples, 2, dsp::kSampleRate, data)) return data;
        {
            const std::vector<float> rendered = pcm();
            data.resize(rendered.size());
            std::transform(rendered.begin(), rendered.end(), data.begin(), &engine::AudioClip::ToPcm16);
        }
        GeneratedAssetCache::WriteSound(name, name, samples, 2, dsp::kSampleRate, data);
        mapped = GeneratedAssetCache::MapSound(name, samples, 2, dsp::kSampleRate);
        if (mapped.file) return mapped;
        return data;
    });
}

struct SoundCache {
    // Keyed by factory, not name: countdown_3_2 and countdown_1 both lead to the one clip of
    // CountdownBeep.
    std::map<Make, std::shared_ptr<engine::AudioClip>> clips;
};

}  // namespace

std::shared_ptr<engine::AudioClip> Sounds::Get(std::string_view name) {
    const Entry* e = Find(name);
    if (!e) {
        engine::Debug::LogWarningFormat("There is no sound named {}", name);
        return nullptr;
    }
    auto& clip = engine::Runtime::current().RunState<SoundCache>().clips[e->make];
    if (!clip) clip = e->deferred.pcm ? Deferred(*e) : Made(*e);
    return clip;
}

bool Sounds::Has(std::string_view name) {
    return Find(name) != nullptr;
}

bool Sounds::Loops(std::string_view name) {
    const Entry* e = Find(name);
    // An unknown name gives false, without the warning Get logs.
    return e && e->loops;
}

std::vector<std::string> Sounds::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kSounds) names.emplace_back(e.name);
    return names;
}

std::vector<std::shared_ptr<engine::AudioClip>> Sounds::RaceMusic() {
    return {Get("music_race_a"), Get("music_race_b")};
}

}  // namespace content
