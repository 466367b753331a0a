#pragma once

namespace voxtrench::engine {

enum class Ease { Linear, OutSine, OutQuad };

// Progress in [0, 1] shaped by the ease.
float Evaluate(Ease ease, float t);

}  // namespace voxtrench::engine
