#include "scene/Builders.hpp"

namespace voxtrench {

void BuildRankingScene(engine::Scene& /*scene*/, Platform& /*platform*/) {}

}  // namespace voxtrench
