// A CPU-side RGBA8 image. The backend uploads it again whenever version() changes (Apply).
//
// Pixels that can be made again (art painted by code or read back from its cache) carry a
// reloader: a backend that holds its own copy lets the texture's go (UnloadPixels), and the
// first read after that makes them again. Writing pixels makes them the texture's own.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture2D {
public:
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // A width × height texture filled with `fill`. Sizes below 1 become 1.
    Texture2D(int width, int height, Color fill = Color::clear());
    static std::shared_ptr<Texture2D> Create(int width, int height, Color fill = Color::clear()) {
        return std::make_shared<Texture2D>(width, height, fill);
    }

    int width() const { return width_; }
    int height() const { return height_; }

    // Pixel (x, y) with y up from the bottom row. Out-of-range writes are ignored; reads
    // follow wrapMode (repeat or clamp; mirror reflects).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    // Bilinear read at normalised coordinates (0..1 across the texture).
    Color GetPixelBilinear(float u, float v) const;
    void SetPixels(const std::vector<Color>& colors);  // row by row from the bottom; size must match
    std::vector<Color> GetPixels() const;
    // Packed 0xRRGGBBAA, row by row from the bottom.
    const std::vector<uint32_t>& pixels() const { return Pixels(); }
    // Takes packed pixels as pixels() gives them; ignored unless the count is width × height.
    void SetPackedPixels(std::vector<uint32_t> packed);
    void Resize(int width, int height, Color fill = Color::clear());

    // Packed pixels as pixels() gives them, made again when the texture's own were let go.
    using Reloader = std::function<std::vector<uint32_t>()>;
    void SetReloader(Reloader reload) { reload_ = std::move(reload); }
    // Lets the pixels go when a reloader can make them again; true when it did.
    bool UnloadPixels() const;
    bool pixelsLoaded() const { return loaded_; }

    // Marks the pixels as final for the backend to upload.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

private:
    int Wrap(int v, int size) const;
    const std::vector<uint32_t>& Pixels() const {
        if (!loaded_) Reload();
        return pixels_;
    }
    void Reload() const;
    // Pixels about to be written: loaded, and no longer what the reloader would make.
    std::vector<uint32_t>& Own();
    int width_, height_;
    mutable std::vector<uint32_t> pixels_;
    mutable bool loaded_ = true;
    Reloader reload_;
    uint64_t version_ = 1;
};

}  // namespace engine
