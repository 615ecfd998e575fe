// Benchmark of the collision move: 2048 bodies (the most golems a level holds)
// moved once each through a 64 × 16 × 64 level of cube floor and walls, with
// slopes, conveyors, a few moving blocs and tile animations; and the same with
// one world animation, as one frame of play runs them.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/GameClock.h"
#include "game/level/CellGrid.h"
#include "game/level/LevelStuff.h"
#include "game/world/BlocShapes.h"
#include "game/world/Collision.h"
#include "game/world/CollisionIndex.h"
#include "game/world/Golems.h"
#include "game/world/WorldAnimation.h"
#include "support/Random.h"

namespace {

constexpr int32_t kSizeX = 64, kSizeY = 16, kSizeZ = 64;
constexpr int32_t kBodies = 2048;
constexpr int32_t kFloor = 1, kWall = 2, kBelt = 3, kCrate = 4, kSpark = 5;

struct Bodies {
    std::vector<float> x, y, z, vx, vy, vz;
};

void Put(int32_t x, int32_t y, int32_t z, int32_t type) {
    Level.CellTypes[CellIndex(x, y, z, Level)] = static_cast<uint16_t>(type);
}

void BuildLevel() {
    AllocLevelGrid(kSizeX, kSizeY, kSizeZ, Level);
    for (BlocStuff& bloc : Level.Blocs) {
        bloc.FreeMeshes();
        bloc = BlocStuff{};
        bloc.Collision = 0;  // undefined types, as loaded
    }
    for (int32_t t : {kFloor, kWall, kBelt}) {
        BlocStuff& cube = Level.Blocs[t];
        cube.Undefined = 0, cube.Cube = 1, cube.Collision = 1;
    }
    Level.Blocs[kBelt].SpeedX = 40;
    // Two key frames (without meshes) and no speed: the sparks never end.
    Level.Blocs[kSpark].MeshCount = 2;
    for (int32_t t : {kCrate, kSpark}) {
        BlocStuff& box = Level.Blocs[t];
        box.Undefined = 0, box.Collision = 1;
        box.Xmax = box.Zmax = box.Ymax1 = box.Ymax2 = box.Ymax3 = box.Ymax4 = 512;
    }
    for (int32_t x = 0; x < kSizeX; ++x) {
        for (int32_t z = 0; z < kSizeZ; ++z) {
            Put(x, 0, z, (x + z) % 13 == 0 ? kBelt : kFloor);
            // Walls two cells high every eighth column, with doorways.
            if (x % 8 == 4 && z % 16 < 12) {
                Put(x, 1, z, kWall);
                Put(x, 2, z, kWall);
            }
            // Gentle slopes: the floor's top vertices dip by 10 %.
            if ((x * 7 + z * 3) % 5 == 0) {
                Level.CornerYLayer[CellIndex(x, 0, z, Level)] = 10;
            }
        }
    }
    Level.MovingBlocs.Clear();
    Level.TileAnimations.Clear();
    for (int32_t i = 0; i < 8; ++i) {
        MovingBlocStuff& row = *Level.MovingBlocs.Add();
        row.BlocType = kCrate;
        row.Kind = kMovingOwned;  // moved by behaviours, not by the world animation
        row.X = CellCentre(6 + 7 * i), row.Y = CellCentre(1), row.Z = CellCentre(10 + 5 * i);
        row.VelocityX = 10;
        TileAnimationStuff& anim = *Level.TileAnimations.Add();
        anim.AnimType = kSpark;
        anim.X = CellCentre(9 + 6 * i), anim.Y = CellCentre(1), anim.Z = CellCentre(40 - 4 * i);
    }
    BuildCubeFaces();
    FrameStep = 90;
}

Bodies MakeBodies() {
    Bodies b;
    RandSeed = 12345;
    for (int32_t i = 0; i < kBodies; ++i) {
        b.x.push_back(300.0f + static_cast<float>(Random(kSizeX * 512 - 600)));
        b.z.push_back(300.0f + static_cast<float>(Random(kSizeZ * 512 - 600)));
        // Most stand on the floor; some fall from higher up.
        b.y.push_back(i % 4 == 0 ? 600.0f + static_cast<float>(Random(2000)) : 583.0f);
        b.vx.push_back(static_cast<float>(Random(61)) - 30.0f);
        b.vz.push_back(static_cast<float>(Random(61)) - 30.0f);
        b.vy.push_back(-24.0f);
    }
    return b;
}

void MoveAll(const Bodies& start, Bodies& now) {
    now.x = start.x, now.y = start.y, now.z = start.z;
    for (int32_t i = 0; i < kBodies; ++i) {
        MoveWithCollision(now.x[i], now.y[i], now.z[i], start.vx[i], start.vy[i], start.vz[i], 130,
                          140, 80);
    }
}

void MoveBodies(benchmark::State& state) {
    BuildLevel();
    const Bodies start = MakeBodies();
    Bodies now = start;
    for (auto _ : state) {
        MoveAll(start, now);
        benchmark::DoNotOptimize(now.y.data());
    }
    state.SetItemsProcessed(state.iterations() * kBodies);
}

BENCHMARK(MoveBodies)->Unit(benchmark::kMicrosecond);

void MoveBodiesAndAnimateWorld(benchmark::State& state) {
    BuildLevel();
    const Bodies start = MakeBodies();
    Bodies now = start;
    for (auto _ : state) {
        MoveAll(start, now);
        AnimateWorld(Level);
        benchmark::DoNotOptimize(now.y.data());
    }
}

BENCHMARK(MoveBodiesAndAnimateWorld)->Unit(benchmark::kMicrosecond);

void AnimateWorldAlone(benchmark::State& state) {
    BuildLevel();
    for (auto _ : state) AnimateWorld(Level);
}

BENCHMARK(AnimateWorldAlone)->Unit(benchmark::kMicrosecond);

// A level at the lists' capacities: 96 × 8 × 96 cells of floor, 4096 lifted
// moving blocs and 4096 tile animations spread over it, and range(0) golems
// among them; MoveGolems once per iteration, with the rows found through the
// index (range(1) = 0) or by the plain scan (1).
void BuildCapacityLevel(int32_t golems) {
    constexpr int32_t kSide = 96, kHigh = 8;
    AllocLevelGrid(kSide, kHigh, kSide, Level);
    for (BlocStuff& bloc : Level.Blocs) {
        bloc.FreeMeshes();
        bloc = BlocStuff{};
        bloc.Xmax = bloc.Zmax = bloc.Ymax1 = bloc.Ymax2 = bloc.Ymax3 = bloc.Ymax4 = 512;
    }
    Level.Blocs[kFloor].Cube = Level.Blocs[kFloor].Collision = 1;
    Level.Blocs[kCrate].Collision = 1;
    Level.Blocs[kSpark].MeshCount = 2;  // without speed: the sparks never end
    BlocStuff& golem = Level.Blocs[kWall];
    golem.Golem = 1;
    golem.Xmin = golem.Zmin = 116, golem.Xmax = golem.Zmax = 396;
    golem.Ymin = 106, golem.Ymax1 = 256;
    golem.ExtentX = golem.ExtentZ = 280, golem.ExtentY = 150;
    for (int32_t x = 0; x < kSide; ++x) {
        for (int32_t z = 0; z < kSide; ++z) Put(x, 0, z, kFloor);
    }
    BuildCubeFaces();
    Level.MovingBlocs.Clear();
    Level.TileAnimations.Clear();
    Level.Golems.Clear();
    RandSeed = 777;
    for (int32_t i = 0; i < 4096; ++i) {
        MovingBlocStuff& row = *Level.MovingBlocs.Add();
        row.BlocType = kCrate;
        row.Kind = kMovingOwned;
        row.X = CellCentre(Random(kSide)), row.Y = CellCentre(1 + Random(3));
        row.Z = CellCentre(Random(kSide));
        TileAnimationStuff& anim = *Level.TileAnimations.Add();
        anim.AnimType = kSpark;
        anim.X = CellCentre(Random(kSide)), anim.Y = CellCentre(1 + Random(3));
        anim.Z = CellCentre(Random(kSide));
    }
    for (int32_t i = 0; i < golems; ++i) {
        GolemStuff& g = *Level.Golems.Add();
        g.GolemBloc = kWall;
        g.X = 300.0f + static_cast<float>(Random(kSide * 512 - 600)), g.Y = 663;
        g.Z = 300.0f + static_cast<float>(Random(kSide * 512 - 600));
        g.TargetX = g.X + 400, g.TargetY = g.Y, g.TargetZ = g.Z - 300;
    }
    FrameStep = 90;
}

void MoveGolemsAtCapacity(benchmark::State& state) {
    BuildCapacityLevel(static_cast<int32_t>(state.range(0)));
    CollisionRowScan = state.range(1) == 0 ? RowScan::Indexed : RowScan::Plain;
    for (auto _ : state) MoveGolems(Level);
    CollisionRowScan = RowScan::Indexed;
}

BENCHMARK(MoveGolemsAtCapacity)
    ->ArgsProduct({{256, 1024, 2048}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// A world animation frame at the capacities with every moving bloc launched:
// range(1) = 0, all lie at rest on the floor long after their launch, so the
// frame moves each once and puts each back into the grid (4096 removals, the
// worst frame of the landings); 1, all fly high in the air and stay in the
// list. range(0) = 0: rows found through the index, 1: the plain scan.
void AnimateFallingBlocsAtCapacity(benchmark::State& state) {
    BuildCapacityLevel(0);
    CollisionRowScan = state.range(0) == 0 ? RowScan::Indexed : RowScan::Plain;
    FrameTime = 100000;
    for (auto _ : state) {
        state.PauseTiming();
        Level.MovingBlocs.Clear();
        RandSeed = 99;
        for (int32_t i = 0; i < 4096; ++i) {
            MovingBlocStuff& row = *Level.MovingBlocs.Add();
            row.BlocType = kCrate;
            row.Kind = kMovingLaunched;
            const bool flying = state.range(1) != 0;
            row.X = CellCentre(Random(96)), row.Z = CellCentre(Random(96));
            row.Y = flying ? CellCentre(4 + Random(3)) : 768;
            row.VelocityX = flying ? 30.0f : 0.0f, row.VelocityY = flying ? -20.0f : 0.0f;
            row.StartX = row.X, row.StartY = row.Y, row.StartZ = row.Z;
            row.StartTime = flying ? FrameTime : 0;
        }
        for (int32_t x = 0; x < 96; ++x) {
            for (int32_t z = 0; z < 96; ++z) Put(x, 1, z, 0);
        }
        state.ResumeTiming();
        AnimateWorld(Level);
    }
    CollisionRowScan = RowScan::Indexed;
}

BENCHMARK(AnimateFallingBlocsAtCapacity)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
