#pragma once

#include <GLES2/gl2.h>

#include <initializer_list>
#include <map>
#include <string>

namespace voxtrench {

// A linked shader program and the places of its uniforms.
class GlProgram {
public:
    // Attributes are bound to locations 0, 1, … in the order given; `fragmentDefines` go before the
    // fragment shader, to make one of its variants. Throws with the driver's message when a shader
    // does not compile or link.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::initializer_list<const char*> attributes,
              const char* fragmentDefines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    int attributeCount_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace voxtrench
