// A label with the saved nickname, spaces made non-breaking so the name never wraps, cut to
// maxLength characters (code points) plus "..." when longer.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class GetLocalPlayerName : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;  // taken from this object when unset
    int maxLength = 0;               // 0: no limit

    void Awake() override;
    void Start() override;

    // The label's text for a name.
    static std::string Shown(const std::string& playerName, int maxLength);
};
