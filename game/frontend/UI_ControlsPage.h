// The controls page, opened from the options: one row per action with its keys and pad
// buttons. Pressing a row waits for the next key or pad button and binds it to that action in
// place of what it had; a key another action of the same context already holds is refused,
// with a message naming that action, so two actions never silently share one. The defaults
// button restores every binding. Bindings are the input system's (kept in the stored
// settings). The back key closes the page, or first ends a wait.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/InputAction.h"
#include "game/services/IBackAction.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class UI_ControlsPage : public engine::Behaviour, public IBackAction {
public:
    struct Row {
        engine::InputAction action = engine::InputAction::SteerLeft;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Text> keys;
        engine::Ref<engine::Text> pads;
    };
    std::vector<Row> rows;  // in the order shown
    engine::Ref<engine::Button> Defaults;
    engine::Ref<engine::Button> Exit;
    engine::Ref<engine::Text> message;  // what the last press did, or what the page waits for

    // Starts waiting for a key or pad button for the row's action.
    void OnRowPressed(engine::InputAction action);
    void OnDefaultsButton();
    void Close();
    void OnBackAction() override;

    bool IsWaiting() const { return waiting_; }
    engine::InputAction waitingFor() const { return waitingFor_; }
    // Refreshes every row's key and button names.
    void ShowBindings();

    // The language file's name of an action ("STEER LEFT").
    static std::string ActionName(engine::InputAction action);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopWaiting();
    void SetMessage(std::string text);

    bool waiting_ = false;
    engine::InputAction waitingFor_ = engine::InputAction::SteerLeft;
    int waitFrame_ = -1;  // the press that started the wait binds nothing
};
