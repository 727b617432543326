// Collection counters of the skins hub: "{0}/{1}" with the unlocked and total skins of one
// kind, or of sets. Both refresh when enabled, and when the hub holding them reopens.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/SkinType.h"

class UI_SetSkinsProgress : public engine::Behaviour {
public:
    SkinType skinType = SkinType::Helmet;
    engine::Ref<engine::Text> text;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

class UI_SetSkinSetsProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
