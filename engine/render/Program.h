#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <string>

namespace engine {

// A linked GLSL ES 1.00 program and the locations the engine's conventions name:
// attributes aPosition (0), aColor (1), aTexCoords (2) and a3..a7 (3 to 7); uniforms
// uMvp (mat4), vc[] (vec4 vertex constants), fc[] (vec4 fragment constants) and
// samplers uTexture0..uTexture3 bound to texture units 0 to 3.
class Program {
public:
    static constexpr int MAX_CONSTANTS = 32;
    static constexpr int MAX_ATTRIBUTES = 8;

    Program(std::string name, std::string vertexSource, std::string fragmentSource);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Compiles and links in the current context; throws std::runtime_error with the log.
    void build();
    // Forgets the GL object without deleting it (its context is gone).
    void drop() { id_ = 0; }

    const std::string& name() const { return name_; }
    GLuint id() const { return id_; }
    GLint mvpLocation() const { return mvp_; }
    GLint vertexConstantLocation(int index) const { return index >= 0 && index < MAX_CONSTANTS ? vc_[index] : -1; }
    GLint fragmentConstantLocation(int index) const { return index >= 0 && index < MAX_CONSTANTS ? fc_[index] : -1; }

private:
    std::string name_;
    std::string vertexSource_;
    std::string fragmentSource_;
    GLuint id_ = 0;
    GLint mvp_ = -1;
    std::array<GLint, MAX_CONSTANTS> vc_{};
    std::array<GLint, MAX_CONSTANTS> fc_{};
};

} // namespace engine
