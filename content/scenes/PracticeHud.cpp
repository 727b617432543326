/*
 * Draws the race's final standings as one panel of pinned boxes and looks up its texts with
 * built-in English fallbacks. ShowStandings lays out a title, a header line, one line per entry
 * and a restart button, top to bottom. Header and rows go through the same column helper, which
 * keeps them aligned. The small helpers add an image or text to a box and return it, so the caller
 * can set the rest. Nothing is kept between calls: each call builds a new panel from the rows it
 * is given.
 */
#include "content/scenes/PracticeHud.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "content/art/Art.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextSizeFitter.h"
#include "game/core/LanguageController.h"
#include "game/core/StringFormater.h"

namespace content {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

namespace {

// The player's row uses the same shade, written out again with a lower alpha, so a new gold has to
// be set there too.
constexpr Color kGold{1.0f, 0.82f, 0.25f, 1.0f};

engine::Image& Backing(RectTransform& rt, Color color) {
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.sprite = Art::Sprite("panel");
    image.type = engine::Image::Type::Sliced;
    image.color = color;
    // A backing is decoration only and must not take taps meant for something else.
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(const char* name, engine::Transform& parent, Vector2 anchor, Vector2 pivot,
                    Vector2 position, Vector2 size, int fontSize, engine::TextAnchor alignment,
                    Color color = Color::white()) {
    RectTransform& rt = RectTransform::CreatePinned(name, parent, anchor, pivot, position, size);
    auto& text = rt.gameObject().AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.alignment = alignment;
    text.fontStyle = engine::FontStyle::Bold;
    text.color = color;
    // Lets taps pass through the words, so pressing the label of the restart button still reaches
    // the button's own image.
    text.raycastTarget = false;
    return text;
}

// Long words (Polish labels, rider names) shrink to their box instead of wrapping into the
// next line. Best fit prefers two lines at a larger size where two fit, so a fitted text's
// box is kept lower than two lines of its smallest size.
engine::Text& Fitted(engine::Text& text, int minSize) {
    text.resizeTextForBestFit = true;
    // The current font size becomes the upper limit, so set fontSize before calling this. The text
    // can then shrink to minSize but never grow past its design size.
    text.resizeTextMaxSize = text.fontSize;
    text.resizeTextMinSize = minSize;
    return text;
}

std::string Seconds(float t) {
    return StringFormater::FormatSecondsWithMilliseconds(t);
}

std::string PlaceText(int place) {
    static const char* kFallback[] = {"1ST", "2ND", "3RD", "4TH"};
    // Keeps the array index within 0 to 3. Other places come out as bare digits, so 5 gives "5".
    if (place < 1 || place > 4) return std::to_string(place);
    return Localized("Place_" + std::to_string(place), kFallback[place - 1]);
}

}  // namespace

std::string Localized(const std::string& key, const std::string& fallback) {
    LanguageController* language = LanguageController::instance();
    // The fallback covers three cases: no controller, no language file loaded, and, below, a key
    // whose text comes back empty. An entry left blank in a language file thus shows the fallback
    // too.
    if (!language || !language->languageFile) return fallback;
    std::string text = language->GetStringWithSpaces(key);
    return text.empty() ? fallback : text;
}

// Rows are drawn in the order given, without sorting, and playerPlace serves only the title. The
// returned object is the root of the panel, which the caller can use to remove or hide it all.
engine::GameObject& ShowStandings(engine::Transform& canvas, int playerPlace,
                                  bool playerDisqualified, const std::vector<StandingsRow>& rows,
                                  std::function<void()> onRaceAgain) {
    // Below the readout, above nothing that matters any more.
    RectTransform& panel = RectTransform::CreatePinned("Standings", canvas, {0.5f, 0.5f},
                                                       {0.5f, 0.5f}, {0, -45}, {1320, 760});
    Backing(panel, {0.04f, 0.05f, 0.09f, 0.88f});

    // Disqualification wins over any place. Otherwise place 1 falls back to "VICTORY!", place 2 to
    // "2ND PLACE", and a place outside 1 to 4, such as 0, gives the fixed word "RESULTS".
    const std::string title =
        playerDisqualified
            ? Localized("ResultPanel_Disqualified", "DISQUALIFIED")
            : (playerPlace >= 1 && playerPlace <= 4
                   ? Localized("ResultPanel_Place_" + std::to_string(playerPlace),
                               playerPlace == 1 ? "VICTORY!" : PlaceText(playerPlace) + " PLACE")
                   : std::string("RESULTS"));
    Fitted(Label("Title", panel.transform(), {0.5f, 1}, {0.5f, 1}, {0, -20}, {1240, 100}, 80,
                 engine::TextAnchor::MiddleCenter, kGold),
           48)
        .text = title;

    // Columns: place, rider, lap times, total; the header names them.
    struct Column {
        const char* name;
        // Both are in canvas units, with x measured from the left edge of a 1300-unit line. The
        // last column ends at 1026 + 260 = 1286, so there is little left to widen.
        float x, width;
        engine::TextAnchor alignment;
    };
    // A total ("00:31:27") needs about 5.5 ems of its font: 260 units hold it at 44.
    const Column place{"Place", 24, 150, engine::TextAnchor::MiddleLeft},
        rider{"Name", 200, 420, engine::TextAnchor::MiddleLeft},
        laps{"Laps", 640, 380, engine::TextAnchor::MiddleLeft},
        total{"Total", 1026, 260, engine::TextAnchor::MiddleRight};
    const Color headerInk{0.7f, 0.75f, 0.85f, 1};
    RectTransform& header = RectTransform::CreatePinned("Header", panel.transform(), {0.5f, 1},
                                                        {0.5f, 1}, {0, -125}, {1300, 48});
    auto column = [&](RectTransform& line, const Column& c, int fontSize,
                      Color ink) -> engine::Text& {
        // Keeps the box lower than two lines at the smallest size, as Fitted needs. At size 58 the
        // box is 81.2 high inside a 92-unit row, and the text may shrink to 58 * 2 / 3 = 38.
        const float height = std::min(line.sizeDelta().y, fontSize * 1.4f);
        return Fitted(Label(c.name, line.transform(), {0, 0.5f}, {0, 0.5f}, {c.x, 0},
                            {c.width, height}, fontSize, c.alignment, ink),
                      fontSize * 2 / 3);
    };
    column(header, place, 30, headerInk).text = Localized("Race_Place", "PLACE");
    column(header, rider, 30, headerInk).text = Localized("Race_Rider", "RIDER");
    column(header, laps, 30, headerInk).text = Localized("Race_Lap", "LAP");
    column(header, total, 30, headerInk).text = Localized("Race_Time", "TIME");

    // The header ends at -125 - 48 = -173, and rows follow every 96 units, 92 plus a gap of 4.
    // Four rows end at -558, above the button's top edge at -618; a fifth would reach -654 and run
    // into it.
    float y = -178.0f;
    for (const StandingsRow& row : rows) {
        const std::string name = "Row" + std::to_string(row.place);
        RectTransform& line = RectTransform::CreatePinned(name.c_str(), panel.transform(),
                                                          {0.5f, 1}, {0.5f, 1}, {0, y}, {1300, 92});
        // The image goes on the line object itself, and the column texts are its children, so they
        // are drawn on top of it.
        if (row.player) Backing(line, {1.0f, 0.82f, 0.25f, 0.4f});
        const Color ink = row.disqualified ? Color{0.65f, 0.65f, 0.68f, 1} : Color::white();
        // First place is gold even where the rest of the row is grey for a disqualified rider.
        column(line, place, 58, row.place == 1 ? kGold : ink).text = PlaceText(row.place);
        column(line, rider, 42, ink).text = row.name;
        std::string lapTimes;
        // The separator is skipped while the string is still empty, so there are no leading
        // spaces, and a rider without laps gets an empty cell.
        for (float lap : row.lapTimes) lapTimes += (lapTimes.empty() ? "" : "   ") + Seconds(lap);
        column(line, laps, 30, {0.8f, 0.84f, 0.9f, 1}).text = lapTimes;
        column(line, total, 44, ink).text =
            row.disqualified ? Localized("Race_Disqualified", "DSQ") : Seconds(row.total);
        y -= 96.0f;
    }

    RectTransform& again = RectTransform::CreatePinned("RaceAgain", panel.transform(), {0.5f, 0},
                                                       {0.5f, 0}, {0, 22}, {900, 120});
    engine::TextSizeFitter::Add(again, false, true);
    auto& face = again.gameObject().AddComponent<engine::Image>();
    face.sprite = Art::Sprite("button_normal");
    face.type = engine::Image::Type::Sliced;
    auto& button = again.gameObject().AddComponent<engine::Button>();
    // The callback is moved into the button's click event, so onRaceAgain must not be used after
    // this line.
    button.onClick += std::move(onRaceAgain);
    // Two lines tall, growing with the text size: the sentence breaks rather than shrinks.
    engine::Text& againLabel = Fitted(Label("Label", again.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                            {860, 100}, 40, engine::TextAnchor::MiddleCenter),
                                      26);
    againLabel.text = Localized("Race_Again", "Press Enter or tap here to race again");
    // The label grows along with its button, which has the same fitter; with only one of them
    // fitted, large text could outgrow the button.
    engine::TextSizeFitter::Add(againLabel.rectTransform(), false, true);
    return panel.gameObject();
}

}  // namespace content
