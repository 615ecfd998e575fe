// The large level: a start level as busy as the level file allows, built of
// the demo's bloc types, for measuring the players and the world's frame at
// the lists' capacities. A floor of 96 × 8 × 96 cells walled round; around the
// hero, on alternate cells, the 2048 golems the golem list holds and, high
// above them, 2048 lifts that the level read makes behaviour instances (each
// lifting its bloc into a moving bloc); further out, on every cell of the
// floor, a tile animation that holds its pose, above it a dug cell that fills
// again after two minutes or more, and higher up, on every other of those
// cells, a crate or stone that falls and lands in the first two seconds. Once
// read, every list of the level is full.
#pragma once

#include "game/level/LevelStuff.h"
#include "tools/demogame/DemoLevels.h"

namespace demo {

// What a large level holds: its side in cells, its golems and lifts (which
// become behaviour instances owning a moving bloc each), the tile animations
// and dug cells, and the falling blocs.
struct LargeLevelSize {
    int Side, Golems, Lifts, Rows, Falls;
};
// Every list full once read: the lifts' blocs and the falling ones fill the
// moving blocs' rows.
inline constexpr LargeLevelSize kCapacityLevel = {96, kMaxGolems, kMaxBehaviourInstances, kListRows,
                                                  kListRows - kMaxBehaviourInstances};
// A busy level an eighth of that: 48 × 48 cells, 256 golems and behaviour
// instances, 768 moving blocs, 256 tile animations and dug cells.
inline constexpr LargeLevelSize kBusyLevel = {48, 256, 256, 256, 512};

LevelPlan LargeLevelPlan(const LargeLevelSize& size = kCapacityLevel);

}  // namespace demo
