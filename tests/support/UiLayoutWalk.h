// A layout check for any screen: walks a UI tree as it would be drawn and reports what a
// player would see as broken. Texts are laid out with the fonts the window draws with, so the
// check holds headless too.
//
//   - "outside": a visible element (or a text's ink) not wholly on the screen (along a scroll
//     view's axis an element of its content may lie off the screen: scrolling brings it in);
//   - "cut": a text whose laid-out block does not fit its box (best fit already at its
//     smallest size);
//   - "wrapped": a text laid on more lines than it has, in a box meant for one line
//     (less than two lines tall at the text's size);
//   - "overlap": the ink of two visible texts overlapping;
//   - "spill": a visible element (or a text's ink) running past the panel it is drawn on, its
//     nearest ancestor that shows an image (a panel, a tile, a bar), unless a scroll view
//     between them moves it that way. An element that stands out on purpose (a badge on a
//     corner) is named, with its reason, in the walk's table of overhangs or in
//     WalkOptions::overhangs.
//
// Visible means active, enabled, on an enabled canvas, not fully transparent (canvas
// groups included) and not scaled to nothing. Run a frame or two first, so that layout
// groups have placed their children.
//
// The screen is walked at every text size the options offer, on the one scene: the text
// scale is set, changed layouts are rebuilt, the checks run; the scale found is restored.
//
//   const auto problems = uiwalk::Walk(*engine::GameObject::Find("MainMenuCanvas"));
//   EXPECT_TRUE(problems.empty()) << uiwalk::Describe(problems);
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class GameObject;
class Graphic;
}

namespace uiwalk {

struct Problem {
    std::string kind;    // "outside", "cut", "wrapped", "overlap" or "spill"
    std::string path;    // the element, by object path from its root
    std::string detail;  // what was measured, or the other text of an overlap
    int textSize = 100;  // percent, the text size it was found at
};

// An element allowed past its panel's edge: the end of its object path ("Tab*/Badge"; '*' in
// a name matches any run of characters), and why.
struct Overhang {
    std::string_view path;
    std::string_view reason;
};

struct WalkOptions {
    float tolerance = 1.5f;         // screen pixels an element may stick out or texts overlap
    float panelTolerance = 2.0f;    // screen pixels an element may stand past its panel's edge
    bool checkOutside = true;
    bool checkTexts = true;
    bool checkOverlaps = true;
    bool checkPanels = true;
    std::vector<Overhang> overhangs;     // this screen's own, besides the walk's table
    std::vector<int> textSizes = {100, 125, 150};  // percent, walked in turn
};

// A visible text as the walk measured it.
struct TextInk {
    std::string path;
    std::string text;
    engine::Rect ink;  // screen pixels
    int lines = 0;
    int fontSize = 0;  // as laid out (best fit may shrink it)
};

std::vector<Problem> Walk(engine::GameObject& root, const WalkOptions& options = {});
// Several trees drawn together (a screen and a panel over it); overlaps are checked across them.
std::vector<Problem> Walk(const std::vector<engine::GameObject*>& roots, const WalkOptions& options = {});

// The visible texts under `root` with their ink, for tests that look closer.
std::vector<TextInk> VisibleTexts(engine::GameObject& root);

// Whether the walk counts the graphic as drawn (see "Visible means" above).
bool IsVisible(engine::Graphic& graphic);

// One line per problem.
std::string Describe(const std::vector<Problem>& problems);

// "Canvas/Panel/Button": the object's names from its root.
std::string PathOf(const engine::GameObject& go);

}  // namespace uiwalk
