/*
 * Stores an image as packed 32-bit pixels and converts to and from Color on access. Reads load
 * unloaded pixels first through Pixels(). Partial writes go through Own(), which also drops the
 * reloader so that edits can't be unloaded and lost. Nothing here bumps the version; callers do
 * that with Apply().
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Red sits in the top byte: 0xFF800040 unpacks to 255, 128, 0, 64.
Color Unpack(uint32_t p) {
    return Color::FromBytes(static_cast<uint8_t>(p >> 24), static_cast<uint8_t>(p >> 16),
                            static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

}  // namespace

Texture2D::Texture2D(int width, int height, Color fill) { Resize(width, height, fill); }

void Texture2D::Resize(int width, int height, Color fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    reload_ = nullptr;
    loaded_ = true;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill.ToRGBA8());
}

bool Texture2D::UnloadPixels() const {
    if (!reload_ || !loaded_) return false;
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
    loaded_ = false;
    return true;
}

void Texture2D::Reload() const {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    pixels_ = reload_ ? reload_() : std::vector<uint32_t>{};
    // A reloader that cannot make the same image leaves it clear rather than out of shape.
    if (pixels_.size() != count) pixels_.assign(count, 0);
    loaded_ = true;
}

std::vector<uint32_t>& Texture2D::Own() {
    // Load before dropping the reloader: the other way round, Reload() would fill the image with
    // zeros.
    Pixels();
    reload_ = nullptr;
    return pixels_;
}

void Texture2D::SetPackedPixels(std::vector<uint32_t> packed) {
    if (packed.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) return;
    reload_ = nullptr;
    loaded_ = true;
    pixels_ = std::move(packed);
}

int Texture2D::Wrap(int v, int size) const {
    switch (wrapMode) {
        case TextureWrapMode::Clamp:
            return std::clamp(v, 0, size - 1);
        case TextureWrapMode::Mirror: {
            int period = 2 * size;
            // % keeps the sign of v, hence the added period. With size 4, -1 gives m = 7 and texel
            // 0, and 4 gives texel 3, so edge texels repeat.
            int m = ((v % period) + period) % period;
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat:
        default:
            return ((v % size) + size) % size;
    }
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Own()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c.ToRGBA8();
}

Color Texture2D::GetPixel(int x, int y) const {
    x = Wrap(x, width_);
    y = Wrap(y, height_);
    return Unpack(Pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size.
    float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
    // floor, not a bare cast, keeps the weights in range below zero: width 4 and u = 0 give fx =
    // -0.5, x0 = -1, tx = 0.5. Wrap() then resolves texel -1.
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    std::vector<uint32_t>& px = Own();
    assert(colors.size() == px.size() && "SetPixels needs width * height colours");
    // With asserts compiled out, the smaller count bounds the copy and any remaining pixels keep
    // their values.
    const size_t n = std::min(colors.size(), px.size());
    for (size_t i = 0; i < n; ++i) px[i] = colors[i].ToRGBA8();
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    // This Pixels() call also loads the data, so the loop can read pixels_ directly.
    out.reserve(Pixels().size());
    for (uint32_t p : pixels_) out.push_back(Unpack(p));
    return out;
}

}  // namespace engine
