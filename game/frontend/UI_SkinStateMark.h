// One state mark of a skin button: an image that shows the not-worn or the worn sprite, or
// the locked one.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class UI_SkinStateMark : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;  // this object's image when unset
    std::shared_ptr<engine::Sprite> notWornSprite;
    std::shared_ptr<engine::Sprite> wornSprite;
    std::shared_ptr<engine::Sprite> lockedSprite;

    void SetWorn(bool worn) { Show(worn ? wornSprite : notWornSprite); }
    void SetLocked() { Show(lockedSprite ? lockedSprite : notWornSprite); }
    void SetVisible(bool visible) { gameObject().SetActive(visible); }

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite) {
        if (!image) image = gameObject().GetComponent<engine::Image>();
        if (image) image->sprite = sprite;
    }
};
