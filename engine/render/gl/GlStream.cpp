#include "engine/render/gl/GlStream.h"

#include <cstddef>
#include <cstdint>

namespace engine::gl {

void GlStream::Create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(StreamVertex);
    auto attrib = [&](GLuint loc, GLint size, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(StreamVertex, x));
    attrib(2, 2, offsetof(StreamVertex, u));
    attrib(3, 4, offsetof(StreamVertex, r));
    glDisableVertexAttribArray(1);
    // With the array for location 1 disabled, shaders read this constant. It is context state, not
    // part of the vertex array.
    glVertexAttrib3f(1, 0.0f, 0.0f, 0.0f);
    glBindVertexArray(0);
}

void GlStream::Delete() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
}

void GlStream::Draw(const std::vector<StreamVertex>& vertices) {
    if (vertices.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices.size() * sizeof(StreamVertex));
    // Fresh storage each draw (orphaning), so the driver need not wait for the previous one,
    // and of this batch's size: a software driver keeps every orphaned store until it has
    // drawn the frame, so a menu of many batches would hold that many of the largest.
    glBufferData(GL_ARRAY_BUFFER, bytes, vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

}  // namespace engine::gl
