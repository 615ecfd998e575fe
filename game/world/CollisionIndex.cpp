#include "game/world/CollisionIndex.h"

#include <algorithm>
#include <cmath>

#include "game/level/BlocStuff.h"
#include "game/level/LevelStuff.h"

RowScan CollisionRowScan = RowScan::Indexed;

namespace {

constexpr double kCell = 512.0;
// A query spanning more buckets than this scans the rows instead.
constexpr int64_t kMostBuckets = 4096;

// How far past a Cube type's low corner its shaped bounds reach in the level
// read when the last run opened (see RowHull).
double cubeReach = 512;

}  // namespace

// ---- PlacedBoxIndex ----

void PlacedBoxIndex::Reset(int32_t sizeX, int32_t sizeY, int32_t sizeZ) {
    size_ = {std::max(sizeX, 0), std::max(sizeY, 0), std::max(sizeZ, 0)};
    std::fill(heads_.begin(), heads_.end(), kNone);
    next_.clear();
    bucket_.clear();
    everywhere_.clear();
    everywhereRows_.clear();
}

// The cell of the box's low corner, when the box fits in a cell on every axis
// and that cell lies within the grid or one cell beyond it. A box that fits
// spans its cell and at most the next one.
bool PlacedBoxIndex::BucketOf(const PlacedBox& box, Bucket& bucket) const {
    int32_t cell[3];
    for (int32_t a = 0; a < 3; ++a) {
        const double low = box.min[a];
        const double size = box.size[a];
        if (!std::isfinite(low) || !(size <= kCell + 1)) return false;
        const double c = std::floor(low / kCell);
        if (c < -1 || c > size_[a]) return false;
        cell[a] = static_cast<int32_t>(c);
    }
    bucket = {cell[0], cell[1], cell[2]};
    return true;
}

int32_t PlacedBoxIndex::Slot(const Bucket& b) {
    const uint32_t h = static_cast<uint32_t>(b.x) * 73856093u ^
                       static_cast<uint32_t>(b.y) * 19349663u ^
                       static_cast<uint32_t>(b.z) * 83492791u;
    return static_cast<int32_t>((h ^ (h >> 13)) & (kSlots - 1));
}

void PlacedBoxIndex::Link(int32_t row) {
    const auto r = static_cast<size_t>(row);
    if (everywhere_[r]) {
        everywhereRows_.insert(
            std::lower_bound(everywhereRows_.begin(), everywhereRows_.end(), row), row);
        return;
    }
    int32_t& head = heads_[static_cast<size_t>(Slot(bucket_[r]))];
    next_[r] = head;
    head = row;
}

void PlacedBoxIndex::Unlink(int32_t row) {
    const auto r = static_cast<size_t>(row);
    if (everywhere_[r]) {
        everywhereRows_.erase(
            std::lower_bound(everywhereRows_.begin(), everywhereRows_.end(), row));
        return;
    }
    int32_t* link = &heads_[static_cast<size_t>(Slot(bucket_[r]))];
    while (*link != row) link = &next_[static_cast<size_t>(*link)];
    *link = next_[r];
}

void PlacedBoxIndex::Append(const PlacedBox& box) {
    Bucket b{};
    const bool placed = BucketOf(box, b);
    bucket_.push_back(b);
    everywhere_.push_back(placed ? 0 : 1);
    next_.push_back(kNone);
    Link(Count() - 1);
}

void PlacedBoxIndex::Move(int32_t row, const PlacedBox& box) {
    Bucket b{};
    const bool placed = BucketOf(box, b);
    const auto r = static_cast<size_t>(row);
    if (placed && !everywhere_[r] && b == bucket_[r]) return;
    Unlink(row);
    bucket_[r] = b;
    everywhere_[r] = placed ? 0 : 1;
    Link(row);
}

void PlacedBoxIndex::Remove(int32_t row) {
    Unlink(row);
    const auto r = static_cast<size_t>(row);
    next_.erase(next_.begin() + static_cast<ptrdiff_t>(r));
    bucket_.erase(bucket_.begin() + static_cast<ptrdiff_t>(r));
    everywhere_.erase(everywhere_.begin() + static_cast<ptrdiff_t>(r));
    // Every link to a row behind follows it one place down.
    const auto follow = [row](int32_t& link) {
        if (link > row) --link;
    };
    std::for_each(heads_.begin(), heads_.end(), follow);
    std::for_each(next_.begin(), next_.end(), follow);
    std::for_each(everywhereRows_.begin(), everywhereRows_.end(), follow);
}

// Why the buckets searched hold every row that can overlap: per axis, a box
// the row is tested with spans [b, b + s] (s >= 0; a box of negative size
// overlaps only from its low corner, s = 0) inside the row's hull [h, h + S],
// with h in the row's bucket c (c·512 <= h < c·512 + 512) and S <= 513. The
// overlap test of BoxesOverlap passes only when [b, b + s] and the query's
// [q, q + t] (t its size, 0 when negative) meet: q - s <= b <= q + t, hence
// q - 513 <= h <= q + t. One unit more on either side covers the rounding of
// those sums in double. The buckets searched on the axis are those of
// q - 514 .. q + t + 1, held to the grid's range plus one cell; a row whose
// hull lies outside that range, is not finite or is larger is in the
// every-query list.
bool PlacedBoxIndex::Near(const PlacedBox& box, int32_t after, std::vector<int32_t>& rows) const {
    int32_t lo[3], hi[3];
    int64_t buckets = 1;
    for (int32_t a = 0; a < 3; ++a) {
        const double q = box.min[a];
        const double t = std::max(static_cast<double>(box.size[a]), 0.0);
        if (!std::isfinite(q) || !std::isfinite(t)) return false;
        const double from = std::max(std::floor((q - (kCell + 2)) / kCell), -1.0);
        const double to = std::min(std::floor((q + t + 1) / kCell), static_cast<double>(size_[a]));
        if (from > to) {
            buckets = 0;
            lo[a] = 0, hi[a] = -1;
            continue;
        }
        lo[a] = static_cast<int32_t>(from);
        hi[a] = static_cast<int32_t>(to);
        buckets *= int64_t{hi[a]} - lo[a] + 1;
        if (buckets > kMostBuckets) return false;
    }
    rows.clear();
    for (int32_t x = lo[0]; buckets > 0 && x <= hi[0]; ++x) {
        for (int32_t y = lo[1]; y <= hi[1]; ++y) {
            for (int32_t z = lo[2]; z <= hi[2]; ++z) {
                const Bucket b{x, y, z};
                for (int32_t r = heads_[static_cast<size_t>(Slot(b))]; r != kNone;
                     r = next_[static_cast<size_t>(r)]) {
                    if (r > after && bucket_[static_cast<size_t>(r)] == b) rows.push_back(r);
                }
            }
        }
    }
    for (auto it = std::upper_bound(everywhereRows_.begin(), everywhereRows_.end(), after);
         it != everywhereRows_.end(); ++it) {
        rows.push_back(*it);
    }
    std::sort(rows.begin(), rows.end());
    return true;
}

// ---- The open run ----

PlacedBox RowHull(int32_t type, float px, float py, float pz) {
    if (!IsBlocType(type)) return {{NAN, NAN, NAN}, {0, 0, 0}};
    const BlocStuff& bloc = Level.Blocs[type];
    PlacedBox box = PlacedBoxOf(bloc, px, py, pz);
    const float at[3] = {px, py, pz};
    for (int32_t a = 0; a < 3; ++a) {
        // A box of negative size overlaps only from its low corner.
        double low = box.min[a], high = low + std::max(static_cast<double>(box.size[a]), 0.0);
        if (bloc.Cube) {
            // Shaping a cell of the type while the run is open rewrites its
            // bounds: the box can be any of the shapes of the level's cells.
            const double corner = static_cast<double>(at[a]) - 256;
            if (!std::isfinite(corner) || !std::isfinite(low)) return {{NAN, NAN, NAN}, {0, 0, 0}};
            low = std::min(low, corner);
            high = std::max(high, corner + cubeReach);
        }
        box.min[a] = static_cast<float>(low);
        // Rounded up by a unit: the size never falls short of the span.
        box.size[a] = static_cast<float>(high - box.min[a] + 1);
    }
    return box;
}

PlacedBox PlacedBoxOf(const BlocStuff& bloc, float px, float py, float pz) {
    return {{static_cast<float>(px + static_cast<double>(bloc.Xmin) - 256),
             static_cast<float>(py + static_cast<double>(bloc.Ymin) - 256),
             static_cast<float>(pz + static_cast<double>(bloc.Zmin) - 256)},
            {static_cast<float>(static_cast<double>(bloc.Xmax) - bloc.Xmin),
             static_cast<float>(static_cast<double>(bloc.Ymax1) - bloc.Ymin),
             static_cast<float>(static_cast<double>(bloc.Zmax) - bloc.Zmin)}};
}

namespace {

// Corner bytes are shares of 100 of the cell, up to 255: a shaped Cube's low
// bound lies in 0 .. the largest share × 512 / 100, its high bound at most
// 512.
double CubeReachOf(const LevelStuff& level) {
    int32_t most = 0;
    const size_t cells = static_cast<size_t>(std::max(level.CellCount, 0));
    for (const auto* layer : {&level.CornerXLayer, &level.CornerYLayer, &level.CornerZLayer}) {
        if (*layer == nullptr || cells == 0) continue;
        most = std::max<int32_t>(most, *std::max_element(layer->get(), layer->get() + cells));
    }
    return std::max(512.0, static_cast<double>(most * 512 / 100));
}

// A row of no bloc type is never tested: it goes to the every-query list,
// where the caller's type test passes over it.
constexpr float kNoBox = NAN;

PlacedBox BoxOfRow(const MovingBlocStuff& row) {
    return RowHull(row.BlocType, row.X, row.Y, row.Z);
}

PlacedBox BoxOfRow(const TileAnimationStuff& row) {
    return RowHull(row.AnimType, row.X, row.Y, row.Z);
}

struct OpenRun {
    bool open = false;
    PlacedBoxIndex moving, tiles;
};
OpenRun run;

// Brings `index` up to the rows of `list`: rows added at the end are taken
// in; a list shorter than the index (rows removed unseen) is read again.
template <typename List>
void Follow(PlacedBoxIndex& index, const List& list) {
    if (index.Count() > list.Count()) {
        index.Reset(Level.SizeX, Level.SizeY, Level.SizeZ);
    }
    while (index.Count() < list.Count()) index.Append(BoxOfRow(list[index.Count()]));
}

}  // namespace

IndexedCollisionRun::IndexedCollisionRun()
    : owner_(!run.open && CollisionRowScan == RowScan::Indexed) {
    if (!owner_) return;
    run.open = true;
    cubeReach = CubeReachOf(Level);
    run.moving.Reset(Level.SizeX, Level.SizeY, Level.SizeZ);
    run.tiles.Reset(Level.SizeX, Level.SizeY, Level.SizeZ);
    Follow(run.moving, Level.MovingBlocs);
    Follow(run.tiles, Level.TileAnimations);
}

IndexedCollisionRun::~IndexedCollisionRun() {
    if (owner_) run.open = false;
}

void NoteMovingBlocMoved(int32_t row) {
    if (!run.open || row < 0 || row >= run.moving.Count()) return;
    if (!Level.MovingBlocs.Valid(row)) return;
    run.moving.Move(row, BoxOfRow(Level.MovingBlocs[row]));
}

void NoteMovingBlocRemoved(int32_t row) {
    if (!run.open || row < 0 || row >= run.moving.Count()) return;
    run.moving.Remove(row);
}

void NoteTileAnimationRemoved(int32_t row) {
    if (!run.open || row < 0 || row >= run.tiles.Count()) return;
    run.tiles.Remove(row);
}

const PlacedBoxIndex* OpenMovingBlocIndex() {
    if (!run.open || CollisionRowScan == RowScan::Plain) return nullptr;
    Follow(run.moving, Level.MovingBlocs);
    return &run.moving;
}

const PlacedBoxIndex* OpenTileAnimationIndex() {
    if (!run.open || CollisionRowScan == RowScan::Plain) return nullptr;
    Follow(run.tiles, Level.TileAnimations);
    return &run.tiles;
}
