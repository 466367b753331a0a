/*
 * Builds and links a vertex and fragment shader pair, then serves uniform locations by name. The
 * constructor does the whole build: it compiles both shaders, fixes the attribute locations,
 * links, and asks the driver once for the result, so an object that exists holds a linked program.
 * Uniform looks a name up in the driver the first time and in a map afterwards.
 */
#include "backends/gles/GlProgram.hpp"

#include <stdexcept>
#include <vector>

namespace voxtrench {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero. With no log it is 0, and the single zero
    // byte kept here still makes an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Not asked whether it compiled: each question waits for the driver, so only the link is asked.
GLuint Compile(GLenum kind, const char* prelude, const char* source) {
    const GLuint shader = glCreateShader(kind);
    const char* parts[] = {prelude, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource,
                     std::initializer_list<const char*> attributes, const char* fragmentDefines) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, "", vertexSource);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentDefines, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Bound locations take effect at the next link, so this must stay before glLinkProgram.
    for (const char* attribute : attributes)
        glBindAttribLocation(program_, attributeCount_++, attribute);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    // A shader that did not compile fails the link; its own log says why.
    const std::string message =
        ok == GL_TRUE ? std::string() : InfoLog(vertex, false) + InfoLog(fragment, false) + InfoLog(program_, true);
    // An attached shader is only flagged here and goes when its program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (ok != GL_TRUE) {
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(program_);
        throw std::runtime_error("a shader program did not build: " + message);
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

GLint GlProgram::Uniform(const char* name) {
    const auto known = uniforms_.find(name);
    if (known != uniforms_.end()) return known->second;
    // A name the program does not use is stored as -1, which glUniform calls ignore.
    return uniforms_[name] = glGetUniformLocation(program_, name);
}

}  // namespace voxtrench
