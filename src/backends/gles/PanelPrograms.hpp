#pragma once

#include <array>

#include "backends/gles/GlProgram.hpp"

namespace voxtrench {

// The programs of flat pieces in a plane, one for each kind: a picture, a picture's rounded rim
// and a distance-field glyph. A plain fill is a picture of a white pixel, and the lowered-resolution
// picture stretched over the window is a picture too, so those share the first. Each program a
// software rasteriser meets costs it code generation at its first draw and memory for the run.
class PanelPrograms {
public:
    enum Kind { kPicture, kRoundedPicture, kGlyph, kKinds };

    PanelPrograms();

    GlProgram& operator[](Kind kind) { return programs_[kind]; }
    std::array<GlProgram, kKinds>& All() { return programs_; }

private:
    std::array<GlProgram, kKinds> programs_;
};

}  // namespace voxtrench
