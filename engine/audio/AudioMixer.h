// Mixer groups in a tree under "Master", each with a volume in decibels that a named exposed
// parameter controls. A source routed to a group is heard at the product of the linear gains
// of that group and every group above it.
//
// Each runtime has one default mixer (Default()): Master → Music, Master → Effects → GameAudio,
// exposed as "MasterVolume", "MusicVolume", "EffectsVolume" and "GameAudioVolume". Race sounds
// go to GameAudio, so switching effects off silences them too.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
        : name_(std::move(name)), parent_(std::move(parent)) {}
    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }
    float volumeDecibels() const { return volumeDb_; }
    // Linear gain of this group and its ancestors together.
    float effectiveVolume() const;

private:
    friend class AudioMixer;
    std::string name_;
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.0f;  // silence
    static constexpr float kMaxDecibels = 20.0f;

    explicit AudioMixer(std::string name = "Mixer");
    // The current runtime's mixer, made on first use.
    static const std::shared_ptr<AudioMixer>& Default();

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A group under `parent` (Master when null); exposes its volume as `exposedVolume` when given.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                              std::string exposedVolume = {});
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
    // First group with this name, or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Sets an exposed level in decibels, clamped to -80..20; false (and a warning) when no
    // parameter has this name.
    bool SetFloat(std::string_view parameter, float decibels);
    // The level of an exposed parameter; false when there is none.
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // Back to 0 dB.
    bool ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

    // 10^(dB / 20); exactly 0 at -80 dB and below.
    static float DecibelsToLinear(float decibels);
    static float LinearToDecibels(float linear);
    // Gain of a source routed to `group`; a source without a group plays at 1 (straight out).
    static float effectiveVolume(const AudioMixerGroup* group) { return group ? group->effectiveVolume() : 1.0f; }

private:
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> exposed_;
};

}  // namespace engine
