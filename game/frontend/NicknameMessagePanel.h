// The nickname scene's message box: one message shown in every text element it holds (the
// text and, for example, its drop shadow).
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class NicknameMessagePanel : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Text>> messageTexts;

    const std::string& text() const { return text_; }
    void SetText(const std::string& message);

private:
    std::string text_;
};
