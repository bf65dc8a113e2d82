// A linked GLSL program built from the shared sources with a variant's
// #defines, for desktop GL 3.3 or GL ES 3.0.
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

class GLProgram {
public:
    // `name` labels compile errors; `defines` are whole "#define X" lines.
    static Result<std::unique_ptr<GLProgram>> Create(const std::string& name, std::string_view vertex,
                                                     std::string_view fragment, const std::string& defines,
                                                     bool openGLES);
    ~GLProgram();
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    GLuint handle() const { return program_; }
    // -1 for uniforms the variant does not use; setting those is a no-op.
    GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }

    static std::string Header(bool openGLES);

private:
    explicit GLProgram(GLuint program) : program_(program) {}
    GLuint program_;
};
