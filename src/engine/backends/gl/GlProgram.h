#pragma once

#include <string>

#include "engine/backends/gl/GlApi.h"

#include "engine/platform/Status.h"

namespace engine {

// One linked shader program made from one technique source, with the version
// line of the running context (desktop GL 3.3 core or GLES 3.00) put in front.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // The version line for the context that is current: GLES 3.00 or GL 3.3 core.
    [[nodiscard]] static std::string VersionLine();
    // Compiles both stages of `source` (after `prelude`, shared code of several
    // techniques); the message names the technique and the driver's log.
    [[nodiscard]] Status Build(const char* name, const char* source, const char* prelude = "");

    [[nodiscard]] GLuint id() const { return program_; }
    [[nodiscard]] GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

  private:
    GLuint program_ = 0;
};

}  // namespace engine
