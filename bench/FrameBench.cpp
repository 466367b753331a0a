#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless/HeadlessSession.hpp"
#include "core/Holders.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// One frame of the title at EXPERT, spinning cubes, wandering light, flashing labels and all, as
// the headless game runs it.
void BM_TitleFrameExpert(benchmark::State& state) {
    SessionOptions options;
    options.seed = 3;
    // The start-up's log lines are kept out of the figures' output.
    auto quiet = std::make_unique<engine::LogCapture>();
    HeadlessSession session(options, Settings());
    constexpr float kFrame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i)
        session.Frame(kFrame);
    for (int step = 0; step < 3; ++step) {
        session.Press(GameUIButton::FOLLOWING_LEVEL);
        for (int i = 0; i < 60; ++i)
            session.Frame(kFrame);
    }
    if (CurrentLevelManager::Instance()->CurrentLevel != GameLevel::EXPERT) state.SkipWithError("not at EXPERT");
    quiet.reset();
    session.Runtime().SetLogEnabled(false);
    for (auto _ : state)
        session.Frame(kFrame);
}
BENCHMARK(BM_TitleFrameExpert);

}  // namespace
}  // namespace voxtrench
