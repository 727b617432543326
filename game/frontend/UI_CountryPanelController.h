// One country's panel in the career menu: its flag, name and the stars won there out of the
// stars it holds, a golden frame once all are won. Its button opens the country's map through
// the main menu.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/career/WorldData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_MainMenuController;

class UI_CountryPanelController : public engine::Behaviour {
public:
    engine::Ref<UI_MainMenuController> mainMenu;  // found when created
    WorldData world;
    engine::Ref<engine::Image> worldIcon;
    engine::Ref<engine::Text> worldName;
    engine::Ref<engine::Text> worldStars;
    engine::Ref<engine::Text> moreStarsText;
    engine::Ref<engine::Image> goldenFrame;
    engine::Ref<engine::GameObject> unlockedCountryPanel;
    engine::Ref<engine::GameObject> lockedCountryPanel;
    int worldStarsValue = 0;  // stars won in this country; 0 until set

    // Every country is open to the player; ownedStars (the career's total) is kept for the
    // panel's interface and changes nothing shown.
    void Initialize(const WorldData& worldData, int ownedStars);
    void OpenWorldMap();

    const WorldData& World() const { return world; }
    int WorldStars() const { return worldStarsValue; }

protected:
    void Awake() override;
};
