/*
 * Compiles one technique source into a linked GL program. The same text is compiled twice, with
 * VERTEX or FRAGMENT defined to select the stage, and failures come back as a Status carrying the
 * driver's log. A GL context must be current for building and for destruction.
 */
#include "engine/backends/gl/GlProgram.h"

#include <array>
#include <vector>

namespace engine {

namespace {

std::string Log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length. At least one zero byte is kept, so a missing
    // log reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

std::string GlProgram::VersionLine() {
    if (!GlIsDesktop()) {
        // GLES fragment shaders have no default precision for floats, so it is declared here.
        return "#version 300 es\nprecision highp float;\n";
    }
    return "#version 330 core\n";
}

Status GlProgram::Build(const char* name, const char* source, const char* prelude) {
    const std::string version = VersionLine();
    const std::array<std::pair<GLenum, const char*>, 2> stages{
        {{GL_VERTEX_SHADER, "#define VERTEX\n"}, {GL_FRAGMENT_SHADER, "#define FRAGMENT\n"}}};
    program_ = glCreateProgram();
    std::array<GLuint, 2> shaders{};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        shaders[i] = glCreateShader(stages[i].first);
        // GLSL wants the version line before anything else, and the stage macro must precede the
        // code that tests it.
        const std::array<const char*, 4> parts{version.c_str(), stages[i].second, prelude, source};
        glShaderSource(shaders[i], static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
        glCompileShader(shaders[i]);
        GLint compiled = GL_FALSE;
        glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            const std::string log = Log(shaders[i], false);
            glDeleteShader(shaders[i]);
            return Status::Error(std::string("the ") + name + " shader does not compile: " + log);
        }
        glAttachShader(program_, shaders[i]);
    }
    glLinkProgram(program_);
    for (const GLuint shader : shaders) {
        // An attached shader is only marked here; GL frees it once the program is deleted.
        glDeleteShader(shader);
    }
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        // The failed program stays in program_ and is deleted by the destructor.
        return Status::Error(std::string("the ") + name + " shader does not link: " + Log(program_, true));
    }
    return Status::Ok();
}

}  // namespace engine
