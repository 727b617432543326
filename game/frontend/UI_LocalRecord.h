// The best-time row of a level's stadium preview: the local record and, where the row has
// one, a 3D character beside it, removed when the row is switched off.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/core/TextIdentifiers.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
struct LevelData;

class UI_LocalRecord : public engine::Behaviour {
public:
    static constexpr std::string_view kNoRecordTextId = TextIdentifiers::Id("Career_NoRecord");

    engine::Ref<engine::Text> recordText;
    engine::Template localRecordCharacterTemplate;
    engine::Ref<engine::GameObject> localRecordCharacter;

    // The level's best time as minutes, seconds and milliseconds; a level never finished
    // shows the language's "Career_NoRecord" instead of a zero time. Makes the character
    // (once) under this panel.
    void Initialize(const LevelData& level);

protected:
    void OnDisable() override;
};
