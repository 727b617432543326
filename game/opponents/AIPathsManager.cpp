/*
 * Gathers the scene's racing lines and deals them to bots at random, preferring lines that list
 * the bot. FindPath reads aiPaths, filled in the editor or by Awake, and records its picks in
 * usedPaths, so each answer depends on the calls before it.
 */
#include "game/opponents/AIPathsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

AIPath* RandomMember(const std::vector<AIPath*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

void AIPathsManager::Awake() {
    if (aiPaths.empty()) OnValidate();
}

void AIPathsManager::OnValidate() {
    aiPaths.clear();
    for (AIPath* line : GetComponentsInChildren<AIPath>(true)) aiPaths.emplace_back(line);
}

AIPath* AIPathsManager::FindPath(int32_t botId) {
    std::vector<AIPath*> all;
    std::vector<AIPath*> own;
    for (const engine::Ref<AIPath>& ref : aiPaths) {
        AIPath* line = ref.get();
        if (!line) continue;  // destroyed since the list was made
        all.push_back(line);
        if (line->IsBotPath(botId)) own.push_back(line);
    }
    if (own.empty()) return RandomMember(all);

    // With two lines listing bots 1, 2 and 3, the first two callers get different lines and the
    // third gets either one again.
    std::vector<AIPath*> free;
    for (AIPath* line : own) {
        const bool used = std::any_of(usedPaths.begin(), usedPaths.end(),
                                      [line](const engine::Ref<AIPath>& u) { return u == line; });
        if (!used) free.push_back(line);
    }
    if (free.empty()) return RandomMember(own);

    AIPath* chosen = RandomMember(free);
    usedPaths.emplace_back(chosen);
    return chosen;
}
