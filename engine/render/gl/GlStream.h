// Geometry made on the CPU every frame (particles, ribbons, sprites, the UI): one vertex
// array whose buffer is refilled for each draw.
#pragma once
#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::gl {

// Attribute locations as in the mesh stream: 0 position, 2 uv, 3 colour (1, the normal, is
// left at zero).
struct StreamVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;

    static StreamVertex Make(Vector3 p, Vector2 uv, Color c) {
        return {p.x, p.y, p.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    }
};

class GlStream {
public:
    void Create();
    void Delete();
    // Draws the vertices as a triangle list with whatever program and state are set.
    void Draw(const std::vector<StreamVertex>& vertices);

private:
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace engine::gl
