// Base of components that rebuild from a PathCreator's path: it follows the PathCreator on its
// own object unless given another, and calls OnPathUpdated whenever that path changes while
// this component is enabled.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class PathCreator;

class PathFollower : public Behaviour {
public:
    PathCreator* pathCreator() const { return pathCreator_.get(); }
    void SetPathCreator(PathCreator* creator);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnPathUpdated() = 0;
    Ref<PathCreator> pathCreator_;

private:
    void Notify() { OnPathUpdated(); }
    void Subscribe();
    void Unsubscribe();

    Ref<PathCreator> subscribed_;
};

}  // namespace engine
