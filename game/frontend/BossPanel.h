// One entry of the level-type banners: the banner template shown before a race on a level of
// that type.
#pragma once
#include "engine/core/Runtime.h"
#include "game/core/LevelType.h"

struct BossPanel {
    LevelType bossType = LevelType::BOSS;
    engine::Template bossPanelTemplate;  // a UI_BossPanel template

    LevelType BossType() const { return bossType; }
    void SetBossType(LevelType type) { bossType = type; }
    const engine::Template& BossPanelTemplate() const { return bossPanelTemplate; }
    void SetBossPanelTemplate(engine::Template t) { bossPanelTemplate = std::move(t); }
};
