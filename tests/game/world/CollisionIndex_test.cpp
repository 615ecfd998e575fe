// The indexed row search against the plain scan: the same moves, the same
// globals and the same level state, bit for bit.
#include "game/world/CollisionIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game/GameClock.h"
#include "game/level/CellGrid.h"
#include "game/level/HeroStuff.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelStuff.h"
#include "game/script/BehaviourInterpreter.h"
#include "game/script/Behaviours.h"
#include "game/world/BlocShapes.h"
#include "game/world/Collision.h"
#include "game/world/Golems.h"
#include "game/world/WorldAnimation.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"
#include "support/Random.h"
#include "tests/common/ScratchFolder.h"

namespace {

using Rng = std::mt19937;

int32_t Pick(Rng& rng, int32_t lo, int32_t hi) {
    return std::uniform_int_distribution<int32_t>(lo, hi)(rng);
}
float Real(Rng& rng, double lo, double hi) {
    return static_cast<float>(std::uniform_real_distribution<double>(lo, hi)(rng));
}
bool Chance(Rng& rng, int32_t percent) { return Pick(rng, 0, 99) < percent; }

class CollisionIndexTest : public ::testing::Test {
  protected:
    void TearDown() override {
        CollisionRowScan = RowScan::Indexed;
        Level.MovingBlocs.Clear();
        Level.TileAnimations.Clear();
        Level.Golems.Clear();
        Level.BehaviourInstances.Clear();
        for (BlocStuff& bloc : Level.Blocs) {
            bloc.FreeMeshes();
            bloc = BlocStuff{};
        }
        AllocLevelGrid(0, 0, 0, Level);
    }
};

// ---- Single moves over generated worlds ----

float Coordinate(Rng& rng, int32_t cells) {
    const int32_t odd = Pick(rng, 0, 199);
    if (odd < 2) return odd == 0 ? NAN : INFINITY;
    if (odd < 40) return CellCentre(Pick(rng, -1, cells));
    return Real(rng, -600.0, cells * 512.0 + 600.0);
}

template <typename Row>
void AddRow(Rng& rng, Row* row, int32_t type) {
    if (row == nullptr) return;
    row->X = Coordinate(rng, Level.SizeX), row->Y = Coordinate(rng, Level.SizeY);
    row->Z = Coordinate(rng, Level.SizeZ);
    if constexpr (requires { row->BlocType; }) {
        row->BlocType = static_cast<uint16_t>(type);
        row->VelocityX = Real(rng, -80, 80), row->VelocityY = Real(rng, -80, 80);
    } else {
        row->AnimType = type;
    }
}
void AddMovingBloc(Rng& rng) {
    AddRow(rng, Level.MovingBlocs.Add(), Chance(rng, 3) ? 300 : Pick(rng, 0, 40));
}
void AddTile(Rng& rng) { AddRow(rng, Level.TileAnimations.Add(), Pick(rng, -1, 40)); }

// Types 1..7 are cubes; bounds mostly within the cell, some beyond it,
// reversed or wider than it; lists up to their capacities.
void MakeWorld(Rng& rng) {
    AllocLevelGrid(Pick(rng, 3, 16), Pick(rng, 2, 8), Pick(rng, 3, 16), Level);
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        BlocStuff& b = Level.Blocs[t];
        b = BlocStuff{};
        b.Undefined = t == 0 ? 1 : 0;
        b.Collision = t > 0 && Chance(rng, 60) ? 1 : 0;
        b.Cube = t > 0 && t < 8 ? 1 : 0;
        for (int32_t* bound : {&b.Xmin, &b.Zmin, &b.Ymin}) {
            int32_t& high = bound == &b.Ymin ? b.Ymax1 : *(bound + 1);
            *bound = Pick(rng, 0, 300), high = Pick(rng, *bound, 512);
            if (Chance(rng, 10)) *bound = Pick(rng, -700, 600), high = Pick(rng, -200, 1300);
        }
        b.Ymax2 = b.Ymax3 = b.Ymax4 = b.Ymax1;
        if (Chance(rng, 10)) b.SpeedX = Pick(rng, -60, 60);
    }
    for (int32_t i = 0; i < Level.CellCount; ++i) {
        if (Chance(rng, 30)) Level.CellTypes[i] = static_cast<uint16_t>(Pick(rng, 1, 40));
    }
    BuildCubeFaces();
    Level.MovingBlocs.Clear();
    Level.TileAnimations.Clear();
    const bool full = Chance(rng, 25);
    for (int32_t i = full ? kListRows : Pick(rng, 0, 600); i > 0; --i) AddMovingBloc(rng);
    for (int32_t i = full ? kListRows : Pick(rng, 0, 600); i > 0; --i) AddTile(rng);
}

struct Move {
    float v[3];
    int32_t width, height, step;
};

// The body and the globals after a move, as bits.
std::array<uint32_t, 8> Run(RowScan scan, float& x, float& y, float& z, const Move& m) {
    CollisionRowScan = scan;
    OverlapVolume = 7.0f;  // what a move that tests no row leaves as it is
    const bool contact =
        MoveWithCollision(x, y, z, m.v[0], m.v[1], m.v[2], m.width, m.height, m.step);
    return {std::bit_cast<uint32_t>(x),
            std::bit_cast<uint32_t>(y),
            std::bit_cast<uint32_t>(z),
            contact,
            std::bit_cast<uint32_t>(OverlapVolume),
            std::bit_cast<uint32_t>(CarryOverlap),
            static_cast<uint32_t>(FirstTouchedType),
            static_cast<uint32_t>(LastTouchedMovingBloc)};
}

// Moves the body at (x, y, z) once with each scan from the same state (the
// shape queries of a move leave a Cube type's bounds as the cell shaped last
// made them) and compares; the body keeps the indexed move's end.
void Compare(float& x, float& y, float& z, const Move& m, const std::string& where) {
    const float sx = x, sy = y, sz = z;
    std::vector<BlocStuff> bounds;
    for (int32_t t = 1; t < 8; ++t) bounds.push_back(Level.Blocs[t]);
    const auto plain = Run(RowScan::Plain, x, y, z, m);
    x = sx, y = sy, z = sz;
    for (int32_t t = 1; t < 8; ++t) Level.Blocs[t] = bounds[static_cast<size_t>(t - 1)];
    ASSERT_EQ(plain, Run(RowScan::Indexed, x, y, z, m)) << where;
}

Move RandomMove(Rng& rng) {
    Move m{{Real(rng, -600, 600), Real(rng, -600, 600), Real(rng, -600, 600)},
           Pick(rng, -20, 700),
           Pick(rng, 0, 700),
           Pick(rng, 0, 200)};
    if (Chance(rng, 30)) m.v[0] = m.v[2] = 0;
    return m;
}

// A body on, beside or under a moving bloc, in a tile animation, or anywhere.
void RandomBody(Rng& rng, float& x, float& y, float& z) {
    const int32_t kind = Pick(rng, 0, 3);
    float px = Real(rng, 0, Level.SizeX * 512.0), py = Real(rng, 256, Level.SizeY * 512.0);
    float pz = Real(rng, 0, Level.SizeZ * 512.0);
    if (kind == 0 && !Level.MovingBlocs.Empty()) {
        const MovingBlocStuff& r = Level.MovingBlocs[Pick(rng, 0, Level.MovingBlocHigh())];
        px = r.X, py = r.Y, pz = r.Z;
    } else if (kind == 1 && !Level.TileAnimations.Empty()) {
        const TileAnimationStuff& r = Level.TileAnimations[Pick(rng, 0, Level.TileAnimationHigh())];
        px = r.X, py = r.Y, pz = r.Z;
    }
    x = px + Real(rng, -400, 400), y = py + Real(rng, -500, 500), z = pz + Real(rng, -400, 400);
}

// Moves between which rows move, are added and removed (one or in bursts),
// with the index kept open as a pass over the rows keeps it.
TEST_F(CollisionIndexTest, EveryMoveOverGeneratedWorldsMatchesThePlainScan) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Rng rng(seed);
        MakeWorld(rng);
        const IndexedCollisionRun run;
        for (int32_t step = 0; step < 150 && !HasFatalFailure(); ++step) {
            const std::string where = std::to_string(seed) + "/" + std::to_string(step);
            const int32_t op = Pick(rng, 0, 99), high = Level.MovingBlocHigh();
            const int32_t r = Pick(rng, 0, std::max(high, 0));
            if (op < 55 || high < 0) {
                float x = 0, y = 0, z = 0;
                RandomBody(rng, x, y, z);
                Compare(x, y, z, RandomMove(rng), where);
            } else if (op < 80) {  // a moving bloc moves itself
                MovingBlocStuff& row = Level.MovingBlocs[r];
                Compare(row.X, row.Y, row.Z, RandomMove(rng), where);
                NoteMovingBlocMoved(r);
            } else if (op < 86) {
                for (int32_t n = Chance(rng, 20) ? 40 : 1; n > 0 && !Level.MovingBlocs.Empty();
                     --n) {
                    const int32_t gone = Pick(rng, 0, Level.MovingBlocHigh());
                    Level.MovingBlocs.Remove(gone);
                    NoteMovingBlocRemoved(gone);
                }
            } else if (op < 90) {  // put elsewhere
                AddRow(rng, &Level.MovingBlocs[r], Level.MovingBlocs[r].BlocType);
                NoteMovingBlocMoved(r);
            } else if (op < 93 && !Level.TileAnimations.Empty()) {
                const int32_t gone = Pick(rng, 0, Level.TileAnimationHigh());
                Level.TileAnimations.Remove(gone);
                NoteTileAnimationRemoved(gone);
            } else {
                op < 97 ? AddMovingBloc(rng) : AddTile(rng);
            }
        }
    }
}

// ---- Whole frames of a large level ----

constexpr int32_t kSide = 40, kHeight = 8, kInstances = 600;
constexpr int32_t kFloor = 1, kStone = 2, kBullet = 3, kSpark = 4, kGolem = 5, kCrate = 6;

// Cube floor with steps, launched blocs and projectiles in the air, lifted
// blocs whose collision bounds play, tile animations that end, 1024 golems
// that follow the hero or wander, 600 behaviour instances moving their blocs.
void MakeLargeLevel() {
    AllocLevelGrid(kSide, kHeight, kSide, Level);
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        BlocStuff& b = Level.Blocs[t];
        b = BlocStuff{};
        b.Undefined = t == 0 ? 1 : 0;
        b.Xmax = b.Zmax = b.Ymax1 = b.Ymax2 = b.Ymax3 = b.Ymax4 = 512;
        b.Collision = t == kFloor || t == kStone || t == kCrate ? 1 : 0;
    }
    Level.Blocs[kFloor].Cube = 1;
    BlocStuff& crate = Level.Blocs[kCrate];
    crate.MeshCount = 3, crate.Speed = 1.3f, crate.AnimateCollision = 1, crate.Morph = 1;
    for (int32_t f = 0; f < 3; ++f) {
        crate.FrameXmin[f] = crate.FrameZmin[f] = 60 * f;
        crate.FrameXmax[f] = crate.FrameZmax[f] = 400 + 50 * f;
        crate.FrameYmin[f] = 0, crate.FrameYmax1[f] = 300 + 100 * f;
    }
    BlocStuff& bullet = Level.Blocs[kBullet];
    bullet.Xmin = bullet.Ymin = bullet.Zmin = 200, bullet.Xmax = bullet.Ymax1 = bullet.Zmax = 312;
    bullet.BulletDuration = -1, bullet.HurtValue = -3, bullet.BulletMass = 2;
    Level.Blocs[kSpark].MeshCount = 4, Level.Blocs[kSpark].Speed = 0.2f;
    BlocStuff& golem = Level.Blocs[kGolem];
    golem.Golem = 1, golem.Xmin = golem.Zmin = 116, golem.Xmax = golem.Zmax = 396;
    golem.Ymin = 106, golem.Ymax1 = 256, golem.ExtentX = golem.ExtentZ = 280, golem.ExtentY = 150;
    golem.GolemType.FollowingDistanceMax = kSide * 512;
    golem.GolemType.GolemSpeed = 40, golem.GolemType.GolemRotationSpeed = 300;
    for (int32_t x = 0; x < kSide; ++x) {
        for (int32_t z = 0; z < kSide; ++z) {
            SetCellType(x, 0, z, kFloor);
            if ((x * 7 + z * 3) % 11 == 0) SetCellType(x, 1, z, kFloor);
        }
    }
    BuildCubeFaces();
    Level.MovingBlocs.Clear();
    Level.TileAnimations.Clear();
    Level.Golems.Clear();
    Rng rng(99);
    const auto across = [&] { return Real(rng, 300, kSide * 512 - 300); };
    // Room is left for the blocs the behaviour instances lift.
    for (int32_t i = 0; i < kListRows - kInstances; ++i) {
        MovingBlocStuff& row = *Level.MovingBlocs.Add();
        row.X = across(), row.Y = Real(rng, 800, kHeight * 512 - 300), row.Z = across();
        row.StartX = row.X, row.StartY = row.Y, row.StartZ = row.Z, row.StartTime = FrameTime;
        const int32_t kind = i % 8;
        row.Kind = kind < 4 ? kMovingLaunched : kind < 5 ? kMovingProjectile : kMovingOwned;
        row.BlocType = static_cast<uint16_t>(kind < 4 ? kStone : kind < 5 ? kBullet : kCrate);
        row.VelocityX = Real(rng, -60, 60), row.VelocityY = Real(rng, -30, 10);
        row.VelocityZ = Real(rng, -60, 60);
    }
    for (int32_t i = 0; i < kListRows; ++i) {
        TileAnimationStuff& tile = *Level.TileAnimations.Add();
        tile.X = CellCentre(Pick(rng, 0, kSide - 1)), tile.Y = CellCentre(Pick(rng, 1, 3));
        tile.Z = CellCentre(Pick(rng, 0, kSide - 1));
        tile.AnimType = i % 3 == 0 ? kSpark : kStone;
        tile.FramePosition = Real(rng, 0, 3);
    }
    for (int32_t i = 0; i < 1024; ++i) {
        GolemStuff& g = *Level.Golems.Add();
        g.GolemBloc = kGolem;
        g.X = g.TargetX = across(), g.Y = g.TargetY = Real(rng, 700, 1500);
        g.Z = g.TargetZ = across();
        g.State = i % 3 == 0 ? kGolemWander : kGolemFollow;
        g.Heading = g.WantedHeading = Real(rng, -16384, 16384);
    }
    // Lifted blocs that push under collision, run at the hero and glide.
    const std::vector<std::vector<std::string>> scripts = {
        {"MOVEUNTILBLOCKED (40,0,0)", "MOVEUNTILBLOCKED (0,0,-40)", "GOTO 0"},
        {"MOVENEARPLAYER (0,0,0),(6,0,6),200,1", "GOTO 0"},
        {"MOVETO (0,1,0),0,300", "MOVETO (0,-1,0),0,300", "GOTO 0"}};
    for (size_t b = 0; b < scripts.size(); ++b) {
        for (size_t i = 0; i < scripts[b].size(); ++i) {
            CompileCommandLine(scripts[b][i], Level.Behaviours[b].Commands[i]);
        }
    }
    Level.BehaviourInstances.Clear();
    for (int32_t i = 0; i < kInstances; ++i) {  // crowded, so that they meet
        const int32_t x = Pick(rng, 14, 25), y = Pick(rng, 1, 3), z = Pick(rng, 14, 25);
        SetCellType(x, y, z, kCrate);
        AddBehaviour(i % 3, x, y, z, 100, Level);
    }
    CurrentHero = LastHero = 0;
    Heroes[0] = HeroStuff{};
    Heroes[0].X = Heroes[0].Z = kSide * 256, Heroes[0].Y = 800;
    Heroes[0].HeroWidth = 200, Heroes[0].HeroHeight = 500;
}

// The level state after 12 frames of 60 ms from the level's start.
std::string LevelStateAfter(RowScan scan, const testutil::ScratchFolder& folder,
                            platform::Window& window) {
    CollisionRowScan = scan;
    FrameTime = GameTime = 100000;
    FrameStep = 60;
    MakeLargeLevel();
    RandSeed = 4321;
    for (int32_t f = 0; f < 12; ++f) {
        FrameTime += FrameStep, GameTime += FrameStep;
        RunBehaviours(Level, window);
        ThinkGolems(Level);
        MoveGolems(Level);
        AnimateWorld(Level);
    }
    const std::string path = folder.Path("state.lev");
    EXPECT_TRUE(WriteLevelState(path, Level));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CollisionIndexTest, ALargeLevelPlaysTheSameFramesWithEitherScan) {
    testutil::ScratchFolder folder;
    platform::Application::Instance().Initialise();
    platform::WindowSettings settings;
    settings.visible = false;
    platform::Window window(settings);
    const std::string plain = LevelStateAfter(RowScan::Plain, folder, window);
    // The frames landed blocs and ended tile animations.
    EXPECT_LT(Level.MovingBlocHigh(), kListRows - 1);
    EXPECT_LT(Level.TileAnimationHigh(), kListRows - 1);
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(plain == LevelStateAfter(RowScan::Indexed, folder, window));
}

}  // namespace
