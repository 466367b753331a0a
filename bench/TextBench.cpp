#include <benchmark/benchmark.h>

#include <string>

#include "backends/gles/TextShaper.hpp"
#include "backends/linux/FontLibrary.hpp"

namespace voxtrench {
namespace {

constexpr const char* kRules =
    "Dig a cell to open it. A number tells how many of the cells around it hide a mine, across every "
    "face of the cube. Flag the cells you are sure of, and turn the cube to see its other sides. Open "
    "every cell without a mine to clear the level; dig a mine and the game is over.";
constexpr const char* kNames[] = {"Zoë 夏 🎲", "محمد علي", "שלום Ana", "Mika", "José", "n\xCC\x88"};

// A page of the rules laid out again, as each frame that shows it does, once its words are shaped.
void BM_LayoutRulesPage(benchmark::State& state) {
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextShaper shaper(fonts, atlas);
    for (auto _ : state)
        benchmark::DoNotOptimize(shaper.Layout(kRules, 28.0f, 600.0f, engine::TextAlignment::Left));
}
BENCHMARK(BM_LayoutRulesPage);

// A board's names in several scripts laid out again, as each frame of the ranking does.
void BM_LayoutNames(benchmark::State& state) {
    FontLibrary fonts;
    GlyphAtlas atlas(fonts);
    TextShaper shaper(fonts, atlas);
    for (auto _ : state) {
        for (const char* name : kNames)
            benchmark::DoNotOptimize(shaper.Layout(name, 28.0f, 0.0f, engine::TextAlignment::Left));
    }
}
BENCHMARK(BM_LayoutNames);

// A name shaped for the first time, as each character a player types makes one: its directions
// found and each run shaped.
void BM_ShapeNewName(benchmark::State& state) {
    FontLibrary fonts;
    fonts.Shape(U"محمد علي Ana");
    for (auto _ : state)
        benchmark::DoNotOptimize(fonts.Shape(U"محمد علي Ana"));
}
BENCHMARK(BM_ShapeNewName);

}  // namespace
}  // namespace voxtrench
