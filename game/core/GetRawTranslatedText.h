// Puts the stored text of one identifier, markers untouched, into the text element on its
// object, once when created and again on SetPanelText().
#pragma once
#include <string>

#include "engine/core/Component.h"

class GetRawTranslatedText : public engine::Behaviour {
public:
    std::string sectionName;

    void Awake() override;
    void SetPanelText();

protected:
    virtual void SetText(const std::string& text);
};
