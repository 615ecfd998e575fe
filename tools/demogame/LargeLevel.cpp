#include "tools/demogame/LargeLevel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/level/LevelStuff.h"
#include "tools/demogame/DemoDefinition.h"

namespace demo {

namespace {
constexpr int kSide = 96, kHeight = 8;
constexpr int kStart = kSide / 2;
// Rows: the floor, golems, tile animations, dug cells, lifts and falling blocs.
constexpr int kFloorRow = 0, kGroundRow = 1, kDugRow = 3, kLiftRow = 5, kFallRow = 6;
// The golems and lifts keep this far (cells, on either axis) from the start.
constexpr int kClearAround = 2;
// Dug cells fill again after two minutes, one after the other 10 ms apart.
constexpr int kDugDuration = 120000, kDugStagger = 10;
// The behaviour instances come from lift cells and own a moving bloc each;
// the level file's launched blocs fill the rest of the list.
constexpr int kFalls = kListRows - kMaxBehaviourInstances;

struct Column {
    int X, Z;
};

// Distance from the start column along the farther axis.
int Ring(const Column& c) { return std::max(std::abs(c.X - kStart), std::abs(c.Z - kStart)); }

// The floor's columns inside the walls, nearest the start first (ring by ring,
// then by z and x).
std::vector<Column> ColumnsByDistance() {
    std::vector<Column> columns;
    for (int z = 1; z < kSide - 1; ++z) {
        for (int x = 1; x < kSide - 1; ++x) columns.push_back({x, z});
    }
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column& a, const Column& b) { return Ring(a) < Ring(b); });
    return columns;
}

// Golems on the columns where x + z is even, lifts where it is odd, nearest
// the start first, up to the lists' capacities; returns the farthest ring used.
int PlaceGolemsAndLifts(LevelPlan& p, const std::vector<Column>& columns) {
    int golems = 0, lifts = 0, farthest = 0;
    for (const Column& c : columns) {
        if (Ring(c) < kClearAround) continue;
        if ((c.X + c.Z) % 2 == 0 && golems < kMaxGolems) {
            p.Golems.push_back({kBlocGolem, c.X, kGroundRow, c.Z, static_cast<uint8_t>(golems)});
            ++golems;
        } else if ((c.X + c.Z) % 2 == 1 && lifts < kMaxBehaviourInstances) {
            p.Put(c.X, kLiftRow, c.Z, kBlocPlatform);
            ++lifts;
        } else {
            continue;
        }
        farthest = Ring(c);
    }
    return farthest;
}

// Beyond the golems and lifts, column after column: a tile animation on the
// floor (crates, levers, medikits and gates in turn), a dug cell above it and,
// on every other column, a falling crate or stone.
void PlaceRowsBeyond(LevelPlan& p, const std::vector<Column>& columns, int ring) {
    static constexpr int kPoses[] = {kBlocCrate, kBlocLever, kBlocMedikit, kBlocGate};
    int n = 0;
    for (const Column& c : columns) {
        if (Ring(c) <= ring) continue;
        if (n < kListRows) {
            p.TileAnimations.push_back({kPoses[n % 4], c.X, kGroundRow, c.Z});
            p.DugCells.push_back({kBlocEarth, c.X, kDugRow, c.Z, kDugDuration + n * kDugStagger});
        }
        if (n % 2 == 0 && static_cast<int>(p.Falls.size()) < kFalls) {
            p.Falls.push_back({n % 4 == 0 ? kBlocCrate : kBlocStone, c.X, kFallRow, c.Z});
        }
        ++n;
    }
}
}  // namespace

LevelPlan LargeLevelPlan() {
    LevelPlan p(kSide, kHeight, kSide);
    p.Fill(0, kFloorRow, 0, kSide - 1, kFloorRow, kSide - 1, kBlocGrass);
    p.Fill(0, 1, 0, kSide - 1, 3, 0, kBlocBricks);
    p.Fill(0, 1, kSide - 1, kSide - 1, 3, kSide - 1, kBlocBricks);
    p.Fill(0, 1, 0, 0, 3, kSide - 1, kBlocBricks);
    p.Fill(kSide - 1, 1, 0, kSide - 1, 3, kSide - 1, kBlocBricks);
    p.Lighten(0, 0, 0, kSide - 1, kHeight - 1, kSide - 1, 170);
    const std::vector<Column> columns = ColumnsByDistance();
    PlaceRowsBeyond(p, columns, PlaceGolemsAndLifts(p, columns));
    p.StartX = kStart, p.StartY = kGroundRow, p.StartZ = kStart, p.StartAngle = 0;
    p.Banner1 = "Large level";
    p.Banner2 = " Every list full";
    p.BackRed = 90, p.BackGreen = 150, p.BackBlue = 230;
    p.RandSeed = 4321;
    return p;
}

}  // namespace demo
