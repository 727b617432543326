// Puts the text of one identifier into the text element on its object, once when created
// and again on SetPanelText(). "#" becomes a line break (withNewLines) or "^" a space.
#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

class GetTranslatedText : public engine::Behaviour {
public:
    std::string sectionName;
    bool withNewLines = true;

    void Awake() override;
    // Looks the text up again, e.g. after the language was switched.
    void SetPanelText();

protected:
    // Where the text goes; the default writes the engine::Text on this object.
    virtual void SetText(const std::string& text);
};
