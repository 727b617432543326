// A scene singleton that owns one statistics record loaded from an INI text asset: one section
// per statistic named by its mapping name, the value under `valueKey`, rounded to 2 decimals
// with halves away from zero. A missing file, section or key gives 0 silently. The file is the
// tutorial one until the save says the first drive tutorial is finished; the record reloads
// whenever the global reload-statistics action fires.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "game/core/IniText.h"
#include "game/core/Singleton.h"
#include "game/core/IniNumbers.h"
#include "game/services/Globals.h"
#include "game/services/UserPreferences.h"
#include "game/stats/StatisticField.h"

template <class TManager, class TStatistics>
class StatisticsManager : public Singleton<TManager> {
public:
    using Field = StatisticField<TStatistics>;

    std::vector<Field> fields;       // the record's statistics in declaration order
    std::string pathToFile;          // resource path of the normal base file
    std::string pathToTutorialFile;  // used until the first drive tutorial is finished
    std::string valueKey;            // key of each statistic's value
    TStatistics statistics;

    // The loaded base record, shared by every caller: read it, never change it (a race copies
    // it through CalculateStatistics).
    const TStatistics& GetStatistics() const { return statistics; }

    void LoadPlayerStatistics() {
        const std::string& path = TutorialFinished() ? pathToFile : pathToTutorialFile;
        std::optional<std::string> text;
        if (engine::Resources::Exists(path)) text = engine::Resources::LoadText(path);
        auto reader = IniText::Open(text ? *text : std::string());
        const engine::DataRead::Source source(path);
        TStatistics loaded;
        for (const Field& field : fields) {
            if (field.mappingName.empty()) continue;
            // A value outside the statistic's range keeps the one loaded before (0 at first).
            const float previous = field.Of(statistics).BaseValue();
            const float raw =
                IniNumbers::GetFloat(*reader, std::string(field.mappingName), valueKey,
                                     reader->HasValue(std::string(field.mappingName), valueKey)
                                         ? previous
                                         : 0.0f,
                                     {field.minValue, field.maxValue});
            SetFieldValue(loaded, field,
                          static_cast<float>(engine::Mathf::RoundHalfAwayFromZero(raw, 2)));
        }
        statistics = std::move(loaded);
    }

protected:
    virtual void InitPathToFileAndValueKey() = 0;
    virtual void SetFieldValue(TStatistics& record, const Field& field, float value) = 0;

    void Awake() override {
        InitPathToFileAndValueKey();
        const auto all = TStatistics::Fields();
        fields.assign(all.begin(), all.end());
        LoadPlayerStatistics();
        // The action of the Globals made so far in this run; a manager made without one loads
        // only when created or asked to. Globals may go first at shutdown: the subscription
        // then reads empty.
        if (Globals* globals = engine::FindObjectOfType<Globals>(true))
            reload_ = globals->reloadStatistics.Subscribe(ReloadHandler());
    }

    void OnDestroy() override {
        reload_.Reset();
        Singleton<TManager>::OnDestroy();
    }

private:
    static bool TutorialFinished() {
        UserPreferences* prefs = UserPreferences::instance();
        return prefs && prefs->playerData.finishedDriveTutorial;
    }
    engine::Delegate<void()> ReloadHandler() {
        return engine::Delegate<void()>::template Bind<&StatisticsManager::LoadPlayerStatistics>(
            this);
    }

    engine::Subscription reload_;  // to Globals::reloadStatistics
};
