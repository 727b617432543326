/*
 * Builds the controller's lists and looks states and layers up by a linear scan over names.
 * Nothing here rejects a duplicate name, and such a lookup finds the entry added first.
 */
#include "engine/ui/AnimatorController.h"

namespace engine {

AnimatorController::State* AnimatorController::Layer::state(const std::string& stateName) {
    for (State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorController::State* AnimatorController::Layer::state(const std::string& stateName) const {
    for (const State& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

// A defaultState that matches no state falls back to the first one added, so nullptr comes back
// only for a layer without states.
const AnimatorController::State* AnimatorController::Layer::entryState() const {
    if (!defaultState.empty())
        if (const State* s = state(defaultState)) return s;
    return states.empty() ? nullptr : &states.front();
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     float defaultValue) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

// The reference stays valid as more layers are appended, because layers is a deque.
AnimatorController::Layer& AnimatorController::AddLayer(std::string name) {
    layers.push_back({});
    layers.back().name = std::move(name);
    return layers.back();
}

int AnimatorController::GetLayerIndex(const std::string& name) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
