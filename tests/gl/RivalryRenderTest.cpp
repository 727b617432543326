// The rivalry screens drawn by the GL backend, landscape and portrait, in both languages: the
// lobby looking for rivals, then with every rider on its spot and its name plate over its head, the race HUD mid-race,
// the pause menu without a restart, and the no-internet panel left after a lost connection.
// Each passes the layout walk; SPEEDWAY_SCREENSHOT_DIR=<folder> keeps the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/PracticeRace.h"
#include "content/scenes/Scenes.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LanguageController.h"
#include "game/core/SceneNames.h"
#include "game/frontend/UI_GameRoomController.h"
#include "game/frontend/UI_PauseBehaviour.h"
#include "game/modes/LobbyPlayerController.h"
#include "game/modes/LocalMultiplayerGameController.h"
#include "game/modes/LocalMultiplayerLobby.h"
#include "game/race/RaceData.h"
#include "game/services/Globals.h"
#include "game/services/LoadingCanvasController.h"
#include "game/services/UserPreferences.h"
#include "tests/gl/GlFixture.h"
#include "tests/support/UiLayoutWalk.h"

using namespace engine;

namespace gltest {
namespace {

// Draws only while asked to: the seconds towards the moment worth seeing run undrawn.
class SwitchableBackend : public RenderBackend {
public:
    explicit SwitchableBackend(std::unique_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}
    void Draw() override {
        if (drawing) inner_->Draw();
    }
    bool drawing = true;

private:
    std::unique_ptr<RenderBackend> inner_;
};

class RivalryRenderTest : public ScreenGlTest {
protected:
    SwitchableBackend* drawer = nullptr;
    std::string shotName;

    void SetUp() override {
        ScreenGlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto switchable = std::make_unique<SwitchableBackend>(std::make_unique<gl::GlBackend>(window()));
        drawer = switchable.get();
        RenderSystem::Get().SetBackend(std::move(switchable));
        Globals::SetSeedRandomFromClock(false);
        Application::SetSystemLocale("en", "US");
        content::RegisterScenes();
        content::InstallPracticeScenes();
        content::EnablePracticeRaces();
        UserPreferences::instance()->playerData.RODOAccepted = true;
        UserPreferences::instance()->playerData.playerName = "KOWALSKI";
    }

    bool AdvanceUntil(const std::function<bool()>& pred, double seconds) {
        drawer->drawing = false;
        const bool met = world().RunUntil(pred, seconds);
        drawer->drawing = true;
        return met;
    }
    void Advance(double seconds) {
        drawer->drawing = false;
        world().RunSeconds(seconds);
        drawer->drawing = true;
    }

    // Draws the frame, keeps it when asked to, checks most of the window is drawn and the
    // layout walk over the given UI roots finds nothing broken.
    // Panels over the race dim it: `tolerance` is how far from black a drawn pixel is.
    Picture Shoot(const std::string& screen, const std::vector<std::string>& roots, int tolerance = 30) {
        const Picture p = Render(2);
        EXPECT_GT(p.CountNot(Color::black(), 0, 0, p.width, p.height, tolerance), p.width * p.height / 2)
            << screen << ": most of the window is drawn";
        std::vector<GameObject*> trees;
        for (const std::string& name : roots) {
            GameObject* go = GameObject::Find(name);
            EXPECT_NE(go, nullptr) << name;
            if (go) trees.push_back(go);
        }
        const auto problems = uiwalk::Walk(trees);
        EXPECT_TRUE(problems.empty()) << screen << ":\n" << uiwalk::Describe(problems);
        KeepFrame(screen + "_" + shotName);
        return p;
    }

    // The pixel at a point of an element (0..1 across and up it), in the picture's pixels.
    Rgb At(const Picture& p, const std::string& path, float fx = 0.5f, float fy = 0.5f) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return {};
        const float sx = static_cast<float>(window().drawableWidth()) / static_cast<float>(Screen::width());
        const Rect r = go->GetComponent<RectTransform>()->GetWorldRect();
        return p.At(static_cast<int>((r.xMin() + r.width * fx) * sx), static_cast<int>((r.yMin() + r.height * fy) * sx));
    }
};

TEST_F(RivalryRenderTest, TheLobbyAndTheRaceInBothOrientationsAndLanguages) {
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        for (SystemLanguage language : {SystemLanguage::English, SystemLanguage::Polish}) {
            shotName = std::to_string(width) + "x" + std::to_string(height) + "_" + SystemLanguageName(language);
            SCOPED_TRACE(shotName);
            window().SetSize(width, height);
            ASSERT_EQ(window().drawableWidth(), width) << "the X screen is smaller than the window";
            LanguageController::instance()->ForceLanguage(language);

            // The lobby with every rider on its spot and the rivals found.
            drawer->drawing = false;
            ASSERT_TRUE(world().runtime().LoadSceneImmediate(std::string(SceneNames::LocalMultiplayerLobby)));
            auto* lobby = FindObjectOfType<LocalMultiplayerLobby>();
            ASSERT_NE(lobby, nullptr);
            // Still looking: the player and one rival in, two spinners waiting.
            ASSERT_TRUE(AdvanceUntil([&] { return lobby->spawnedPlayers.size() == 2; }, 6.0));
            Advance(1.45);
            ASSERT_EQ(lobby->spawnedPlayers.size(), 2u);
            const Picture searching = Shoot("rivalry_lobby_searching", {"LobbyCanvas"});
            const Rgb wheel = At(searching, "LobbyCanvas/Waiting/Spinner3", 0.5f, 0.92f);
            EXPECT_GT(wheel.r + wheel.g + wheel.b, 300) << "the bright spinner ring on an empty spot " << wheel;
            ASSERT_TRUE(AdvanceUntil([&] { return lobby->spawnedPlayers.size() == 4; }, 12.0));
            RaceData::Shared().playerModel = PlayerModel::Autopilot;
            Advance(1.6);
            const Picture lobbyShot = Shoot("rivalry_lobby", {"LobbyCanvas"});
            const Rgb found = At(lobbyShot, "LobbyCanvas/Status/Found", 0.1f, 0.5f);
            EXPECT_GT(found.r, found.b + 60) << "the orange found banner " << found;
            const Rgb plate = At(lobbyShot, "LobbyCanvas/NamePlates/NamePlate", 0.06f, 0.5f);
            EXPECT_LT(plate.r + plate.g + plate.b, 250) << "the dark name plate " << plate;

            // The race a few seconds after "GO".
            const std::string stadium = RaceData::Shared().levelData.stadium;
            ASSERT_TRUE(AdvanceUntil(
                [&] {
                    const LoadingCanvasController* loading = LoadingCanvasController::Instance();
                    return SceneManager::GetActiveScene().name() == stadium &&
                           (!loading || loading->state() == LoadingCanvasController::LoadingState::Hidden);
                },
                10.0));
            auto* mode = FindObjectOfType<LocalMultiplayerGameController>();
            ASSERT_NE(mode, nullptr);
            ASSERT_TRUE(AdvanceUntil([&] { return mode->raceStarted; }, 8.0));
            Advance(4.0);
            Shoot("rivalry_hud", {"GAME_ROOM_UI"});

            FindObjectOfType<UI_GameRoomController>()->OnPausePressed();
            Advance(0.6);
            Shoot("rivalry_pause", {"GAME_ROOM_UI", "PauseMenu"}, 8);
            GameObject* restart = GameObject::Find("PauseMenu/OptionsPanel/Buttons/Restart");
            EXPECT_TRUE(restart == nullptr || !restart->activeInHierarchy()) << "no restart in the rivalry race";
            FindObjectOfType<UI_PauseBehaviour>()->CloseOptionsPanel();
            Advance(0.6);

            mode->OnConnectionStateChanged(false);
            Advance(0.8);
            const Picture lost = Shoot("rivalry_connection_lost", {"GAME_ROOM_UI", "UI_ProblemPanel_NoInternet"}, 8);
            const Rgb ok = At(lost, "UI_ProblemPanel_NoInternet/Window/OkButton", 0.1f, 0.5f);
            EXPECT_GT(ok.r, ok.b + 60) << "the orange way back " << ok;
        }
    }
}

}  // namespace
}  // namespace gltest
