/*
 * Builds the statistics rows once, in Awake, from a random draw of the event list. Each drawn
 * event is paired with its saved counter, and the event formats the value itself. Later changes to
 * the counters do not reach the rows.
 */
#include "game/frontend/UI_GameplayStatisticsPanel.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/LanguageController.h"
#include "game/core/ListExtension.h"
#include "game/frontend/UI_GameplayStatistic.h"
#include "game/services/UserPreferences.h"

namespace Trackers {

void UI_GameplayStatisticsPanel::Awake() {
    if (!contentTransform) contentTransform = gameObject().GetComponent<engine::RectTransform>();
    // Both the list and a parent rectangle are needed; without either the panel stays empty.
    if (!gameplayEvents || !contentTransform) return;
    UserPreferences* prefs = UserPreferences::instance();
    const LanguageController* language = LanguageController::instance();
    const std::vector<GameplayEvent> drawn = ListExtension::GetRandom(gameplayEvents->GameplayEvents, statisticsCount);
    for (size_t i = 0; i < drawn.size(); ++i) {
        const GameplayEvent& event = drawn[i];
        // Placed before every row but the first, so 5 events get 4 separators.
        if (i > 0 && separatorTemplate) engine::Instantiate(separatorTemplate, &contentTransform->transform());
        if (!rowTemplate) continue;
        engine::GameObject& row = engine::Instantiate(rowTemplate, &contentTransform->transform());
        auto* view = row.GetComponent<UI_GameplayStatistic>();
        if (!view) continue;
        const float value = prefs ? prefs->playerData.EventsProgress().GetEventProgress(event.type).Progress : 0.0f;
        // Without a language controller the title falls back to the raw section key.
        view->SetUp(language ? language->GetStringWithNewLinesAndSpaces(event.eventNameSection) : event.eventNameSection,
                    event.GetFormatedValue(value));
    }
}

}  // namespace Trackers
