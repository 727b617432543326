// An animation state machine built in code: parameters, layers of named states and the
// transitions between them. Shared by the Animators that play it; holds no play state.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("Show", AnimatorController::ParameterType::Trigger);
//   auto& base = c->AddLayer("Base Layer");
//   base.AddState("Hidden", 1.0f);
//   auto& shown = base.AddState("Shown", 0.5f);
//   shown.Animate("", AnimatedProperty::Target::CanvasGroupAlpha, {{0, 0}, {0.5f, 1}});
//   base.state("Hidden")->AddTransition("Shown").When("Show");
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/AnimationCurve.h"

namespace engine {

class Animator;

// A float a state drives on an object under the animator (path of child names from the
// animator's object, "" for the object itself).
struct AnimatedProperty {
    enum class Target {
        UniformScale,  // local scale x, y and z
        ScaleX,
        ScaleY,
        AnchoredPositionX,
        AnchoredPositionY,
        RotationZ,         // local Euler z, degrees
        CanvasGroupAlpha,  // of the object's CanvasGroup (added when missing)
        GraphicAlpha,      // colour alpha of the object's Graphic
    };
    std::string path;
    Target target = Target::UniformScale;
    AnimationCurve curve;  // over the state's seconds
};

class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode {
        If,     // bool or trigger set
        IfNot,  // bool not set
        Greater,
        Less,
        Equals,
        NotEqual,
    };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0;  // bools and triggers: non-zero is set
    };

    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct Transition {
        std::string destination;
        std::vector<Condition> conditions;
        // With an exit time the transition waits until the state's normalized time reaches
        // exitTime (in a looping state: each time a loop passes that point). A transition
        // needs conditions, an exit time, or both.
        bool hasExitTime = false;
        float exitTime = 1.0f;
        bool canTransitionToSelf = false;  // any-state transitions only

        Transition& When(std::string parameter, ConditionMode mode = ConditionMode::If,
                         float threshold = 0) {
            conditions.push_back({std::move(parameter), mode, threshold});
            return *this;
        }
        Transition& ExitTime(float normalized) {
            hasExitTime = true;
            exitTime = normalized;
            return *this;
        }
    };

    // A callback at a normalized time of a state, once per pass (once per loop when it
    // loops). Animators also raise their animationEvent with the function name.
    struct StateEvent {
        float normalizedTime = 0;
        std::string functionName;
        std::function<void(Animator&)> callback;
    };

    struct State {
        std::string name;
        float length = 1.0f;  // seconds of one pass at speed 1
        float speed = 1.0f;
        bool loop = false;
        std::vector<AnimatedProperty> properties;
        std::vector<StateEvent> events;
        std::vector<Transition> transitions;

        Transition& AddTransition(std::string destination) {
            transitions.push_back({});
            transitions.back().destination = std::move(destination);
            return transitions.back();
        }
        State& Animate(std::string path, AnimatedProperty::Target target, AnimationCurve curve) {
            properties.push_back({std::move(path), target, std::move(curve)});
            return *this;
        }
        State& AddEvent(float normalizedTime, std::string functionName,
                        std::function<void(Animator&)> callback = {}) {
            events.push_back({normalizedTime, std::move(functionName), std::move(callback)});
            return *this;
        }
    };

    struct Layer {
        std::string name;
        std::string defaultState;  // the first state added when empty
        std::deque<State> states;  // deque: references stay valid as states are added
        std::vector<Transition> anyStateTransitions;

        State& AddState(std::string stateName, float length = 1.0f) {
            states.push_back({});
            states.back().name = std::move(stateName);
            states.back().length = length;
            return states.back();
        }
        Transition& AddAnyStateTransition(std::string destination) {
            anyStateTransitions.push_back({});
            anyStateTransitions.back().destination = std::move(destination);
            return anyStateTransitions.back();
        }
        State* state(const std::string& stateName);
        const State* state(const std::string& stateName) const;
        const State* entryState() const;
    };

    std::vector<Parameter> parameters;
    std::deque<Layer> layers;

    AnimatorController& AddParameter(std::string name, ParameterType type, float defaultValue = 0);
    Layer& AddLayer(std::string name);
    int GetLayerIndex(const std::string& name) const;  // -1 when missing
};

}  // namespace engine
