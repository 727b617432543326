// The career menu: a horizontally scrolling row of country panels, one per world in the
// career's order, opening on the furthest country in which the player has won a star.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

struct WorldsData;
class UI_CountryPanelController;

class UI_CareerMenu : public engine::Behaviour {
public:
    const WorldsData* worlds = nullptr;  // the career's worlds asset when left empty
    engine::Template countryPanelTemplate;
    engine::Ref<engine::RectTransform> worldsRectTransform;  // the row that holds the panels
    engine::Ref<engine::ScrollRect> scrollRect;              // the row's scroll view

    // The row's scroll position that shows the country at `index` of `count` (0 the first,
    // 1 the last). One country, or none, gives 0; the answer is always within 0 ... 1.
    static float RowScrollPosition(int index, int count);

    // The panels made, in the row's order.
    const std::vector<engine::Ref<UI_CountryPanelController>>& Panels() const { return panels_; }
    // Index in the row of the furthest country with a star won; 0 when there is none.
    int FurthestStarredIndex() const { return furthest_; }

protected:
    void Start() override;

private:
    engine::Coroutine ScrollNextFrame();

    std::vector<engine::Ref<UI_CountryPanelController>> panels_;
    int furthest_ = 0;
};
