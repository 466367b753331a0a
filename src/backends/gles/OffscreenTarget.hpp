#pragma once

#include <GLES2/gl2.h>

namespace voxtrench {

// A colour picture with a depth buffer that the stage is drawn into at the lowered resolution.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds the target, remade when the size changed; false when the driver refused it.
    bool Bind(int width, int height);
    GLuint Texture() const { return colour_; }

private:
    void Release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool complete_ = false;
};

}  // namespace voxtrench
