// The rider's trace in a race: a trail behind the bike in the colours (and material, when it
// names one) of the trace skin the bike's skins controller equipped last; hidden while no
// trace is worn. Follows every skin change.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/TrailRenderer.h"
#include "game/economy/DriverSkinsController.h"

namespace content {

class BikeTrace : public engine::Behaviour {
public:
    engine::Ref<DriverSkinsController> skins;
    engine::Ref<engine::TrailRenderer> trail;

    // Shows the equipped trace on the trail now.
    void Apply();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace content
