// The indexed row search against the plain scan: the same moves, the same
// globals and the same level state, bit for bit.
#include "game/world/CollisionIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "game/GameClock.h"
#include "game/level/CellGrid.h"
#include "game/level/HeroStuff.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelStuff.h"
#include "game/world/BlocShapes.h"
#include "game/world/Collision.h"
#include "game/world/Golems.h"
#include "game/world/WorldAnimation.h"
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
        for (BlocStuff& bloc : Level.Blocs) {
            bloc.FreeMeshes();
            bloc = BlocStuff{};
        }
        AllocLevelGrid(0, 0, 0, Level);
    }
};

// ---- Single moves over generated worlds ----

// Bounds mostly within the cell, some beyond it, reversed, or wider than it.
void RandomBounds(Rng& rng, BlocStuff& b) {
    const auto span = [&](int32_t& lo, int32_t& hi) {
        lo = Pick(rng, 0, 300), hi = Pick(rng, lo, 512);
        if (Chance(rng, 10)) lo = Pick(rng, -700, 600), hi = Pick(rng, -200, 1300);
    };
    span(b.Xmin, b.Xmax);
    span(b.Zmin, b.Zmax);
    span(b.Ymin, b.Ymax1);
    b.Ymax2 = b.Ymax3 = b.Ymax4 = b.Ymax1;
}

float Coordinate(Rng& rng, int32_t cells) {
    const int32_t odd = Pick(rng, 0, 199);
    if (odd == 0) return std::numeric_limits<float>::quiet_NaN();
    if (odd == 1) return std::numeric_limits<float>::infinity();
    if (odd == 2) return -3.0e9f;
    if (odd < 40) return CellCentre(Pick(rng, -1, cells));
    return Real(rng, -600.0, cells * 512.0 + 600.0);
}

void PlaceRow(Rng& rng, float& x, float& y, float& z) {
    x = Coordinate(rng, Level.SizeX), y = Coordinate(rng, Level.SizeY),
    z = Coordinate(rng, Level.SizeZ);
}

void AddMovingBloc(Rng& rng) {
    MovingBlocStuff* row = Level.MovingBlocs.Add();
    if (row == nullptr) return;
    PlaceRow(rng, row->X, row->Y, row->Z);
    row->BlocType = static_cast<uint16_t>(Chance(rng, 3) ? 300 : Pick(rng, 0, 40));
    row->VelocityX = Real(rng, -80, 80), row->VelocityY = Real(rng, -80, 80);
    row->VelocityZ = Real(rng, -80, 80);
}

void AddTile(Rng& rng) {
    TileAnimationStuff* row = Level.TileAnimations.Add();
    if (row == nullptr) return;
    PlaceRow(rng, row->X, row->Y, row->Z);
    row->AnimType = Chance(rng, 3) ? -1 : Pick(rng, 0, 40);
}

void MakeWorld(Rng& rng) {
    AllocLevelGrid(Pick(rng, 3, 16), Pick(rng, 2, 8), Pick(rng, 3, 16), Level);
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        BlocStuff& b = Level.Blocs[t];
        b = BlocStuff{};
        b.Undefined = t == 0 ? 1 : 0;
        b.Collision = t > 0 && Chance(rng, 60) ? 1 : 0;
        b.Cube = t > 0 && t < 8 ? 1 : 0;
        RandomBounds(rng, b);
        if (Chance(rng, 10)) b.SpeedX = Pick(rng, -60, 60);
    }
    for (int32_t i = 0; i < Level.CellCount; ++i) {
        if (Chance(rng, 30)) Level.CellTypes[i] = static_cast<uint16_t>(Pick(rng, 1, 40));
    }
    BuildCubeFaces();
    Level.MovingBlocs.Clear();
    Level.TileAnimations.Clear();
    const bool full = Chance(rng, 25);
    const int32_t moving = full ? kListRows : Pick(rng, 0, 600);
    const int32_t tiles = full ? kListRows : Pick(rng, 0, 600);
    for (int32_t i = 0; i < moving; ++i) AddMovingBloc(rng);
    for (int32_t i = 0; i < tiles; ++i) AddTile(rng);
}

// What a move leaves: the body and the globals.
struct Outcome {
    float x, y, z;
    bool contact;
    float overlap, carry;
    int32_t first, last;
};

std::string Bits(const Outcome& o) {
    char text[160];
    std::snprintf(
        text, sizeof text, "%08x %08x %08x %d %08x %08x %d %d", std::bit_cast<uint32_t>(o.x),
        std::bit_cast<uint32_t>(o.y), std::bit_cast<uint32_t>(o.z), o.contact ? 1 : 0,
        std::bit_cast<uint32_t>(o.overlap), std::bit_cast<uint32_t>(o.carry), o.first, o.last);
    return text;
}

struct Move {
    float v[3];
    int32_t width, height, step;
};

Outcome Run(RowScan scan, float& x, float& y, float& z, const Move& m) {
    CollisionRowScan = scan;
    OverlapVolume = 7.0f;  // what a move that tests no row leaves as it is
    const bool contact =
        MoveWithCollision(x, y, z, m.v[0], m.v[1], m.v[2], m.width, m.height, m.step);
    return {x, y, z, contact, OverlapVolume, CarryOverlap, FirstTouchedType, LastTouchedMovingBloc};
}

// The bounds of every bloc type: the shape queries of a move leave a Cube
// type's bounds as the cell shaped last made them.
using Bounds = std::array<std::array<int32_t, 9>, kBlocTypeCount>;
Bounds SaveBounds() {
    Bounds saved{};
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        const BlocStuff& b = Level.Blocs[t];
        saved[t] = {b.Xmin, b.Xmax, b.Ymin, b.Zmin, b.Zmax, b.Ymax1, b.Ymax2, b.Ymax3, b.Ymax4};
    }
    return saved;
}
void RestoreBounds(const Bounds& saved) {
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        BlocStuff& b = Level.Blocs[t];
        const auto& s = saved[t];
        b.Xmin = s[0], b.Xmax = s[1], b.Ymin = s[2], b.Zmin = s[3], b.Zmax = s[4];
        b.Ymax1 = s[5], b.Ymax2 = s[6], b.Ymax3 = s[7], b.Ymax4 = s[8];
    }
}

// Moves the body at (x, y, z) once with each scan from the same state and
// compares; the body keeps the indexed move's end.
void Compare(float& x, float& y, float& z, const Move& m, const std::string& where) {
    const float sx = x, sy = y, sz = z;
    const Bounds bounds = SaveBounds();
    const std::string plain = Bits(Run(RowScan::Plain, x, y, z, m));
    x = sx, y = sy, z = sz;
    RestoreBounds(bounds);
    const std::string indexed = Bits(Run(RowScan::Indexed, x, y, z, m));
    ASSERT_EQ(plain, indexed) << where;
}

Move RandomMove(Rng& rng) {
    Move m{{Real(rng, -600, 600), Real(rng, -600, 600), Real(rng, -600, 600)},
           Pick(rng, 0, 700),
           Pick(rng, 0, 700),
           Pick(rng, 0, 200)};
    if (Chance(rng, 30)) m.v[0] = m.v[2] = 0;
    if (Chance(rng, 5)) m.width = -m.width;
    return m;
}

// A body near the rows: on, beside or under a moving bloc, in a tile
// animation, or anywhere in the grid.
void RandomBody(Rng& rng, float& x, float& y, float& z) {
    const int32_t kind = Pick(rng, 0, 3);
    const auto near = [&](float px, float py, float pz) {
        x = px + Real(rng, -400, 400), y = py + Real(rng, -500, 500), z = pz + Real(rng, -400, 400);
    };
    if (kind == 0 && !Level.MovingBlocs.Empty()) {
        const MovingBlocStuff& r = Level.MovingBlocs[Pick(rng, 0, Level.MovingBlocHigh())];
        near(r.X, r.Y, r.Z);
    } else if (kind == 1 && !Level.TileAnimations.Empty()) {
        const TileAnimationStuff& r = Level.TileAnimations[Pick(rng, 0, Level.TileAnimationHigh())];
        near(r.X, r.Y, r.Z);
    } else {
        x = Real(rng, 0, Level.SizeX * 512.0), y = Real(rng, 256, Level.SizeY * 512.0);
        z = Real(rng, 0, Level.SizeZ * 512.0);
    }
}

TEST_F(CollisionIndexTest, EveryMoveOverGeneratedWorldsMatchesThePlainScan) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Rng rng(seed);
        MakeWorld(rng);
        const IndexedCollisionRun run;
        for (int32_t step = 0; step < 150; ++step) {
            const std::string where =
                "seed " + std::to_string(seed) + " step " + std::to_string(step);
            const int32_t op = Pick(rng, 0, 99);
            if (op < 55) {  // a body of its own
                float x = 0, y = 0, z = 0;
                RandomBody(rng, x, y, z);
                Compare(x, y, z, RandomMove(rng), where);
            } else if (op < 80 && !Level.MovingBlocs.Empty()) {  // a moving bloc moves itself
                const int32_t r = Pick(rng, 0, Level.MovingBlocHigh());
                MovingBlocStuff& row = Level.MovingBlocs[r];
                Compare(row.X, row.Y, row.Z, RandomMove(rng), where);
                NoteMovingBlocMoved(r);
            } else if (op < 86 && !Level.MovingBlocs.Empty()) {  // one or a burst
                for (int32_t n = Chance(rng, 20) ? 40 : 1; n > 0 && !Level.MovingBlocs.Empty();
                     --n) {
                    const int32_t r = Pick(rng, 0, Level.MovingBlocHigh());
                    Level.MovingBlocs.Remove(r);
                    NoteMovingBlocRemoved(r);
                }
            } else if (op < 90 && !Level.MovingBlocs.Empty()) {  // put elsewhere
                const int32_t r = Pick(rng, 0, Level.MovingBlocHigh());
                MovingBlocStuff& row = Level.MovingBlocs[r];
                PlaceRow(rng, row.X, row.Y, row.Z);
                NoteMovingBlocMoved(r);
            } else if (op < 93 && !Level.TileAnimations.Empty()) {
                const int32_t r = Pick(rng, 0, Level.TileAnimationHigh());
                Level.TileAnimations.Remove(r);
                NoteTileAnimationRemoved(r);
            } else if (op < 97) {
                AddMovingBloc(rng);
            } else {
                AddTile(rng);
            }
            if (HasFatalFailure()) return;
        }
    }
}

// ---- Whole frames of a large level ----

constexpr int32_t kSide = 40, kHeight = 8;
constexpr int32_t kFloor = 1, kStone = 2, kBullet = 3, kSpark = 4, kGolem = 5, kCrate = 6;

void MakeLargeLevel() {
    AllocLevelGrid(kSide, kHeight, kSide, Level);
    for (int32_t t = 0; t < kBlocTypeCount; ++t) {
        BlocStuff& b = Level.Blocs[t];
        b = BlocStuff{};
        b.Undefined = t == 0 ? 1 : 0;
        b.Xmax = b.Zmax = b.Ymax1 = b.Ymax2 = b.Ymax3 = b.Ymax4 = 512;
    }
    Level.Blocs[kFloor].Cube = Level.Blocs[kFloor].Collision = 1;
    Level.Blocs[kStone].Collision = Level.Blocs[kCrate].Collision = 1;
    BlocStuff& crate = Level.Blocs[kCrate];  // collision bounds that play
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
    golem.Golem = 1;
    golem.Xmin = golem.Zmin = 116, golem.Xmax = golem.Zmax = 396;
    golem.Ymin = 106, golem.Ymax1 = 256;
    golem.ExtentX = golem.ExtentZ = 280, golem.ExtentY = 150;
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
    for (int32_t i = 0; i < kListRows; ++i) {
        MovingBlocStuff& row = *Level.MovingBlocs.Add();
        row.X = Real(rng, 300, kSide * 512 - 300), row.Z = Real(rng, 300, kSide * 512 - 300);
        row.Y = Real(rng, 800, kHeight * 512 - 300);
        row.StartX = row.X, row.StartY = row.Y, row.StartZ = row.Z;
        const int32_t kind = i % 8;
        row.Kind = kind < 4 ? kMovingLaunched : kind < 5 ? kMovingProjectile : kMovingOwned;
        row.BlocType = static_cast<uint16_t>(kind < 4 ? kStone : kind < 5 ? kBullet : kCrate);
        row.VelocityX = Real(rng, -60, 60), row.VelocityZ = Real(rng, -60, 60);
        row.VelocityY = Real(rng, -30, 10);
        row.StartTime = FrameTime;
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
        g.X = Real(rng, 300, kSide * 512 - 300), g.Y = Real(rng, 700, 1500);
        g.Z = Real(rng, 300, kSide * 512 - 300);
        g.TargetX = g.X, g.TargetY = g.Y, g.TargetZ = g.Z;
        g.State = i % 3 == 0 ? kGolemWander : kGolemFollow;
        g.Heading = g.WantedHeading = Real(rng, -16384, 16384);
    }
    CurrentHero = LastHero = 0;
    Heroes[0] = HeroStuff{};
    Heroes[0].X = Heroes[0].Z = kSide * 256, Heroes[0].Y = 800;
    Heroes[0].HeroWidth = 200, Heroes[0].HeroHeight = 500;
}

// The level state after `frames` frames of 60 ms from the level's start.
std::string LevelStateAfter(RowScan scan, int32_t frames, const testutil::ScratchFolder& folder) {
    CollisionRowScan = scan;
    FrameTime = GameTime = 100000;
    FrameStep = 60;
    MakeLargeLevel();
    RandSeed = 4321;
    for (int32_t f = 0; f < frames; ++f) {
        FrameTime += FrameStep, GameTime += FrameStep;
        ThinkGolems(Level);
        MoveGolems(Level);
        AnimateWorld(Level);
    }
    const std::string path = folder.Path(scan == RowScan::Plain ? "plain.lev" : "indexed.lev");
    EXPECT_TRUE(WriteLevelState(path, Level));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CollisionIndexTest, ALargeLevelPlaysTheSameFramesWithEitherScan) {
    testutil::ScratchFolder folder;
    const std::string plain = LevelStateAfter(RowScan::Plain, 12, folder);
    const int32_t movingLeft = Level.MovingBlocHigh(), tilesLeft = Level.TileAnimationHigh();
    const std::string indexed = LevelStateAfter(RowScan::Indexed, 12, folder);
    // The frames landed blocs, ended tile animations and moved the golems.
    EXPECT_LT(movingLeft, kListRows - 1);
    EXPECT_LT(tilesLeft, kListRows - 1);
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(plain == indexed);
}

}  // namespace
