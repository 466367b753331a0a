#include <cstdlib>

#include "engine/Runtime.hpp"

// The readers run outside any game, so their log asks a run that never exists; the rest of the
// engine stays out of the fuzz build.
namespace voxtrench::engine {

bool Runtime::Exists() {
    return false;
}

Runtime& Runtime::Current() {
    std::abort();
}

}  // namespace voxtrench::engine
