#include "engine/ui/TextScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct State {
    float scale = 1.0f;
};
}  // namespace

float TextScale::Get() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->RunState<State>().scale : 1.0f;
}

void TextScale::Set(float scale) {
    Runtime::current().RunState<State>().scale = std::clamp(scale, 0.5f, 3.0f);
}

int TextScale::Apply(int size) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * Get())));
}

float TextScale::Apply(float size) { return size * Get(); }

}  // namespace engine
