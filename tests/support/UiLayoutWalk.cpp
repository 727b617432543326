/*
 * Walks the visible graphics of one or more UI trees and lists layout problems, measuring texts by
 * laying them out against a glyph atlas of its own. For each text size, Walk sets the global text
 * scale, rebuilds the canvases, collects the visible graphics, measures them and compares the
 * results with the screen, the nearest visible image above them and the other texts. The scale
 * must be set before the rebuild and the rebuild done before collecting, because visibility and
 * measurements both read the rebuilt rectangles. Comparisons run in screen pixels, except the
 * checks of a text against its own box, which use local units.
 */
#include "tests/support/UiLayoutWalk.h"

#include <fmt/format.h>
#include <fnmatch.h>

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace uiwalk {

namespace {

using engine::Rect;

// The atlas is built on first use and kept for the life of the process, so glyphs laid out for one
// text can serve later ones. Each call also begins a frame on it, so Measure calls this once and
// holds the reference while it lays out.
engine::gl::GlyphAtlas& Atlas() {
    static std::unique_ptr<engine::gl::GlyphAtlas> atlas;
    if (!atlas) atlas = std::make_unique<engine::gl::GlyphAtlas>();
    atlas->BeginFrame();
    return *atlas;
}

// A local rectangle of `rect` in screen pixels (UI is neither rotated nor skewed here).
Rect ToScreen(engine::RectTransform& rect, const Rect& local) {
    const Rect box = rect.rect();
    const Rect world = rect.GetWorldRect();
    // A box with no width or height gets scale 0 instead of a division by zero. For example, a box
    // from x -100, 200 wide, shown at world x 50 and 300 wide has scale 1.5, so a local x of -60
    // lands at 50 + 40 * 1.5 = 110.
    const float sx = box.width != 0 ? world.width / box.width : 0;
    const float sy = box.height != 0 ? world.height / box.height : 0;
    return {world.x + (local.x - box.x) * sx, world.y + (local.y - box.y) * sy, local.width * sx,
            local.height * sy};
}

// The climb starts at the object itself and goes on to the root, so one disabled canvas at any
// level hides the graphic, even if a nearer canvas is enabled.
bool OnEnabledCanvases(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<engine::Canvas>(); canvas && !canvas->enabled())
            return false;
    return true;
}

}  // namespace

bool IsVisible(engine::Graphic& g) {
    if (!g.enabled() || !g.gameObject().activeInHierarchy()) return false;
    if (!OnEnabledCanvases(g.gameObject())) return false;
    if (g.EffectiveColor().a <= 0.01f) return false;
    const Rect r = g.rectTransform().GetWorldRect();
    // Less than half a pixel in either direction counts as scaled to nothing.
    if (r.width < 0.5f || r.height < 0.5f) return false;
    if (auto* image = dynamic_cast<engine::Image*>(&g))
        if (image->type == engine::Image::Type::Filled && image->fillAmount <= 0.0f) return false;
    // An empty text also ends here, since the search finds no character outside the blanks.
    if (auto* text = dynamic_cast<engine::Text*>(&g))
        if (text->text.find_first_not_of(" \t\n") == std::string::npos) return false;
    return true;
}

namespace {

// Axes along which an element can be scrolled into view: it sits in the content of a scroll
// view that moves that way. Off the screen along such an axis is not out of reach.
struct Scrollable {
    bool x = false, y = false;
};

// Each object from the element up to the root is tried as the content of each scroll view above
// it, because the content need not be a direct child of its scroll view. Axes add up, so an
// element in a horizontal list nested in a vertical one is scrollable both ways.
Scrollable ScrollableAxes(const engine::GameObject& go) {
    Scrollable s;
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        for (const engine::Transform* up = t->parent(); up; up = up->parent())
            if (auto* scroll = up->gameObject().GetComponent<engine::ScrollRect>();
                scroll && scroll->content.get() == t->gameObject().GetComponent<engine::RectTransform>()) {
                s.x = s.x || scroll->horizontal;
                s.y = s.y || scroll->vertical;
            }
    return s;
}

// Elements that stand out of the panel they sit on by design, by the end of their object path
// ('*' in a name matches any run of characters).
constexpr Overhang kOverhangs[] = {
    {"Countries/Country*/Glow", "the rays behind a country's flag rise a little over its card"},
    {"Spotlight/Country/Glow", "the rays behind a country's flag rise a little over its card"},
    {"Level*/Plate", "a level's name plate hangs under its button"},
    {"UI_ProblemPanel_*/Window/Icon", "the problem's icon stands on the window's top edge"},
    {"RODO_*/Window/Icon", "the privacy icon stands on the window's top edge"},
    {"TrainingFinishPanel/Window/Emblem", "the finish badge stands on the window's top edge"},
    {"TrainingFinishPanel/Window/Glow", "the rays around the finish badge"},
    {"PauseMenu/OptionsPanel/*/Label", "a switch's word is written under its round button"},
    {"EquipmentButton/Hand", "the tutorial's hand points at the button from beside it"},
    {"Tabs/*/Active/Pointer", "the shown tab's pointer stands on its top edge, at its page"},
    {"Tabs/*/Pointer", "the selected tab's pointer hangs under it, at its page"},
    {"Upgrade/Short", "the lock of a price the player cannot pay sits on the button's corner"},
};

// The views point into the caller's characters and must not outlive them. An empty path gives one
// empty name, not an empty list.
std::vector<std::string_view> Names(std::string_view path) {
    std::vector<std::string_view> names;
    for (size_t from = 0;;) {
        const size_t slash = path.find('/', from);
        names.push_back(path.substr(from, slash == std::string_view::npos ? slash : slash - from));
        if (slash == std::string_view::npos) return names;
        from = slash + 1;
    }
}

bool Matches(std::string_view path, std::string_view pattern) {
    const std::vector<std::string_view> names = Names(path), wanted = Names(pattern);
    if (pattern.empty() || wanted.size() > names.size()) return false;
    const size_t skip = names.size() - wanted.size();
    // fnmatch needs null-terminated strings, which a view into the middle of a path is not, hence
    // the copies.
    for (size_t i = 0; i < wanted.size(); ++i)
        if (fnmatch(std::string(wanted[i]).c_str(), std::string(names[skip + i]).c_str(), 0) != 0) return false;
    return true;
}

// A match lifts only the spill check; the element is still held to the screen's edges, and a text
// to its box.
bool Allowed(const WalkOptions& options, std::string_view path) {
    for (const Overhang& o : kOverhangs)
        if (Matches(path, o.path)) return true;
    for (const Overhang& o : options.overhangs)
        if (Matches(path, o.path)) return true;
    return false;
}

// The element's nearest ancestor that draws a visible image: the panel, tile or bar it sits on.
engine::Graphic* PanelOf(const engine::GameObject& go) {
    // Starts at the parent, so an image is not its own panel. Images that fail IsVisible, such as
    // fully transparent ones, are passed over for the next one up.
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto* image = t->gameObject().GetComponent<engine::Image>(); image && IsVisible(*image)) return image;
    return nullptr;
}

// Axes along which a scroll view between the element and its panel moves the element, so that
// part of it past the panel's edge is scrolled in, not spilled.
Scrollable ScrollableWithin(const engine::GameObject& go, const engine::GameObject& panel) {
    // The outer climb stops below the panel: a scroll view whose content holds the panel too moves
    // both together and excuses nothing. A label past the edge of its card is therefore still a
    // spill when the card sits in a scrolling list.
    Scrollable s;
    for (const engine::Transform* t = &go.transform(); t && t != &panel.transform(); t = t->parent())
        for (const engine::Transform* up = t->parent(); up; up = up->parent()) {
            if (auto* scroll = up->gameObject().GetComponent<engine::ScrollRect>();
                scroll && scroll->content.get() == t->gameObject().GetComponent<engine::RectTransform>()) {
                s.x = s.x || scroll->horizontal;
                s.y = s.y || scroll->vertical;
            }
            // Tested after the look at the scroll view, so one that sits on the panel object
            // itself still counts.
            if (up == &panel.transform()) break;
        }
    return s;
}

bool Outside(const Rect& r, float tolerance, Scrollable scrollable = {}) {
    // The screen spans from 0 to its width and height. With a tolerance of 1.5 on a screen 1080
    // wide, a right edge at 1081 passes and one at 1082 does not.
    const bool outX = r.xMin() < -tolerance || r.xMax() > static_cast<float>(engine::Screen::width()) + tolerance;
    const bool outY = r.yMin() < -tolerance || r.yMax() > static_cast<float>(engine::Screen::height()) + tolerance;
    // Each axis is excused on its own, so an element in a vertical list may lie below the screen
    // but not beside it.
    return (outX && !scrollable.x) || (outY && !scrollable.y);
}

std::string Show(const Rect& r) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

// What an image covers on the screen: its rectangle, or the sprite's box within it when it
// keeps the sprite's proportions.
Rect DrawnRect(engine::Graphic& g) {
    // Using the whole rectangle here would report empty margins beside the sprite as drawn.
    if (auto* image = dynamic_cast<engine::Image*>(&g); image && image->preserveAspect && image->activeSprite())
        return ToScreen(image->rectTransform(), image->DrawRect());
    return g.rectTransform().GetWorldRect();
}

bool Spills(const Rect& r, const Rect& panel, float tolerance, Scrollable scrollable) {
    const bool outX = r.xMin() < panel.xMin() - tolerance || r.xMax() > panel.xMax() + tolerance;
    const bool outY = r.yMin() < panel.yMin() - tolerance || r.yMax() > panel.yMax() + tolerance;
    return (outX && !scrollable.x) || (outY && !scrollable.y);
}

engine::gl::FaceStyle StyleOf(engine::FontStyle s) {
    switch (s) {
        case engine::FontStyle::Bold: return engine::gl::FaceStyle::Bold;
        case engine::FontStyle::Italic: return engine::gl::FaceStyle::Italic;
        case engine::FontStyle::BoldAndItalic: return engine::gl::FaceStyle::BoldItalic;
        default: return engine::gl::FaceStyle::Regular;
    }
}

struct Measured {
    TextInk ink;
    engine::gl::TextLayoutResult layout;
    Rect box;          // the text's own rectangle, local units
    float lineSkip;    // at the size asked for, local units
};

Measured Measure(engine::Text& text) {
    // The floor keeps the factor above zero for a text scaled to almost nothing.
    const float ppu = std::max(engine::gl::PixelsPerUnit(text.transform()), 1e-4f);
    const engine::gl::TextLayoutRequest request = engine::gl::RequestFor(text, ppu);
    engine::gl::GlyphAtlas& atlas = Atlas();
    Measured m;
    m.layout = engine::gl::LayoutText(atlas, request);
    // A text that filled the atlas got no ink for what did not fit: the atlas empties (a new
    // generation) and the text is laid out again, as the next frame would draw it.
    const uint64_t generation = atlas.generation();
    atlas.BeginFrame();
    if (atlas.generation() != generation) m.layout = engine::gl::LayoutText(atlas, request);
    m.box = request.rect;
    // With best fit the largest size is taken, so the line height does not shrink along with the
    // text that was squeezed to fit.
    const int asked = text.resizeTextForBestFit ? request.maxSize : request.fontSize;  // at the text size
    // Rounded to the nearest whole pixel, then held within the sizes the atlas can make.
    const int px = std::clamp(static_cast<int>(static_cast<float>(asked) * ppu + 0.5f), 1,
                              engine::gl::GlyphAtlas::kMaxPixelSize);
    // Turns the pixel line height back into local units. Size 30 at 1.5 pixels per unit is
    // measured at 45 px; a line skip of 54 px then gives 54 * 30 / 45 = 36. Dividing by the
    // clamped size keeps the proportion when the atlas limit cuts in.
    m.lineSkip = static_cast<float>(atlas.Metrics(StyleOf(text.fontStyle), px).lineSkip) *
                 static_cast<float>(asked) / static_cast<float>(px);
    Rect ink;
    bool any = false;
    for (const engine::gl::LaidGlyph& g : m.layout.glyphs) {
        // The first quad starts the union; growing from a default rectangle could pull in a corner
        // that no glyph touches.
        if (!any) {
            ink = g.quad;
            any = true;
            continue;
        }
        const float x0 = std::min(ink.xMin(), g.quad.xMin()), y0 = std::min(ink.yMin(), g.quad.yMin());
        const float x1 = std::max(ink.xMax(), g.quad.xMax()), y1 = std::max(ink.yMax(), g.quad.yMax());
        ink = {x0, y0, x1 - x0, y1 - y0};
    }
    m.ink.path = PathOf(text.gameObject());
    m.ink.text = text.text;
    m.ink.ink = any ? ToScreen(text.rectTransform(), ink) : Rect{};
    m.ink.lines = m.layout.lines;
    m.ink.fontSize = m.layout.fontSize;
    return m;
}

// The pointers are borrowed from the tree and hold only while its objects live.
void Collect(engine::GameObject& root, std::vector<engine::Graphic*>& out) {
    for (engine::Graphic* g : root.GetComponentsInChildren<engine::Graphic>())
        if (IsVisible(*g)) out.push_back(g);
}

}  // namespace

std::string PathOf(const engine::GameObject& go) {
    std::string path = go.name;
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// Measures at whatever text scale is in force and leaves it alone, unlike Walk.
std::vector<TextInk> VisibleTexts(engine::GameObject& root) {
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Graphic*> graphics;
    Collect(root, graphics);
    std::vector<TextInk> out;
    for (engine::Graphic* g : graphics)
        if (auto* text = dynamic_cast<engine::Text*>(g)) out.push_back(Measure(*text).ink);
    return out;
}

std::vector<Problem> Walk(engine::GameObject& root, const WalkOptions& options) {
    // Naming the vector type selects the overload for several trees, which does the work.
    return Walk(std::vector<engine::GameObject*>{&root}, options);
}

namespace {
void WalkAtOneSize(const std::vector<engine::GameObject*>& roots, const WalkOptions& options, int textSize,
                   std::vector<Problem>& problems) {
    engine::TextScale::Set(static_cast<float>(textSize) / 100.0f);
    engine::Canvas::ForceUpdateCanvases();
    std::vector<engine::Graphic*> graphics;
    // Null roots are skipped, so the result of a failed lookup may be passed in the list.
    for (engine::GameObject* root : roots)
        if (root) Collect(*root, graphics);

    // Marks where this size's problems begin, since the list already holds those of earlier sizes.
    const size_t first = problems.size();
    std::vector<TextInk> inks;
    const float tol = options.tolerance;
    for (engine::Graphic* g : graphics) {
        const std::string path = PathOf(g->gameObject());
        auto* text = dynamic_cast<engine::Text*>(g);
        // A null panel turns the spill check off for this element: the option is off, the overhang
        // is allowed, or no visible image lies above it.
        engine::Graphic* panel = options.checkPanels && !Allowed(options, path) ? PanelOf(g->gameObject()) : nullptr;
        const auto spills = [&](const Rect& r) {
            return panel && Spills(r, DrawnRect(*panel), options.panelTolerance,
                                   ScrollableWithin(g->gameObject(), panel->gameObject()));
        };
        // Reads the panel without a null check, so it may be called only after spills has returned
        // true.
        const auto spilled = [&](const std::string& what) {
            problems.push_back({"spill", path, what + " past " + PathOf(panel->gameObject()) + " " +
                                                   Show(DrawnRect(*panel))});
        };
        if (!text) {
            const Rect drawn = DrawnRect(*g);
            if (options.checkOutside && Outside(drawn, tol, ScrollableAxes(g->gameObject())))
                problems.push_back({"outside", path, Show(drawn)});
            if (spills(drawn)) spilled(Show(drawn));
            continue;
        }
        const Measured m = Measure(*text);
        // Kept before the checkTexts exit below, so overlaps are still found when the text checks
        // are off.
        inks.push_back(m.ink);
        if (options.checkOutside && Outside(m.ink.ink, tol, ScrollableAxes(g->gameObject())))
            problems.push_back({"outside", path, "\"" + text->text + "\" ink " + Show(m.ink.ink)});
        if (spills(m.ink.ink)) spilled("\"" + text->text + "\" ink " + Show(m.ink.ink));
        if (!options.checkTexts) continue;
        // The layout and its box are in local units, so the screen tolerance is converted: 1.5
        // pixels at 1.5 pixels per unit is a slack of 1 unit.
        const float slack = tol / std::max(engine::gl::PixelsPerUnit(text->transform()), 1e-4f);
        if (m.layout.width > m.box.width + slack || m.layout.height > m.box.height + slack)
            problems.push_back({"cut", path,
                                fmt::format("\"{}\" needs {:.0f}x{:.0f} at size {}, box {:.0f}x{:.0f}", text->text,
                                            m.layout.width, m.layout.height, m.layout.fontSize, m.box.width,
                                            m.box.height)});
        // Lines the author wrote: one more than the newlines, so "a\nb" counts as 2 and is not
        // wrapped until it takes a third.
        const int written = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
        // With a line skip of 36, a box 60 tall is meant for one line and is reported, while one
        // 80 tall has room for two and may wrap.
        if (m.layout.lines > written && m.box.height < 2.0f * m.lineSkip)
            problems.push_back({"wrapped", path,
                                fmt::format("\"{}\" on {} lines in a one-line box", text->text, m.layout.lines)});
    }
    if (options.checkOverlaps)
        for (size_t i = 0; i < inks.size(); ++i)
            for (size_t j = i + 1; j < inks.size(); ++j) {
                const Rect& a = inks[i].ink;
                const Rect& b = inks[j].ink;
                // The shared width, negative when the two lie apart. Inks from 10 to 110 and from
                // 108 to 200 share 2 pixels, over a tolerance of 1.5, but count as overlapping
                // only if the shared height exceeds it too.
                const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                if (w > tol && h > tol)
                    problems.push_back({"overlap", inks[i].path, "\"" + inks[i].text + "\" and " + inks[j].path +
                                                                     " \"" + inks[j].text + "\""});
            }
    // The checks above leave textSize at its default, so it is stamped here in one place.
    for (size_t i = first; i < problems.size(); ++i) problems[i].textSize = textSize;
}
}  // namespace

std::vector<Problem> Walk(const std::vector<engine::GameObject*>& roots, const WalkOptions& options) {
    const float found = engine::TextScale::Get();
    std::vector<Problem> problems;
    // A fault present at several sizes is listed once for each, told apart by its textSize.
    for (int size : options.textSizes) WalkAtOneSize(roots, options, size, problems);
    engine::TextScale::Set(found);
    // Rebuilds once more, so the scene is laid out at the restored scale and not at the last size
    // walked.
    engine::Canvas::ForceUpdateCanvases();
    return problems;
}

// An empty list gives an empty string.
std::string Describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const Problem& p : problems)
        out += fmt::format("{} {} (text {} %): {}\n", p.kind, p.path, p.textSize, p.detail);
    return out;
}

}  // namespace uiwalk
