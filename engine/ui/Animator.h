// Plays an AnimatorController on its object: one current state per layer, parameter values,
// transitions, animated properties and animation events. Animators advance after Update
// and coroutines (so a trigger set in any Update is seen the same frame) by the frame's game
// time, or by real time with UpdateMode::UnscaledTime, which keeps menus moving while the
// game is paused at time scale 0. Later layers override properties set by earlier ones.
//
// A transition switches at once (no cross-fade). Parameters that the controller does not
// declare are refused with a warning.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/AnimatorStateInfo.h"

namespace engine {

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1.0f;
    // Raised with the function name of every animation event that fires.
    Event<const std::string&> animationEvent;

    // Sets the controller and restarts: parameters to their defaults, every layer in its
    // entry state.
    void SetController(std::shared_ptr<AnimatorController> c);
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(const std::string& name) const;
    // Empty info for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool HasState(int layer, const std::string& stateName) const;

    // Jumps to a state at a normalized time; layer -1 takes the first layer that has it.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);

    // Advances by `seconds` of animation time (before speed); the engine calls it each frame.
    void Step(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Param {
        AnimatorController::ParameterType type;
        float value;
    };
    struct LayerState {
        const AnimatorController::State* state = nullptr;
        float time = 0;       // seconds into the state
        float lastNorm = 0;   // normalized time events were fired up to
        int generation = 0;   // bumped on every state change, so callbacks can tell
    };

    Param* Find(const std::string& name, AnimatorController::ParameterType type);
    const Param* Find(const std::string& name, AnimatorController::ParameterType type) const;
    void Enter(int layer, const AnimatorController::State& s, float normalizedTime);
    void FireEvents(int layer, float from, float to);
    void Apply(const LayerState& ls);
    bool Passes(const AnimatorController::Transition& t, const LayerState& ls, float from) const;
    bool TryTransitions(int layer, float from);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<std::string> paramNames_;
    std::vector<Param> params_;
    std::vector<LayerState> layers_;
};

}  // namespace engine
