// What a player who tells no colours apart still sees of a UI tree: each visible image as the
// outline of its sprite (its alpha, thresholded), its fill and where it lies on the screen, and
// each visible text as its words. Every colour (tints, sprite colours, canvas alpha above zero)
// is left out, so two states of a widget with the same view differ by colour alone.
//
// A mark painted inside a sprite in another colour does not change its outline and is not
// seen here; marks that carry a state stand as elements of their own or change the outline.
//
//   const auto low = colourblind::View(dial), high = colourblind::View(dial);
//   EXPECT_NE(low, high) << colourblind::Difference(low, high);
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace colourblind {

// One line per visible element, sorted; places are taken from the root's lower left corner.
std::vector<std::string> View(engine::GameObject& root);

// A name for the sprite's outline (its alpha, thresholded): the same for two sprites that
// differ only in colour, or by a halo or soft edge a pixel or two wide; names hold for the run.
std::string Outline(const std::shared_ptr<engine::Sprite>& sprite);

// The lines each view has that the other lacks, for a failure message.
std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b);

}  // namespace colourblind
