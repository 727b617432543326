/*
 * Works out how many cells fit the window, sizes the panel around them and activates only the
 * current page's tiles. Each layout stores the inputs it was made for, and Update compares them
 * with the present ones every frame, so a resize or an added child leads to a new layout. LayOut
 * settles rows, columns and page count before ShowTiles uses them; turning a page runs ShowTiles
 * alone.
 */
#include "game/frontend/UI_PagedGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace {

// Whole cells of `cell` with `spacing` between them in `length`; at least one.
int CellsIn(float length, float cell, float spacing) {
    // n cells need n * cell + (n - 1) * spacing, so adding one spacing to the length makes it a
    // plain division: 620 with cells of 200 and spacing 10 gives 630 / 210 = 3. The small addition
    // keeps an exact fit from being rounded down to one cell fewer. Cells without size would
    // divide by zero, hence the early return.
    if (cell + spacing <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((length + spacing) / (cell + spacing) + 1e-3f)));
}

// Rounds up: 7 tiles in rows of 3 give (7 + 2) / 3 = 3. Zero tiles give 0, which callers raise to
// 1; b must be positive.
int CeilDiv(size_t a, int b) {
    return static_cast<int>((a + static_cast<size_t>(b) - 1) / static_cast<size_t>(b));
}

}  // namespace

void UI_PagedGrid::Awake() {
    // Tiles that grow with the text size are paged again at once (the options' own switch).
    textSizeChanged_ = engine::TextScale::changed().Subscribe([this] { LayOut(); });
    if (PreviousPage) PreviousPage->onClick += engine::Delegate<void()>::Bind<&UI_PagedGrid::ShowPreviousPage>(this);
    if (NextPage) NextPage->onClick += engine::Delegate<void()>::Bind<&UI_PagedGrid::ShowNextPage>(this);
    LayOut();
}

// A second pass, for sizes that have changed since Awake.
void UI_PagedGrid::Start() { LayOut(); }

void UI_PagedGrid::Update() {
    if (!(CurrentInputs() == laidOutFor_)) LayOut();
}

// The withheld list holds a tile at most once, so repeated calls with the same value change
// nothing in it.
void UI_PagedGrid::SetOffered(engine::GameObject& tile, bool offered) {
    const auto at = std::find_if(withheld_.begin(), withheld_.end(),
                                 [&](const engine::Ref<engine::GameObject>& w) { return w.get() == &tile; });
    if (offered && at != withheld_.end()) withheld_.erase(at);
    if (!offered && at == withheld_.end()) withheld_.emplace_back(&tile);
    LayOut();
}

// Goes by the withheld list and not by the active state, since tiles on other pages are inactive
// too and must still be counted.
std::vector<engine::GameObject*> UI_PagedGrid::OfferedTiles() const {
    std::vector<engine::GameObject*> tiles;
    const engine::Transform& grid = transform();
    for (int i = 0; i < grid.childCount(); ++i) {
        engine::GameObject& tile = grid.GetChild(i)->gameObject();
        const bool withheld = std::any_of(withheld_.begin(), withheld_.end(),
                                          [&](const engine::Ref<engine::GameObject>& w) { return w.get() == &tile; });
        if (!withheld) tiles.push_back(&tile);
    }
    return tiles;
}

// Everything the layout depends on that can change by itself. Without a panel or parent the area
// stays zero.
UI_PagedGrid::Inputs UI_PagedGrid::CurrentInputs() const {
    Inputs in;
    const engine::RectTransform* area = panel ? panel->parentRectTransform() : nullptr;
    if (area) in.area = area->rect().size();
    if (const auto* layout = GetComponent<engine::GridLayoutGroup>()) {
        in.cell = layout->CellSize();
        in.spacing = layout->spacing;
    }
    in.tiles = OfferedTiles().size();
    return in;
}

void UI_PagedGrid::LayOut() {
    // Stored before the early return below, so a grid that cannot be laid out does not try again
    // every frame.
    laidOutFor_ = CurrentInputs();
    auto* layout = GetComponent<engine::GridLayoutGroup>();
    auto* grid = GetComponent<engine::RectTransform>();
    if (!layout || !grid || !panel) {
        ShowTiles();
        return;
    }
    const engine::Vector2 cell = layout->CellSize();
    const engine::Vector2 spacing = layout->spacing;
    // The panel's borders around the stretched grid, and the grid's own padding.
    const engine::Vector2 chrome{grid->offsetMin().x - grid->offsetMax().x + layout->padding.horizontal(),
                                 grid->offsetMin().y - grid->offsetMax().y + layout->padding.vertical()};
    // What is left for cells: an area 1280 wide with a margin of 40 on each side and 60 of borders
    // leaves 1280 - 80 - 60 = 1140.
    const engine::Vector2 room = laidOutFor_.area - screenMargin * 2.0f - chrome;
    const int fitColumns = std::min(CellsIn(room.x, cell.x, spacing.x), std::max(1, maxColumns));
    const int fitRows = CellsIn(room.y, cell.y, spacing.y);
    const size_t tiles = laidOutFor_.tiles;
    const int perPage = fitColumns * fitRows;
    if (tiles <= static_cast<size_t>(perPage)) {
        // All on one page, in as even a block as the columns allow.
        rows_ = std::max(1, CeilDiv(tiles, fitColumns));
        // Columns are worked out again from the rows: 6 tiles where 5 columns fit need 2 rows, and
        // then 3 columns, giving 3 + 3 instead of 5 + 1.
        columns_ = std::max(1, CeilDiv(tiles, rows_));
    } else {
        rows_ = fitRows;
        columns_ = fitColumns;
    }
    pageCount_ = std::max(1, CeilDiv(tiles, columns_ * rows_));
    // A larger window can leave fewer pages than before, so the page shown is pulled back into
    // range.
    page_ = std::clamp(page_, 0, pageCount_ - 1);

    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = columns_;
    const engine::Vector2 block{static_cast<float>(columns_) * cell.x + static_cast<float>(columns_ - 1) * spacing.x,
                                static_cast<float>(rows_) * cell.y + static_cast<float>(rows_ - 1) * spacing.y};
    // Three cells of 200 with spacing 10 take 620, or 680 with borders of 60; a minimum width of
    // 1000 would then win.
    const engine::Vector2 wanted{std::max(minPanelSize.x, block.x + chrome.x),
                                 std::max(minPanelSize.y, block.y + chrome.y)};
    // Never wider than the window, even when the title and buttons would want it.
    panel->SetSizeDelta({std::min(wanted.x, laidOutFor_.area.x), std::min(wanted.y, laidOutFor_.area.y)});
    ShowTiles();
}

// Callers may pass a page out of range: ShowPreviousPage on page 0 asks for -1 and stays on 0.
void UI_PagedGrid::ShowPage(int page) {
    page_ = std::clamp(page, 0, pageCount_ - 1);
    ShowTiles();
}

void UI_PagedGrid::ShowTiles() {
    for (const engine::Ref<engine::GameObject>& tile : withheld_)
        if (tile) tile->SetActive(false);
    const std::vector<engine::GameObject*> tiles = OfferedTiles();
    const size_t perPage = static_cast<size_t>(std::max(1, columns_ * rows_));
    // With 8 tiles to a page, indexes 0 to 7 divide to page 0 and 8 to 15 to page 1.
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetActive(i / perPage == static_cast<size_t>(page_));

    const bool paged = pageCount_ > 1;
    if (PreviousPage) {
        // The buttons vanish when there is a single page; with more, the one at its end stays
        // visible but cannot be pressed.
        PreviousPage->gameObject().SetActive(paged);
        PreviousPage->interactable = page_ > 0;
    }
    if (NextPage) {
        NextPage->gameObject().SetActive(paged);
        NextPage->interactable = page_ + 1 < pageCount_;
    }
    if (PageText) {
        PageText->gameObject().SetActive(paged);
        PageText->text = fmt::format("{}/{}", page_ + 1, pageCount_);
    }
}
