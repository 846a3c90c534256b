/*
 * Compiles a vertex and a fragment shader, links them with fixed attribute slots and looks up the
 * uniform locations that drawing code asks for. The constructor makes no GL calls, so a program
 * can exist before there is a context; build() does the GL work. After a lost context, drop() and
 * then build() make it again from the sources it keeps.
 */
#include "engine/render/Program.h"

#include <stdexcept>
#include <vector>

namespace engine {

namespace {

GLuint compile(GLenum kind, const std::string& source, const std::string& programName) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 0 ? length : 1) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("program \"" + programName + "\": " +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

} // namespace

Program::Program(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)) {
    // Minus one is GL's location for an absent uniform, which uniform calls ignore; zero could be
    // a real one.
    vc_.fill(-1);
    fc_.fill(-1);
}

Program::~Program() {
    if (id_) glDeleteProgram(id_);
}

void Program::build() {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_, name_);
    GLuint fs = 0;
    // A failed fragment shader would otherwise leave the vertex shader allocated.
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragmentSource_, name_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Bindings take effect at the next link, so they must come before glLinkProgram.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aColor");
    glBindAttribLocation(program, 2, "aTexCoords");
    for (int i = 3; i < MAX_ATTRIBUTES; ++i)
        glBindAttribLocation(program, GLuint(i), ("a" + std::to_string(i)).c_str());
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 0 ? length : 1) + 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("program \"" + name_ + "\" does not link: " + log.data());
    }
    // The old program goes only after the new one has linked, so a failed rebuild leaves id_
    // unchanged.
    if (id_) glDeleteProgram(id_);
    id_ = program;
    mvp_ = glGetUniformLocation(program, "uMvp");
    for (int i = 0; i < MAX_CONSTANTS; ++i) {
        vc_[i] = glGetUniformLocation(program, ("vc[" + std::to_string(i) + "]").c_str());
        fc_[i] = glGetUniformLocation(program, ("fc[" + std::to_string(i) + "]").c_str());
    }
    // glUniform1i writes to the program in use, so this one must be current first; it stays
    // current on return.
    glUseProgram(program);
    for (int unit = 0; unit < 4; ++unit) {
        GLint sampler = glGetUniformLocation(program, ("uTexture" + std::to_string(unit)).c_str());
        if (sampler >= 0) glUniform1i(sampler, unit);
    }
}

} // namespace engine
