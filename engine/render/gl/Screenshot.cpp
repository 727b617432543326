/*
 * Reads the default framebuffer's back buffer as RGBA, repacks it as top-down RGB and has
 * stb_image_write store it as a PNG, with the outcome both returned and logged.
 */
#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/Debug.h"

namespace engine::gl {

std::vector<uint8_t> ReadFramebufferRgb(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // RGBA is the one read format GL ES guarantees.
    const auto w = static_cast<size_t>(width), h = static_cast<size_t>(height);
    std::vector<uint8_t> rgba(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The copy below assumes rows of exactly w * 4 bytes; a pack alignment of 8 left set elsewhere
    // would pad odd widths and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(w * h * 3);
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* src = &rgba[(h - 1 - y) * w * 4];  // GL's rows run bottom-up
        uint8_t* dst = &rgb[y * w * 3];
        for (size_t x = 0; x < w; ++x) std::memcpy(dst + x * 3, src + x * 4, 3);
    }
    return rgb;
}

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    const std::vector<uint8_t> rgb = ReadFramebufferRgb(width, height);
    // An empty buffer means width or height was zero or less, and counts as a failure before stb
    // is called.
    if (rgb.empty() || !stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Debug::LogErrorFormat("Screenshot not written to {} ({}x{})", path, width, height);
        return false;
    }
    Debug::LogFormat("Screenshot written to {} ({}x{})", path, width, height);
    return true;
}

}  // namespace engine::gl
