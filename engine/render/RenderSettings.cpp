/*
 * Fetches the settings from the current runtime on each call, caching nothing here.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"

namespace engine {

RenderSettingsState& RenderSettings::Get() { return Runtime::current().RunState<RenderSettingsState>(); }

}  // namespace engine
