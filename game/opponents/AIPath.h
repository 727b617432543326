// One racing line of a stadium: a closed Bezier path on a child of the scene's AIPathsManager,
// and the bots (by aiID) it is meant for. Like the main track path, its distance decreases in
// the riding direction.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/paths/PathCreator.h"

class AIPath : public engine::Behaviour {
public:
    engine::Ref<engine::PathCreator> path;  // the line's path, usually on the same object
    std::vector<int32_t> botsIds;           // aiID values of the bots this line is meant for

    // The line's path; nullptr when it is not set or has been destroyed.
    engine::PathCreator* Path() const { return path.get(); }
    bool IsBotPath(int32_t id) const;
};
