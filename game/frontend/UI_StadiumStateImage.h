// The stars a level has won, as one picture of three stars (0 to 3 of them golden).
#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

class UI_StadiumStateImage : public engine::Behaviour {
public:
    std::array<std::shared_ptr<engine::Sprite>, 4> stadiumStarsSprites;  // by stars 0 ... 3
    engine::Ref<engine::Image> stadiumImage;

    // Stars outside 0 ... 3 are clamped, so a damaged progress record still shows a picture.
    void SetStarsImage(int stars);
};
