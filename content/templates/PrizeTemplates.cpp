/*
 * Builds the recipes for the prize scene: place and disqualification banners, prize cards, the
 * list that shows them, and the riders with their cups. A public method returns a name together
 * with a function that fills a given root object, and that function captures just the place, kind,
 * type or flag it was asked for. The look comes from constant tables and small helpers, so a new
 * place or item kind starts there. Behaviour is left to components such as CanvasPanelAnimation,
 * UI_PrizeSceneItemsPreviewList and PodiumAnimationController; the builders attach them and hand
 * them raw pointers to objects and components made within the same hierarchy.
 */
#include "content/templates/PrizeTemplates.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/ArtMeshes.h"
#include "content/art/MeshBuilder.h"
#include "content/art/RaceHudArt.h"
#include "content/art/SkinArt.h"
#include "content/sound/Sounds.h"
#include "content/templates/MenuKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/AnimatorController.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TextIdentifiers.h"
#include "game/economy/DriverSkinsController.h"
#include "game/economy/UI_SetItemValue.h"
#include "game/frontend/CanvasPanelAnimation.h"
#include "game/frontend/PodiumAnimationController.h"
#include "game/frontend/UI_Item.h"
#include "game/frontend/UI_PrizeSceneItemsPreviewList.h"
#include "game/scenery/MaterialDescription.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using TextIdentifiers::Id;
namespace m = menu;

namespace {

// Titles, ribbons and medals are parallel tables indexed by place minus one, so their rows must
// stay in step. PlaceBanner clamps to 1..4, which relies on all three holding four entries.
constexpr std::array<std::string_view, 4> kResultTitles = {Id("ResultPanel_Place_1"), Id("ResultPanel_Place_2"),
                                                           Id("ResultPanel_Place_3"), Id("ResultPanel_Place_4")};
constexpr std::array<std::string_view, 4> kPlaceRibbons = {"ribbon_gold", "ribbon_silver", "ribbon_bronze", "ribbon_blue"};
constexpr std::array<std::string_view, 4> kMedals = {"medal_1", "medal_2", "medal_3", "medal_4"};
// Less than the 120 high medal and the 197 high ribbon stacked: 317 against 230, so they overlap
// by 87 units and their drawing order matters.
constexpr Vector2 kBannerSize{900, 230};
constexpr Vector2 kItemSize{176, 196};

// The look and the word of one item kind.
struct ItemLook {
    // The key ItemView searches by. The first matching row wins, so a second row of the same kind
    // would never supply the look, yet ItemViews would still list it.
    ItemType kind;
    // The icon is a picture name used as it stands, while the word is a text identifier that goes
    // through translation.
    std::string_view icon, word;
};
// Row order is also the order of ItemViews. Change the array size along with the rows: too small
// does not compile, too large leaves a zeroed row with an empty icon and word that ItemViews would
// hand out as well.
constexpr std::array<ItemLook, 9> kItemLooks = {{
    {ItemType::XP, "icon_xp", Id("Item_XP")},
    {ItemType::MONEY, "icon_money", Id("Item_Money")},
    {ItemType::DIAMONDS, "icon_gem", Id("Item_Gems")},
    {ItemType::CARD_NORMAL, "card_normal", Id("Item_Card_Normal")},
    {ItemType::CARD_SPECIAL, "card_special", Id("Item_Card_Special")},
    {ItemType::CARD_LEGENDARY, "card_legendary", Id("Item_Card_Legendary")},
    {ItemType::LOOTBOX_COMMON, "chest_common", Id("Item_Lootbox_Common")},
    {ItemType::LOOTBOX_EPIC, "chest_epic", Id("Item_Lootbox_Epic")},
    {ItemType::LOOTBOX_LEGENDARY, "chest_legendary", Id("Item_Lootbox_Legendary")},
}};

// A banner the view fades in: the medal or emblem over the ribbon with its title.
void Banner(engine::GameObject& root, std::string_view picture, const char* pictureName, std::string_view ribbon,
            std::string_view titleId) {
    root.name = "PlaceBanner";
    RectTransform& rect = RectTransform::Of(root);
    // With both anchors on one point, the size delta is the banner's actual size and does not
    // depend on the parent's.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.SetSizeDelta(kBannerSize);
    root.AddComponent<engine::CanvasGroup>();
    RectTransform& content = m::Stretch("Content", rect.transform());
    m::Picture(m::Pin(pictureName, content.transform(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {120, 120}), picture);
    RectTransform& band = m::Pin("Ribbon", content.transform(), {0.5f, 0}, {0.5f, 0}, {0, 0}, {700, 197});
    m::Picture(band, ribbon);
    m::RibbonTitle(band, band.sizeDelta(), titleId, 64);
    // The medal sits over the ribbon's top edge.
    content.transform().Find(pictureName)->SetAsLastSibling();
    // The animation drives Content, not the root, so the root's own rectangle stays put while the
    // picture and ribbon move and scale. OutBack overshoots the resting pose slightly before
    // settling.
    auto& animation = root.AddComponent<CanvasPanelAnimation>();
    animation.content = &content;
    animation.hidedAnchoredPosition = {0, 160};
    animation.minimalAnimationScale = 0.6f;
    animation.fadeInEaseType = engine::Ease::OutBack;
    animation.animationTime = 0.45f;
}

// Adds a new source on each call, so two sounds on one object can overlap without cutting each
// other off. With playOnAwake off the clip stays silent until someone plays it. The game object
// owns the returned source.
engine::AudioSource& Sound(engine::GameObject& go, const char* clip, float volume) {
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = Sounds::Get(clip);
    source.playOnAwake = false;
    source.SetVolume(volume);
    return source;
}

std::shared_ptr<engine::Material> Toon(const char* name, Color color) {
    return MaterialDescription{.name = name, .shader = "Toon", .color = color}.Get();
}

// For a mesh built in code with a single material. MeshPart is the counterpart for named art,
// where the same key yields both the mesh and its list of materials.
engine::GameObject& MeshObject(const char* name, engine::Transform& parent, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.AddComponent<engine::MeshFilter>().sharedMesh = std::move(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

// A trophy about `height` tall standing on its own origin: a plinth, a stem and a cup with
// two handles.
std::shared_ptr<engine::Mesh> TrophyMesh(const char* name, float height) {
    // Measures are fractions of the height, so a trophy scales evenly. The box is placed by its
    // centre: 0.06 up and 0.12 tall puts its underside at y = 0. At height 1.1 the plinth ends at
    // 0.132, the stem runs from 0.22 to 0.55 and the cup widens from there to a rim of radius
    // 0.264 at 1.1.
    MeshBuilder b;
    const float s = height;
    b.Box({0, 0.06f * s, 0}, {0.32f * s, 0.12f * s, 0.32f * s});
    b.Cylinder({0, 0.12f * s, 0}, {0, 0.2f * s, 0}, 0.12f * s, 0.06f * s, 16, true);
    b.Cylinder({0, 0.2f * s, 0}, {0, 0.5f * s, 0}, 0.04f * s, 16);
    b.Cylinder({0, 0.5f * s, 0}, {0, 1.0f * s, 0}, 0.08f * s, 0.24f * s, 20, true);
    // One handle per side, mirrored through the sign. The last vector flips with it, so the half
    // circle from -90 to 90 degrees bulges away from the cup on both sides.
    for (float side : {-1.0f, 1.0f})
        b.Torus({side * 0.24f * s, 0.78f * s, 0}, {0, 0, 1}, 0.1f * s, 0.025f * s, 16, 8, -90, 90,
                {side, 0, 0});
    return b.Build(name);
}

// The default position of zero suits parts modelled around the parent's origin, like the body; the
// head passes the neck position instead.
engine::GameObject& MeshPart(engine::Transform& parent, const char* name, const char* mesh, Vector3 at = {}) {
    engine::GameObject& go = engine::GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().sharedMesh = Art::Mesh(mesh);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(Art::MaterialsFor(mesh));
    return go;
}

// The riders' moves on the podium: the winner cheers, second and third nod along, fourth
// hangs its head. "Model" is the rider on the bike.
std::shared_ptr<engine::AnimatorController> PodiumMoves() {
    // Built on the first call and shared by all riders afterwards, so a change made to the
    // returned controller would reach every one of them.
    static const std::shared_ptr<engine::AnimatorController> controller = [] {
        using Target = engine::AnimatedProperty::Target;
        auto c = std::make_shared<engine::AnimatorController>();
        // Parameters are declared before the transitions below that test them.
        for (std::string_view trigger : PodiumAnimationController::kPlaceTriggers)
            c->AddParameter(std::string(trigger), engine::AnimatorController::ParameterType::Trigger);
        auto& layer = c->AddLayer("Base Layer");
        layer.AddState("Idle", 1.0f).loop = true;
        auto& first = layer.AddState("1st", 1.2f);
        first.loop = true;
        // First and last keys are equal and the last one falls on the state's 1.2 second length,
        // so the loop closes without a jump; the other curves keep this too. The stretch peaks at
        // 0.15 and 0.75, on the way to the leans at 0.3 and 0.9.
        first.Animate("Model", Target::RotationZ, {{0, 0}, {0.3f, 7}, {0.6f, 0}, {0.9f, -7}, {1.2f, 0}});
        first.Animate("Model", Target::ScaleY, {{0, 1}, {0.15f, 1.06f}, {0.3f, 1}, {0.75f, 1.06f}, {0.9f, 1}, {1.2f, 1}});
        for (const char* name : {"2nd", "3rd"}) {
            auto& podium = layer.AddState(name, 2.0f);
            podium.loop = true;
            podium.Animate("Model", Target::RotationZ, {{0, 0}, {0.5f, 3}, {1.0f, 0}, {1.5f, -3}, {2.0f, 0}});
        }
        auto& fourth = layer.AddState("4th", 3.0f);
        fourth.loop = true;
        // The tilt moves between -5 and -3 degrees and never gets back to upright. It turns the
        // whole Model, bike included, since the head has no curve of its own.
        fourth.Animate("Model", Target::RotationZ, {{0, -5}, {1.5f, -3}, {3.0f, -5}});
        // The trigger's text serves as both target state and condition, so the state names above
        // must equal the entries of kPlaceTriggers exactly.
        for (std::string_view trigger : PodiumAnimationController::kPlaceTriggers)
            layer.AddAnyStateTransition(std::string(trigger)).When(std::string(trigger));
        return c;
    }();
    return controller;
}

}  // namespace

engine::Template PrizeTemplates::PlaceBanner(int place) {
    return {"PlaceBanner", [place](engine::GameObject& root) {
                // Clamping comes before the cast, so zero or a negative place cannot wrap into a
                // huge index. Place 3 gives index 2, the bronze ribbon; 0 is shown as first and 7
                // as fourth.
                const size_t i = static_cast<size_t>(std::clamp(place, 1, 4) - 1);
                Banner(root, kMedals[i], "Medal", kPlaceRibbons[i], kResultTitles[i]);
            }};
}

engine::Template PrizeTemplates::DisqualificationBanner(DisqualificationType type) {
    return {"PlaceBanner", [type](engine::GameObject& root) {
                // Anything other than Offroad gets the wrong-way emblem, so a new disqualification
                // type needs its own case here. The title is the same for all of them.
                Banner(root, type == DisqualificationType::Offroad ? "icon_offroad" : "icon_wrong_way", "Emblem",
                       "ribbon_red", Id("ResultPanel_Disqualified"));
            }};
}

engine::Template PrizeTemplates::ItemView(ItemType kind) {
    return {"Item", [kind](engine::GameObject& root) {
                root.name = "Item";
                // A kind without a row is not an error: the card falls back to the money icon and
                // gets no Name label.
                const auto look = std::find_if(kItemLooks.begin(), kItemLooks.end(),
                                               [kind](const ItemLook& l) { return l.kind == kind; });
                RectTransform& rect = RectTransform::Of(root);
                rect.SetSizeDelta(kItemSize);
                m::Picture(m::Stretch("Card", rect.transform()), "panel_light", {0.92f, 0.94f, 1.0f, 1.0f});
                m::Picture(m::Pin("Icon", rect.transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {104, 104}),
                           look != kItemLooks.end() ? look->icon : "icon_money");
                // Measured from the card's bottom edge, the name fills 10 to 44 and the value 44
                // to 96. The icon hangs from the top of the 196 high card, reaching down to 82, so
                // it shares 14 units with the value's box.
                engine::Text& value = m::Label(m::Pin("Value", rect.transform(), {0.5f, 0}, {0.5f, 0}, {0, 44}, {160, 52}),
                                               "0", {.fontSize = 42, .color = {0.12f, 0.14f, 0.22f, 1}, .minSize = 24});
                value.gameObject().AddComponent<UI_SetItemValue>();
                if (look != kItemLooks.end())
                    m::Translated(m::Pin("Name", rect.transform(), {0.5f, 0}, {0.5f, 0}, {0, 10}, {164, 34}), look->word,
                                  {.fontSize = 24, .color = {0.3f, 0.34f, 0.45f, 1}, .bold = false, .minSize = 12});
                root.AddComponent<UI_Item>();
            }};
}

std::vector<ItemPreviewTemplate> PrizeTemplates::ItemViews() {
    std::vector<ItemPreviewTemplate> views;
    // Only recipes are collected here; a card comes into being when its template is built.
    for (const ItemLook& look : kItemLooks) views.push_back({look.kind, ItemView(look.kind)});
    return views;
}

engine::Template PrizeTemplates::PrizeList(bool podium) {
    return {"PrizeList", [podium](engine::GameObject& root) {
                // The flag changes this name, the panel's tint and the title's colour. The
                // structure and components are the same for both lists.
                root.name = podium ? "PrizeList" : "LostPrizeList";
                RectTransform& rect = RectTransform::Of(root);
                rect.anchorMin = {0, 0};
                rect.anchorMax = {1, 1};
                rect.SetSizeDelta({0, 0});
                root.AddComponent<engine::CanvasGroup>();
                RectTransform& panel = m::Stretch("Panel", rect.transform());
                m::Picture(panel, "panel", podium ? Color{1.0f, 0.93f, 0.7f, 1} : Color{0.75f, 0.78f, 0.85f, 1});
                m::Translated(m::Pin("Title", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -10}, {700, 50}),
                              Id("Prize_Title"), {.fontSize = 40, .color = podium ? m::kGold : m::kSoftInk, .minSize = 24});
                // The title ends 10 + 50 = 60 units below the panel's top, and the 62 margin keeps
                // the cards clear of it.
                RectTransform& viewport = m::Stretch("Viewport", panel.transform(), 20, 20, 62, 8);
                RectTransform& content = m::Stretch("Content", viewport.transform());
                auto& row = content.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
                row.spacing = 24;
                row.childAlignment = TextAnchor::MiddleCenter;
                // The row neither resizes nor spreads its children, so cards keep the size
                // ItemView gave them and sit centred as a group. Three cards take 3 * 176 + 2 * 24
                // = 576 units.
                row.childControlWidth = row.childControlHeight = false;
                row.childForceExpandWidth = row.childForceExpandHeight = false;

                auto& list = root.AddComponent<UI_PrizeSceneItemsPreviewList>();
                list.itemsTemplates = ItemViews();
                list.content = &content;
                // More than the card height of 196, so a card at this offset lies wholly below its
                // place in the row.
                list.hiddenOffset = {0, -220};
                list.firstItemAudio = &Sound(root, "button_click", 0.8f);
                list.lastItemAudio = &Sound(root, "countdown_go", 0.6f);

                auto& animation = root.AddComponent<CanvasPanelAnimation>();
                // This moves the panel as a whole, whereas the list component above is given the
                // Content row inside it.
                animation.content = &panel;
                animation.hidedAnchoredPosition = {0, -120};
                animation.minimalAnimationScale = 0.9f;
                animation.animationTime = 0.35f;
            }};
}

engine::Template PrizeTemplates::PodiumRider(int place) {
    return {"PodiumRider", [place](engine::GameObject& root) {
                // The place goes no further than this name: 2 gives "Place2". Each rider gets both
                // cups and all the moves, and PodiumAnimationController is handed what it needs to
                // tell them apart.
                root.name = "Place" + std::to_string(place);
                // The name must stay "Model", as the curves in PodiumMoves address it. Bike, body
                // and head hang under it and tilt together, while the cups are children of the
                // root and stay still.
                engine::GameObject& model = engine::GameObject::Create("Model", &root.transform());
                engine::GameObject& bike = BuildBikeModel(model.transform(), "Bike_Classic");
                engine::GameObject& body = MeshPart(model.transform(), "Body", "rider_body");
                engine::GameObject& head = MeshPart(model.transform(), "Head", "rider_head", BikeLayout::kNeck);
                auto& skins = root.AddComponent<DriverSkinsController>();
                // Head and body are separate objects so that each has its own renderer to dress.
                // MeshPart adds one to each, so neither lookup comes back empty.
                skins.headRenderer = head.GetComponent<engine::MeshRenderer>();
                skins.bodyRenderer = body.GetComponent<engine::MeshRenderer>();
                skins.bikeObject = &bike;

                // The cups stand on the podium beside the bike.
                engine::GameObject& first = MeshObject("FirstCup", root.transform(), TrophyMesh("trophy_big", 1.1f),
                                                       Toon("Trophy_Gold", {1.0f, 0.78f, 0.2f, 1}));
                first.transform().SetLocalPosition({1.0f, 0.0f, -0.3f});
                engine::GameObject& other = MeshObject("OtherCup", root.transform(), TrophyMesh("trophy_small", 0.75f),
                                                       Toon("Trophy_Silver", {0.8f, 0.82f, 0.88f, 1}));
                // The same spot as the big cup, so the two would stand inside each other if shown
                // together. The trophy's origin is at its foot, so y = 0 rests it level with the
                // rider's origin.
                other.transform().SetLocalPosition({1.0f, 0.0f, -0.3f});

                // The animator sits on the root, the direct parent of the Model object that its
                // curves name.
                auto& animator = root.AddComponent<engine::Animator>();
                animator.SetController(PodiumMoves());
                auto& podium = root.AddComponent<PodiumAnimationController>();
                podium.firstPlaceCup = &first;
                podium.otherPlacesCup = &other;
                podium.animator = &animator;
            }};
}

}  // namespace content
