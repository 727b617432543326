// A layer's current state as an Animator reports it.
#pragma once
#include <string>

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    // Passes through the state: 0 on entry, 1 at the end of the first pass; keeps growing
    // (1.5 is halfway through the second loop, or past the end of a state that holds).
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass
    bool loop = false;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace engine
