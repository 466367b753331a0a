#pragma once

#include <array>

#include "backends/gles/GlProgram.hpp"

namespace voxtrench {

// The UI's programs, one for each kind of piece: a plain fill, a picture, a rounded rim and a
// distance-field glyph. A rim is a thin strip, so a plain fill's rim is drawn as a picture of a white
// pixel rather than with a program of its own: each program a software rasteriser meets costs it
// code generation at its first draw and memory for the run, while a texture read on the large
// insides would cost every frame.
class PanelPrograms {
public:
    enum Kind { kFill, kPicture, kRoundedPicture, kGlyph, kKinds };

    PanelPrograms();

    GlProgram& operator[](Kind kind) { return programs_[kind]; }
    std::array<GlProgram, kKinds>& All() { return programs_; }

private:
    std::array<GlProgram, kKinds> programs_;
};

}  // namespace voxtrench
