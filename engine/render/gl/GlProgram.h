// A linked GLSL program with its uniform locations looked up once. The sources are written
// once for both GL 3.3 core and GL ES 3.0: Build puts the matching #version line (and the ES
// precision defaults) in front. Holds GL names only; the backend deletes them while its
// context lives.
#pragma once
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine::gl {

class GlProgram {
public:
    // Compiles and links; on failure logs the driver's message and leaves the program empty.
    // `defines` (lines of #define) go right after the #version line of both stages.
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, bool gles, std::string_view defines = {});
    void Delete();
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }

    // -1 when the program has no such active uniform (setting it is then a no-op).
    GLint Location(const char* uniform);
    void Set(const char* uniform, int v) { glUniform1i(Location(uniform), v); }
    void Set(const char* uniform, float v) { glUniform1f(Location(uniform), v); }
    void Set(const char* uniform, Color c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
    void Set(const char* uniform, Vector4 v) { glUniform4f(Location(uniform), v.x, v.y, v.z, v.w); }
    void Set(const char* uniform, Vector3 v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
    // Column-major as the engine stores it.
    void Set(const char* uniform, const Matrix4x4& m) {
        glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &m.m[0][0]);
    }
    void SetRgb(const char* uniform, Color c) { glUniform3f(Location(uniform), c.r, c.g, c.b); }
    void SetMatrix3(const char* uniform, const float* columnMajor3x3) {
        glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, columnMajor3x3);
    }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gl
