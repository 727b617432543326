/*
 * Builds the page that lists each input action beside its keys and pad buttons. One builder lays
 * out the shade, panel, header and rows in a single pass and hands UI_ControlsPage pointers to the
 * labels and buttons it makes along the way. The rows come from InputActionDefaults, in its order.
 * What a press does is left to UI_ControlsPage: the buttons get null handlers and the row labels
 * start empty. Heights are fixed units from the panel's top, while columns are fractions of its
 * width.
 */
#include "content/templates/ControlsTemplates.h"

#include <string>

#include "content/templates/MenuKit.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/UI_ControlsPage.h"

namespace content {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Sizes in canvas units (1920 x 1080 landscape, 1080 x 1920 portrait).
constexpr float kPanelWidth = 1400, kPanelHeight = 1040;
// Each row takes 58 + 6 = 64 units. The message line starts 856 below the panel's top, so ten rows
// fit (186 + 640 = 826) and an eleventh would run into it.
constexpr float kRowsTop = 186, kRowHeight = 58, kRowGap = 6;
constexpr float kSide = 36;  // the rows' inset from the panel's sides
// The columns' share of a row: the action, its keys, its pad buttons.
constexpr float kKeysFrom = 0.36f, kPadsFrom = 0.66f;

// A child spanning the fraction from..to of the parent's width, inset by `pad` each side.
RectTransform& Column(std::string name, engine::Transform& parent, float from, float to, float pad = 12) {
    // Header captions and row cells use the same fractions of equally wide parents, so they stay
    // lined up when the panel narrows.
    RectTransform& rect = RectTransform::Create(std::move(name), &parent);
    rect.anchorMin = {from, 0};
    rect.anchorMax = {to, 1};
    rect.SetOffsetMin({pad, 4});
    rect.SetOffsetMax({-pad, -4});
    return rect;
}

}  // namespace

engine::Template ControlsTemplates::ControlsPage() {
    return {"ControlsPage", [](engine::GameObject& root) {
                root.name = "ControlsPage";
                RectTransform& rect = m::FillParent(root);

                RectTransform& shadow = m::Stretch("Shadow", rect.transform());
                // Takes the pointer so that presses beside the panel don't reach the options panel
                // behind.
                m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.85f}).raycastTarget = true;

                RectTransform& panel = m::Pin("Panel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                              {kPanelWidth, kPanelHeight});
                // A portrait canvas is 1080 units wide, less than the panel's 1400, so the width
                // has to give way there.
                auto& fit = panel.gameObject().AddComponent<m::FitWidth>();
                fit.maxWidth = kPanelWidth;
                fit.margin = 20;
                m::Picture(panel, "panel");

                RectTransform& title = m::Pin("Title", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -28}, {640, 90});
                m::Translated(title, Id("Controls_Title"), {.fontSize = 68, .color = m::kGold, .minSize = 36});

                // The last two insets are top and bottom: 128 and 1040 - 180 leave a band from 128
                // to 180, ending 6 units above the rows.
                RectTransform& header = m::Stretch("Header", panel.transform(), kSide, kSide, 128, kPanelHeight - 180);
                const m::LabelStyle caption{.fontSize = 30, .color = m::kSoftInk, .minSize = 18};
                m::Translated(Column("Action", header.transform(), 0, kKeysFrom), Id("Controls_Action"), caption);
                m::Translated(Column("Keys", header.transform(), kKeysFrom, kPadsFrom), Id("Controls_Keyboard"), caption);
                m::Translated(Column("Pads", header.transform(), kPadsFrom, 1), Id("Controls_Pad"), caption);

                auto& page = root.AddComponent<UI_ControlsPage>();
                page.Exit = &m::RoundIconButton("Close", panel.transform(), {1, 1}, {1, 1}, {-24, -24}, 96,
                                                "icon_cross", nullptr);

                RectTransform& rows = m::Stretch("Rows", panel.transform(), kSide, kSide, kRowsTop,
                                                 kPanelHeight - kRowsTop - engine::kInputActionCount * (kRowHeight + kRowGap));
                const auto& defs = engine::InputActionDefaults();
                for (size_t i = 0; i < defs.size(); ++i) {
                    const float top = static_cast<float>(i) * (kRowHeight + kRowGap);
                    RectTransform& row = m::Stretch(std::string(defs[i].name), rows.transform(), 0, 0, top,
                                                    0);
                    // Stretch insets from every side: pin this one's height instead.
                    row.anchorMin = {0, 1};
                    row.anchorMax = {1, 1};
                    row.pivot = {0.5f, 1};
                    // Both anchors now sit on the parent's top edge, so the offsets alone set the
                    // height. Row 2 has top = 128 and spans -186 to -128, which is 58 units.
                    row.SetOffsetMin({0, -top - kRowHeight});
                    row.SetOffsetMax({0, -top});
                    m::Picture(row, "menu_pill");
                    UI_ControlsPage::Row entry;
                    entry.action = defs[i].action;
                    const m::LabelStyle name{.fontSize = 30, .alignment = TextAnchor::MiddleLeft, .minSize = 22};
                    RectTransform& nameRect = Column("Name", row.transform(), 0, kKeysFrom, 24);
                    entry.name = &m::Label(nameRect, "", name);
                    const m::LabelStyle value{.fontSize = 28, .color = m::kGold, .minSize = 22};  // one line: shrinks, never wraps
                    entry.keys = &m::Label(Column("Keys", row.transform(), kKeysFrom, kPadsFrom), "", value);
                    entry.pads = &m::Label(Column("Pads", row.transform(), kPadsFrom, 1), "", value);
                    // The whole row is the button. The entry ties it to its action and labels, and
                    // is stored after all its pointers are set because push_back copies it.
                    entry.button = &m::MakeButton(row, nullptr);
                    page.rows.push_back(entry);
                }

                RectTransform& message = m::Stretch("Message", panel.transform(), kSide, kSide,
                                                    kPanelHeight - 128 - 56, 128);
                page.message = &m::Label(message, "", {.fontSize = 30, .color = m::kInk, .bold = false, .minSize = 18});

                page.Defaults = &m::TextButton("Defaults", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 24}, {460, 96},
                                               Id("Controls_Defaults"), nullptr);
            }};
}

}  // namespace content
