// A counted text with the grammatically right noun form ("1 gwiazdka", "2 gwiazdki",
// "5 gwiazdek"): the main text takes the number as {0} and the chosen form as {1}.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
struct ItemInfo;

class MultivalueTranslatedText : public engine::Behaviour {
public:
    std::string mainStringSection;
    std::string singularNominativeSection;
    std::string pluralNominativSection;
    std::string pluralGenitiveSection;
    engine::Ref<engine::Text> text;  // taken from this object when unset

    void Awake() override;

    void SetPluralText(int value);
    // The item's value as the number.
    void SetItemValue(const ItemInfo& item);
};
