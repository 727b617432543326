// Reading the default framebuffer back: what the window shows once the frame is drawn. Call
// after the frame's drawing and before the buffers are swapped (the back buffer's content is
// undefined after a swap).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::gl {

// RGB bytes, top row first, of the current context's default framebuffer.
std::vector<uint8_t> ReadFramebufferRgb(int width, int height);
// Writes that as a PNG; false (and a log line) when it cannot be written.
bool SaveFramebufferPng(const std::string& path, int width, int height);

}  // namespace engine::gl
