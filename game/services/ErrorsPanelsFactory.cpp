/*
 * Finds the factory in the scene, instantiates the first usable template of the asked kind and
 * hands the caller's close callback to the panel on it. When no panel can be made the callback
 * runs here instead, so a caller waiting for it still goes on. The test keys use the same static
 * entry point.
 */
#include "game/services/ErrorsPanelsFactory.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "game/services/IProblemPanel.h"

namespace {

void RunClose(const std::function<void()>& onClosePanel) {
    if (onClosePanel) onClosePanel();
}

bool TextFieldHasKeyboard() {
    for (engine::InputField* field : engine::FindObjectsOfType<engine::InputField>())
        if (field->isFocused()) return true;
    return false;
}

}  // namespace

void ErrorsPanelsFactory::SpawnProblemPanel(ErrorType type, std::function<void()> onClosePanel) {
    // The callback of a dropped request is not run.
    if (engine::FindObjectOfType<IProblemPanel>()) return;  // one problem at a time
    ErrorsPanelsFactory* factory = engine::FindObjectOfType<ErrorsPanelsFactory>();
    if (!factory) {
        RunClose(onClosePanel);
        return;
    }
    factory->Spawn(type, std::move(onClosePanel));
}

void ErrorsPanelsFactory::Spawn(ErrorType type, std::function<void()> onClosePanel) {
    for (const ErrorPanelTemplate& entry : panelTemplates) {
        // An entry without a template is passed over, so a later entry of the same kind can still
        // serve.
        if (entry.Type != type || !entry.PanelTemplate) continue;
        engine::GameObject& made = engine::Instantiate(entry.PanelTemplate);
        IProblemPanel* panel = made.GetComponentInChildren<IProblemPanel>(true);
        if (!panel) {
            engine::Debug::LogError("Problem panel template " + entry.PanelTemplate.name +
                                    " has no problem panel on it");
            engine::Object::DestroyImmediate(&made);
            break;
        }
        // The callback is moved only once a panel exists; the paths that reach RunClose below
        // still hold it.
        panel->Initialize(std::move(onClosePanel));
        return;
    }
    RunClose(onClosePanel);
}

void ErrorsPanelsFactory::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void ErrorsPanelsFactory::Update() {
    if (!testKeys) return;
    const bool c = engine::Input::GetKeyDown(engine::KeyCode::C);
    const bool v = engine::Input::GetKeyDown(engine::KeyCode::V);
    // The search for a focused field runs only after a key press, not every frame.
    if ((!c && !v) || TextFieldHasKeyboard()) return;
    SpawnProblemPanel(c ? ErrorType::NoInternet : ErrorType::ServerProblem);
}
