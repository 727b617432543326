#include "content/scenes/PracticeHud.h"

#include <cstdio>
#include <utility>

#include "content/art/Art.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameObservers.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr Color kPanel{0.05f, 0.07f, 0.12f, 0.72f};
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

RectTransform& Rect(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

engine::Image& Backing(RectTransform& rt, Color color) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.sprite = Art::Sprite("panel");
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                    Vector2 size, int fontSize, engine::TextAnchor alignment, Color color = Color::white()) {
    RectTransform& rt = Rect(name, parent, anchor, pivot, position, size);
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.fontStyle = engine::FontStyle::Bold;
    text.color = color;
    text.raycastTarget = false;
    return text;
}

std::string Seconds(float t) { return StringFormater::FormatSecondsWithMilliseconds(t); }

std::string PlaceText(int place) {
    static const char* kFallback[] = {"1ST", "2ND", "3RD", "4TH"};
    if (place < 1 || place > 4) return std::to_string(place);
    return Localized("Place_" + std::to_string(place), kFallback[place - 1]);
}

}  // namespace

std::string Localized(const std::string& key, const std::string& fallback) {
    LanguageController* language = LanguageController::instance();
    if (!language || !language->languageFile) return fallback;
    std::string text = language->GetStringWithSpaces(key);
    return text.empty() ? fallback : text;
}

engine::GameObject& BuildPracticeCanvas() {
    RectTransform& root = RectTransform::Create(kGameRoomUIName);
    root.gameObject().AddComponent<engine::Canvas>().sortingOrder = 10;
    auto& scaler = root.gameObject().AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;

    // Lap and time top left, place top right, each on a dark backing for any sky.
    RectTransform& info = Rect("RaceInfo", root.transform(), {0, 1}, {0, 1}, {0, 0}, {1920, 1080});
    info.anchorMin = {0, 0};
    info.anchorMax = {1, 1};
    info.SetSizeDelta({0, 0});
    Backing(Rect("LapBacking", info.transform(), {0, 1}, {0, 1}, {30, -30}, {470, 180}), kPanel);
    Backing(Rect("PlaceBacking", info.transform(), {1, 1}, {1, 1}, {-30, -30}, {330, 180}), kPanel);
    auto& readout = info.gameObject().AddComponent<PracticeRaceInfo>();
    readout.lapText = Label("Lap", info.transform(), {0, 1}, {0, 1}, {60, -45}, {420, 80}, 64,
                            engine::TextAnchor::MiddleLeft);
    readout.timeText = Label("Time", info.transform(), {0, 1}, {0, 1}, {60, -125}, {420, 70}, 46,
                             engine::TextAnchor::MiddleLeft, {0.85f, 0.9f, 1.0f, 1});
    readout.placeText = Label("Place", info.transform(), {1, 1}, {1, 1}, {-60, -45}, {270, 150}, 96,
                              engine::TextAnchor::MiddleRight, kGold);
    return root.gameObject();
}

void PracticeRaceInfo::OnEnable() {
    GameObservers::UIEvents::FinishedLapsChanged() +=
        engine::Delegate<void(int, int)>::Bind<&PracticeRaceInfo::UpdateLaps>(this);
    GameObservers::UIEvents::RaceTimeChanged() +=
        engine::Delegate<void(float)>::Bind<&PracticeRaceInfo::UpdateRaceTime>(this);
    GameObservers::UIEvents::OnPlayerPlaceChanged() +=
        engine::Delegate<void(int)>::Bind<&PracticeRaceInfo::UpdatePlace>(this);
}

void PracticeRaceInfo::OnDisable() {
    GameObservers::UIEvents::FinishedLapsChanged() -=
        engine::Delegate<void(int, int)>::Bind<&PracticeRaceInfo::UpdateLaps>(this);
    GameObservers::UIEvents::RaceTimeChanged() -=
        engine::Delegate<void(float)>::Bind<&PracticeRaceInfo::UpdateRaceTime>(this);
    GameObservers::UIEvents::OnPlayerPlaceChanged() -=
        engine::Delegate<void(int)>::Bind<&PracticeRaceInfo::UpdatePlace>(this);
}

void PracticeRaceInfo::UpdateLaps(int lap, int maxLaps) {
    if (!lapText) return;
    const int shown = lap < maxLaps ? lap : maxLaps;  // never more than the limit
    lapText->text = Localized("Race_Lap", "LAP") + " " + std::to_string(shown) + "/" + std::to_string(maxLaps);
}

void PracticeRaceInfo::UpdateRaceTime(float seconds) {
    if (timeText) timeText->text = Localized("Race_Time", "TIME") + " " + Seconds(seconds);
}

void PracticeRaceInfo::UpdatePlace(int place) {
    if (placeText) placeText->text = PlaceText(place) + "<size=56> /" + std::to_string(riders) + "</size>";
}

engine::GameObject& ShowStandings(engine::Transform& canvas, int playerPlace, bool playerDisqualified,
                                  const std::vector<StandingsRow>& rows, std::function<void()> onRaceAgain) {
    RectTransform& panel = Rect("Standings", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {1280, 760});
    Backing(panel, {0.04f, 0.05f, 0.09f, 0.86f});

    const std::string title =
        playerDisqualified
            ? Localized("ResultPanel_Disqualified", "DISQUALIFIED")
            : (playerPlace >= 1 && playerPlace <= 4
                   ? Localized("ResultPanel_Place_" + std::to_string(playerPlace),
                               playerPlace == 1 ? "VICTORY!" : PlaceText(playerPlace) + " PLACE")
                   : std::string("RESULTS"));
    Label("Title", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -30}, {1200, 110}, 84, engine::TextAnchor::MiddleCenter,
          kGold)
        .text = title;

    const std::string header = Localized("Race_Place", "PLACE");
    Label("Header", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -150}, {1160, 50}, 34, engine::TextAnchor::MiddleLeft,
          {0.7f, 0.75f, 0.85f, 1})
        .text = header + "      RIDER                              LAPS                              " +
                Localized("Race_Time", "TIME");

    float y = -215.0f;
    for (const StandingsRow& row : rows) {
        const std::string name = "Row" + std::to_string(row.place);
        RectTransform& line = Rect(name.c_str(), panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, y}, {1180, 96});
        if (row.player) Backing(line, {1.0f, 0.82f, 0.25f, 0.22f});
        const Color ink = row.disqualified ? Color{0.65f, 0.65f, 0.68f, 1} : Color::white();
        Label("Place", line.transform(), {0, 0.5f}, {0, 0.5f}, {20, 0}, {150, 90}, 60, engine::TextAnchor::MiddleLeft,
              row.place == 1 ? kGold : ink)
            .text = PlaceText(row.place);
        Label("Name", line.transform(), {0, 0.5f}, {0, 0.5f}, {190, 0}, {380, 90}, 44, engine::TextAnchor::MiddleLeft, ink)
            .text = row.name;
        std::string laps;
        for (float lap : row.lapTimes) laps += (laps.empty() ? "" : "   ") + Seconds(lap);
        Label("Laps", line.transform(), {0, 0.5f}, {0, 0.5f}, {580, 0}, {400, 90}, 30, engine::TextAnchor::MiddleLeft,
              {0.8f, 0.84f, 0.9f, 1})
            .text = laps;
        Label("Total", line.transform(), {1, 0.5f}, {1, 0.5f}, {-20, 0}, {220, 90}, 44, engine::TextAnchor::MiddleRight,
              ink)
            .text = row.disqualified ? std::string("DSQ") : Seconds(row.total);
        y -= 104.0f;
    }

    RectTransform& again = Rect("RaceAgain", panel.transform(), {0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 96});
    auto& face = again.gameObject().AddComponent<engine::Image>();
    face.sprite = Art::Sprite("button_normal");
    face.type = engine::Image::Type::Sliced;
    auto& button = again.gameObject().AddComponent<engine::Button>();
    button.onClick += std::move(onRaceAgain);
    Label("Label", again.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 90}, 40, engine::TextAnchor::MiddleCenter)
        .text = "Press Enter or tap here to race again";
    return panel.gameObject();
}

}  // namespace content
