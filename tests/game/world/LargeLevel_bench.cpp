// Benchmark of the world's frame on the demo tool's large level, read through
// the game's own loader: every list full (2048 golems, 2048 behaviour
// instances with their lifted blocs, 2049 falling blocs, 4097 tile
// animations, 4097 dug cells). The golem list is cut to the nearest 0, 256,
// 1024 or 2048 golems of the hero; against the 4097 moving blocs and 4097
// tile animations this times MoveGolems (after an untimed ThinkGolems), a
// world animation frame while the falling blocs fall, HeroDamage and the
// golems' shadows (DrawOnFloor). Frames are 20 ms long; the level is read
// again (untimed) before the falling blocs land or the golems settle. Runs
// under an X server: the level read opens a hidden window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/G3DCamera.h"
#include "engine/G3DState.h"
#include "game/GameClock.h"
#include "game/level/CellGrid.h"
#include "game/level/HeroStuff.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelStuff.h"
#include "game/world/Golems.h"
#include "game/world/WorldAnimation.h"
#include "platform/fs/FileSystem.h"
#include "shell/GameScene.h"
#include "tests/game/LevelTestWorld.h"
#include "tools/demogame/DemoGame.h"
#include "tools/demogame/DemoLayout.h"

namespace {

constexpr int32_t kFrameMs = 20;
// Frames between two reads of the level: the falling blocs are still falling.
constexpr int32_t kFramesPerRead = 25;

struct LargeWorld : leveltest::LevelTestWorld {
    LargeWorld() {
        std::string error;
        if (!demo::MakeLargeDemoGame(folder.Root(), error) ||
            !platform::fs::ReadWholeFile(folder.Path(demo::LevelFile(1)), bytes)) {
            std::fprintf(stderr, "cannot write the large game: %s\n", error.c_str());
            std::exit(1);
        }
        G3DSetViewport(DStuff, 320, 240, 320, 320, 0, 1, 0, 60000);
    }

    // The level as a new game starts it, with its `golems` nearest golems.
    void Read(int64_t golems) {
        ReadLevelStateBytes(bytes, demo::LevelFile(1), "High", Level, *window, DStuff);
        while (Level.GolemCount() > golems) Level.Golems.Remove(Level.GolemCount());
        CurrentHero = LastHero = 0;
        HeroStuff& h = Heroes[0];
        h.X = CellCentre(Level.StartX), h.Z = CellCentre(Level.StartZ);
        h.Y = static_cast<float>(int64_t{Level.StartY} * 512 + h.HeroHeight / 2);
        h.Life = 100;
        FrameStep = kFrameMs;
        FrameTime = GameTimeMs();
    }

    std::string bytes;
};

void Count(benchmark::State& state) {
    state.counters["golems"] = static_cast<double>(Level.GolemCount());
    state.counters["moving_blocs"] = static_cast<double>(Level.MovingBlocs.Count());
    state.counters["tile_animations"] = static_cast<double>(Level.TileAnimations.Count());
}

LargeWorld& World() {
    static LargeWorld world;
    return world;
}

// Runs `frame` once an iteration, FrameTime advancing by a frame; `before`
// runs untimed ahead of each frame, and the level is read again every
// kFramesPerRead frames.
template <typename Before, typename Frame>
void RunFrames(benchmark::State& state, Before before, Frame frame) {
    LargeWorld& world = World();
    const int64_t golems = state.range(0);
    world.Read(golems);
    int32_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frames % kFramesPerRead == 0) world.Read(golems);
        FrameTime += kFrameMs;
        before();
        state.ResumeTiming();
        frame();
    }
    Count(state);
}

// Runs `frame`, which changes nothing that it reads, once an iteration.
template <typename Frame>
void RunStill(benchmark::State& state, Frame frame) {
    World().Read(state.range(0));
    for (auto _ : state) frame();
    Count(state);
}

void BM_MoveGolems(benchmark::State& state) {
    RunFrames(
        state, [] { ThinkGolems(Level); }, [] { MoveGolems(Level); });
}

void BM_AnimateWorldWhileBlocsFall(benchmark::State& state) {
    RunFrames(
        state, [] {}, [] { AnimateWorld(Level); });
}

void BM_HeroDamage(benchmark::State& state) {
    RunStill(state, [] {
        Heroes[0].Life = 100;
        benchmark::DoNotOptimize(HeroDamage());
    });
}

void BM_GolemShadows(benchmark::State& state) {
    RunStill(state, [] {
        const ShadowSearch search;  // as the frame draws them
        for (const GolemStuff& g : Level.Golems) DrawOnFloor(0, 0, g.X, g.Y, g.Z, g.Heading);
        DStuff.TriangleCount = 0;
    });
}

void GolemCounts(benchmark::internal::Benchmark* b) {
    for (int64_t golems : {0, 256, 1024, 2048}) b->Arg(golems);
    b->ArgName("golems")->Unit(benchmark::kMillisecond);
}

// A fixed number of frames: the untimed reads of the level would outweigh
// the cheap frames of few golems if their number grew with the time taken.
BENCHMARK(BM_MoveGolems)->Apply(GolemCounts)->Iterations(2 * kFramesPerRead);
BENCHMARK(BM_AnimateWorldWhileBlocsFall)->Apply(GolemCounts)->Iterations(2 * kFramesPerRead);
BENCHMARK(BM_HeroDamage)->Apply(GolemCounts);
BENCHMARK(BM_GolemShadows)->Apply(GolemCounts);

}  // namespace

BENCHMARK_MAIN();
