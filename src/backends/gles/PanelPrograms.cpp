/*
 * Compiles one shader pair four times with different defines. The programs must stand in the order
 * of Kind, because the index operator uses it as the array position.
 */
#include "backends/gles/PanelPrograms.hpp"

#include "backends/gles/Shaders.hpp"

namespace voxtrench {
namespace {

GlProgram PanelProgram(const char* defines) {
    return GlProgram(kPanelVertexShader, kPanelFragmentShader, {"aPosition", "aUv", "aLocal", "aColor", "aShape"},
                     defines);
}

}  // namespace

PanelPrograms::PanelPrograms()
    : programs_{{PanelProgram(""), PanelProgram("#define PICTURE\n"),
                 PanelProgram("#define PICTURE\n#define ROUNDED\n"), PanelProgram("#define GLYPH\n")}} {}

}  // namespace voxtrench
