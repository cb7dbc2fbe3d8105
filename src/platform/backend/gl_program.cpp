// GLSL compile and link with readable errors.
#include "platform/backend/gl_program.h"

#include <cstring>
#include <vector>

namespace pindrow {

namespace {

#ifdef __EMSCRIPTEN__
// Shaders are written in GLSL 3.30 core, which GLSL ES 3.00 reads alike once it has precisions:
// the first line is swapped for the ES one.
constexpr const char* kDesktopVersion = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for floats, so one has to be declared before
// the first float appears.
constexpr const char* kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

// GL joins the two parts into one source. The version directive has to come first, so the desktop
// line is skipped, not just preceded by the ES one. A source that does not start with that exact
// line passes through unchanged.
void SetSource(GLuint shader, const char* source) {
    const std::size_t skip = std::strncmp(source, kDesktopVersion, std::strlen(kDesktopVersion)) == 0 ? std::strlen(kDesktopVersion) : 0;
    const char* parts[2] = {skip ? kEsHeader : "", source + skip};
    glShaderSource(shader, 2, parts, nullptr);
}
#else
void SetSource(GLuint shader, const char* source) { glShaderSource(shader, 1, &source, nullptr); }
#endif

// Returns 0 on failure, with the driver's message in `log` and the shader already deleted; on
// success the caller owns the shader.
GLuint Compile(GLenum type, const char* source, std::string& log) {
    GLuint shader = glCreateShader(type);
    SetSource(shader, source);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // Holds at least one zeroed character, so the text is a valid empty string even when the
        // driver reports no log.
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        log = text.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

// Each failure path deletes the shaders made so far. A program that fails to link stays in
// `program` and is deleted by the destructor.
bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, length, nullptr, text.data());
        error = std::string(name) + " link: " + text.data();
        return false;
    }
    return true;
}

// Misses are cached too, so a name the program lacks is asked for once. Call it only after Build,
// since locations belong to the linked program.
GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms.find(name);
    if (it != uniforms.end()) return it->second;
    const GLint location = glGetUniformLocation(program, name);
    uniforms.emplace(name, location);
    return location;
}

}  // namespace pindrow
