/*
 * Turns GLSL source bodies into a linked program and caches its uniform locations by name. Build
 * prefixes both sources, compiles and links them, and stores the id only at the very end, so a
 * failed build leaves id_ at zero. Every call here needs the GL context to be current.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Debug.h"

namespace engine::gl {

namespace {

std::string Prefix(bool gles) {
    // GLSL ES gives fragment shaders no default float precision, so without the precision line
    // their float declarations would not compile.
    if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogErrorFormat("Shader '{}' ({} stage) does not compile: {}", name,
                              stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, bool gles, std::string_view defines) {
    // Locations belong to one linked program, so the old cache has to go along with the old id.
    Delete();
    const std::string prefix = Prefix(gles) + std::string(defines);
    // Both stages are compiled before either result is tested, so one call logs the errors of
    // both.
    GLuint vs = Compile(name, GL_VERTEX_SHADER, prefix + std::string(vertexSource));
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, prefix + std::string(fragmentSource));
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogErrorFormat("Shader '{}' does not link: {}", name, log);
        glDeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

void GlProgram::Delete() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
}

GLint GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, uniform);
    // A result of -1 is cached too, so an absent uniform is looked up in the driver only once.
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace engine::gl
