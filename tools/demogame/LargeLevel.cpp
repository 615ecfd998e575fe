#include "tools/demogame/LargeLevel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/level/LevelStuff.h"
#include "tools/demogame/DemoDefinition.h"

namespace demo {

namespace {
constexpr int kHeight = 8;
// Rows: the floor, golems, tile animations, dug cells, lifts and falling blocs.
constexpr int kFloorRow = 0, kGroundRow = 1, kDugRow = 3, kLiftRow = 5, kFallRow = 6;
// The golems and lifts keep this far (cells, on either axis) from the start.
constexpr int kClearAround = 2;
// Dug cells fill again after two minutes, one after the other 10 ms apart.
constexpr int kDugDuration = 120000, kDugStagger = 10;
struct Column {
    int X, Z;
};

// Distance from the start column (`start`, `start`) along the farther axis.
int Ring(const Column& c, int start) {
    return std::max(std::abs(c.X - start), std::abs(c.Z - start));
}

// The floor's columns inside the walls, nearest the start first (ring by ring,
// then by z and x).
std::vector<Column> ColumnsByDistance(int side) {
    std::vector<Column> columns;
    for (int z = 1; z < side - 1; ++z) {
        for (int x = 1; x < side - 1; ++x) columns.push_back({x, z});
    }
    std::stable_sort(columns.begin(), columns.end(), [side](const Column& a, const Column& b) {
        return Ring(a, side / 2) < Ring(b, side / 2);
    });
    return columns;
}

// Golems on the columns where x + z is even, lifts where it is odd, nearest
// the start first, up to the numbers asked; returns the farthest ring used.
int PlaceGolemsAndLifts(LevelPlan& p, const std::vector<Column>& columns,
                        const LargeLevelSize& size) {
    int golems = 0, lifts = 0, farthest = 0;
    const int start = size.Side / 2;
    for (const Column& c : columns) {
        if (Ring(c, start) < kClearAround) continue;
        if ((c.X + c.Z) % 2 == 0 && golems < size.Golems) {
            p.Golems.push_back({kBlocGolem, c.X, kGroundRow, c.Z, static_cast<uint8_t>(golems)});
            ++golems;
        } else if ((c.X + c.Z) % 2 == 1 && lifts < size.Lifts) {
            p.Put(c.X, kLiftRow, c.Z, kBlocPlatform);
            ++lifts;
        } else {
            continue;
        }
        farthest = Ring(c, start);
    }
    return farthest;
}

// Beyond the golems and lifts, column after column: a tile animation on the
// floor (crates, levers, medikits and gates in turn), a dug cell above it and,
// on every other column, a falling crate or stone.
void PlaceRowsBeyond(LevelPlan& p, const std::vector<Column>& columns, int ring,
                     const LargeLevelSize& size) {
    static constexpr int kPoses[] = {kBlocCrate, kBlocLever, kBlocMedikit, kBlocGate};
    int n = 0;
    for (const Column& c : columns) {
        if (Ring(c, size.Side / 2) <= ring) continue;
        if (n < size.Rows) {
            p.TileAnimations.push_back({kPoses[n % 4], c.X, kGroundRow, c.Z});
            p.DugCells.push_back({kBlocEarth, c.X, kDugRow, c.Z, kDugDuration + n * kDugStagger});
        }
        if (n % 2 == 0 && static_cast<int>(p.Falls.size()) < size.Falls) {
            p.Falls.push_back({n % 4 == 0 ? kBlocCrate : kBlocStone, c.X, kFallRow, c.Z});
        }
        ++n;
    }
}
}  // namespace

LevelPlan LargeLevelPlan(const LargeLevelSize& size) {
    const int kSide = size.Side, kStart = size.Side / 2;
    LevelPlan p(kSide, kHeight, kSide);
    p.Fill(0, kFloorRow, 0, kSide - 1, kFloorRow, kSide - 1, kBlocGrass);
    p.Fill(0, 1, 0, kSide - 1, 3, 0, kBlocBricks);
    p.Fill(0, 1, kSide - 1, kSide - 1, 3, kSide - 1, kBlocBricks);
    p.Fill(0, 1, 0, 0, 3, kSide - 1, kBlocBricks);
    p.Fill(kSide - 1, 1, 0, kSide - 1, 3, kSide - 1, kBlocBricks);
    p.Lighten(0, 0, 0, kSide - 1, kHeight - 1, kSide - 1, 170);
    const std::vector<Column> columns = ColumnsByDistance(kSide);
    PlaceRowsBeyond(p, columns, PlaceGolemsAndLifts(p, columns, size), size);
    p.StartX = kStart, p.StartY = kGroundRow, p.StartZ = kStart, p.StartAngle = 0;
    p.Banner1 = "Large level";
    p.Banner2 = size.Golems == kCapacityLevel.Golems ? " Every list full" : " Busy";
    p.BackRed = 90, p.BackGreen = 150, p.BackBlue = 230;
    p.RandSeed = 4321;
    return p;
}

}  // namespace demo
