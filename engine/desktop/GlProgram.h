#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine::desktop {

// One linked GLSL program. A shader that fails to compile or link is a programming error in
// this library, so it throws with the driver's log.
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;

    void Use() const { glUseProgram(id_); }
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
    GLuint Id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace engine::desktop
