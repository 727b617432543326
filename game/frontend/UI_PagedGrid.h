// Tiles of a grid layout on pages, with the panel around them sized to fit the window: as many
// columns (up to maxColumns) and rows of cells as the panel's parent leaves room for, the panel
// as large as those cells and its own borders need, and the tiles beyond one page behind a
// previous and a next button. Laid out again whenever the window's shape, the cell size or
// the offered tiles change, so tiles that grow (a larger text) go on to a further page
// instead of running out of the panel. It does not scroll and does not shrink anything.
//
// Sits on the object with the GridLayoutGroup; the tiles are that object's children, in
// order. The grid is stretched inside `panel` with fixed insets (the panel's title above,
// its buttons below), which the layout keeps.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

class UI_PagedGrid : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> panel;  // sized around the grid
    engine::Ref<engine::Button> PreviousPage;  // shown only with more than one page
    engine::Ref<engine::Button> NextPage;
    engine::Ref<engine::Text> PageText;        // "2/3"; shown only with more than one page
    engine::Vector2 screenMargin{40.0f, 30.0f};  // canvas units kept free around the panel
    engine::Vector2 minPanelSize{1000.0f, 0.0f};  // what the panel's title and buttons need
    int maxColumns = 5;

    void Awake() override;
    void Start() override;
    void Update() override;

    // A tile not offered here (a platform's or a language's) is left out of every page.
    void SetOffered(engine::GameObject& tile, bool offered);

    int Page() const { return page_; }
    int PageCount() const { return pageCount_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    // The offered tiles, in order, whatever page they are on.
    std::vector<engine::GameObject*> OfferedTiles() const;

    void ShowPage(int page);  // clamped to the pages there are
    void ShowNextPage() { ShowPage(page_ + 1); }
    void ShowPreviousPage() { ShowPage(page_ - 1); }
    // Lays the grid and the panel out now for the window as it is.
    void LayOut();

private:
    struct Inputs {
        engine::Vector2 area, cell, spacing;
        size_t tiles = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    void ShowTiles();

    std::vector<engine::Ref<engine::GameObject>> withheld_;
    engine::Subscription textSizeChanged_;
    Inputs laidOutFor_;
    int page_ = 0;
    int pageCount_ = 1;
    int columns_ = 1;
    int rows_ = 1;
};
