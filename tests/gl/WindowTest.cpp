// The window: Screen follows its size, phone shapes draw undistorted, and the program writes
// its last frame as a PNG and stops after its --frames.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <filesystem>
#include <vector>

#include <stb/stb_image.h>

#include "engine/input/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/gl/GlFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace gltest {
namespace {

using WindowTest = GlTest;

// Screen has to match the drawable size from the moment the fixture opens the window, and again
// after a resize. The check against kWidth pins the number itself, since the first two checks
// would also pass if both sides were equally wrong.
TEST_F(WindowTest, OpeningAndResizingSetTheScreenSize) {
    EXPECT_EQ(Screen::width(), window().drawableWidth());
    EXPECT_EQ(Screen::height(), window().drawableHeight());
    EXPECT_EQ(Screen::width(), kWidth);

    // A resize as the window manager reports it.
    SDL_SetWindowSize(window().sdlWindow(), 200, 300);
    // The event is filled in by hand and given straight to HandleEvent, so the result doesn't hang
    // on when, or whether, a window manager delivers one.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.windowID = SDL_GetWindowID(window().sdlWindow());
    window().HandleEvent(e, nullptr);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(Screen::height(), 300);

    // A quit event only raises a flag that the caller polls. Checking that it is down first shows
    // that this event raised it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(window().closeRequested());
    window().HandleEvent(quit, nullptr);
    EXPECT_TRUE(window().closeRequested());
}

TEST_F(WindowTest, FocusAndBackgroundNoticesReachTheApplication) {
    auto send = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(window().sdlWindow());
        window().HandleEvent(e, nullptr);
    };
    std::vector<bool> focus;
    const Delegate<void(bool)> record = [&](bool f) { focus.push_back(f); };
    Application::focusChanged() += record;

    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());  // another window in front: the game runs on
    send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    // A phone sends the app away: "will" and "did" both, paused once.
    send(SDL_APP_WILLENTERBACKGROUND);
    send(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_TRUE(Application::isPaused());
    send(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false, true}));
    Application::focusChanged() -= record;

    EXPECT_FALSE(Application::isQuitting());
    send(SDL_APP_TERMINATING);
    EXPECT_TRUE(Application::isQuitting());
}

TEST_F(WindowTest, PortraitAndLandscapePhoneShapesKeepACubeSquare) {
    // Unlit gives plain red without a light, so the pixels can be counted by colour.
    auto mat = Material::Create(Shader::Find("Unlit"));
    mat->SetColor(Color::red());
    MakeCamera({0, 0, -4});
    MakeMeshObject(MakeCube(), mat);
    for (auto [w, h] : {std::pair{180, 320}, {320, 180}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        window().SetSize(w, h);
        // These sizes are asserted, not just expected, because w and h bound the pixel loops
        // below.
        ASSERT_EQ(Screen::width(), w);
        const Picture p = Render();
        ASSERT_EQ(p.width, w);
        ASSERT_EQ(p.height, h);
        // The red square's width and height on screen, through the middle.
        int across = 0, down = 0;
        for (int x = 0; x < w; ++x) across += p.At(x, h / 2).Near(Color::red()) ? 1 : 0;
        for (int y = 0; y < h; ++y) down += p.At(w / 2, y).Near(Color::red()) ? 1 : 0;
        // Without this lower bound an empty picture would pass, as 0 across equals 0 down. The 2
        // pixels of slack below are for edges that fall between pixels.
        EXPECT_GT(across, 10);
        EXPECT_NEAR(across, down, 2);
    }
}

TEST_F(WindowTest, DisplayRulesAndFullscreenReachTheWindow) {
    // What Globals asks for at start: no vsync, a screen that never sleeps.
    Application::SetVSyncCount(0);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    window().PollEvents(nullptr);
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    window().PollEvents(nullptr);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    // Fullscreen through the handler the program installs, and back to the window's size.
    Screen::SetFullScreenHandler([this](bool on) { return window().SetFullscreen(on); });
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    Screen::SetFullScreen(true);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(window().isFullscreen());
    EXPECT_EQ(Screen::width(), desktop.w);
    EXPECT_EQ(Screen::height(), desktop.h);
    EXPECT_EQ(window().windowedWidth(), kWidth) << "the size a next run reopens";
    Screen::SetFullScreen(false);
    EXPECT_FALSE(window().isFullscreen());
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    Screen::SetFullScreenHandler({});
}

// Found relative to the running test binary: from /b/tests/t, two parents up is /b, which gives
// /b/apps/speedway.
fs::path ProgramPath() {
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "apps" / "speedway";
}

TEST_F(WindowTest, ProgramWritesItsLastFrameAsPng) {
    ASSERT_TRUE(fs::exists(ProgramPath()))
        << "build the speedway program first (" << ProgramPath() << ")";
    const fs::path shot = world().dataDir() / "shot.png";
    const std::string command =
        "'" + ProgramPath().string() + "' --window 640x360 --frames 3 --seed 1 --data-dir '" +
        (world().dataDir() / "data").string() + "' --screenshot '" + shot.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("Ran 3 frames in the window"), std::string::npos) << output;

    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &channels, 3);
    ASSERT_TRUE(data) << output;
    stbi_image_free(data);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
}

std::string RunProgram(const std::string& arguments) {
    // A run that never stops is cut off rather than holding up the suite.
    FILE* pipe = ::popen(("timeout 120 '" + ProgramPath().string() + "' " + arguments + " 2>&1").c_str(), "r");
    std::string output;
    if (!pipe) return output;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    ::pclose(pipe);
    return output;
}

TEST_F(WindowTest, ProgramReopensTheWindowAsTheLastRunLeftIt) {
    ASSERT_TRUE(fs::exists(ProgramPath()));
    const std::string data = "--data-dir '" + (world().dataDir() / "remembered").string() + "' --seed 1 ";
    const std::string first = RunProgram("--window 640x360 --frames 3 " + data);
    EXPECT_NE(first.find("Window 640x360"), std::string::npos) << first;
    // No size asked for: the one the last run left.
    const std::string second = RunProgram("--frames 3 " + data);
    EXPECT_NE(second.find("Window 640x360"), std::string::npos) << second;
    EXPECT_NE(second.find("Scene 'LoadingScene' in a window"), std::string::npos) << second;
}

// The riders' end positions the program logs, without the log's clock.
std::string RiderPositions(const std::string& output) {
    std::string positions;
    for (size_t at = output.find("Rider "); at != std::string::npos; at = output.find("Rider ", at + 1))
        positions += output.substr(at, output.find('\n', at) - at) + "\n";
    return positions;
}

// --frames ends a windowed run without a screenshot too, on the fixed 1/60 s frames, so a
// seeded race in the window is the very race the headless run rides.
TEST_F(WindowTest, AWindowedSeededRaceStopsAfterItsFramesAsTheSameRaceAsHeadless) {
    ASSERT_TRUE(fs::exists(ProgramPath())) << "build the speedway program first (" << ProgramPath() << ")";
    const std::string race = "--autopilot --scene Stadium_001 --frames 360 --seed 7 --data-dir '";
    const std::string windowed = RunProgram(race + (world().dataDir() / "window").string() + "'");
    ASSERT_NE(windowed.find("Ran 360 frames in the window (6.00 s of game time)"), std::string::npos) << windowed;
    const std::string headless = RunProgram("--headless " + race + (world().dataDir() / "headless").string() + "'");
    const std::string positions = RiderPositions(windowed);
    EXPECT_EQ(std::count(positions.begin(), positions.end(), '\n'), 4) << windowed;
    EXPECT_EQ(positions, RiderPositions(headless)) << headless;
}

}  // namespace
}  // namespace gltest

namespace gltest {
namespace {

// The shaders are written for both profiles; under GL ES 3.0 the same scene comes out alike.
class GlesTest : public GlTest {
protected:
    // Only the profile differs from the base fixture. It is a preference, so the test must still
    // ask which context it got.
    engine::WindowOptions Options() const override {
        engine::WindowOptions o = GlTest::Options();
        o.preferGles = true;
        return o;
    }
};

TEST_F(GlesTest, SameSceneUnderOpenGlEs) {
    if (!window().isGles()) GTEST_SKIP() << "the driver offers no OpenGL ES 3.0 context";
    auto mat = Material::Create(Shader::Find("Toon"));
    mat->SetColor(Color::red());
    MakeCamera({0, 0, -5});
    MakeSun({0, 0, 0});
    MakeMeshObject(MakeCube(), mat);
    RectTransform& canvas = RectTransform::Create("Canvas");
    canvas.gameObject().AddComponent<Canvas>();
    RectTransform& label = RectTransform::Create("Label", &canvas.transform());
    // Anchors and pivot at zero put the 100 by 40 label in the bottom left corner, the same area
    // in which the text's pixels are counted below.
    label.anchorMin = label.anchorMax = label.pivot = {0, 0};
    label.SetSizeDelta({100, 40});
    Text& text = label.gameObject().AddComponent<Text>();
    text.text = "Łódź";
    text.fontSize = 30;

    const Picture p = Render();
    const Rgb centre = p.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 180) << centre;
    EXPECT_LT(centre.g, 60) << centre;
    EXPECT_TRUE(p.At(kWidth - 1, kHeight - 1).Near(kBackground));
    EXPECT_GT(p.CountNot(kBackground, 0, 0, 100, 40), 50) << "the text";
}

}  // namespace
}  // namespace gltest
