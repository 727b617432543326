/*
 * Builds the career's screens and pop-up windows in code: the template functions hand back build
 * functions that create the objects, wire the buttons and fill in the fields of the controllers
 * that run them. A press on a country card asks its controller to open the world map, and the
 * level buttons on that map carry the templates of the stadium preview and the locked panel. Maps
 * are not fixed templates: CountryMapScreen registers one per map path, from the world's own
 * levels, just before it is first spawned. Pop-ups share the frame made by MakeModal. The spacing
 * numbers tie map width, level buttons and header together, so change them as a set.
 */
#include "content/templates/CareerTemplates.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/CareerArt.h"
#include "content/templates/MenuKit.h"
#include "content/templates/MenuTutorials.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/career/GameProgress.h"
#include "game/career/WorldsData.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/ArtLibrary.h"
#include "game/frontend/BackActionListener.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/PanelBounce.h"
#include "game/frontend/UI_CareerMenu.h"
#include "game/frontend/UI_CountryPanelController.h"
#include "game/frontend/UI_LocalRecord.h"
#include "game/frontend/UI_LootboxSlotsFullPanel.h"
#include "game/frontend/UI_StadiumStateImage.h"
#include "game/frontend/UI_UnlockedStadiumPreview.h"
#include "game/frontend/UI_WorldMapController.h"
#include "game/frontend/UI_WorldMapLevel.h"

namespace content {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Anchors and pivots run from 0 at the left and bottom to 1 at the right and top; m::Pin takes the
// anchor, then the pivot, the offset and the size. With kTop for both, an offset of {0, -40} puts
// the top edge 40 units below the parent's. An anchor of kBottom with a pivot of kTop hangs a
// rectangle under its parent.
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kMiddle{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
// Three cards take 3 * 380 + 2 * 40 = 1220 units, and the row's padding of 60 at either end makes
// that 1340.
constexpr float kCardWidth = 380, kCardHeight = 520, kCardSpacing = 40;
// Where a level sprite's medallion sits, from its bottom edge (of 220 pixels).
constexpr float kMedallionPivotY = 92.0f / 220.0f;
// The first level stands clear of the country's name pill over the map's top-left corner.
constexpr float kFirstLevelX = 800.0f;

// Gives an empty string while there is no language controller, so a caller can use the result
// without a check of its own.
std::string StarsText(int won, int max) {
    const LanguageController* language = LanguageController::instance();
    return language ? language->GetFormatedString(Id("Career_CountryStars"), won, max)
                    : std::string();
}

// A star and a count side by side, centred in `rect`.
engine::Text& StarsLine(RectTransform& rect, int fontSize = 40) {
    // The icon's right edge lies 40 units left of the centre and the count starts 30 left of it,
    // which leaves a gap of 10. Together they span -96 to 140, so a short left-aligned count such
    // as "3/9" looks centred as a pair with the star.
    RectTransform& icon = m::Pin("Star", rect.transform(), kMiddle, {1, 0.5f}, {-40, 0}, {56, 56});
    m::Picture(icon, "star_filled");
    RectTransform& count =
        m::Pin("Count", rect.transform(), kMiddle, {0, 0.5f}, {-30, 0}, {170, 56});
    return m::Label(count, "",
                    {.fontSize = fontSize, .alignment = TextAnchor::MiddleLeft, .minSize = 24});
}

// A dimmed screen under a centred window that fades in and is destroyed when it fades out.
struct Modal {
    // Both members refer to components owned by the pop-up's objects. Use a Modal only while
    // building; a callback that runs later takes a Ref instead.
    RectTransform& window;
    CanvasPanelAnimation& animation;
};
// Turns `root` into the frame of a pop-up: the shadow first, then the window over it. The caller
// adds its own controller to `root` and puts its parts under the returned window.
Modal MakeModal(engine::GameObject& root, std::string name, Vector2 size) {
    root.name = std::move(name);
    RectTransform& rect = m::FillParent(root);
    RectTransform& shadow = m::Stretch("Shadow", rect.transform());
    // The shadow takes the presses that miss the window, so the screen underneath cannot be used
    // while the pop-up is open.
    m::Block(shadow, {0.0f, 0.0f, 0.03f, 0.72f}).raycastTarget = true;
    RectTransform& window = m::Pin("Window", rect.transform(), kMiddle, kMiddle, {0, 0}, size);
    m::Picture(window, "panel");
    root.AddComponent<engine::CanvasGroup>();
    auto& animation = root.AddComponent<CanvasPanelAnimation>();
    // Only the window is the animation's content, while the canvas group sits on the root and so
    // takes in the shadow too. OutBack runs slightly past its end value before settling; InQuad
    // starts slowly and speeds up.
    animation.content = &window;
    animation.destroyOnHide = true;
    animation.fadeInEaseType = engine::Ease::OutBack;
    animation.fadeOutEaseType = engine::Ease::InQuad;
    return {window, animation};
}

// Can be null when the asset is not there, so callers test it before reading the worlds.
const WorldsData* Worlds() {
    return engine::Assets::Get<WorldsData>(WorldsData::ResourcePath);
}

// Collects the normal and pressed picture for each state of one level type. For "boss" and state 2
// the names are "map_level_boss_2" and "map_level_boss_2_pressed".
UI_WorldMapLevel::LevelSprites LevelSpritesOf(const char* type) {
    UI_WorldMapLevel::LevelSprites sprites;
    // States 0 to 4 index the array directly, so LevelSprites needs at least five entries, and the
    // art needs ten pictures per type.
    for (int state = 0; state < 5; ++state) {
        const std::string base = std::string("map_level_") + type + "_" + std::to_string(state);
        sprites[static_cast<size_t>(state)] = {Art::Sprite(base), Art::Sprite(base + "_pressed")};
    }
    return sprites;
}

}  // namespace

// Three levels give 1600 - 700 + 2100 = 3000 units: the levels stand at 800, 1500 and 2200, and
// 800 remain after the last. The count is raised to at least 1, so a world without levels still
// gets a map 1600 wide, and WorldMap can divide by the width.
float CareerTemplates::MapWidth(int levels) {
    // As wide a margin after the last level as before the first.
    return 2.0f * kFirstLevelX - 700.0f + 700.0f * static_cast<float>(std::max(levels, 1));
}

engine::Template CareerTemplates::CountryPanel() {
    return {
        "CountryPanel", [](engine::GameObject& root) {
            RectTransform& card = RectTransform::Of(root);
            card.SetSizeDelta({kCardWidth, kCardHeight});
            // The size is given twice with the same numbers: as the card's own size, which the
            // "Countries" row leaves alone because it controls neither width nor height, and as
            // the preferred size for a layout that asks for one.
            auto& element = root.AddComponent<engine::LayoutElement>();
            element.preferredWidth = kCardWidth;
            element.preferredHeight = kCardHeight;
            auto& panel = root.AddComponent<UI_CountryPanelController>();

            // Negative insets make the frame reach 10 units beyond the card on all four sides. It
            // is built hidden, and the controller gets its image to show it with.
            RectTransform& frame = m::Stretch("GoldenFrame", card.transform(), -10, -10, -10, -10);
            panel.goldenFrame = &m::Picture(frame, "panel", m::kGold);
            frame.gameObject().SetActive(false);
            m::Picture(card, "panel");
            RectTransform& glow = m::Pin("Glow", card.transform(), kTop, kTop, {0, 10}, {320, 320});
            m::Picture(glow, "glow_rays", {1, 1, 1, 0.35f});
            RectTransform& flag =
                m::Pin("Flag", card.transform(), kTop, kTop, {0, -40}, {270, 180});
            panel.worldIcon = &m::Picture(flag, "panel");
            RectTransform& name =
                m::Pin("Name", card.transform(), kTop, kTop, {0, -240}, {340, 70});
            panel.worldName = &m::Label(name, "", {.fontSize = 44, .minSize = 24});
            RectTransform& stars =
                m::Pin("Stars", card.transform(), kTop, kTop, {0, -320}, {340, 64});
            panel.worldStars = &StarsLine(stars);
            RectTransform& go =
                m::Pin("Open", card.transform(), kBottom, kBottom, {0, 34}, {300, 96});
            m::Picture(go, "button_normal");
            m::Translated(m::Stretch("Label", go.transform(), 20, 20, 8, 14), Id("Career_Race"),
                          {.fontSize = 40, .minSize = 20});
            // The controller gets two objects to switch between, this one and the "Locked" cover
            // below. The card is built in its unlocked look, with the cover inactive.
            panel.unlockedCountryPanel = &go.gameObject();

            // Stretched over the whole card, so the flag and name stay visible, darkened, behind
            // the lock and the line about missing stars.
            RectTransform& locked = m::Stretch("Locked", card.transform());
            m::Block(locked, {0, 0, 0.05f, 0.6f});
            RectTransform& lock =
                m::Pin("Lock", locked.transform(), kMiddle, kMiddle, {0, 40}, {140, 140});
            m::Picture(lock, "icon_lock");
            RectTransform& more =
                m::Pin("MoreStars", locked.transform(), kMiddle, kMiddle, {0, -80}, {340, 60});
            panel.moreStarsText = &m::Label(more, "", {.fontSize = 30, .minSize = 18});
            panel.lockedCountryPanel = &locked.gameObject();
            locked.gameObject().SetActive(false);

            // The whole card is the button; "Open" is only a picture with a label. The callback
            // outlives this build function, so it holds a Ref to the controller and tests it
            // before the call.
            engine::Ref<UI_CountryPanelController> self(&panel);
            m::MakeButton(card, [self] {
                if (self) self->OpenWorldMap();
            });
        }};
}

engine::Template CareerTemplates::CareerMenu() {
    return {"CareerMenu", [](engine::GameObject& root) {
                root.name = "CareerMenu";
                RectTransform& rect = m::FillParent(root);
                RectTransform& title =
                    m::Pin("Title", rect.transform(), kTop, kTop, {0, -10}, {1400, 96});
                // The title's box is 1400 wide at most, the same number as in the pin above; keep
                // the two equal when changing either.
                auto& fit = title.gameObject().AddComponent<m::FitWidth>();
                fit.maxWidth = 1400;
                fit.margin = 40;
                m::Translated(title, Id("Menu_Career"),
                              {.fontSize = 72, .color = m::kGold, .minSize = 40});

                // The row: centred while it fits, scrolled sideways once it does not.
                RectTransform& row = RectTransform::Create("Countries", &rect.transform());
                // Both horizontal anchors sit at the middle, so the row has no width from its
                // parent and takes it from the size fitter below. Vertically it stretches, leaving
                // 20 units at the bottom and 120 at the top, where the title ends at 106.
                row.anchorMin = {0.5f, 0};
                row.anchorMax = {0.5f, 1};
                row.pivot = {0.5f, 0.5f};
                row.SetOffsetMin({0, 20});
                row.SetOffsetMax({0, -120});
                auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
                layout.spacing = kCardSpacing;
                layout.padding = {60, 60, 0, 0};
                layout.childAlignment = TextAnchor::MiddleCenter;
                // The cards keep the size they set for themselves. With control or forced
                // expansion on, the group would resize them or spread them over spare width, and
                // the row could no longer be measured from its cards.
                layout.childControlWidth = false;
                layout.childControlHeight = false;
                layout.childForceExpandWidth = false;
                layout.childForceExpandHeight = false;
                row.gameObject().AddComponent<engine::ContentSizeFitter>().horizontalFit =
                    engine::ContentSizeFitter::FitMode::PreferredSize;

                // The view is the whole screen, so a drag that starts beside the cards' row
                // belongs to it as well. Elastic lets the row be pulled past its ends and spring
                // back.
                auto& scroll = root.AddComponent<engine::ScrollRect>();
                scroll.content = &row;
                scroll.vertical = false;
                scroll.movementType = engine::ScrollRect::MovementType::Elastic;

                // The country panels show the flags the worlds name.
                if (const WorldsData* worlds = Worlds())
                    for (const WorldData& world : worlds->Worlds())
                        ArtLibrary::RegisterSprite(world.worldIcon, Art::Sprite(world.worldIcon));
                // The flags are registered first, so they are in the library by the time a panel
                // made from countryPanelTemplate needs one. Without worlds data no flag is
                // registered here, and the menu is still built.
                auto& career = root.AddComponent<UI_CareerMenu>();
                career.countryPanelTemplate = CountryPanel();
                career.worldsRectTransform = &row;
                career.scrollRect = &scroll;
                engine::Instantiate(MenuTutorials::CountryTutorial(), &rect.transform());
            }};
}

// The backdrop belongs to the menu and outlives this screen. A map that covered it may have left
// it switched off, so it is switched on again here; otherwise the menu would stay without its
// background.
void CountryMapScreen::OnDestroy() {
    if (backdrop_) backdrop_->SetEnabled(true);
}

void CountryMapScreen::Awake() {
    // Climbs to the topmost transform and looks for "Backdrop" only there. If there is none,
    // backdrop_ stays null and the code that switches it is skipped.
    for (engine::Transform* t = &transform(); t; t = t->parent())
        if (!t->parent())
            if (engine::Transform* b = t->Find("Backdrop")) backdrop_ = b->gameObject().GetComponent<engine::Image>();
    // Panels go over the whole menu, bars included: onto the screen's root canvas.
    if (!panelsParent)
        for (engine::Transform* t = &transform(); t; t = t->parent())
            if (t->gameObject().GetComponent<engine::Canvas>() && !t->parent())
                panelsParent = &RectTransform::Of(t->gameObject());
}

// Fills the header, makes sure the world's map template exists, lets the base class spawn the map,
// and then decides whether the backdrop can be hidden. The header fields are optional and are
// skipped when null; without a progress object the stars won count as 0.
void CountryMapScreen::SpawnMapOfCountry(const WorldData& world) {
    shownWorldID = world.worldID;
    if (flag) flag->sprite = Art::Sprite(world.WorldIcon());
    if (title) title->text = m::TextOf(world.WorldNameSection());
    const GameProgress* progress = GameProgress::instance();
    if (stars)
        stars->text =
            StarsText(progress ? progress->GetWorldStars(world) : 0, world.MaxWorldStars());
    // The map is laid out from the world's own levels the first time it is shown.
    if (!engine::Templates::Find(world.WorldMapTemplate()))
        engine::Templates::Register(world.WorldMapTemplate(), CareerTemplates::WorldMap(world));
    // Must stand between the registration above and the width check below: the template has to be
    // findable under the world's path when the map is spawned, and the check reads the spawnedMap
    // of this country. A path already registered is not built again, so two worlds need different
    // paths to get different maps.
    UI_WorldMapSpawner::SpawnMapOfCountry(world);
    // A map as wide as its view hides the menu's backdrop behind it: a software renderer
    // pays as much to fill a picture nobody sees as to fill the map over it.
    if (backdrop_) {
        // Only widths are compared, because WorldMap stretches a map over the full height of its
        // parent. In a view 1920 wide, a map of one level (1600) leaves the backdrop on, while two
        // levels (2300) cover it. Without a map or a scroll view the backdrop stays on.
        const bool covered = spawnedMap && scrollRect &&
                             RectTransform::Of(spawnedMap->gameObject()).rect().width >=
                                 RectTransform::Of(scrollRect->gameObject()).rect().width;
        // Set on every call in both directions, since a wide map may be followed by a narrow one
        // on the same screen.
        backdrop_->SetEnabled(!covered);
    }
}

engine::Template CareerTemplates::CountryMapMenu() {
    return {
        "CountryMapMenu", [](engine::GameObject& root) {
            root.name = "CountryMapMenu";
            RectTransform& rect = m::FillParent(root);
            RectTransform& mapRoot = m::Stretch("MapRoot", rect.transform());
            // Takes the drags, drawing nothing: the map or the backdrop shows through.
            m::Block(mapRoot, {0, 0, 0, 0}).raycastTarget = true;
            // The scroll view is its own viewport, and its content is left unset here because the
            // map is spawned later. Clamped stops the map at its ends; an elastic pull would
            // uncover the strip beside the map, where the backdrop may be switched off.
            auto& scroll = mapRoot.gameObject().AddComponent<engine::ScrollRect>();
            scroll.viewport = &mapRoot;
            scroll.vertical = false;
            scroll.movementType = engine::ScrollRect::MovementType::Clamped;

            // Ends 624 units from the left edge. With a wide map scrolled to its start, the first
            // level's name plate begins at 800 - 150 = 650, so the two do not touch until a long
            // name widens the header.
            RectTransform& header =
                m::Pin("Header", rect.transform(), {0, 1}, {0, 1}, {24, -16}, {600, 100});
            m::Picture(header, "menu_pill");
            RectTransform& flag =
                m::Pin("Flag", header.transform(), {0, 0.5f}, {0, 0.5f}, {18, 0}, {108, 72});
            RectTransform& title =
                m::Pin("Title", header.transform(), {0, 0.5f}, {0, 0.5f}, {140, 0}, {260, 72});
            RectTransform& stars =
                m::Pin("Stars", header.transform(), {1, 0.5f}, {1, 0.5f}, {-10, 0}, {200, 64});

            // mapRootTransform and scrollRect come from the spawner base class, the other three
            // from CountryMapScreen. The texts start empty and the flag shows a plain panel until
            // SpawnMapOfCountry fills them.
            auto& screen = root.AddComponent<CountryMapScreen>();
            screen.mapRootTransform = &mapRoot.transform();
            screen.scrollRect = &scroll;
            screen.flag = &m::Picture(flag, "panel");
            screen.title = &m::Label(
                title, "", {.fontSize = 46, .alignment = TextAnchor::MiddleLeft, .minSize = 24});
            screen.stars = &StarsLine(stars, 36);
            // A longer country name gets the room its larger letters need; the stars move along.
            engine::TextSizeFitter::Add(header, true, false);
            engine::TextSizeFitter::Add(title, true, false);
            engine::Instantiate(MenuTutorials::WorldLevelTutorial(), &rect.transform());
        }};
}

engine::Template CareerTemplates::WorldMap(const WorldData& world) {
    const int worldID = world.worldID;
    // The build function runs later, perhaps many times, so it keeps its own id and levels and
    // does not refer to `world`. The number and order of levels are therefore those at
    // registration.
    return {"WorldMap", [worldID, levels = world.levelsData](engine::GameObject& root) {
                root.name = "Map" + std::to_string(worldID);
                const int count = static_cast<int>(levels.size());
                const float width = MapWidth(count);
                RectTransform& rect = RectTransform::Of(root);
                // Fixed width around the parent's middle, full height: the anchors span 0 to 1
                // vertically and the height delta is 0.
                rect.anchorMin = {0.5f, 0};
                rect.anchorMax = {0.5f, 1};
                rect.pivot = {0.5f, 0.5f};
                rect.SetSizeDelta({width, 0});
                // The landscape is stretched to the width the level count asks for, so its
                // proportions change with the number of levels.
                m::Picture(rect, MapSpriteName(worldID)).preserveAspect = false;
                auto& controller = root.AddComponent<UI_WorldMapController>();
                controller.lootboxSlotsFullPanelTemplate = LootboxSlotsFullPanel();

                // Worlds beyond the last road style start again from the first: with N styles,
                // world N + 1 gets style 0. The id is raised to at least 1, so 0 or a negative id
                // also gives style 0 and not a negative remainder.
                const int style = (std::max(worldID, 1) - 1) % kCareerMapArtCount;
                for (int i = 0; i < count; ++i) {
                    const LevelData& level = levels[static_cast<size_t>(i)];
                    // Evenly along the road, clear of the map's ends.
                    const float u = (kFirstLevelX + 700.0f * static_cast<float>(i)) / width;
                    const float v = MapRoadHeight(style, u);
                    // Across, the place is in units from the map's middle: with three levels the
                    // offsets are -700, 0 and 700. Upwards it is the anchor, a share of the
                    // height, so buttons stay on the road in a view of another height. The pivot
                    // puts the medallion's centre, not the sprite's, on that point.
                    RectTransform& button =
                        m::Pin("Level" + std::to_string(level.levelID), rect.transform(), {0.5f, v},
                               {0.5f, kMedallionPivotY}, {(u - 0.5f) * width, 0}, {200, 220});
                    // Players see the position on this map, counted from 1, while the object's
                    // name and the saved levelId use the level's own id.
                    LevelButton(button, level, i + 1);
                }
            }};
}

// Sets up the picture, the level component with everything it may need to show or open, the
// bounce, and the press handler, then adds the texts. The caller gets the component back to adjust
// it.
UI_WorldMapLevel& CareerTemplates::LevelButton(RectTransform& button, const LevelData& level, int number) {
    engine::Image& image = m::Picture(button, "map_level_basic_1");
    image.preserveAspect = false;
    auto& mapLevel = button.gameObject().AddComponent<UI_WorldMapLevel>();
    mapLevel.levelId = level.levelID;
    // All three sets are handed over; the type and state are not looked at here. The basic picture
    // above only fills the image until the component picks one.
    mapLevel.normalLevelSprites = LevelSpritesOf("basic");
    mapLevel.semibossLevelSprites = LevelSpritesOf("semiboss");
    mapLevel.bossLevelSprites = LevelSpritesOf("boss");
    mapLevel.levelImage = &image;
    mapLevel.stadiumPreviewTemplate = StadiumPreview();
    mapLevel.lockedPanelTemplate = LockedLevelPanel();
    auto& bounce = button.gameObject().AddComponent<PanelBounce>();
    // The bounce grows the button by 12 percent across and upwards and leaves depth alone.
    bounce.targetScale = {1.12f, 1.12f, 1.0f};
    bounce.animationTime = 0.45f;
    bounce.easeType = engine::Ease::InOutQuad;
    mapLevel.bounce = &bounce;
    engine::Ref<UI_WorldMapLevel> self(&mapLevel);
    mapLevel.button = &m::MakeButton(button, [self] {
        if (self) self->OnButtonPressed();
    });
    // The level's number on the medallion, its stadium under it.
    RectTransform& numberRect =
        m::Pin("Number", button.transform(), {0.5f, kMedallionPivotY}, kMiddle, {0, 0}, {110, 90});
    m::Label(numberRect, std::to_string(number), {.fontSize = 64, .minSize = 32});
    // Hangs 6 units below the button, outside its rectangle. At 300 wide it sticks out 50 on
    // either side of the 200 wide button, and with levels 700 apart 400 units stay free between
    // neighbouring plates.
    RectTransform& plate = m::Pin("Plate", button.transform(), kBottom, kTop, {0, -6}, {300, 58});
    m::Picture(plate, "menu_pill", {1, 1, 1, 0.92f});
    m::Label(m::Stretch("Name", plate.transform(), 14, 14, 4, 4), m::TextOf(level.levelNameSection),
             {.fontSize = 32, .minSize = 18});
    return mapLevel;
}

engine::Template CareerTemplates::LocalRecordRow() {
    return {"LocalRecordRow", [](engine::GameObject& root) {
                root.name = "LocalRecord";
                RectTransform& rect = m::FillParent(root);
                m::Picture(rect, "menu_pill");
                // The insets are mirrored: in a box 760 wide the label runs from 30 to 430 and the
                // time from 330 to 730. They share the middle 100 units, which works because one
                // is aligned left and the other right.
                RectTransform& label = m::Stretch("Label", rect.transform(), 30, 330, 6, 6);
                m::Translated(label, Id("Career_LocalRecord"),
                              {.fontSize = 34,
                               .alignment = TextAnchor::MiddleLeft,
                               .color = m::kSoftInk,
                               .minSize = 20});
                RectTransform& time = m::Stretch("Time", rect.transform(), 330, 30, 6, 6);
                auto& row = root.AddComponent<UI_LocalRecord>();
                row.recordText = &m::Label(time, "",
                                         {.fontSize = 36,
                                          .alignment = TextAnchor::MiddleRight,
                                          .color = m::kGold,
                                          .minSize = 20});
            }};
}

engine::Template CareerTemplates::StadiumPreview() {
    return {
        "StadiumPreview", [](engine::GameObject& root) {
            Modal modal = MakeModal(root, "StadiumPreview", {900, 840});
            auto& preview = root.AddComponent<UI_UnlockedStadiumPreview>();
            preview.panelAnimation = &modal.animation;
            engine::Transform& window = modal.window.transform();
            RectTransform& title = m::Pin("Title", window, kTop, kTop, {0, -28}, {700, 90});
            preview.stadiumNameText =
                &m::Label(title, "", {.fontSize = 64, .color = m::kGold, .minSize = 30});
            // One Ref serves the Close, Train and Race buttons, each of which copies it into its
            // callback. The controller decides what a press does, including how the window closes.
            engine::Ref<UI_UnlockedStadiumPreview> self(&preview);
            m::RoundIconButton("Close", window, {1, 1}, {1, 1}, {-20, -20}, 96, "icon_close",
                               [self] {
                                   if (self) self->OnBackAction();
                               });
            RectTransform& stars = m::Pin("Stars", window, kTop, kTop, {0, -124}, {360, 128});
            auto& starsImage = stars.gameObject().AddComponent<UI_StadiumStateImage>();
            starsImage.stadiumImage = &m::Picture(stars, "stadium_stars_0");
            // Four pictures, for 0 to 3 stars, each stored at the index equal to its star count.
            for (int i = 0; i <= 3; ++i)
                starsImage.stadiumStarsSprites[static_cast<size_t>(i)] =
                    Art::Sprite("stadium_stars_" + std::to_string(i));
            preview.stadiumImage = &starsImage;
            RectTransform& stadium = m::Pin("Stadium", window, kTop, kTop, {0, -262}, {512, 288});
            preview.stadiumPreviewImage = &m::Picture(stadium, "stadium_preview");
            // From the window's top the parts end at 118 (title), 252 (stars), 550 (stadium) and
            // 642 (records). The buttons' top edge is at 840 - 36 - 112 = 692, so there is room
            // for one record row of this height but not for two.
            RectTransform& records = m::Pin("Records", window, kTop, kTop, {0, -566}, {760, 76});
            preview.recordsListTransform = &records.transform();
            preview.localRecordTemplate = LocalRecordRow();

            // Train spans -380 to -20 around the middle and Race 20 to 380, so the pair is centred
            // with a gap of 40.
            RectTransform& train =
                m::Pin("Train", window, kBottom, kBottom, {-200, 36}, {360, 112});
            m::Picture(train, "button_secondary");
            m::Translated(m::Stretch("Label", train.transform(), 20, 20, 8, 14), Id("Career_Train"),
                          {.fontSize = 44, .minSize = 20});
            m::MakeButton(train, [self] {
                if (self) self->OnTrainingButtonPressed();
            });
            m::TextButton("Race", window, kBottom, kBottom, {200, 36}, {360, 112},
                          Id("Career_Race"), [self] {
                              if (self) self->OnPlayButtonPressed();
                          });
        }};
}

engine::Template CareerTemplates::LockedLevelPanel() {
    return {"LockedLevelPanel", [](engine::GameObject& root) {
                Modal modal = MakeModal(root, "LockedLevelPanel", {760, 500});
                engine::Transform& window = modal.window.transform();
                RectTransform& lock = m::Pin("Lock", window, kTop, kTop, {0, -36}, {160, 160});
                m::Picture(lock, "icon_lock");
                m::Translated(m::Pin("Text", window, kTop, kTop, {0, -210}, {660, 120}),
                              Id("Career_LevelLocked"),
                              {.fontSize = 42, .color = m::kSoftInk, .minSize = 24});
                engine::Ref<CanvasPanelAnimation> animation(&modal.animation);
                // Shared by the Ok button and the back action. The Interactable test lets a press
                // count only while the window accepts input, so a second press during the fade
                // does not start another one. destroyOnHide then removes the panel.
                auto close = [animation] {
                    if (animation && animation->Interactable()) animation->FadeOut();
                };
                m::TextButton("Ok", window, kBottom, kBottom, {0, 36}, {320, 104}, Id("Lootbox_Ok"),
                              close);
                root.AddComponent<BackActionListener>().onBackAction += close;
                // No controller is added to this panel to start its animation, so it plays by
                // itself. The other two pop-ups hand theirs to a controller.
                modal.animation.playOnStart = true;
            }};
}

engine::Template CareerTemplates::LootboxSlotsFullPanel() {
    return {"LootboxSlotsFullPanel", [](engine::GameObject& root) {
                Modal modal = MakeModal(root, "LootboxSlotsFullPanel", {860, 640});
                auto& panel = root.AddComponent<UI_LootboxSlotsFullPanel>();
                panel.panelAnimation = &modal.animation;
                engine::Transform& window = modal.window.transform();
                m::Translated(m::Pin("Title", window, kTop, kTop, {0, -28}, {760, 90}),
                              Id("Lootbox_SlotsFull_Title"),
                              {.fontSize = 60, .color = m::kGold, .minSize = 30});
                RectTransform& chest = m::Pin("Chest", window, kTop, kTop, {0, -124}, {190, 190});
                m::Picture(chest, "chest_epic");
                m::Translated(m::Pin("Text", window, kTop, kTop, {0, -326}, {760, 130}),
                              Id("Lootbox_SlotsFull_Text"),
                              {.fontSize = 36, .color = m::kSoftInk, .bold = false, .minSize = 22});
                engine::Ref<UI_LootboxSlotsFullPanel> self(&panel);
                // The two buttons span -372 to -20 and 20 to 372. "Chests" leads to the lootboxes,
                // while "Play" carries the race label but calls the panel's Ok handler.
                RectTransform& chests =
                    m::Pin("Chests", window, kBottom, kBottom, {-196, 36}, {352, 108});
                m::Picture(chests, "button_secondary");
                m::Translated(m::Stretch("Label", chests.transform(), 20, 20, 8, 14),
                              Id("Menu_Lootboxes"), {.fontSize = 40, .minSize = 20});
                m::MakeButton(chests, [self] {
                    if (self) self->OnLootboxButtonPressed();
                });
                m::TextButton("Play", window, kBottom, kBottom, {196, 36}, {352, 108},
                              Id("Career_Race"), [self] {
                                  if (self) self->OnOkButtonPressed();
                              });
            }};
}

}  // namespace content
