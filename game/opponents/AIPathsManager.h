// The racing lines of one stadium scene, handed out to computer riders as they are spawned:
// a bot gets one of the lines that list its id, a free one while any is left, so riders that
// share a list spread over its lines. Every stadium scene carries one, as the parent of its
// AIPath objects.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/opponents/AIPath.h"

class AIPathsManager : public engine::Behaviour {
public:
    // Every AIPath among the children, as the scene editor keeps it (OnValidate).
    std::vector<engine::Ref<AIPath>> aiPaths;
    // Lines already handed out in this scene; empty when the scene is loaded.
    std::vector<engine::Ref<AIPath>> usedPaths;

    // A scene built without the list collects it here.
    void Awake() override;
    // Rebuilds aiPaths from the AIPath components of the children (inactive ones included),
    // depth first; what the editor does whenever the component is edited.
    void OnValidate();

    // The line for that bot, or nullptr when there are no lines:
    // - lines listing the bot, one not handed out yet chosen at random (and recorded);
    // - all of them handed out: a random one of them (not recorded);
    // - no line lists the bot: a random line of all (not recorded).
    AIPath* FindPath(int32_t botId);
};
