/*
 * Builds a linked GL program from vertex and fragment text. Create puts the same prefix before
 * both sources, compiles each with Compile and links the pair. A failed compile or link comes back
 * as an error carrying the driver's log, after the GL objects made so far are deleted. On success
 * the GLProgram owns the handle and its destructor deletes it.
 */
#include "platform/render/GLProgram.h"

#include <vector>

namespace {
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    (isProgram ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so a log of length 0 still gives a terminated, empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    (isProgram ? glGetProgramInfoLog : glGetShaderInfoLog)(object, length, nullptr, text.data());
    return text.data();
}

Result<GLuint> Compile(GLenum stage, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log belongs to the shader object, so it is read before the delete.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    return MakeError("shader \"" + label + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     ") does not compile: " + log);
}
}  // namespace

std::string GLProgram::Header(bool openGLES) {
    if (openGLES) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\n";
}

Result<std::unique_ptr<GLProgram>> GLProgram::Create(const std::string& name, std::string_view vertex,
                                                     std::string_view fragment, const std::string& defines,
                                                     bool openGLES) {
    // GLSL wants #version ahead of all other code, so the header leads and the defines follow it.
    const std::string prefix = Header(openGLES) + defines;
    Result<GLuint> vs = Compile(GL_VERTEX_SHADER, prefix + std::string(vertex), name);
    if (!vs) return MakeError(vs.error());
    Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment), name);
    if (!fs) {
        glDeleteShader(*vs);
        return MakeError(fs.error());
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // Still attached, the shaders are only flagged here; GL frees them along with the program.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return MakeError("shader \"" + name + "\" does not link: " + log);
    }
    return std::unique_ptr<GLProgram>(new GLProgram(program));
}

GLProgram::~GLProgram() { glDeleteProgram(program_); }
