// A real window with the GL backend over a fresh engine. Needs an X server: ctest runs the
// program under xvfb-run (Mesa's software GL); without DISPLAY every case skips.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/testing/World.h"

namespace gltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool Near(engine::Color c, int tolerance = 3) const;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// A PNG read back, addressed as the screen is: (0, 0) at the bottom left.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // top row first, as in the file
    Rgb At(int x, int y) const;
    // Pixels in [x0, x1) x [y0, y1) that differ from `background` by more than `tolerance`.
    int CountNot(engine::Color background, int x0, int y0, int x1, int y1,
                 int tolerance = 12) const;
};

// A unit cube (side 1) around the origin, clockwise faces outward.
std::shared_ptr<engine::Mesh> MakeCube();
// A square of side 1 in the x-y plane facing -z (towards a camera behind it).
std::shared_ptr<engine::Mesh> MakeQuad();

class GlTest : public ::testing::Test {
public:
    static constexpr int kWidth = 320, kHeight = 240;
    static constexpr engine::Color kBackground{0.0f, 0.0f, 0.4f, 1.0f};

protected:
    // The window the fixture opens (kWidth x kHeight, desktop GL first).
    virtual engine::WindowOptions Options() const;
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames, writes the framebuffer to a PNG in the test's data folder and
    // reads that file back.
    Picture Render(int frames = 1);
    // A copy of the frame last rendered as <name>.png, when SPEEDWAY_SCREENSHOT_DIR asks for one.
    void KeepFrame(const std::string& name);

    // Camera tagged MainCamera at `position` looking at the origin, clearing to kBackground.
    engine::Camera& MakeCamera(engine::Vector3 position = {0, 0, -5});
    engine::Light& MakeSun(engine::Vector3 euler, engine::Color color = engine::Color::white());
    engine::GameObject& MakeMeshObject(std::shared_ptr<engine::Mesh> mesh,
                                       std::shared_ptr<engine::Material> material,
                                       engine::Vector3 position = {});

    engine::testing::World& world() { return *world_; }
    engine::Window& window() { return *window_; }
    engine::gl::GlBackend& backend() { return *backend_; }

private:
    std::unique_ptr<engine::testing::World> world_;
    std::unique_ptr<engine::Window> window_;
    engine::gl::GlBackend* backend_ = nullptr;
};

// A test of whole screens: a hidden 1280 x 720 window to start from.
class ScreenGlTest : public GlTest {
protected:
    engine::WindowOptions Options() const override {
        engine::WindowOptions o = GlTest::Options();
        o.width = 1280;
        o.height = 720;
        o.hidden = true;
        return o;
    }
};

}  // namespace gltest
