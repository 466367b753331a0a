#include <benchmark/benchmark.h>

#include <memory>

#include "app/headless/HeadlessSession.hpp"
#include "core/Holders.hpp"
#include "engine/Log.hpp"
#include "engine/render/DrawList.hpp"

namespace voxtrench {
namespace {

// The draw list of one frame of the title at EXPERT, the largest the game makes: every cell of the
// spinning cube, the backgrounds and the title's canvas, told against the last frame's.
void BM_DrawListTitleExpert(benchmark::State& state) {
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
    engine::DrawListBuilder builder;
    for (auto _ : state)
        benchmark::DoNotOptimize(builder.Build(session.Runtime(), session.Runtime().RealTimeNow()).Changed());
    state.counters["pieces"] = static_cast<double>(builder.Build(session.Runtime(), 0.0).stage.pieces.size());
}
BENCHMARK(BM_DrawListTitleExpert);

}  // namespace
}  // namespace voxtrench
