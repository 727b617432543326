/*
 * Lays out small UI trees and compares where the children end up with rectangles worked out by
 * hand. The table-driven half runs a build function that creates one group and hands back its
 * children, steps one frame so that layout happens, then measures each child against its parent.
 * The fixture half keeps one self-sizing vertical list and changes it between frames to see that
 * it is laid out again. In both halves the World is constructed before the canvas and the objects
 * under it. Group settings that a case leaves alone keep their defaults, and several expected
 * numbers depend on those defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
namespace et = engine::testing;

namespace {

// A child's rectangle measured from its parent's top-left corner, y down.
struct Box {
    // The table rows fill this by position, so reordering the fields would silently change the
    // meaning of the expected boxes.
    float left, top, width, height;
};

// World rectangles have y pointing up, so the distance from the top is the parent's yMax minus the
// child's yMax. The parent pointer is dereferenced unchecked: pass only an element that sits under
// another RectTransform.
Box BoxOf(RectTransform& child) {
    const Rect parent = child.parentRectTransform()->GetWorldRect();
    const Rect r = child.GetWorldRect();
    return {r.xMin() - parent.xMin(), parent.yMax() - r.yMax(), r.width, r.height};
}

// There is no CanvasScaler here, and the expected boxes use the same numbers as the sizes set on
// the groups.
RectTransform& MakeCanvas() {
    auto& rt = RectTransform::Create("Canvas");
    rt.gameObject().AddComponent<Canvas>();
    return rt;
}

RectTransform& MakeGroupRect(Transform& parent, Vector2 size) {
    auto& rt = RectTransform::Create("Group", &parent);
    rt.SetSizeDelta(size);
    return rt;
}

// A negative preference means none is given, and without any the child gets no LayoutElement at
// all. Callers that later fetch that component must therefore pass prefW or prefH. The name uses
// the child count before the new item is attached, so the first is Item0.
RectTransform& AddChild(RectTransform& group, Vector2 size, float prefW = -1, float prefH = -1) {
    auto& rt = RectTransform::Create("Item" + std::to_string(group.transform().childCount()),
                                     &group.transform());
    // Where the group controls sizes this value gets overwritten. The cases pass tiny sizes such
    // as 5 x 5 so that a child the group failed to size would miss its expected box.
    rt.SetSizeDelta(size);
    if (prefW >= 0 || prefH >= 0) {
        auto& le = rt.gameObject().AddComponent<LayoutElement>();
        le.preferredWidth = prefW;
        le.preferredHeight = prefH;
    }
    return rt;
}

// One table row: build creates the group under the canvas and pushes the children to be checked,
// in the same order as the boxes in expected.
struct LayoutCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only letters, digits or underscores.
    const char* name;
    std::function<void(RectTransform& canvas, std::vector<RectTransform*>& children)> build;
    std::vector<Box> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// LayoutCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, ChildrenLandInTheirCells) {
    et::World world;
    auto& canvas = MakeCanvas();
    std::vector<RectTransform*> children;
    GetParam().build(canvas, children);
    // Layout is not applied while the tree is being built; this frame brings the children to their
    // final rectangles before they are measured.
    world.RunFrames(1);
    // Must be an ASSERT: the loop below indexes expected by child number and would run past its
    // end if the counts differed.
    ASSERT_EQ(children.size(), GetParam().expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const Box b = BoxOf(*children[i]), e = GetParam().expected[i];
        // Adds the child index to failures in this iteration only, since the trace ends with the
        // loop body's scope.
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_NEAR(b.left, e.left, 0.01f);
        EXPECT_NEAR(b.top, e.top, 0.01f);
        EXPECT_NEAR(b.width, e.width, 0.01f);
        EXPECT_NEAR(b.height, e.height, 0.01f);
    }
}

// Shared by the two alignment cases, which differ only in align. The cells and gaps take 100 + 50
// + 80 + 2 * 10 = 250 px of the 400 px group.
void HorizontalRow(RectTransform& canvas, std::vector<RectTransform*>& out, TextAnchor align) {
    auto& g = MakeGroupRect(canvas.transform(), {400, 100});
    auto& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    h.padding = {10, 20, 5, 5};
    h.spacing = 10;
    h.childAlignment = align;
    // With expansion on, the free space would go into the cells and leave nothing for the
    // alignment to distribute.
    h.childForceExpandWidth = h.childForceExpandHeight = false;
    for (float w : {100.0f, 50.0f, 80.0f}) out.push_back(&AddChild(g, {7, 7}, w, 30));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, LayoutCases,
    ::testing::Values(
        LayoutCase{"HorizontalPaddingAndSpacing",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       // The row starts at the left padding: 10, then 10 + 100 + 10 = 120, then
                       // 120 + 50 + 10 = 180.
                       HorizontalRow(c, out, TextAnchor::UpperLeft);
                   },
                   {{10, 5, 100, 30}, {120, 5, 50, 30}, {180, 5, 80, 30}}},
        // 120 px left over on the row (inside the 10 / 20 padding), 60 px of free height.
        LayoutCase{"HorizontalCentred",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       // Half of each remainder goes in front: left is 10 + 120 / 2 = 70 and top
                       // is 5 + 60 / 2 = 35.
                       HorizontalRow(c, out, TextAnchor::MiddleCenter);
                   },
                   {{70, 35, 100, 30}, {180, 35, 50, 30}, {240, 35, 80, 30}}},
        // Sizes kept, only moved: the row does not control child sizes.
        LayoutCase{"HorizontalWithoutSizeControl",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {400, 100});
                       auto& h = g.gameObject().AddComponent<HorizontalLayoutGroup>();
                       h.spacing = 4;
                       // With control off, the group reads each child's own size, which is why
                       // these children are added without preferences.
                       h.childControlWidth = h.childControlHeight = false;
                       h.childForceExpandWidth = h.childForceExpandHeight = false;
                       // Bottom alignment works per child, not per row: in the 100 px group the
                       // tops are 100 - 20 = 80 and 100 - 50 = 50.
                       h.childAlignment = TextAnchor::LowerLeft;
                       out.push_back(&AddChild(g, {60, 20}));
                       out.push_back(&AddChild(g, {30, 50}));
                   },
                   {{0, 80, 60, 20}, {64, 50, 30, 50}}},
        // Two flexible rows share what the spacing leaves; the ignored child stays put.
        LayoutCase{"VerticalForceExpand",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {200, 300});
                       auto& v = g.gameObject().AddComponent<VerticalLayoutGroup>();
                       // Only one gap counts, because the ignored child takes no slot: (300 - 10)
                       // / 2 = 145 per row, and the second row starts at 145 + 10 = 155.
                       v.spacing = 10;
                       out.push_back(&AddChild(g, {5, 5}));
                       auto& ignored = AddChild(g, {40, 40});
                       // It sits between the two rows on purpose, so a group that still counted it
                       // would shift the last one. Its box stays centred in the parent: (200 - 40)
                       // / 2 = 80 and (300 - 40) / 2 = 130.
                       ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
                       out.push_back(&ignored);
                       out.push_back(&AddChild(g, {5, 5}));
                   },
                   {{0, 0, 200, 145}, {80, 130, 40, 40}, {0, 155, 200, 145}}},
        // Preferred heights met first, the surplus split by flexible shares 1 : 3.
        LayoutCase{"VerticalFlexibleShares",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {100, 200});
                       auto& v = g.gameObject().AddComponent<VerticalLayoutGroup>();
                       // Leaves the flexible heights of the LayoutElements as the only claim on
                       // the surplus. Width expansion stays at its default, so both rows span the
                       // full 100 px.
                       v.childForceExpandHeight = false;
                       for (float flex : {1.0f, 3.0f}) {
                           // The preferred height makes AddChild attach the LayoutElement that the
                           // next line dereferences. Two rows of 20 leave 160 of 200 px, split 40
                           // and 120, which gives heights of 60 and 140.
                           auto& ch = AddChild(g, {5, 5}, -1, 20);
                           ch.GetComponent<LayoutElement>()->flexibleHeight = flex;
                           out.push_back(&ch);
                       }
                   },
                   {{0, 0, 100, 60}, {0, 60, 100, 140}}},
        LayoutCase{"GridThreeColumns",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {400, 400});
                       auto& grid = g.gameObject().AddComponent<GridLayoutGroup>();
                       grid.cellSize = {50, 40};
                       grid.spacing = {5, 5};
                       grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                       grid.constraintCount = 3;
                       // Seven items need a third row. Columns step by 50 + 5 = 55 and rows by 40
                       // + 5 = 45, so the last item lands alone at 0, 90.
                       for (int i = 0; i < 7; ++i) out.push_back(&AddChild(g, {1, 1}));
                   },
                   {{0, 0, 50, 40}, {55, 0, 50, 40}, {110, 0, 50, 40}, {0, 45, 50, 40},
                    {55, 45, 50, 40}, {110, 45, 50, 40}, {0, 90, 50, 40}}},
        LayoutCase{"GridUpperRightCorner",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {400, 400});
                       auto& grid = g.gameObject().AddComponent<GridLayoutGroup>();
                       grid.cellSize = {50, 40};
                       grid.spacing = {5, 5};
                       grid.padding = {7, 0, 3, 0};
                       // Only the filling order is mirrored; the block of cells stays at the upper
                       // left of the 400 px group. Its columns lie at 7, 62 and 117, so the first
                       // child takes 117 and the fourth wraps back to 117 one row down, at 3 + 45
                       // = 48.
                       grid.startCorner = GridLayoutGroup::Corner::UpperRight;
                       grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
                       grid.constraintCount = 3;
                       for (int i = 0; i < 4; ++i) out.push_back(&AddChild(g, {1, 1}));
                   },
                   {{117, 3, 50, 40}, {62, 3, 50, 40}, {7, 3, 50, 40}, {117, 48, 50, 40}}},
        LayoutCase{"GridRowsFirst",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {400, 400});
                       auto& grid = g.gameObject().AddComponent<GridLayoutGroup>();
                       grid.cellSize = {20, 10};
                       // Children run down a column before moving right: with two rows the third
                       // child starts the column at x = 20, and the fifth sits alone at x = 40.
                       grid.startAxis = GridLayoutGroup::Axis::Vertical;
                       grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
                       grid.constraintCount = 2;
                       for (int i = 0; i < 5; ++i) out.push_back(&AddChild(g, {1, 1}));
                   },
                   {{0, 0, 20, 10}, {0, 10, 20, 10}, {20, 0, 20, 10}, {20, 10, 20, 10},
                    {40, 0, 20, 10}}},
        // Without a constraint as many columns as fit: 3 of 30 px (+2) in 100 px.
        LayoutCase{"GridFlexibleColumns",
                   [](RectTransform& c, std::vector<RectTransform*>& out) {
                       auto& g = MakeGroupRect(c.transform(), {100, 400});
                       auto& grid = g.gameObject().AddComponent<GridLayoutGroup>();
                       grid.cellSize = {30, 30};
                       grid.spacing = {2, 2};
                       // Three columns need 3 * 30 + 2 * 2 = 94 px, while a fourth would need 126,
                       // so the fourth child wraps to top 30 + 2 = 32.
                       for (int i = 0; i < 4; ++i) out.push_back(&AddChild(g, {1, 1}));
                   },
                   {{0, 0, 30, 30}, {32, 0, 30, 30}, {64, 0, 30, 30}, {0, 32, 30, 30}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

// A 300 px wide list whose height follows its rows. The members are initialised in declaration
// order and each uses earlier ones, so world must stay first and list must precede its components.
struct ListFixture : ::testing::Test {
    et::World world;
    RectTransform& canvas = MakeCanvas();
    RectTransform& list = MakeGroupRect(canvas.transform(), {300, 10});
    VerticalLayoutGroup& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    ContentSizeFitter& fitter = list.gameObject().AddComponent<ContentSizeFitter>();

    ListFixture() {
        // Resizing keeps the pivot in place, so with the pivot on the top edge a height change
        // moves only the bottom edge.
        list.pivot = {0.5f, 1.0f};
        group.spacing = 5;
        group.padding = {0, 0, 10, 10};
        group.childForceExpandHeight = false;
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
};

TEST_F(ListFixture, AddingAndHidingRowsRebuildsTheList) {
    AddChild(list, {5, 5}, -1, 40);
    AddChild(list, {5, 5}, -1, 40);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 + 5 + 40 + 10);
    const float topBefore = list.GetWorldRect().yMax();

    auto& third = AddChild(list, {5, 5}, -1, 60);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 + 5 + 40 + 5 + 60 + 10);
    EXPECT_FLOAT_EQ(list.GetWorldRect().yMax(), topBefore) << "grows down from its top pivot";
    // Top padding plus two earlier rows and their gaps: 10 + 40 + 5 + 40 + 5 = 100.
    EXPECT_NEAR(BoxOf(third).top, 100, 0.01f);

    // A hidden row gives up both its height and its gap, so the third row moves up by 45, from 100
    // to 55.
    list.transform().GetChild(0)->gameObject().SetActive(false);
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 + 5 + 60 + 10);
    EXPECT_NEAR(BoxOf(third).top, 55, 0.01f);

    // A layout element edited in place is seen as well.
    third.GetComponent<LayoutElement>()->preferredHeight = 20;
    world.RunFrames(1);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 40 + 5 + 20 + 10);
}

TEST_F(ListFixture, ForceRebuildAppliesAtOnceThroughNestedGroups) {
    // Settles the empty list first. No frame runs after the row is added, so the sizes checked
    // below can only come from the explicit rebuild.
    world.RunFrames(1);
    // A row that is itself a horizontal group: its height comes from its tallest cell.
    auto& row = AddChild(list, {5, 5});
    auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    rowGroup.childForceExpandHeight = false;
    AddChild(row, {5, 5}, 50, 30);
    auto& tall = AddChild(row, {5, 5}, 50, 70);

    // Called on the innermost cell, yet the row and the list around it must be updated too. Each
    // cell prefers 50 px of the 300 px row and gets half of the 200 px surplus, so the second one
    // starts at 150.
    LayoutRebuilder::ForceRebuildLayoutImmediate(tall);
    EXPECT_FLOAT_EQ(row.rect().height, 70);
    EXPECT_FLOAT_EQ(list.rect().height, 10 + 70 + 10);
    EXPECT_NEAR(BoxOf(tall).left, 150, 0.01f) << "row expands to the list's width, cells share it";
}

}  // namespace
