/*
 * Builds the widget trees of three main menu screens in code: the locked rivalry notice, the
 * level-up panel and the options panel. Each function returns a template made of a name and a
 * builder that fills the root object it is given. A builder adds the screen's controller component
 * to the root, hangs pictures, labels and buttons under it with the MenuKit helpers, and stores
 * the parts the controller works with in its fields. Labels created with an empty string and
 * buttons created without a callback are left for the holder of those fields to fill and wire.
 * Backgrounds are created before what lies on them, because later siblings are drawn over earlier
 * ones.
 */
#include "content/templates/MainMenuTemplates.h"

#include <string>

#include "content/art/Art.h"
#include "content/templates/ControlsTemplates.h"
#include "content/templates/MenuKit.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/career/GameProgress.h"
#include "game/career/UI_LevelUP.h"
#include "game/career/WorldsData.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"
#include "game/core/TextIdentifiers.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/UI_MainMenuController.h"
#include "game/frontend/UI_OptionsBehaviour.h"
#include "game/frontend/UI_PagedGrid.h"
#include "game/frontend/UI_RivalryLocked.h"
#include "game/services/AudioController.h"

namespace content {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Used as both anchor and pivot, so an element at {0, -y} has its own top edge exactly y units
// below its parent's top edge.
constexpr Vector2 kTop{0.5f, 1.0f};

// A row across `parent` from `y` below its top edge, `height` tall, no wider than maxWidth.
RectTransform& Row(std::string name, engine::Transform& parent, float y, float height,
                   float maxWidth = 1400.0f) {
    // y is given as a distance downwards and negated here because UI coordinates grow upwards. A
    // row with y 260 and height 96 ends at 356, which is where the next row can start.
    RectTransform& rect = m::Pin(std::move(name), parent, kTop, kTop, {0, -y}, {maxWidth, height});
    auto& fit = rect.gameObject().AddComponent<m::FitWidth>();
    // maxWidth is only the upper limit: FitWidth also keeps 40 units free on each side. A row
    // asking for 760 in the 820 wide level-up panel ends up 820 - 2 * 40 = 740 wide.
    fit.maxWidth = maxWidth;
    fit.margin = 40.0f;
    return rect;
}

// A block of `height` centred in the sub-menu's area, so a short screen sits in the middle of
// a tall window rather than at its top.
RectTransform& Centred(RectTransform& area, float height) {
    // The height stays fixed and only the width follows the area. The margin is 0 because the rows
    // placed inside take off their own 40 units a side.
    RectTransform& rect = m::Pin("Content", area.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1500, height});
    auto& fit = rect.gameObject().AddComponent<m::FitWidth>();
    fit.maxWidth = 1500;
    fit.margin = 0;
    return rect;
}

// A minSize above 0 turns best fit on, so a long translation shrinks from 72 towards 40 instead of
// spilling out of its row.
m::LabelStyle Title() {
    return {.fontSize = 72, .color = m::kGold, .minSize = 40};
}
m::LabelStyle Body() {
    return {.fontSize = 36, .color = m::kSoftInk, .bold = false, .minSize = 24};
}

// One tile of the options grid: the face, the icon, the label (room for two lines, so a long
// name wraps rather than shrinking); returns the button. Without a text identifier the label
// is left for the caller to fill (`shownLabel`).
constexpr m::LabelStyle kTileLabel{.fontSize = 34, .minSize = 20};
// The tile gets no size of its own here, since the grid's layout group sets it. The icon covers 18
// to 118 units below the top and the label starts at 124; in a 224 unit high cell that leaves 224
// - 124 - 12 = 88 units, enough for two lines at size 34.
engine::Button& OptionTile(engine::Transform& grid, std::string name, std::string_view icon,
                           std::string_view textId, engine::Image** iconImage = nullptr,
                           engine::Text** shownLabel = nullptr) {
    RectTransform& tile = RectTransform::Create(std::move(name), &grid);
    m::Picture(tile, "button_secondary");
    RectTransform& glyph = m::Pin("Icon", tile.transform(), kTop, kTop, {0, -18}, {100, 100});
    engine::Image& image = m::Picture(glyph, icon);
    // Only callers that swap the icon later ask for it; the others pass nothing and the image
    // simply stays as created.
    if (iconImage) *iconImage = &image;
    RectTransform& label = m::Stretch("Label", tile.transform(), 14, 14, 124, 12);
    // An empty identifier gives a plain label with no GetTranslatedText on it, so no lookup
    // competes with the text the caller writes.
    engine::Text& text = textId.empty() ? m::Label(label, "", kTileLabel) : m::Translated(label, textId, kTileLabel);
    if (shownLabel) *shownLabel = &text;
    // With no callback the button only plays its click sound; the caller attaches the action to
    // the returned button.
    return m::MakeButton(tile, nullptr);
}

// An accessibility or ghost switch: a tick when on, a cross when off (UI_OptionsBehaviour
// shows which).
engine::Button& SwitchTile(engine::Transform& grid, std::string name, std::string_view textId,
                           engine::Ref<engine::Image>& image) {
    // OptionTile reports the image through a raw pointer, while the controller's field is a Ref,
    // so the pointer passes through a local first. The cross is just the starting picture.
    engine::Image* shown = nullptr;
    engine::Button& button = OptionTile(grid, std::move(name), "icon_cross", textId, &shown);
    image = shown;
    return button;
}

}  // namespace

// The rows are stacked by fixed offsets inside a 540 unit high block: the icon first, the title
// from 260 to 356, then the description from 356 to 426, and the level line from 440.
engine::Template MainMenuTemplates::RivalryLockedMenu() {
    return {"RivalryLocked", [](engine::GameObject& root) {
                root.name = "RivalryLocked";
                RectTransform& rect = Centred(m::FillParent(root), 540);
                // Created before the lock so that the rays lie behind it.
                RectTransform& glow = m::Pin("Glow", rect.transform(), kTop, kTop, {0, 0}, {300, 300});
                m::Picture(glow, "glow_rays", {1, 1, 1, 0.6f});
                RectTransform& icon = m::Pin("Lock", rect.transform(), kTop, kTop, {0, -40}, {200, 200});
                m::Picture(icon, "icon_lock");
                m::Translated(Row("Title", rect.transform(), 260, 96), Id("Rivalry_Title"), Title());
                m::Translated(Row("Description", rect.transform(), 356, 70, 1300), Id("Rivalry_Description"), Body());
                auto& locked = root.AddComponent<UI_RivalryLocked>();
                // Two lines tall: at a larger text size the sentence breaks rather than shrinks.
                RectTransform& unlock = Row("UnlockLevel", rect.transform(), 440, 130);
                engine::TextSizeFitter::Add(unlock, false, true);
                // Left empty because the level is not known while the tree is built; the component
                // receives the label to write into.
                locked.unlockLevelText = &m::Label(unlock, "", {.fontSize = 54, .color = m::kGold, .minSize = 30});
            }};
}

// The Collect button and the back key share one closing callback, so both ways out do the same
// work. Change that callback rather than either of its users.
engine::Template MainMenuTemplates::LevelUpPanel() {
    return {"LevelUpPanel", [](engine::GameObject& root) {
                root.name = "LevelUpPanel";
                RectTransform& rect = m::FillParent(root);
                auto& levelUp = root.AddComponent<UI_LevelUP>();
                // The callback holds a Ref and tests it before use, because the button and the
                // back listener may call it when the panel component is already gone.
                engine::Ref<UI_LevelUP> panelRef(&levelUp);
                auto close = [panelRef] {
                    // Done outside the panel check, so the menu filter is switched off even if the
                    // panel no longer exists. Without an audio controller the step is skipped.
                    if (AudioController* audio = AudioController::Instance()) audio->SetMenuFilterEnabled(false);
                    if (panelRef) panelRef->ClosePanel();
                };
                root.AddComponent<BackActionListener>().onBackAction += close;

                RectTransform& shadow = m::Stretch("Shadow", rect.transform());
                // Block turns raycasts off, so they are turned back on here; otherwise presses
                // beside the panel would reach the menu underneath.
                m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.72f}).raycastTarget = true;
                RectTransform& panel = m::Pin("Panel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {820, 860});
                m::Picture(panel, "panel");
                m::Translated(Row("Title", panel.transform(), 30, 100, 760), Id("LevelUp_Title"),
                              {.fontSize = 80, .color = m::kGold, .minSize = 44});
                // Glow and badge share a centre 260 units below the panel's top: 110 + 300 / 2 for
                // the glow and 150 + 220 / 2 for the badge. Move both together.
                RectTransform& glow = m::Pin("Glow", panel.transform(), kTop, kTop, {0, -110}, {300, 300});
                m::Picture(glow, "glow_rays");
                RectTransform& badge = m::Pin("Level", panel.transform(), kTop, kTop, {0, -150}, {220, 220});
                m::Picture(badge, "level_badge");
                levelUp.levelText = &m::Label(m::Stretch("Value", badge.transform(), 30, 30, 40, 40), "",
                                              {.fontSize = 96, .minSize = 48});
                levelUp.reachedLevelText = &m::Label(Row("Reached", panel.transform(), 384, 64, 760), "",
                                                     {.fontSize = 40, .color = m::kSoftInk, .minSize = 24});

                // The row is 740 wide; two gaps of 16 leave 708 units for the three reward cells.
                RectTransform& rewards = Row("Rewards", panel.transform(), 470, 200, 740);
                auto& layout = rewards.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
                layout.spacing = 16;
                // Builds one reward cell and returns its value label. Capturing by reference is
                // fine here because the lambda is called only while this builder runs.
                auto reward = [&](const char* name, const char* sprite) -> engine::Text& {
                    RectTransform& cell = RectTransform::Create(name, &rewards.transform());
                    m::Picture(cell, "menu_pill");
                    RectTransform& icon = m::Pin("Icon", cell.transform(), kTop, kTop, {0, -10}, {120, 120});
                    engine::Image& image = m::Picture(icon, sprite);
                    // The chest's picture depends on the kind of lootbox, so this icon alone is
                    // handed to the controller. Comparing through string_view compares the
                    // characters rather than the pointers.
                    if (std::string_view(name) == "Lootbox") levelUp.lootboxImage = &image;
                    // The value starts below the icon, which ends at 130, and has 200 - 134 - 10 =
                    // 56 units of height.
                    return m::Label(m::Stretch("Value", cell.transform(), 10, 10, 134, 10), "",
                                    {.fontSize = 44, .minSize = 24});
                };
                levelUp.moneyText = &reward("Money", "icon_money");
                levelUp.gemsText = &reward("Gems", "icon_gem");
                levelUp.lootboxCountText = &reward("Lootbox", "chest_common");
                // The order matters to whoever indexes the list. The first entry is the picture
                // the cell starts with.
                levelUp.lootboxSprites = {Art::Sprite("chest_common"), Art::Sprite("chest_epic"),
                                          Art::Sprite("chest_legendary")};

                // Pinned to the bottom edge, the button covers 40 to 156 units above it. The
                // rewards end at 670 of 860, or 190 above the bottom, which leaves a gap of 34.
                m::TextButton("Collect", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {460, 116},
                              Id("LevelUp_Collect"), close);
            }};
}

// The builder creates the buttons without actions and hands them to UI_OptionsBehaviour, together
// with the sprites and images needed to show each state. The order of the tile calls is the order
// of the children in the grid.
engine::Template MainMenuTemplates::OptionsPanel() {
    return {"OptionsPanel", [](engine::GameObject& root) {
                root.name = "OptionsPanel";
                RectTransform& rect = m::FillParent(root);
                auto& options = root.AddComponent<UI_OptionsBehaviour>();

                RectTransform& shadow = m::Stretch("Shadow", rect.transform());
                // Raycasts are on so that the dimmed area swallows presses meant for the menu
                // behind it.
                m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.7f}).raycastTarget = true;
                // A CanvasGroup lets the shadow be faded as a whole; the panel gets its own, so
                // the two can fade independently.
                shadow.gameObject().AddComponent<engine::CanvasGroup>();
                options.Shadow = &shadow;

                // Below the screen until Initialize slides it up to the middle; its size is the
                // grid's (UI_PagedGrid), wide in landscape and tall in portrait.
                RectTransform& panel =
                    m::Pin("Panel", rect.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -2600}, {880, 1030});
                // At y -2600 and 1030 high, the panel's top edge lies 2600 - 515 = 2085 units
                // below the middle, well past the 960 units that a 1920 unit high portrait canvas
                // has there.
                m::Picture(panel, "panel");
                panel.gameObject().AddComponent<engine::CanvasGroup>();
                options.OptionsPanel = &panel;
                // A centred 600 unit title ends at 740 in the 880 wide panel, and the close button
                // begins at 880 - 24 - 100 = 756, so they do not touch.
                m::Translated(Row("Title", panel.transform(), 34, 96, 600), Id("Options_Title"), Title());
                options.Exit = &m::RoundIconButton("Close", panel.transform(), {1, 1}, {1, 1}, {-24, -24}, 100,
                                                   "icon_cross", nullptr);

                // Between the title (150 units) and the bottom row of buttons (150 units).
                RectTransform& grid = m::Stretch("Buttons", panel.transform(), 30, 30, 150, 150);
                auto& layout = grid.gameObject().AddComponent<engine::GridLayoutGroup>();
                // At the panel's starting size the grid has 820 x 730 units. Two columns take 620
                // and three would need 940; three rows take 3 * 224 + 2 * 16 = 704. That makes six
                // tiles to a page.
                layout.cellSize = {300, 224};
                layout.scaleWithText = true;  // room for two lines of a label at every text size
                layout.spacing = {20, 16};
                layout.childAlignment = TextAnchor::UpperCenter;

                // Filled by OptionTile through its out parameter and copied to the controller's
                // fields further down.
                engine::Image* musicImage = nullptr;
                engine::Image* soundImage = nullptr;
                engine::Image* fullscreenImage = nullptr;
                options.Music = &OptionTile(grid.transform(), "Music", "icon_music_on", Id("Options_Music"), &musicImage);
                options.Sound = &OptionTile(grid.transform(), "Sound", "icon_sound_on", Id("Options_Sound"), &soundImage);
                options.Fullscreen = &OptionTile(grid.transform(), "Fullscreen", "icon_fullscreen_off",
                                                 Id("Options_Fullscreen"), &fullscreenImage);
                // The switches pass the controller's image field directly, so they need no local
                // pointer.
                options.SteeringAssist = &SwitchTile(grid.transform(), "SteeringAssist", Id("Options_SteeringAssist"),
                                                     options.SteeringAssistImg);
                options.ReduceMotion = &SwitchTile(grid.transform(), "ReduceMotion", Id("Options_ReduceMotion"),
                                                   options.ReduceMotionImg);
                options.GhostInCareer = &SwitchTile(grid.transform(), "GhostInCareer", Id("Options_GhostInCareer"),
                                                    options.GhostInCareerImg);
                engine::Text* textSizeLabel = nullptr;  // shows the size chosen ("TEXT SIZE 125 %")
                // The empty identifier makes a plain label, because the text contains the chosen
                // size and cannot be a fixed translation.
                options.TextSize =
                    &OptionTile(grid.transform(), "TextSize", "icon_text_size", {}, nullptr, &textSizeLabel);
                options.TextSizeLabel = textSizeLabel;
                options.Tutorial = &OptionTile(grid.transform(), "Tutorial", "icon_tutorial", Id("Options_Tutorial"));
                options.Nick = &OptionTile(grid.transform(), "Nick", "icon_nickname", Id("Options_Nickname"));
                options.Privacy = &OptionTile(grid.transform(), "Privacy", "icon_shield", Id("Options_Privacy"));
                options.Rate = &OptionTile(grid.transform(), "Rate", "icon_rate", Id("Options_Rate"));
                options.Games = &OptionTile(grid.transform(), "Games", "icon_games", Id("Options_OurGames"));
                options.Facebook = &OptionTile(grid.transform(), "Facebook", "icon_social", Id("Options_Facebook"));
                // A switch shows one of these two; the cross is also the picture SwitchTile starts
                // with.
                options.SwitchOnSprite = Art::Sprite("icon_check");
                options.SwitchOffSprite = Art::Sprite("icon_cross");

                // The bottom row: the controls page in the middle; the page arrows at the sides
                // when the tiles take more than one page.
                options.Controls = &m::TextButton("Controls", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 30},
                                                  {460, 104}, Id("Controls_Button"), nullptr);
                // Only the template is stored; the page itself is not built here.
                options.ControlsPageTemplate = ControlsTemplates::ControlsPage();
                auto& pages = grid.gameObject().AddComponent<UI_PagedGrid>();
                pages.panel = &panel;
                // The corner serves as anchor and pivot alike, so x 30 on the left and -30 on the
                // right give mirrored insets.
                auto arrow = [&](const char* name, const char* sprite, engine::Vector2 corner, float x) {
                    RectTransform& face = m::Pin(name, panel.transform(), corner, corner, {x, 32}, {100, 100});
                    m::Picture(face, sprite);
                    return &m::MakeButton(face, nullptr);
                };
                pages.PreviousPage = arrow("PreviousPage", "arrow_left", {0, 0}, 30);
                pages.NextPage = arrow("NextPage", "arrow_right", {1, 0}, -30);
                // Sits just right of the left arrow, which ends at 130. Its middle is 52 + 30 = 82
                // units above the bottom, level with the arrows (32 + 50) and the controls button
                // (30 + 52).
                pages.PageText = &m::Label(m::Pin("Page", panel.transform(), {0, 0}, {0, 0}, {136, 52}, {110, 60}), "",
                                           {.fontSize = 40, .color = m::kSoftInk, .minSize = 24});
                options.Tiles = &pages;

                options.MusicImg = musicImage;
                options.SoundImg = soundImage;
                options.FullscreenImg = fullscreenImage;
                // Pairs for the tiles whose icon itself shows the state, unlike the switches,
                // which share the tick and the cross.
                options.MusicOnSprite = Art::Sprite("icon_music_on");
                options.MusicOffSprite = Art::Sprite("icon_music_off");
                options.SoundOnSprite = Art::Sprite("icon_sound_on");
                options.SoundOffSprite = Art::Sprite("icon_sound_off");
                options.FullscreenOnSprite = Art::Sprite("icon_fullscreen_on");
                options.FullscreenOffSprite = Art::Sprite("icon_fullscreen_off");
            }};
}

}  // namespace content
