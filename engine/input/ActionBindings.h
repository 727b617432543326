// The keys and pad buttons bound to each action. Rebinding gives an action one key (or one pad
// button) in place of all it had; a key another action of a shared context holds is refused,
// so two actions never silently share one. Bindings are kept in the stored settings
// (PlayerPrefs key "ControlBindings"), read the first time they are asked for.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"

namespace engine {

class ActionBindings {
public:
    static constexpr std::string_view kPrefsKey = "ControlBindings";

    ActionBindings();

    const std::vector<KeyCode>& Keys(InputAction a) const { return entry(a).keys; }
    const std::vector<PadButton>& Pads(InputAction a) const { return entry(a).pads; }

    // The action of a shared context that already holds the key (or button), if any.
    std::optional<InputAction> KeyHolder(InputAction a, KeyCode k) const;
    std::optional<InputAction> PadHolder(InputAction a, PadButton b) const;

    // Empty when bound (and stored); otherwise the action that holds it and nothing changes.
    // Binding the key an action already holds alone changes nothing and succeeds.
    std::optional<InputAction> BindKey(InputAction a, KeyCode k);
    std::optional<InputAction> BindPad(InputAction a, PadButton b);
    // Every action back to its defaults (stored).
    void RestoreDefaults();

    // One line per action: "Name=key,key;pad,pad" with KeyCode and PadButton numbers.
    std::string Serialize() const;
    // Reads what Serialize wrote; unknown names and values are skipped, so a damaged or older
    // entry leaves the defaults for what it cannot give. False when anything was skipped.
    bool Deserialize(std::string_view text);

    // Reads the stored bindings (defaults for what is missing) and writes them back.
    void Load();
    void Store() const;

private:
    struct Entry {
        std::vector<KeyCode> keys;
        std::vector<PadButton> pads;
    };
    const Entry& entry(InputAction a) const { return entries_[static_cast<size_t>(a)]; }
    Entry& entry(InputAction a) { return entries_[static_cast<size_t>(a)]; }
    void RestoreDefaultsInMemory();
    bool Clashes() const;  // two actions of a shared context hold one key or button

    std::array<Entry, kInputActionCount> entries_;
};

// Names of keys as the controls page shows them ("LEFT", "SPACE", "A").
std::string_view KeyName(KeyCode k);

}  // namespace engine
