/*
 * Keeps which keys and pad buttons trigger each input action, starting from a built-in default
 * table. Rebinding replaces an action's list unless another action usable in the same context
 * already holds the input, and an accepted change is written to PlayerPrefs as text at once. Load
 * reads that text back over the current bindings, line by line, and drops the result as a whole if
 * it makes two actions clash.
 */
#include "engine/input/ActionBindings.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace engine {

const std::array<InputActionDef, kInputActionCount>& InputActionDefaults() {
    using K = KeyCode;
    using P = PadButton;
    constexpr uint8_t kBoth = kRidingContext | kMenuContext;
    // Rows must stand in InputAction order, because Shares indexes this table by the action's
    // number. Names are the keys of the saved text, so renaming one makes its stored line
    // unreadable.
    static const std::array<InputActionDef, kInputActionCount> defs{{
        {InputAction::SteerLeft, "SteerLeft", kRidingContext, {K::LeftArrow}, {P::LeftStickLeft, P::DPadLeft}},
        {InputAction::SteerRight, "SteerRight", kRidingContext, {K::RightArrow}, {P::LeftStickRight, P::DPadRight}},
        {InputAction::Throttle, "Throttle", kRidingContext, {K::UpArrow, K::Space}, {P::RightTrigger, P::A}},
        {InputAction::Pause, "Pause", kRidingContext, {K::P}, {P::Start}},
        {InputAction::Back, "Back", kBoth, {K::Escape}, {P::B}},
        {InputAction::Confirm, "Confirm", kMenuContext, {K::Return, K::KeypadEnter}, {P::A}},
        {InputAction::MenuUp, "MenuUp", kMenuContext, {K::UpArrow}, {P::DPadUp, P::LeftStickUp}},
        {InputAction::MenuDown, "MenuDown", kMenuContext, {K::DownArrow}, {P::DPadDown, P::LeftStickDown}},
        {InputAction::MenuLeft, "MenuLeft", kMenuContext, {K::LeftArrow}, {P::DPadLeft, P::LeftStickLeft}},
        {InputAction::MenuRight, "MenuRight", kMenuContext, {K::RightArrow}, {P::DPadRight, P::LeftStickRight}},
    }};
    return defs;
}

namespace {

// Two actions compete for an input only when their context bits overlap. Throttle and MenuUp have
// none in common, so both can default to UpArrow, while Back is in both contexts and competes with
// every other action. An action does not compete with itself, so binding a key it already holds is
// accepted.
bool Shares(InputAction a, InputAction b) {
    const auto& d = InputActionDefaults();
    return a != b && (d[static_cast<size_t>(a)].contexts & d[static_cast<size_t>(b)].contexts) != 0;
}

template <typename T>
bool Holds(const std::vector<T>& v, T x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Comma-separated numbers below `count`; false when any is not one.
template <typename T>
bool ParseList(std::string_view text, int count, std::vector<T>& out) {
    // Good numbers are kept even when others fail: "12,x,12" with a count above 12 leaves {12} and
    // returns false. Repeats are dropped without counting as damage, and empty text gives an empty
    // list and true.
    out.clear();
    bool ok = true;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        int n = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), n);
        // The end check refuses trailing characters such as "5x", which from_chars alone would
        // read as 5.
        if (ec != std::errc{} || end != item.data() + item.size() || n <= 0 || n >= count)
            ok = false;
        else if (!Holds(out, static_cast<T>(n)))
            out.push_back(static_cast<T>(n));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return ok;
}

template <typename T>
void AppendList(std::string& out, const std::vector<T>& v) {
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(static_cast<int>(v[i]));
    }
}

}  // namespace

ActionBindings::ActionBindings() {
    RestoreDefaultsInMemory();
}

void ActionBindings::RestoreDefaultsInMemory() {
    for (const InputActionDef& d : InputActionDefaults())
        entries_[static_cast<size_t>(d.action)] = {d.keys, d.pads};
}

// Finds the first action, in enum order, that competes with a and holds k; a's own keys are passed
// over.
std::optional<InputAction> ActionBindings::KeyHolder(InputAction a, KeyCode k) const {
    for (size_t i = 0; i < kInputActionCount; ++i) {
        const auto other = static_cast<InputAction>(i);
        if (Shares(a, other) && Holds(entries_[i].keys, k)) return other;
    }
    return std::nullopt;
}

std::optional<InputAction> ActionBindings::PadHolder(InputAction a, PadButton b) const {
    for (size_t i = 0; i < kInputActionCount; ++i) {
        const auto other = static_cast<InputAction>(i);
        if (Shares(a, other) && Holds(entries_[i].pads, b)) return other;
    }
    return std::nullopt;
}

bool ActionBindings::Clashes() const {
    for (size_t i = 0; i < kInputActionCount; ++i) {
        const auto a = static_cast<InputAction>(i);
        for (KeyCode k : entries_[i].keys)
            if (KeyHolder(a, k)) return true;
        for (PadButton b : entries_[i].pads)
            if (PadHolder(a, b)) return true;
    }
    return false;
}

// Returns the action that blocks the key, with nothing changed. An empty result means the key was
// bound, or that k was None or Count and was ignored.
std::optional<InputAction> ActionBindings::BindKey(InputAction a, KeyCode k) {
    if (k == KeyCode::None || k == KeyCode::Count) return std::nullopt;
    if (auto holder = KeyHolder(a, k)) return holder;
    // Replaces the whole list: Throttle, by default on UpArrow and Space, answers to the new key
    // alone.
    entry(a).keys = {k};
    Store();
    return std::nullopt;
}

std::optional<InputAction> ActionBindings::BindPad(InputAction a, PadButton b) {
    if (b == PadButton::None || b == PadButton::Count) return std::nullopt;
    if (auto holder = PadHolder(a, b)) return holder;
    entry(a).pads = {b};
    Store();
    return std::nullopt;
}

void ActionBindings::RestoreDefaults() {
    RestoreDefaultsInMemory();
    Store();
}

// Writes one line per action: name, '=', key numbers, ';', button numbers. The numbers are raw
// enum values, so renumbering KeyCode or PadButton changes what saved bindings mean.
std::string ActionBindings::Serialize() const {
    std::string out;
    for (const InputActionDef& d : InputActionDefaults()) {
        const Entry& e = entry(d.action);
        out += d.name;
        out += '=';
        AppendList(out, e.keys);
        out += ';';
        AppendList(out, e.pads);
        out += '\n';
    }
    return out;
}

bool ActionBindings::Deserialize(std::string_view text) {
    // Starting from the current bindings lets actions that are absent from the text, or whose line
    // cannot be read, keep what they have. False can therefore still mean that the good lines were
    // applied.
    std::array<Entry, kInputActionCount> read = entries_;
    bool ok = true;
    while (!text.empty()) {
        const size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (line.empty()) continue;
        const size_t eq = line.find('='), semi = line.find(';');
        const auto& defs = InputActionDefaults();
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const InputActionDef& d) {
            return eq != std::string_view::npos && d.name == line.substr(0, eq);
        });
        // With ';' before '=', the length semi - eq - 1 below would wrap around. For "Pause=5;7",
        // eq is 5 and semi is 7, so the key list is the one character "5".
        if (def == defs.end() || semi == std::string_view::npos || semi < eq) {
            ok = false;
            continue;
        }
        Entry e;
        const bool keysOk = ParseList(line.substr(eq + 1, semi - eq - 1),
                                      static_cast<int>(KeyCode::Count), e.keys);
        const bool padsOk = ParseList(line.substr(semi + 1), static_cast<int>(PadButton::Count), e.pads);
        if (!keysOk || !padsOk) ok = false;
        // Rebinding always leaves one key and one button: an empty list is damage.
        if (e.keys.empty()) e.keys = def->keys;
        if (e.pads.empty()) e.pads = def->pads;
        read[static_cast<size_t>(def->action)] = std::move(e);
    }
    // A stored set where two actions of a context share a key (edited by hand, or from a
    // build with other defaults) is not taken: the bindings stay as they were.
    const std::array<Entry, kInputActionCount> previous = entries_;
    // Clashes looks only at entries_, so the new set has to be in place before it can be tested.
    entries_ = read;
    if (Clashes()) {
        entries_ = previous;
        ok = false;
    }
    return ok;
}

// The constructor sets defaults only, so saved bindings take effect once this is called. With
// nothing stored the bindings stay as they are. Damaged text is not rewritten here; it stays until
// the next accepted change stores the full set.
void ActionBindings::Load() {
    if (!PlayerPrefs::HasKey(kPrefsKey)) return;
    if (!Deserialize(PlayerPrefs::GetString(kPrefsKey)))
        Debug::LogWarning("Stored control bindings are damaged; defaults kept where they could not be read");
}

void ActionBindings::Store() const {
    PlayerPrefs::SetString(kPrefsKey, Serialize());
}

// Names are looked up by the key's number, so their order must follow KeyCode. A key added at the
// end without a name here yields an empty view, as does a value outside the table.
std::string_view KeyName(KeyCode k) {
    static constexpr std::array<std::string_view, kKeyCodeCount> names{
        "", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q",
        "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8",
        "9", "NUM 0", "NUM 1", "NUM 2", "NUM 3", "NUM 4", "NUM 5", "NUM 6", "NUM 7", "NUM 8",
        "NUM 9", "NUM ENTER", "NUM +", "NUM -", "UP", "DOWN", "LEFT", "RIGHT", "SPACE", "ENTER",
        "ESC", "BACKSPACE", "TAB", "DELETE", "INSERT", "HOME", "END", "PAGE UP", "PAGE DOWN",
        "L SHIFT", "R SHIFT", "L CTRL", "R CTRL", "L ALT", "R ALT", "F1", "F2", "F3", "F4", "F5",
        "F6", "F7", "F8", "F9", "F10", "F11", "F12", "`", "-", "=", "[", "]", ";", "'", ",", ".",
        "/", "\\"};
    const auto i = static_cast<size_t>(k);
    return i < names.size() ? names[i] : std::string_view{};
}

}  // namespace engine
