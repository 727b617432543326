#include "content/art/ArtTextures.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Mathf;
using engine::Texture2D;

namespace {

// Noise that wraps every `period` units in both directions: four shifted samples blended.
float TilingNoise(float x, float y, float period) {
    const float fx = x / period, fy = y / period;
    const float a = Mathf::PerlinNoise(x, y), b = Mathf::PerlinNoise(x - period, y),
                c = Mathf::PerlinNoise(x, y - period), d = Mathf::PerlinNoise(x - period, y - period);
    return a * (1 - fx) * (1 - fy) + b * fx * (1 - fy) + c * (1 - fx) * fy + d * fx * fy;
}

// Small hash in 0..1 for speckles.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

std::shared_ptr<Texture2D> Ramp(const char* name, std::vector<std::pair<float, float>> steps) {
    // steps: (start of step in 0..1, brightness); edges softened over a few texels.
    constexpr int kWidth = 128;
    auto tex = Texture2D::Create(kWidth, 4);
    tex->name = name;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    for (int x = 0; x < kWidth; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / kWidth;
        float v = steps.front().second;
        for (size_t i = 1; i < steps.size(); ++i) {
            const float t = Mathf::SmoothStep(0, 1, (u - steps[i].first) * kWidth / 3.0f + 0.5f);
            v = Mathf::LerpUnclamped(v, steps[i].second, t);
        }
        for (int y = 0; y < 4; ++y) tex->SetPixel(x, y, {v, v, v, 1});
    }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> TrackDirt() {
    constexpr int kSize = 256;
    auto tex = Texture2D::Create(kSize, kSize);
    tex->name = "track_dirt";
    const Color shale{0.66f, 0.36f, 0.22f, 1}, dark{0.45f, 0.22f, 0.13f, 1}, light{0.8f, 0.52f, 0.34f, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float n = 0.55f * TilingNoise(fx / 32.0f, fy / 32.0f, kSize / 32.0f) +
                      0.3f * TilingNoise(fx / 8.0f, fy / 8.0f, kSize / 8.0f) +
                      0.15f * TilingNoise(fx / 3.0f, fy / 3.0f, kSize / 3.0f);
            n = Mathf::Clamp01((n - 0.5f) * 3.0f + 0.5f);  // the sum bunches near 0.5: spread it
            // Tyre grooves along v (the racing direction), wobbling a little.
            const float wobble = 6.0f * (TilingNoise(fy / 40.0f, 3.7f, kSize / 40.0f) - 0.5f);
            const float groove = std::sin((fx + wobble) / kSize * 2.0f * Mathf::PI * 9.0f);
            const float grooveDark = Mathf::SmoothStep(0.55f, 1.0f, groove) * 0.5f;
            Color c = n < 0.5f ? Color::Lerp(dark, shale, n * 2.0f) : Color::Lerp(shale, light, (n - 0.5f) * 1.2f);
            c = Color::Lerp(c, dark, grooveDark);
            const float speck = Hash(x, y);
            if (speck > 0.97f) c = Color::Lerp(c, light, 0.6f);
            else if (speck < 0.03f) c = Color::Lerp(c, dark, 0.6f);
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> InfieldGrass() {
    // Two mown stripes across u; the mesh repeats the texture every few metres.
    constexpr int kSize = 128;
    auto tex = Texture2D::Create(kSize, kSize);
    tex->name = "infield_grass";
    const Color lightStripe{0.36f, 0.66f, 0.24f, 1}, darkStripe{0.27f, 0.54f, 0.18f, 1};
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float stripe = Mathf::SmoothStep(0, 1, std::sin(fx / kSize * 2.0f * Mathf::PI) * 6.0f + 0.5f);
            Color c = Color::Lerp(darkStripe, lightStripe, stripe);
            const float n = TilingNoise(fx / 6.0f, fy / 6.0f, kSize / 6.0f);
            const float blade = Hash(x, y) * 0.12f - 0.06f;
            c = c * (0.85f + 0.3f * n + blade);
            c.a = 1;
            tex->SetPixel(x, y, c);
        }
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> BandBoards() {
    // Four boards side by side; a fence panel shows all four across its face.
    constexpr int kBoard = 256, kHeight = 160;
    PixelCanvas canvas(kBoard * 4, kHeight);
    struct Board {
        Color back, stripe, text;
        const char* word;
    };
    const Board boards[4] = {
        {{0.85f, 0.1f, 0.1f, 1}, {1, 0.85f, 0.1f, 1}, {1, 1, 1, 1}, "HOT ROD"},
        {{0.08f, 0.22f, 0.6f, 1}, {1, 1, 1, 1}, {1, 0.85f, 0.1f, 1}, "NORTH"},
        {{1.0f, 0.8f, 0.05f, 1}, {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}, "STRONG"},
        {{0.1f, 0.55f, 0.25f, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, "THORN"},
    };
    for (int i = 0; i < 4; ++i) {
        const Board& b = boards[i];
        const float x0 = static_cast<float>(i * kBoard);
        canvas.Fill(sdf::RoundRect({x0 + kBoard * 0.5f, kHeight * 0.5f}, {kBoard * 0.5f - 3, kHeight * 0.5f - 3}, 6),
                    b.back);
        canvas.Fill(sdf::Polygon({{x0 + 6, 22}, {x0 + kBoard - 6, 44}, {x0 + kBoard - 6, 56}, {x0 + 6, 34}}), b.stripe);
        const float h = 54.0f, w = sdf::TextWidth(b.word, h);
        const float scale = std::min(1.0f, (kBoard - 30.0f) / w);
        canvas.Fill(sdf::Text(b.word, {x0 + (kBoard - w * scale) * 0.5f, 72}, h * scale, 11.0f * scale), b.text);
    }
    auto tex = canvas.ToTexture("band_boards");
    tex->wrapMode = engine::TextureWrapMode::Repeat;
    return tex;
}

// Stand seats: one seat across u (it repeats once per seat along a run), between gaps of the
// concrete behind; three bands down v, one per seat colour (blue, yellow, red), each 16 rows.
std::shared_ptr<Texture2D> StandSeats() {
    constexpr int kW = 32, kBand = 16;
    constexpr float kGap = 0.13f;  // each side: a 0.44 seat on a 0.6 pitch
    const Color seats[3] = {{0.1f, 0.35f, 0.8f, 1}, {0.95f, 0.78f, 0.1f, 1}, {0.85f, 0.15f, 0.12f, 1}};
    const Color gap{0.62f, 0.62f, 0.6f, 1};
    auto tex = Texture2D::Create(kW, kBand * 3);
    tex->name = "stand_seats";
    for (int band = 0; band < 3; ++band)
        for (int y = 0; y < kBand; ++y)
            for (int x = 0; x < kW; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / kW, v = (static_cast<float>(y) + 0.5f) / kBand;
                const float edge = std::min(u, 1.0f - u);
                // A rounded shell: a little darker at its sides, a highlight along its top.
                const float shade = (0.9f + 0.1f * Mathf::SmoothStep(kGap, kGap + 0.1f, edge)) *
                                    (0.94f + 0.06f * Mathf::SmoothStep(0.6f, 0.95f, v));
                const Color c = edge < kGap ? gap : seats[band] * shade;
                tex->SetPixel(x, band * kBand + y, {c.r, c.g, c.b, 1});
            }
    tex->wrapMode = engine::TextureWrapMode::Repeat;
    tex->Apply();
    return tex;
}

struct Entry {
    const char* name;
    std::function<std::shared_ptr<Texture2D>()> build;
};

// Ground and boards seen far off and at a slant: mipmapped where the renderer affords it
// (software GL samples them without).
template <class Build>
std::function<std::shared_ptr<Texture2D>()> Surface(Build build) {
    return [build] {
        std::shared_ptr<Texture2D> t = build();
        t->filterMode = engine::FilterMode::Trilinear;
        return t;
    };
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"ramp_toon2", [] { return Ramp("ramp_toon2", {{0, 0.0f}, {0.5f, 1.0f}}); }},
        {"ramp_toon3", [] { return Ramp("ramp_toon3", {{0, 0.0f}, {0.45f, 0.55f}, {0.64f, 1.0f}}); }},
        {"track_dirt", Surface(TrackDirt)},
        {"stand_seats", StandSeats},  // its colour bands would run together in small mips
        {"infield_grass", Surface(InfieldGrass)},
        {"band_boards", Surface(BandBoards)},
        {"white", [] {
             auto t = Texture2D::Create(4, 4, Color::white());
             t->name = "white";
             return t;
         }},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& ArtTextureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<Texture2D> BuildArtTexture(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return e.build();
    return nullptr;
}

}  // namespace content
