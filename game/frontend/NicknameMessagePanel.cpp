/*
 * Stores the message and copies it to each label that is set.
 */
#include "game/frontend/NicknameMessagePanel.h"

void NicknameMessagePanel::SetText(const std::string& message) {
    text_ = message;
    for (const auto& label : messageTexts)
        if (label) label->text = message;
}
