// Where the placed boxes of the level's moving blocs and tile animations lie:
// rows bucketed by the grid cell of their box's low corner, so that a body's
// move, the damage test and the shadow search look only at the rows whose
// boxes can meet a given box instead of at every row of the level. The
// answers are always a superset of the rows that overlap, in row order; the
// callers run their own exact tests on them, so a result never depends on
// whether the rows were found through the index or by a plain scan.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// How the collision move, the damage test and the shadow search find their
// rows: through the index while a run is open (the game), or by scanning every
// row (the reference the tests compare against).
enum class RowScan : uint8_t { Indexed, Plain };
extern RowScan CollisionRowScan;

// A box as BoxesOverlap takes it: low corner and size. For the index, the
// box of a row is a hull: every box the row is tested with lies within
// min .. min + size on each axis.
struct PlacedBox {
    float min[3];
    float size[3];
};

// The hulls of rows 0..Count()-1 of one list, each in the bucket of the grid
// cell holding its low corner. A row whose hull is larger than a cell (and a
// unit) on some axis, is not finite, or starts outside the grid's cells (with
// one cell of margin) is kept in a list of its own that every query returns.
class PlacedBoxIndex {
  public:
    // Empties the index for a grid of the given size in cells.
    void Reset(int32_t sizeX, int32_t sizeY, int32_t sizeZ);
    int32_t Count() const { return static_cast<int32_t>(bucket_.size() - removed_.size()); }
    // Adds row Count() with hull `box`.
    void Append(const PlacedBox& box);
    // Row `row` (0..Count()-1) now has hull `box`.
    void Move(int32_t row, const PlacedBox& box);
    // Removes row `row`; the rows behind move down one place, as in the list.
    void Remove(int32_t row);
    // Replaces `rows` with the rows after `after` whose hulls can hold a box
    // overlapping `box` (as BoxesOverlap tests them), ascending. False, with `rows` left
    // as it is, when the box is not one the index can answer for (not finite,
    // or spanning too many cells): the caller then scans every row.
    bool Near(const PlacedBox& box, int32_t after, std::vector<int32_t>& rows) const;

  private:
    struct Bucket {
        int32_t x, y, z;
        bool operator==(const Bucket&) const = default;
    };
    static constexpr int32_t kSlots = 8192;  // a power of two, twice the rows
    static constexpr int32_t kNone = -1;
    static constexpr size_t kMostRemoved = 32;  // removals kept before a compaction

    bool BucketOf(const PlacedBox& box, Bucket& bucket) const;
    static int32_t Slot(const Bucket& b);
    int32_t EntryOf(int32_t row) const;
    int32_t RowOf(int32_t entry) const;
    void Link(int32_t entry);
    void Unlink(int32_t entry);
    void Compact();

    std::array<int32_t, 3> size_{};  // grid size in cells
    std::vector<int32_t> heads_ = std::vector<int32_t>(kSlots, kNone);
    // Per entry (a row, numbered as at the last compaction):
    std::vector<int32_t> next_;               // the next entry of its slot
    std::vector<Bucket> bucket_;              // its bucket
    std::vector<uint8_t> everywhere_;         // 1 when in the list below
    std::vector<int32_t> everywhereEntries_;  // ascending
    // Entries of the rows removed since the last compaction, ascending: the
    // per-entry arrays still hold them, unlinked, and each puts the rows
    // behind it one entry further on.
    std::vector<int32_t> removed_;
};

// Keeps an index of Level's moving blocs and of its tile animations while it
// is open, so that every MoveWithCollision made meanwhile finds its rows
// through them. Opened around a pass that moves many bodies; the rows are read
// at its first query, and the bloc types' bounds must not change from then
// until it closes but through the shape queries, which RowHull allows for.
// Rows added at the end of either list are taken in at the next query; a
// removal through RemoveMovingBloc or RemoveTileAnimation is followed at once;
// a moving bloc that moves while the run is open must be reported with
// NoteMovingBlocMoved before the next body moves. A run opened inside another
// does nothing. With CollisionRowScan Plain when it opens no index is made.
// Reports made before the first query need nothing.
class IndexedCollisionRun {
  public:
    IndexedCollisionRun();
    ~IndexedCollisionRun();
    IndexedCollisionRun(const IndexedCollisionRun&) = delete;
    IndexedCollisionRun& operator=(const IndexedCollisionRun&) = delete;

  private:
    bool owner_;
};

// Moving bloc `row` has a new position; nothing without an open run.
void NoteMovingBlocMoved(int32_t row);
// Moving bloc `row` was removed from the list; nothing without an open run.
void NoteMovingBlocRemoved(int32_t row);
// Tile animation `row` was removed from the list; nothing without an open run.
void NoteTileAnimationRemoved(int32_t row);

// The open run's index of the moving blocs or the tile animations, brought up
// to the list's end; nullptr when no run is open or CollisionRowScan is Plain
// (a test may switch between the two while a run is open).
const PlacedBoxIndex* OpenMovingBlocIndex();
const PlacedBoxIndex* OpenTileAnimationIndex();

// The box of a bloc type's bounds placed at (px, py, pz), as the collision
// tests it.
struct BlocStuff;
PlacedBox PlacedBoxOf(const BlocStuff& bloc, float px, float py, float pz);

// A box holding every box that a row of bloc type `type` at (px, py, pz) can
// be tested with while the run is open: its bounds as they are, and for a
// Cube type also every shape a cell of the level can give it (the shape
// queries rewrite a Cube type's bounds). Not finite for a type outside the
// table. Valid while a run is open.
PlacedBox RowHull(int32_t type, float px, float py, float pz);
