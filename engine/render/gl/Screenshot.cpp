#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/core/Debug.h"

namespace engine::gl {

std::vector<uint8_t> ReadFramebufferRgb(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    return topDown;
}

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    const std::vector<uint8_t> rgb = ReadFramebufferRgb(width, height);
    if (rgb.empty() || !stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Debug::LogErrorFormat("Screenshot not written to {} ({}x{})", path, width, height);
        return false;
    }
    Debug::LogFormat("Screenshot written to {} ({}x{})", path, width, height);
    return true;
}

}  // namespace engine::gl
