// Item view piece on prize cards: for a CONST_SKIN item, makes under `parent` the effect of
// the first pair whose rarity is the skin's (a glow that says how rare the look is).
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/SkinType.h"
#include "game/economy/ItemInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UI_SpawnSkinRarityEffect : public engine::Behaviour {
public:
    struct RarityEffect {
        SkinRarity rarity = SkinRarity::Normal;
        engine::Template effect;
    };
    std::vector<RarityEffect> effects;
    engine::Ref<engine::Transform> parent;  // this object when unset
    engine::Ref<engine::GameObject> spawned;

    void OnItemInitialize(const ItemInfo& item);
};
