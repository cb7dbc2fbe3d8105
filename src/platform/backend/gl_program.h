// GlProgram: one linked GLSL program (vertex + fragment) with its uniform locations looked up
// once by name. Needs a current GL 3.3 core context. Leans on libepoxy.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/backend/gl_api.h"

namespace pindrow {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure returns false with the driver's message in `error`.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program); }
    // The location of uniform `name` (-1 when the program has none; GL ignores -1).
    GLint Uniform(const char* name);

private:
    GLuint program = 0;
    std::unordered_map<std::string, GLint> uniforms;
};

}  // namespace pindrow
