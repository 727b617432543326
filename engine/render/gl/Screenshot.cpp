#include "engine/render/gl/Screenshot.h"

#include <epoxy/gl.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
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
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // To RGB in the same buffer (each pixel moves down, never over one still to be read), then
    // the rows flipped in place: GL's run bottom-up. No second frame-sized buffer.
    for (size_t i = 0; i < w * h; ++i) std::memmove(&rgba[i * 3], &rgba[i * 4], 3);
    rgba.resize(w * h * 3);
    const size_t row = w * 3;
    std::vector<uint8_t> swap(row);
    for (size_t y = 0; y < h / 2; ++y) {
        uint8_t* top = &rgba[y * row];
        uint8_t* bottom = &rgba[(h - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
    return rgba;
}

namespace {

// A PNG written as the framebuffer is read back: a band of rows at a time through zlib, so a
// screenshot needs a few hundred kilobytes whatever the window's size (a whole-frame encoder
// holds the frame three times over). Rows are filtered as the format allows, each with the
// filter that leaves the smallest sum of magnitudes (the usual heuristic).
class PngWriter {
public:
    PngWriter(std::FILE* f, int width, int height) : f_(f), width_(static_cast<size_t>(width)) {
        ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK;
        zInit_ = ok_;
        static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        Put(kSignature, sizeof kSignature);
        uint8_t header[13] = {};
        Be32(header, static_cast<uint32_t>(width));
        Be32(header + 4, static_cast<uint32_t>(height));
        header[8] = 8;  // bits per channel
        header[9] = 2;  // RGB
        Chunk("IHDR", header, sizeof header);
        previous_.assign(width_ * 3, 0);
        for (auto& f : filtered_) f.resize(width_ * 3 + 1);
        out_.resize(64 * 1024);
    }
    ~PngWriter() {
        if (zInit_) deflateEnd(&z_);
    }

    // One row of RGB bytes, top row first.
    void Row(const uint8_t* rgb) {
        const size_t n = width_ * 3;
        size_t best = 0;
        uint64_t bestSum = ~0ull;
        for (size_t kind = 0; kind < filtered_.size(); ++kind) {
            std::vector<uint8_t>& row = filtered_[kind];
            row[0] = static_cast<uint8_t>(kind == 3 ? 4 : kind);  // none, sub, up, Paeth
            uint64_t sum = 0;
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= 3 ? rgb[i - 3] : 0, b = previous_[i], c = i >= 3 ? previous_[i - 3] : 0;
                int predicted = 0;
                if (kind == 1) predicted = a;
                if (kind == 2) predicted = b;
                if (kind == 3) {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                const uint8_t v = static_cast<uint8_t>(rgb[i] - predicted);
                row[i + 1] = v;
                sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(v)));
            }
            if (sum < bestSum) bestSum = sum, best = kind;
        }
        Deflate(filtered_[best].data(), n + 1, Z_NO_FLUSH);
        std::memcpy(previous_.data(), rgb, n);
    }

    bool Finish() {
        Deflate(nullptr, 0, Z_FINISH);
        Chunk("IEND", nullptr, 0);
        return ok_;
    }

private:
    static void Be32(uint8_t* p, uint32_t v) {
        p[0] = static_cast<uint8_t>(v >> 24), p[1] = static_cast<uint8_t>(v >> 16);
        p[2] = static_cast<uint8_t>(v >> 8), p[3] = static_cast<uint8_t>(v);
    }
    void Put(const void* data, size_t n) {
        if (ok_ && n && std::fwrite(data, 1, n, f_) != n) ok_ = false;
    }
    void Chunk(const char* type, const uint8_t* data, size_t n) {
        uint8_t length[4], crc[4];
        Be32(length, static_cast<uint32_t>(n));
        uLong sum = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        if (n) sum = crc32(sum, data, static_cast<uInt>(n));
        Be32(crc, static_cast<uint32_t>(sum));
        Put(length, 4);
        Put(type, 4);
        Put(data, n);
        Put(crc, 4);
    }
    void Deflate(const uint8_t* data, size_t n, int flush) {
        if (!ok_) return;
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = static_cast<uInt>(n);
        int status = Z_OK;
        do {
            z_.next_out = out_.data();
            z_.avail_out = static_cast<uInt>(out_.size());
            status = deflate(&z_, flush);
            if (status == Z_STREAM_ERROR) {
                ok_ = false;
                return;
            }
            const size_t produced = out_.size() - z_.avail_out;
            if (produced) Chunk("IDAT", out_.data(), produced);
        } while (z_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }

    std::FILE* f_;
    size_t width_;
    z_stream z_{};
    bool ok_ = true, zInit_ = false;
    std::vector<uint8_t> previous_, out_;
    std::array<std::vector<uint8_t>, 4> filtered_;
};

}  // namespace

bool SaveFramebufferPng(const std::string& path, int width, int height) {
    bool ok = width > 0 && height > 0;
    const std::string temp = path + ".tmp";
    std::FILE* f = ok ? std::fopen(temp.c_str(), "wb") : nullptr;
    if (f) {
        PngWriter png(f, width, height);
        const auto w = static_cast<size_t>(width);
        constexpr int kBand = 32;  // rows read back at once
        std::vector<uint8_t> rgba(w * kBand * 4), rgb(w * 3);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL's rows run bottom-up: bands from the top, each read bottom row first.
        for (int top = height; top > 0; top -= kBand) {
            const int rows = std::min(kBand, top);
            glReadPixels(0, top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            for (int r = rows - 1; r >= 0; --r) {
                const uint8_t* src = &rgba[static_cast<size_t>(r) * w * 4];
                for (size_t x = 0; x < w; ++x) std::memcpy(&rgb[x * 3], src + x * 4, 3);
                png.Row(rgb.data());
            }
        }
        ok = png.Finish();
        ok = std::fclose(f) == 0 && ok;
        ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok) std::remove(temp.c_str());
    } else {
        ok = false;
    }
    if (!ok) {
        Debug::LogErrorFormat("Screenshot not written to {} ({}x{})", path, width, height);
        return false;
    }
    Debug::LogFormat("Screenshot written to {} ({}x{})", path, width, height);
    return true;
}

}  // namespace engine::gl
