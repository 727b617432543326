/*
 * Lists input actions with their bound keys and pad buttons, and lets the player replace a binding
 * by pressing a row and then the new input. OnRowPressed begins a wait, Update polls for the input
 * and binds it, and StopWaiting ends the wait and redraws the rows. While the wait lasts, menu
 * navigation is off for the whole event system, so each way out has to switch it back on. The back
 * key either cancels a wait or closes the page.
 */
#include "game/frontend/UI_ControlsPage.h"

#include <array>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/ActionBindings.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageController.h"
#include "game/core/TextIdentifiers.h"
#include "game/services/AudioController.h"
#include "game/services/BackManager.h"

namespace {

using engine::InputAction;

// ActionName indexes this table with the action's numeric value, so the entries must follow the
// order of InputAction. The assertion below checks the count alone; two swapped entries would
// still compile and show wrong names.
constexpr auto kActionTexts = std::to_array<std::string_view>({
    TextIdentifiers::Id("Controls_SteerLeft"),
    TextIdentifiers::Id("Controls_SteerRight"),
    TextIdentifiers::Id("Controls_Throttle"),
    TextIdentifiers::Id("Controls_Pause"),
    TextIdentifiers::Id("Controls_Back"),
    TextIdentifiers::Id("Controls_Confirm"),
    TextIdentifiers::Id("Controls_MenuUp"),
    TextIdentifiers::Id("Controls_MenuDown"),
    TextIdentifiers::Id("Controls_MenuLeft"),
    TextIdentifiers::Id("Controls_MenuRight"),
});
static_assert(kActionTexts.size() == engine::kInputActionCount, "one text per action, in InputAction order");

engine::InputSystem& Input() {
    return engine::Runtime::current().GetSystem<engine::InputSystem>();
}

template <class T, class NameOf>
std::string Joined(const std::vector<T>& items, NameOf name) {
    std::string out;
    for (const T& item : items) {
        // The separator goes in once there is text before it, so two names give "A / B", one gives
        // "A" and an empty list gives an empty string.
        if (!out.empty()) out += " / ";
        out += name(item);
    }
    return out;
}

std::string Text(std::string_view id) {
    const LanguageController* language = LanguageController::instance();
    // Without a language controller the text is empty, and the page still works.
    return language ? language->GetStringWithNewLinesAndSpaces(id) : std::string();
}

template <class... Args>
std::string Formatted(std::string_view id, const Args&... args) {
    const LanguageController* language = LanguageController::instance();
    return language ? language->GetFormatedString(id, args...) : std::string();
}

void EnableNavigation(bool on) {
    // This switch is shared by everything that uses the event system, not just this page.
    engine::Runtime::current().GetSystem<engine::EventSystem>().navigation = on;
}

}  // namespace

std::string UI_ControlsPage::ActionName(InputAction action) {
    const auto i = static_cast<size_t>(action);
    // An action value outside the table gives an empty name instead of reading past the end.
    return i < kActionTexts.size() ? Text(kActionTexts[i]) : std::string();
}

void UI_ControlsPage::Awake() {
    if (BackManager* manager = BackManager::instance()) manager->RegisterObject(this);
    for (const Row& row : rows) {
        if (!row.button) continue;
        engine::Ref<UI_ControlsPage> self(this);
        // The action is copied into the handler, so the handler does not depend on the row after
        // this loop.
        const InputAction action = row.action;
        row.button->onClick += [self, action] {
            if (self) self->OnRowPressed(action);
        };
    }
    if (Defaults) Defaults->onClick += engine::Delegate<void()>::Bind<&UI_ControlsPage::OnDefaultsButton>(this);
    if (Exit) Exit->onClick += engine::Delegate<void()>::Bind<&UI_ControlsPage::Close>(this);
}

void UI_ControlsPage::Start() {
    ShowBindings();
    SetMessage("");
}

void UI_ControlsPage::OnDestroy() {
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    // If the page is destroyed in the middle of a wait, navigation would otherwise stay off for
    // the menus that remain.
    if (waiting_) EnableNavigation(true);
}

void UI_ControlsPage::ShowBindings() {
    const engine::ActionBindings& b = Input().bindings();
    for (const Row& row : rows) {
        // Both columns of the awaited row show dots, since either a key or a pad button can
        // complete the wait.
        const bool waitingHere = waiting_ && waitingFor_ == row.action;
        if (row.name) row.name->text = ActionName(row.action);
        if (row.keys)
            row.keys->text = waitingHere ? "..." : Joined(b.Keys(row.action), [](engine::KeyCode k) {
                return std::string(engine::KeyName(k));
            });
        if (row.pads)
            row.pads->text = waitingHere ? "..." : Joined(b.Pads(row.action), [](engine::PadButton p) {
                return std::string(engine::PadButtonName(p));
            });
    }
}

void UI_ControlsPage::SetMessage(std::string text) {
    if (message) message->text = std::move(text);
}

void UI_ControlsPage::OnRowPressed(InputAction action) {
    // Pressing another row during a wait simply moves the wait to that row, as there is one
    // waitingFor_ for the page.
    waiting_ = true;
    waitingFor_ = action;
    // The press that chose the row can still be reported as new input in this frame. Update skips
    // the recorded frame, so confirming a row with Enter does not bind Enter to it.
    waitFrame_ = engine::Time::frameCount();
    // Arrows and Enter are keys to bind now, not moves between the rows.
    EnableNavigation(false);
    SetMessage(Formatted(TextIdentifiers::Id("Controls_Waiting"), ActionName(action)));
    ShowBindings();
}

void UI_ControlsPage::StopWaiting() {
    // Callers may use this whether or not a wait is on; without one it returns before touching
    // navigation or the rows.
    if (!waiting_) return;
    waiting_ = false;
    EnableNavigation(true);
    ShowBindings();
}

void UI_ControlsPage::Update() {
    if (!waiting_ || engine::Time::frameCount() == waitFrame_) return;
    engine::InputSystem& input = Input();
    // If a key and a pad button arrive in the same frame, the key wins, both in the binding and in
    // the name shown.
    const engine::KeyCode key = input.keyPressed();
    const engine::PadButton pad = input.padButtonPressed();
    if (key == engine::KeyCode::None && pad == engine::PadButton::None) return;
    engine::ActionBindings& b = input.bindings();
    // The back key (or button) ends the wait through OnBackAction unless it is the one asked for.
    const bool isBack = (key != engine::KeyCode::None && std::find(b.Keys(InputAction::Back).begin(),
                                                                   b.Keys(InputAction::Back).end(), key) !=
                                                             b.Keys(InputAction::Back).end()) ||
                        (pad != engine::PadButton::None && std::find(b.Pads(InputAction::Back).begin(),
                                                                     b.Pads(InputAction::Back).end(), pad) !=
                                                               b.Pads(InputAction::Back).end());
    // Returning leaves the wait untouched, so OnBackAction still finds waiting_ set and cancels it
    // rather than closing the page. When Back is the action being bound, its present key is
    // accepted like other input.
    if (isBack && waitingFor_ != InputAction::Back) return;
    const std::string name = key != engine::KeyCode::None ? std::string(engine::KeyName(key))
                                                          : std::string(engine::PadButtonName(pad));
    // A returned action is the one named as holding the input in the message; an empty result
    // leads to the message that the binding was made.
    const std::optional<InputAction> holder =
        key != engine::KeyCode::None ? b.BindKey(waitingFor_, key) : b.BindPad(waitingFor_, pad);
    const InputAction action = waitingFor_;
    // This follows the binding call because it redraws the rows, which must show the new state in
    // place of the dots.
    StopWaiting();
    if (holder)
        SetMessage(Formatted(TextIdentifiers::Id("Controls_Taken"), name, ActionName(*holder)));
    else
        SetMessage(Formatted(TextIdentifiers::Id("Controls_Bound"), ActionName(action), name));
    if (AudioController* audio = AudioController::Instance()) audio->PlayButtonSound();
}

void UI_ControlsPage::OnDefaultsButton() {
    // A pending wait is dropped first, so the next key press is not bound on top of the restored
    // defaults.
    StopWaiting();
    Input().bindings().RestoreDefaults();
    // StopWaiting redraws before the defaults are back, and not at all when there was no wait, so
    // the rows are redrawn here.
    ShowBindings();
    SetMessage(Text(TextIdentifiers::Id("Controls_DefaultsRestored")));
}

void UI_ControlsPage::Close() {
    // Navigation is given back here, before the object is destroyed; OnDestroy then finds no wait
    // to end.
    StopWaiting();
    if (BackManager* manager = BackManager::instance()) manager->UnregisterObject(this);
    engine::Object::Destroy(&gameObject());
}

void UI_ControlsPage::OnBackAction() {
    // The first back action during a wait cancels it and leaves the bindings as they were; the
    // next one closes the page.
    if (waiting_) {
        StopWaiting();
        SetMessage("");
        return;
    }
    Close();
}
