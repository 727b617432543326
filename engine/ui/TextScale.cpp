/*
 * Holds the scale and its change event in the current runtime's state, so each runtime has its own
 * pair; Set and changed() lack Get's fallback for having no runtime.
 */
#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct State {
    float scale = 1.0f;
    Event<> changed;
};
}  // namespace

float TextScale::Get() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->RunState<State>().scale : 1.0f;
}

void TextScale::Set(float scale) {
    State& state = Runtime::current().RunState<State>();
    const float clamped = std::clamp(scale, 0.5f, 3.0f);
    // Compared after clamping: Set(5) while the scale is already 3 raises nothing.
    if (clamped == state.scale) return;
    state.scale = clamped;
    state.changed.Invoke();
}

Event<>& TextScale::changed() { return Runtime::current().RunState<State>().changed; }

int TextScale::Apply(int size) {
    // Halves round away from zero: 14 at 1.25 is 17.5 and gives 18.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Get())));
}

float TextScale::Apply(float size) { return size * Get(); }

}  // namespace engine
