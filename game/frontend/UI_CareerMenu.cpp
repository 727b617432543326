/*
 * Fills a row with one panel per world and, a frame later, scrolls it to the last panel that
 * reports stars. Start makes and initializes the panels, noting that panel's place in the row, and
 * ScrollNextFrame turns the place into a normalized scroll value. The two share panels_ and
 * furthest_, so the loop has to finish before the scroll is worked out.
 */
#include "game/frontend/UI_CareerMenu.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/career/GameProgress.h"
#include "game/career/WorldsData.h"
#include "game/frontend/UI_CountryPanelController.h"

float UI_CareerMenu::RowScrollPosition(int index, int count) {
    // Returning here keeps count - 1 from being a zero divisor. With five panels, index 3 gives 3
    // / 4 = 0.75.
    if (count <= 1) return 0.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

void UI_CareerMenu::Start() {
    const WorldsData* all =
        worlds ? worlds : engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
    if (!all || !countryPanelTemplate || !worldsRectTransform) return;
    const GameProgress* progress = GameProgress::instance();
    const int ownedStars = progress ? progress->GetOwnedStars() : 0;
    furthest_ = 0;
    for (const WorldData& world : all->Worlds()) {
        engine::GameObject& made =
            engine::Instantiate(countryPanelTemplate, &worldsRectTransform->transform());
        made.name = "Country" + std::to_string(world.worldID);
        auto* panel = made.GetComponentInChildren<UI_CountryPanelController>();
        if (!panel) continue;
        panel->Initialize(world, ownedStars);
        // By position in the row rather than by worldID, which need not run 1, 2, 3 ...
        if (panel->WorldStars() > 0) furthest_ = static_cast<int>(panels_.size());
        panels_.emplace_back(panel);
    }
    StartCoroutine(ScrollNextFrame());
}

engine::Coroutine UI_CareerMenu::ScrollNextFrame() {
    co_await engine::NextFrame{};
    if (!worldsRectTransform) co_return;
    // The scroll value is relative to the row's width, so the layout is rebuilt with the new
    // panels before it is set.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*worldsRectTransform);
    if (scrollRect)
        scrollRect->SetHorizontalNormalizedPosition(
            RowScrollPosition(furthest_, static_cast<int>(panels_.size())));
}
