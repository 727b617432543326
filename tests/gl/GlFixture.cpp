/*
 * Gives each test a window with a GL backend, runs engine frames into it and turns the result into
 * pixels the test can check. SetUp builds world, window and backend in that order, and TearDown
 * lets them go in reverse. Render draws, checks the back buffer against the window, saves it as
 * frame.png and decodes that file into a Picture. KeepFrame copies the same file, so it must
 * follow the Render whose frame is wanted.
 */
#include "tests/gl/GlFixture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"

using namespace engine;

namespace gltest {

// Floats are clamped and rounded to 0..255: 0.4 becomes 102, so with tolerance 3 a blue of 99 to
// 105 matches. Each channel is judged alone and alpha is ignored.
bool Rgb::Near(Color c, int tolerance) const {
    auto ch = [](float v) { return static_cast<int>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    return std::abs(r - ch(c.r)) <= tolerance && std::abs(g - ch(c.g)) <= tolerance &&
           std::abs(b - ch(c.b)) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb Picture::At(int x, int y) const {
    // Rows are stored top first but y counts from the bottom: in a 320 x 240 picture At(0, 0)
    // starts at byte 239 * 320 * 3 = 229440. x and y must lie inside the picture.
    const size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                     3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

int Picture::CountNot(Color background, int x0, int y0, int x1, int y1, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!At(x, y).Near(background, tolerance)) ++n;
    return n;
}

namespace {

void AddFace(Mesh& m, Vector3 normal, Vector3 up, std::vector<int>& tris) {
    // For normal -z and up +y this gives +x, so the corners below run bottom left, top left, top
    // right, bottom right. up must be perpendicular to normal, or the square is skewed or
    // collapses.
    const Vector3 right = Vector3::Cross(up, -normal);  // as seen from outside, left-handed
    const Vector3 c = normal * 0.5f, r = right * 0.5f, u = up * 0.5f;
    // Faces share no vertices, so each keeps its own flat normal; a second face starts at 4 and
    // adds 4, 5, 6 and 4, 6, 7.
    const int base = static_cast<int>(m.vertices.size());
    for (Vector3 p : {c - r - u, c - r + u, c + r + u, c + r - u}) {
        m.vertices.push_back(p);
        m.normals.push_back(normal);
    }
    m.uv.insert(m.uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

std::shared_ptr<Mesh> MakeCube() {
    auto m = std::make_shared<Mesh>();
    std::vector<int> tris;
    AddFace(*m, Vector3::back(), Vector3::up(), tris);
    AddFace(*m, Vector3::forward(), Vector3::up(), tris);
    AddFace(*m, Vector3::left(), Vector3::up(), tris);
    AddFace(*m, Vector3::right(), Vector3::up(), tris);
    // Vector3::up() is parallel to these two normals and would make the cross product zero, hence
    // forward.
    AddFace(*m, Vector3::up(), Vector3::forward(), tris);
    AddFace(*m, Vector3::down(), Vector3::forward(), tris);
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> MakeQuad() {
    auto m = std::make_shared<Mesh>();
    std::vector<int> tris;
    AddFace(*m, Vector3::back(), Vector3::up(), tris);
    // AddFace leaves the square at z = -0.5; it is flattened before the bounds are computed from
    // it.
    for (Vector3& v : m->vertices) v.z = 0;
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

void GlTest::KeepFrame(const std::string& name) {
    const char* dir = std::getenv("SPEEDWAY_SCREENSHOT_DIR");
    if (!dir || !*dir) return;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(world_->dataDir() / "frame.png", std::filesystem::path(dir) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
}

WindowOptions GlTest::Options() const {
    return {
        .title = "gl_tests", .width = kWidth, .height = kHeight, .resizable = true, .vsync = false};
}

void GlTest::SetUp() {
    const char* display = std::getenv("DISPLAY");
    // The skip returns from this SetUp only, so a derived SetUp has to test IsSkipped() before it
    // uses the window.
    if (!display || !*display)
        GTEST_SKIP()
            << "no DISPLAY: the GL tests need an X server (ctest runs them under xvfb-run)";
    world_ = std::make_unique<engine::testing::World>();
    window_ = Window::Open(Options());
    ASSERT_TRUE(window_) << "DISPLAY is set but no GL window opens";
    auto backend = std::make_unique<gl::GlBackend>(*window_);
    ASSERT_TRUE(backend->ok());
    // Taken before the move, because the owning pointer is empty afterwards.
    backend_ = backend.get();
    RenderSystem::Get().SetBackend(std::move(backend));
}

void GlTest::TearDown() {
    // The backend was built on the window, so it goes first. After a skipped SetUp there is no
    // world and no backend was set.
    if (world_) RenderSystem::Get().SetBackend(nullptr);
    window_.reset();
    world_.reset();
}

namespace {

// Why a frame read back now would not show what the window shows: the frame was drawn for
// another window or size than this one's, or the GL framebuffer is smaller than the window
// (a read past its edge leaves the bytes as they were). Empty when the frame is sound.
std::string FrameMismatch(Window& window) {
    const int w = window.drawableWidth(), h = window.drawableHeight();
    std::string why;
    SDL_Window* current = SDL_GL_GetCurrentWindow();
    int drawnW = 0, drawnH = 0;
    // With no current context the size stays 0x0, and the message about the size joins the one
    // about the window.
    if (current) SDL_GL_GetDrawableSize(current, &drawnW, &drawnH);
    if (current != window.sdlWindow()) why += "; the GL context is current on another window";
    if (drawnW != w || drawnH != h)
        why += "; frames were drawn at " + std::to_string(drawnW) + "x" + std::to_string(drawnH);
    int sdlW = 0, sdlH = 0;
    SDL_GL_GetDrawableSize(window.sdlWindow(), &sdlW, &sdlH);
    if (sdlW != w || sdlH != h)
        why += "; SDL now reports " + std::to_string(sdlW) + "x" + std::to_string(sdlH);
    if (!glGetString(GL_VERSION)) why += "; no GL context is current on this thread";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] != w || viewport[3] != h)
        why += "; the last viewport was " + std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]);
    uint8_t corner[4] = {1, 2, 3, 0};  // no framebuffer pixel reads back with alpha 0 and these
    // Framebuffer 0 is the window's own, and its back buffer holds the frame until SwapBuffers.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(w - 1, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);
    if (corner[0] == 1 && corner[1] == 2 && corner[2] == 3 && corner[3] == 0)
        why += "; the GL framebuffer does not reach the window's top right corner";
    // GL keeps an error flag until it is read, so this can also report an error raised while the
    // frame was drawn.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR)
        why += "; GL error " + std::to_string(error);
    if (why.empty()) return why;
    return "window " + std::to_string(w) + "x" + std::to_string(h) + why;
}

}  // namespace

Picture GlTest::Render(int frames) {
    world_->RunFrames(frames);
    // This failure is not fatal: the picture is still saved and returned, so it can be looked at.
    if (const std::string why = FrameMismatch(*window_); !why.empty())
        ADD_FAILURE() << "the frame read back is not the window's: " << why;
    const std::string path = (world_->dataDir() / "frame.png").string();
    Picture p;
    if (!gl::SaveFramebufferPng(path, window_->drawableWidth(), window_->drawableHeight()))
        return p;
    // Swapped only after saving, since the back buffer's contents are undefined after a swap.
    window_->SwapBuffers();
    int channels = 0;
    // The final 3 forces three bytes per pixel whatever the file holds, as At's indexing needs.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

Camera& GlTest::MakeCamera(Vector3 position) {
    GameObject& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().SetPosition(position);
    // LookAt works from the current position, so the position is set first.
    go.transform().LookAt({0, 0, 0});
    Camera& cam = go.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = kBackground;
    return cam;
}

Light& GlTest::MakeSun(Vector3 euler, Color color) {
    GameObject& go = GameObject::Create("Sun");
    go.transform().SetEulerAngles(euler);
    Light& l = go.AddComponent<Light>();
    l.color = color;
    return l;
}

GameObject& GlTest::MakeMeshObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                                   Vector3 position) {
    GameObject& go = GameObject::Create("Mesh");
    go.transform().SetPosition(position);
    go.AddComponent<MeshFilter>().sharedMesh = std::move(mesh);
    go.AddComponent<MeshRenderer>().SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace gltest
