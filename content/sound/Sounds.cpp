/*
 * Resolves a sound name through one constant table to a factory function and a loop flag, and
 * makes each clip at the first request for it. Get keeps finished clips in the current runtime's
 * state, so a new runtime synthesizes its own. Has, Loops and Names read the table alone and make
 * no clip, while RaceMusic goes through Get and may have to render both loops in one call.
 */
#include "content/sound/Sounds.h"

#include <map>

#include "content/sound/EffectSynth.h"
#include "content/sound/EngineSynth.h"
#include "content/sound/MusicSynth.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {

using Make = std::shared_ptr<engine::AudioClip> (*)();

struct Entry {
    const char* name;
    Make make;
    bool loops;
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
    {"music_menu", &MusicSynth::Menu, true},
    {"music_race_a", &MusicSynth::RaceA, true},
    {"music_race_b", &MusicSynth::RaceB, true},
};

const Entry* Find(std::string_view name) {
    for (const Entry& e : kSounds)
        if (name == e.name) return &e;
    return nullptr;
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
    // A reference into the map: a first lookup inserts a null pointer, which the next line fills
    // in place.
    auto& clip = engine::Runtime::current().RunState<SoundCache>().clips[e->make];
    if (!clip) clip = e->make();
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
