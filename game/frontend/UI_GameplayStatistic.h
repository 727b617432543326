// One row of the lifetime statistics panel: the counter's title and its formatted value.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Trackers {

class UI_GameplayStatistic : public engine::Behaviour {
public:
    engine::Ref<engine::Text> statisticTitle;
    engine::Ref<engine::Text> statisticValue;

    void SetUp(const std::string& title, const std::string& value) {
        if (statisticTitle) statisticTitle->text = title;
        if (statisticValue) statisticValue->text = value;
    }
};

}  // namespace Trackers
