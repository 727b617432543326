#include "content/art/ArtMeshes.h"

#include <cmath>
#include <functional>
#include <utility>

#include "content/art/MeshBuilder.h"
#include "engine/math/Mathf.h"

namespace content {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Paint parts are near white so a material tint shows true; details carry their own colour.
constexpr Color kPaint{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPaintStripe{0.82f, 0.82f, 0.86f, 1.0f};
constexpr Color kFrame{0.55f, 0.57f, 0.6f, 1.0f};
constexpr Color kChrome{0.82f, 0.84f, 0.88f, 1.0f};
constexpr Color kDark{0.12f, 0.12f, 0.13f, 1.0f};
constexpr Color kRubber{0.09f, 0.09f, 0.1f, 1.0f};
constexpr Color kEngine{0.66f, 0.66f, 0.68f, 1.0f};
constexpr Color kLeatherPanel{0.18f, 0.18f, 0.2f, 1.0f};

std::shared_ptr<engine::Mesh> BikeFrame() {
    MeshBuilder b;
    // Tubes that end inside another part need no end caps.
    auto tube = [&b](Vector3 from, Vector3 to, float radius) { b.Cylinder(from, to, radius, radius, 6, false); };
    // Sub-mesh 1: frame, engine, forks, bars, exhaust, seat.
    b.SetSubMesh(1);
    b.SetColor(kFrame);
    b.Cylinder({0, 0.84f, 0.51f}, {0, 1.0f, 0.45f}, 0.04f, 8);             // headstock
    tube({0, 0.93f, 0.46f}, {0, 0.80f, -0.30f}, 0.024f);       // top tube
    for (float x : {-0.06f, 0.06f}) {
        tube({0, 0.88f, 0.48f}, {x, 0.26f, 0.2f}, 0.024f);      // down tubes
        tube({x, 0.26f, 0.2f}, {x, 0.26f, -0.22f}, 0.022f);     // cradle
        tube({x, 0.26f, -0.22f}, {x * 1.3f, 0.32f, -0.68f}, 0.02f);  // chain stays
        tube({x * 0.6f, 0.80f, -0.30f}, {x * 1.3f, 0.33f, -0.66f}, 0.018f);  // seat stays
        tube({x, 0.26f, -0.22f}, {x * 0.6f, 0.80f, -0.30f}, 0.02f);  // seat post
    }
    b.SetColor(kEngine);
    b.Box({0, 0.4f, -0.02f}, {0.2f, 0.24f, 0.3f});                       // crankcase
    b.Cylinder({0, 0.44f, 0.08f}, {0, 0.5f, 0.36f}, 0.075f, 8);          // laid-down barrel
    b.SetColor(kChrome);
    for (int i = 0; i < 3; ++i) {                                         // cooling fins
        const float t = 0.2f + 0.3f * static_cast<float>(i);
        const Vector3 c = Vector3::Lerp({0, 0.44f, 0.08f}, {0, 0.5f, 0.36f}, t);
        b.Cylinder(c - Vector3(0, 0.003f, 0.008f), c + Vector3(0, 0.003f, 0.008f), 0.1f, 8);
    }
    b.SetColor(kDark);
    b.Box({0.12f, 0.42f, -0.18f}, {0.04f, 0.18f, 0.18f});                // primary cover
    b.Cylinder({-0.13f, 0.5f, -0.02f}, {-0.13f, 0.66f, 0.02f}, 0.05f, 6);  // carburettor
    // Exhaust: header along the right side, silencer rising behind.
    b.SetColor(kChrome);
    tube({0.05f, 0.52f, 0.34f}, {0.14f, 0.58f, 0.2f}, 0.028f);
    tube({0.14f, 0.58f, 0.2f}, {0.17f, 0.6f, -0.22f}, 0.028f);
    b.Cylinder({0.17f, 0.6f, -0.22f}, {0.2f, 0.7f, -0.7f}, 0.05f, 0.045f, 8, true);
    // Forks to the front axle, clamps, bars with risers, grips.
    b.SetColor(kChrome);
    for (float x : {-0.075f, 0.075f})
        tube({x, BikeLayout::kFrontAxle.y, BikeLayout::kFrontAxle.z}, {x, 1.0f, 0.46f}, 0.022f);
    b.SetColor(kFrame);
    b.Beam({-0.1f, 0.98f, 0.465f}, {0.1f, 0.98f, 0.465f}, 0.05f, 0.035f, Vector3::forward());
    tube({0, 0.99f, 0.46f}, {0, 1.06f, 0.42f}, 0.018f);
    b.SetColor(kChrome);
    tube({-0.4f, 1.09f, 0.39f}, {-0.12f, 1.06f, 0.42f}, 0.012f);
    tube({-0.12f, 1.06f, 0.42f}, {0.12f, 1.06f, 0.42f}, 0.012f);
    tube({0.12f, 1.06f, 0.42f}, {0.4f, 1.09f, 0.39f}, 0.012f);
    b.SetColor(kRubber);
    b.Cylinder({-0.42f, 1.09f, 0.39f}, {-0.3f, 1.085f, 0.395f}, 0.02f, 6);
    b.Cylinder({0.3f, 1.085f, 0.395f}, {0.42f, 1.09f, 0.39f}, 0.02f, 6);
    b.Cylinder({-0.18f, 0.3f, -0.06f}, {0.18f, 0.3f, -0.06f}, 0.014f, 4);  // footrests
    b.SetColor(kDark);
    b.Sphere({0, 0.84f, -0.42f}, {0.1f, 0.035f, 0.17f}, 4, 8);          // seat pad
    // Sub-mesh 0: paint: tank, mudguards, number plate.
    b.SetSubMesh(0);
    b.SetColor(kPaint);
    b.Sphere({0, 0.9f, 0.2f}, {0.12f, 0.085f, 0.2f}, 6, 12);
    b.SetColor(kPaintStripe);
    b.Sphere({0, 0.915f, 0.2f}, {0.05f, 0.08f, 0.19f}, 6, 8);
    b.SetColor(kPaint);
    b.ArcBand(BikeLayout::kRearAxle, Vector3::right(), 0.37f, 0.17f, 0.012f, -125, 25, 10);
    b.ArcBand(BikeLayout::kFrontAxle, Vector3::right(), 0.39f, 0.09f, 0.01f, -15, 70, 6);
    b.SetTransform({0, 0.98f, 0.53f}, Quaternion::Euler(-20, 0, 0));
    b.Box({0, 0, 0}, {0.26f, 0.2f, 0.015f});                              // front number plate
    b.ResetTransform();
    return b.Build("bike_frame");
}

std::shared_ptr<engine::Mesh> Wheel(const char* name, float radius, float tyre, bool knobbly) {
    MeshBuilder b;
    const Vector3 axis = Vector3::right();
    b.SetSubMesh(0);
    b.SetColor(kRubber);
    // Tessellation sized for the race camera, where a wheel spans a few dozen pixels.
    b.Torus({}, axis, radius - tyre, tyre, 16, 5);
    if (knobbly)  // tread blocks make the spin readable
        for (int i = 0; i < 14; ++i) {
            const float a = static_cast<float>(i) * 360.0f / 14.0f;
            b.SetTransform({}, Quaternion::Euler(a, 0, 0));
            b.Box({0, radius - 0.004f, 0}, {tyre * 1.7f, 0.014f, 0.045f});
        }
    b.ResetTransform();
    b.SetSubMesh(1);
    b.SetColor(kChrome);
    const float rim = radius - tyre * 1.9f;
    b.Torus({}, axis, rim, 0.014f, 16, 3);
    b.Cylinder({-0.06f, 0, 0}, {0.06f, 0, 0}, 0.04f, 6);                 // hub
    b.SetColor(kDark);
    b.Cylinder({-0.065f, 0, 0}, {0.065f, 0, 0}, 0.015f, 6);               // axle nut
    b.SetColor(kChrome);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 360.0f / 12.0f * engine::Mathf::Deg2Rad;
        const float side = i % 2 == 0 ? 0.05f : -0.05f;
        const Vector3 dir{0, std::cos(a), std::sin(a)};
        b.Cylinder(Vector3(side, 0, 0) + dir * 0.035f, Vector3(side * 0.2f, 0, 0) + dir * rim, 0.0035f, 0.0035f, 3, false);
    }
    return b.Build(name);
}

std::shared_ptr<engine::Mesh> RiderBody() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(kPaint);
    // Leaning forward and to the left, the inside of the turn.
    b.Sphere({-0.05f, 0.93f, -0.3f}, {0.16f, 0.11f, 0.13f}, 5, 8);      // seat and hips
    b.Capsule({-0.06f, 0.97f, -0.27f}, {-0.15f, 1.27f, -0.03f}, 0.14f, 8);  // torso
    b.Sphere({-0.14f, 1.2f, -0.02f}, {0.17f, 0.13f, 0.13f}, 5, 8,       // chest, tilted left
             Quaternion::Euler(35, 0, 18));
    const Vector3 shoulderL{-0.33f, 1.26f, 0.0f}, shoulderR{0.03f, 1.31f, -0.03f};
    b.Sphere(shoulderL, 0.07f, 3, 6);
    b.Sphere(shoulderR, 0.07f, 3, 6);
    const Vector3 gripL{-0.36f, 1.09f, 0.39f}, gripR{0.36f, 1.09f, 0.39f};
    const Vector3 elbowL{-0.47f, 1.07f, 0.14f}, elbowR{0.25f, 1.14f, 0.1f};
    b.Capsule(shoulderL, elbowL, 0.055f, 6);
    b.Capsule(elbowL, gripL - Vector3(0, 0, 0.03f), 0.045f, 6);
    b.Capsule(shoulderR, elbowR, 0.055f, 6);
    b.Capsule(elbowR, gripR - Vector3(0, 0, 0.03f), 0.045f, 6);
    // Right foot on the peg, left leg reaching forward to slide the steel shoe.
    const Vector3 hipR{0.07f, 0.9f, -0.28f}, kneeR{0.23f, 0.76f, 0.04f}, ankleR{0.17f, 0.36f, -0.1f};
    const Vector3 hipL{-0.15f, 0.88f, -0.27f}, kneeL{-0.35f, 0.68f, 0.12f}, ankleL{-0.47f, 0.16f, 0.4f};
    b.Capsule(hipR, kneeR, 0.075f, 6);
    b.Capsule(kneeR, ankleR, 0.06f, 6);
    b.Capsule(hipL, kneeL, 0.075f, 6);
    b.Capsule(kneeL, ankleL, 0.06f, 6);
    b.Capsule({-0.16f, 1.3f, -0.01f}, BikeLayout::kNeck, 0.05f, 6);       // neck
    // Sub-mesh 1: gloves, boots, knee pads, the steel shoe, a body-colour panel.
    b.SetSubMesh(1);
    b.SetColor(kLeatherPanel);
    b.Sphere(gripL, 0.05f, 3, 6);
    b.Sphere(gripR, 0.05f, 3, 6);
    b.Sphere(kneeR, 0.08f, 3, 6);
    b.Sphere(kneeL, 0.08f, 3, 6);
    b.SetColor(kDark);
    b.Sphere(ankleR + Vector3(0, -0.03f, 0.06f), {0.06f, 0.06f, 0.12f}, 3, 6);
    b.Sphere(ankleL + Vector3(0, -0.04f, 0.05f), {0.065f, 0.065f, 0.13f}, 3, 6);
    b.SetColor(kChrome);
    b.Box(ankleL + Vector3(0, -0.1f, 0.06f), {0.12f, 0.02f, 0.3f});      // steel shoe
    b.SetColor(kLeatherPanel);
    b.Beam({-0.1f, 0.98f, -0.4f}, {-0.19f, 1.3f, -0.14f}, 0.16f, 0.02f, Vector3::back());  // back panel
    return b.Build("rider_body");
}

std::shared_ptr<engine::Mesh> RiderHead() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(kPaint);
    b.Sphere({0, 0.13f, 0}, {0.145f, 0.15f, 0.16f}, 7, 10);             // shell
    b.Sphere({0, 0.04f, 0.09f}, {0.11f, 0.06f, 0.09f}, 5, 8);            // chin guard
    b.SetTransform({0, 0.25f, 0.12f}, Quaternion::Euler(-12, 0, 0));
    b.Box({}, {0.2f, 0.016f, 0.14f});                                    // peak
    b.ResetTransform();
    b.SetColor(kPaintStripe);
    b.Sphere({0, 0.14f, -0.005f}, {0.04f, 0.155f, 0.165f}, 7, 10);      // centre stripe
    b.SetSubMesh(1);
    b.SetColor(Color::white());
    b.Sphere({0, 0.13f, 0.1f}, {0.12f, 0.05f, 0.075f}, 5, 8);            // goggles / visor
    return b.Build("rider_head");
}

// The faces of a run of seats that can be seen from the track: front (-z), top and sides. The
// back and the bottom sit against the backrest, the pan or the tier. One box holds a whole run
// of one colour: the "stand_seats" texture repeats once per seat along it and draws the gaps,
// and its band `colour` (0..2) gives the seats' colour, so a stand costs a few hundred
// triangles instead of two thousand small ones.
void SeatRun(MeshBuilder& b, Vector3 c, Vector3 size, int seats, int colour) {
    const Vector3 h = size * 0.5f;
    const float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z, z1 = c.z + h.z;
    // Inside the band's 16 rows, so that filtering never reaches the next colour.
    const float v0 = (static_cast<float>(colour) * 16 + 1) / 48, v1 = (static_cast<float>(colour) * 16 + 15) / 48;
    const engine::Vector2 start{0, v0}, along{static_cast<float>(seats), v1}, side0{0.5f, v0}, side1{0.5f, v1};
    b.Quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, Vector3::back(), start, along);
    b.Quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, Vector3::up(), start, along);
    b.Quad({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, Vector3::left(), side0, side1);
    b.Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vector3::right(), side0, side1);
}

std::shared_ptr<engine::Mesh> Grandstand() {
    MeshBuilder b;
    constexpr float kWidth = 12.0f, kTierDepth = 0.85f, kTierRise = 0.45f;
    constexpr int kTiers = 6, kSeats = 20;
    const Color concrete{0.72f, 0.72f, 0.7f, 1}, concreteDark{0.55f, 0.55f, 0.55f, 1};
    for (int t = 0; t < kTiers; ++t) {
        const float top = 0.6f + kTierRise * static_cast<float>(t), z = kTierDepth * (static_cast<float>(t) + 0.5f);
        b.SetColor(t % 2 == 0 ? concrete : concreteDark);
        b.Box({0, top * 0.5f, z}, {kWidth, top, kTierDepth});
        // Three colour blocks a tier, shifting every three tiers.
        b.SetSubMesh(1);
        b.SetColor(Color::white());
        const float pitch = kWidth / kSeats;
        for (int block = 0, first = 0; block < 3; ++block) {
            int last = first;
            while (last < kSeats && last * 3 / kSeats == block) ++last;
            const int seats = last - first;
            const float x = (static_cast<float>(first + last) * 0.5f) * pitch - kWidth * 0.5f;
            const float w = pitch * static_cast<float>(seats);
            const int colour = (block + t / 3) % 3;
            SeatRun(b, {x, top + 0.06f, z - 0.05f}, {w, 0.12f, 0.4f}, seats, colour);  // pans
            SeatRun(b, {x, top + 0.26f, z + 0.17f}, {w, 0.4f, 0.06f}, seats, colour);  // backrests
            first = last;
        }
        b.SetSubMesh(0);
    }
    const float backZ = kTierDepth * kTiers, roofBack = 7.2f, roofFront = 6.2f;
    b.SetColor(concreteDark);
    b.Box({0, roofBack * 0.5f, backZ + 0.15f}, {kWidth + 0.4f, roofBack, 0.3f});  // back wall
    for (float x : {-kWidth * 0.5f - 0.1f, kWidth * 0.5f + 0.1f})           // side walls
        b.Box({x, roofBack * 0.35f, backZ * 0.5f}, {0.2f, roofBack * 0.7f, backZ});
    b.SetColor({0.85f, 0.86f, 0.88f, 1});
    for (float x : {-kWidth * 0.5f, 0.0f, kWidth * 0.5f})                  // roof columns
        b.Cylinder({x, 0, -0.2f}, {x, roofFront, -0.2f}, 0.12f, 8);
    b.SetColor({0.2f, 0.3f, 0.5f, 1});
    b.Beam({0, roofFront, -1.0f}, {0, roofBack + 0.1f, backZ + 0.4f}, kWidth + 1.0f, 0.18f);  // roof
    b.SetColor({0.95f, 0.95f, 0.95f, 1});
    b.Box({0, roofFront - 0.35f, -0.9f}, {kWidth + 1.0f, 0.5f, 0.12f});    // fascia
    return b.Build("grandstand");
}

std::shared_ptr<engine::Mesh> FencePanel() {
    MeshBuilder b;
    constexpr float kWidth = 4.0f, kHeight = 1.1f, kDepth = 0.36f;
    // Sub-mesh 0: the advertising face towards the track (-z), the band_boards texture.
    b.SetSubMesh(0);
    b.SetColor(Color::white());
    const float z = -kDepth * 0.5f - 0.002f, w = kWidth * 0.5f - 0.04f;
    b.Quad({-w, 0.12f, z}, {w, 0.12f, z}, {w, kHeight - 0.12f, z}, {-w, kHeight - 0.12f, z}, Vector3::back());
    // Sub-mesh 1: the air-filled padding, rounded on top, and its skirt.
    b.SetSubMesh(1);
    b.SetColor({0.12f, 0.2f, 0.45f, 1});
    b.Box({0, (kHeight - 0.18f) * 0.5f, 0}, {kWidth, kHeight - 0.18f, kDepth});
    b.SetColor({0.95f, 0.95f, 0.97f, 1});
    b.Cylinder({-kWidth * 0.5f, kHeight - 0.18f, 0}, {kWidth * 0.5f, kHeight - 0.18f, 0}, kDepth * 0.5f, 12);
    b.SetColor({0.2f, 0.2f, 0.22f, 1});
    b.Box({0, 0.04f, 0.05f}, {kWidth, 0.08f, kDepth + 0.1f});
    return b.Build("fence_panel");
}

std::shared_ptr<engine::Mesh> FloodlightMast() {
    MeshBuilder b;
    constexpr float kHeight = 22.0f;
    b.SetSubMesh(0);
    b.SetColor({0.6f, 0.62f, 0.65f, 1});
    b.Box({0, 0.2f, 0}, {1.0f, 0.4f, 1.0f});                             // footing
    b.Cylinder({0, 0.4f, 0}, {0, kHeight, 0}, 0.28f, 0.15f, 8, true);
    b.SetColor({0.35f, 0.36f, 0.4f, 1});
    b.Box({0, kHeight + 0.9f, -0.1f}, {3.4f, 2.0f, 0.2f});               // lamp frame
    b.Box({0, kHeight, 0}, {0.5f, 0.3f, 0.5f});
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const Vector3 c{-1.2f + 0.8f * static_cast<float>(col), kHeight + 0.45f + 0.9f * static_cast<float>(row), -0.2f};
            b.SetSubMesh(0);
            b.SetColor({0.25f, 0.25f, 0.28f, 1});
            b.Cylinder(c, c + Vector3(0, -0.12f, -0.35f), 0.34f, 0.36f, 8, false);  // lamp hood
            b.SetSubMesh(1);
            b.SetColor(Color::white());
            b.Cylinder(c + Vector3(0, -0.1f, -0.3f), c + Vector3(0, -0.12f, -0.36f), 0.32f, 0.32f, 8, true);
        }
    return b.Build("floodlight_mast");
}

constexpr float kGateWidth = 11.0f;

std::shared_ptr<engine::Mesh> StartGate() {
    MeshBuilder b;
    const Color red{0.85f, 0.12f, 0.1f, 1}, white{0.95f, 0.95f, 0.95f, 1};
    for (float x : {-kGateWidth * 0.5f, kGateWidth * 0.5f}) {
        b.SetColor({0.3f, 0.3f, 0.32f, 1});
        b.Box({x, 0.1f, 0}, {0.5f, 0.2f, 0.5f});
        for (int i = 0; i < 6; ++i) {                                     // red and white bands
            b.SetColor(i % 2 == 0 ? red : white);
            b.Cylinder({x, 0.2f + 0.25f * static_cast<float>(i), 0}, {x, 0.45f + 0.25f * static_cast<float>(i), 0},
                       0.07f, 8);
        }
        b.SetColor(red);
        b.Box({x, 1.75f, 0}, {0.24f, 0.2f, 0.24f});                      // release box
    }
    b.SetColor({0.2f, 0.2f, 0.22f, 1});
    b.Cylinder({-kGateWidth * 0.5f, 1.7f, 0}, {kGateWidth * 0.5f, 1.7f, 0}, 0.02f, 6);  // cable
    return b.Build("start_gate");
}

std::shared_ptr<engine::Mesh> StartTapes() {
    MeshBuilder b;
    const float w = kGateWidth * 0.5f - 0.07f;
    for (int i = 0; i < 3; ++i) {
        const float y = 0.7f + 0.14f * static_cast<float>(i);
        b.SetColor(i == 1 ? Color{0.95f, 0.2f, 0.15f, 1} : Color{0.97f, 0.97f, 0.97f, 1});
        b.Box({0, y, 0}, {w * 2.0f, 0.035f, 0.012f});
    }
    return b.Build("start_tapes");
}

constexpr float kChestWidth = 0.8f, kChestHeight = 0.45f, kChestDepth = 0.55f;

// The lootbox chest's box, standing on its origin, the lock side facing -z (the camera).
std::shared_ptr<engine::Mesh> ChestBase() {
    MeshBuilder b;
    b.SetSubMesh(0);
    b.SetColor(kPaint);
    b.Box({0, kChestHeight * 0.5f, 0}, {kChestWidth, kChestHeight, kChestDepth});
    b.SetColor(kPaintStripe);
    for (float y : {0.15f, 0.3f})  // board seams
        b.Box({0, y, 0}, {kChestWidth + 0.006f, 0.012f, kChestDepth + 0.006f});
    b.SetSubMesh(1);
    b.SetColor(Color::white());
    for (float x : {-0.25f, 0.25f}) b.Box({x, kChestHeight * 0.5f, 0}, {0.07f, kChestHeight + 0.01f, kChestDepth + 0.02f});
    for (float z : {-1.0f, 1.0f})  // rim round the opening
        b.Box({0, kChestHeight - 0.02f, z * kChestDepth * 0.5f}, {kChestWidth + 0.02f, 0.05f, 0.04f});
    for (float x : {-1.0f, 1.0f})
        b.Box({x * kChestWidth * 0.5f, kChestHeight - 0.02f, 0}, {0.04f, 0.05f, kChestDepth + 0.02f});
    b.SetColor(kDark);
    b.Quad({-kChestWidth * 0.5f + 0.02f, kChestHeight + 0.001f, -kChestDepth * 0.5f + 0.02f},
           {kChestWidth * 0.5f - 0.02f, kChestHeight + 0.001f, -kChestDepth * 0.5f + 0.02f},
           {kChestWidth * 0.5f - 0.02f, kChestHeight + 0.001f, kChestDepth * 0.5f - 0.02f},
           {-kChestWidth * 0.5f + 0.02f, kChestHeight + 0.001f, kChestDepth * 0.5f - 0.02f}, Vector3::up());  // the dark inside
    b.SetColor(Color::white());
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f})  // corner guards
            b.Box({x * kChestWidth * 0.5f, kChestHeight * 0.5f, z * kChestDepth * 0.5f}, {0.06f, kChestHeight + 0.01f, 0.06f});
    b.Box({0, kChestHeight - 0.06f, -kChestDepth * 0.5f - 0.02f}, {0.14f, 0.17f, 0.04f});  // lock plate
    b.SetColor(kDark);
    b.Box({0, kChestHeight - 0.07f, -kChestDepth * 0.5f - 0.042f}, {0.025f, 0.06f, 0.006f});  // keyhole
    return b.Build("chest_base");
}

// The rounded lid; its origin is the hinge along the back top edge, so turning it about x
// (positive angles) opens the chest.
std::shared_ptr<engine::Mesh> ChestLid() {
    MeshBuilder b;
    const float r = kChestDepth * 0.5f;
    const Vector3 axisCentre{0, 0, -r};
    b.SetSubMesh(0);
    b.SetColor(kPaint);
    b.ArcBand(axisCentre, Vector3::right(), 0.002f, kChestWidth, r - 0.002f, -90, 90, 14);
    b.Quad({-kChestWidth * 0.5f, 0, -2 * r}, {kChestWidth * 0.5f, 0, -2 * r}, {kChestWidth * 0.5f, 0, 0},
           {-kChestWidth * 0.5f, 0, 0}, Vector3::down());
    b.SetSubMesh(1);
    b.SetColor(Color::white());
    for (float x : {-0.25f, 0.25f, -kChestWidth * 0.5f + 0.02f, kChestWidth * 0.5f - 0.02f})
        b.ArcBand(axisCentre + Vector3(x, 0, 0), Vector3::right(), r, 0.07f, 0.014f, -90, 90, 14);
    b.Box({0, 0.04f, -2 * r - 0.02f}, {0.12f, 0.08f, 0.03f});  // hasp
    return b.Build("chest_lid");
}

// A 1 m wooden crate centred on its origin: boards on each face inside a darker frame.
std::shared_ptr<engine::Mesh> Crate() {
    MeshBuilder b;
    b.SetColor({0.72f, 0.5f, 0.28f, 1});
    b.Box({}, {0.96f, 0.96f, 0.96f});
    b.SetColor({0.5f, 0.32f, 0.16f, 1});
    for (float u : {-0.45f, 0.45f})
        for (float v : {-0.45f, 0.45f}) {
            b.Box({u, 0, v}, {0.1f, 1.0f, 0.1f});
            b.Box({u, v, 0}, {0.1f, 0.1f, 1.0f});
            b.Box({0, u, v}, {1.0f, 0.1f, 0.1f});
        }
    return b.Build("crate");
}

// A column 1 m across and 1 m tall centred on its origin (scaled up by whoever places it).
std::shared_ptr<engine::Mesh> Pillar() {
    MeshBuilder b;
    b.SetColor({0.78f, 0.78f, 0.76f, 1});
    b.Cylinder({0, -0.5f, 0}, {0, 0.5f, 0}, 0.42f, 16);
    b.SetColor({0.62f, 0.62f, 0.6f, 1});
    b.Box({0, -0.47f, 0}, {1.0f, 0.06f, 1.0f});
    b.Box({0, 0.47f, 0}, {1.0f, 0.06f, 1.0f});
    return b.Build("pillar");
}

std::shared_ptr<engine::Mesh> GroundPatch(const char* name, float sizeX, float sizeZ, float uvMetres) {
    MeshBuilder b;
    b.Grid(sizeX, sizeZ, 8, 8, {sizeX / uvMetres, sizeZ / uvMetres});
    return b.Build(name);
}

struct Entry {
    const char* name;
    std::function<std::shared_ptr<engine::Mesh>()> build;
    std::vector<std::string> materials;  // per sub-mesh
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"bike_frame", BikeFrame, {"bike_paint", "bike_parts"}},
        {"wheel_front", [] { return Wheel("wheel_front", BikeLayout::kFrontWheelRadius, 0.035f, false); },
         {"tyre", "rim"}},
        {"wheel_rear", [] { return Wheel("wheel_rear", BikeLayout::kRearWheelRadius, 0.06f, true); }, {"tyre", "rim"}},
        {"rider_body", RiderBody, {"rider_suit", "rider_gear"}},
        {"rider_head", RiderHead, {"helmet", "visor"}},
        {"grandstand", Grandstand, {"stand", "stand_seats"}},
        {"fence_panel", FencePanel, {"band_boards", "fence_padding"}},
        {"floodlight_mast", FloodlightMast, {"floodlight_steel", "floodlight_lamp"}},
        {"start_gate", StartGate, {"gate"}},
        {"start_tapes", StartTapes, {"gate"}},
        {"infield_grass", [] { return GroundPatch("infield_grass", 40.0f, 20.0f, 5.0f); }, {"infield_grass"}},
        {"dirt_patch", [] { return GroundPatch("dirt_patch", 24.0f, 24.0f, 4.0f); }, {"track_dirt"}},
        {"chest_base", ChestBase, {"chest_common", "chest_iron"}},
        {"chest_lid", ChestLid, {"chest_common", "chest_iron"}},
        {"crate", Crate, {"stand"}},
        {"pillar", Pillar, {"stand"}},
    };
    return entries;
}

const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& ArtMeshNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : Entries()) n.emplace_back(e.name);
        return n;
    }();
    return names;
}

std::shared_ptr<engine::Mesh> BuildArtMesh(std::string_view name) {
    const Entry* e = FindEntry(name);
    return e ? e->build() : nullptr;
}

std::vector<std::string> ArtMeshMaterialNames(std::string_view mesh) {
    const Entry* e = FindEntry(mesh);
    return e ? e->materials : std::vector<std::string>{};
}

}  // namespace content
