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

#include "tools/demogame/DemoLevels.h"

namespace demo {

LevelPlan LargeLevelPlan();

}  // namespace demo
