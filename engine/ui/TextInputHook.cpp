#include "engine/ui/TextInputHook.h"

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct State {
    TextInputHook::Handler handler;
    bool active = false;
};
State& Get() {
    return Runtime::current().RunState<State>();
}
}  // namespace

void TextInputHook::SetHandler(Handler h) {
    State& s = Get();
    s.handler = std::move(h);
    if (s.active && s.handler) s.handler(true);
}

void TextInputHook::SetActive(bool on) {
    State& s = Get();
    if (s.active == on) return;
    s.active = on;
    if (s.handler) s.handler(on);
}

bool TextInputHook::active() {
    return Get().active;
}

}  // namespace engine
