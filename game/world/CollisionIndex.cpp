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
    everywhereEntries_.clear();
    removed_.clear();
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

void PlacedBoxIndex::Link(int32_t entry) {
    const auto r = static_cast<size_t>(entry);
    if (everywhere_[r]) {
        everywhereEntries_.insert(
            std::lower_bound(everywhereEntries_.begin(), everywhereEntries_.end(), entry), entry);
        return;
    }
    int32_t& head = heads_[static_cast<size_t>(Slot(bucket_[r]))];
    next_[r] = head;
    head = entry;
}

void PlacedBoxIndex::Unlink(int32_t entry) {
    const auto r = static_cast<size_t>(entry);
    if (everywhere_[r]) {
        everywhereEntries_.erase(
            std::lower_bound(everywhereEntries_.begin(), everywhereEntries_.end(), entry));
        return;
    }
    int32_t* link = &heads_[static_cast<size_t>(Slot(bucket_[r]))];
    while (*link != entry) link = &next_[static_cast<size_t>(*link)];
    *link = next_[r];
}

// The entry of row `row`: the rows removed since the last compaction at or
// before it push it on by one each.
int32_t PlacedBoxIndex::EntryOf(int32_t row) const {
    int32_t entry = row;
    for (const int32_t gone : removed_) {
        if (gone > entry) break;
        ++entry;
    }
    return entry;
}

// The row of live entry `entry`.
int32_t PlacedBoxIndex::RowOf(int32_t entry) const {
    return entry - static_cast<int32_t>(std::lower_bound(removed_.begin(), removed_.end(), entry) -
                                        removed_.begin());
}

void PlacedBoxIndex::Append(const PlacedBox& box) {
    Bucket b{};
    const bool placed = BucketOf(box, b);
    bucket_.push_back(b);
    everywhere_.push_back(placed ? 0 : 1);
    next_.push_back(kNone);
    Link(static_cast<int32_t>(bucket_.size()) - 1);
}

void PlacedBoxIndex::Move(int32_t row, const PlacedBox& box) {
    Bucket b{};
    const bool placed = BucketOf(box, b);
    const int32_t entry = EntryOf(row);
    const auto e = static_cast<size_t>(entry);
    if (placed && !everywhere_[e] && b == bucket_[e]) return;
    Unlink(entry);
    bucket_[e] = b;
    everywhere_[e] = placed ? 0 : 1;
    Link(entry);
}

// The entry leaves the buckets at once; the entries behind it are renumbered
// only once several removals have gathered (each renumbering walks every
// entry and slot).
void PlacedBoxIndex::Remove(int32_t row) {
    const int32_t entry = EntryOf(row);
    Unlink(entry);
    removed_.insert(std::lower_bound(removed_.begin(), removed_.end(), entry), entry);
    if (removed_.size() >= kMostRemoved) Compact();
}

void PlacedBoxIndex::Compact() {
    std::vector<int32_t> moved(bucket_.size(), kNone);  // new number of each live entry
    int32_t live = 0;
    size_t gone = 0;
    for (size_t e = 0; e < bucket_.size(); ++e) {
        if (gone < removed_.size() && removed_[gone] == static_cast<int32_t>(e)) {
            ++gone;
            continue;
        }
        const auto to = static_cast<size_t>(live);
        bucket_[to] = bucket_[e], everywhere_[to] = everywhere_[e], next_[to] = next_[e];
        moved[e] = live++;
    }
    bucket_.resize(static_cast<size_t>(live));
    everywhere_.resize(static_cast<size_t>(live));
    next_.resize(static_cast<size_t>(live));
    const auto follow = [&moved](int32_t& link) {
        if (link != kNone) link = moved[static_cast<size_t>(link)];
    };
    std::for_each(heads_.begin(), heads_.end(), follow);
    std::for_each(next_.begin(), next_.end(), follow);
    std::for_each(everywhereEntries_.begin(), everywhereEntries_.end(), follow);
    removed_.clear();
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
                for (int32_t e = heads_[static_cast<size_t>(Slot(b))]; e != kNone;
                     e = next_[static_cast<size_t>(e)]) {
                    if (bucket_[static_cast<size_t>(e)] == b) rows.push_back(e);
                }
            }
        }
    }
    rows.insert(rows.end(), everywhereEntries_.begin(), everywhereEntries_.end());
    // Entries and rows keep the same order.
    std::sort(rows.begin(), rows.end());
    if (!removed_.empty()) {
        for (int32_t& r : rows) r = RowOf(r);
    }
    rows.erase(rows.begin(), std::upper_bound(rows.begin(), rows.end(), after));
    return true;
}

// ---- The open run ----

// The hull of a row of no bloc type, which is never tested, or of a Cube at
// no finite place: in the every-query list, where the caller's tests pass
// over it.
constexpr PlacedBox kNoHull = {{NAN, NAN, NAN}, {0, 0, 0}};

PlacedBox RowHull(int32_t type, float px, float py, float pz) {
    if (!IsBlocType(type)) return kNoHull;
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
            if (!std::isfinite(corner) || !std::isfinite(low)) return kNoHull;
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

PlacedBox BoxOfRow(const MovingBlocStuff& row) {
    return RowHull(row.BlocType, row.X, row.Y, row.Z);
}

PlacedBox BoxOfRow(const TileAnimationStuff& row) {
    return RowHull(row.AnimType, row.X, row.Y, row.Z);
}

// The run's indexes are made at its first query: until then every change is
// in the lists themselves, and a run that moves nothing costs nothing.
struct OpenRun {
    bool open = false;
    bool built = false;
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
    run.built = false;
}

IndexedCollisionRun::~IndexedCollisionRun() {
    if (owner_) run.open = run.built = false;
}

namespace {

// The run's indexes, made when first asked for; nullptr without a run.
OpenRun* BuiltRun() {
    if (!run.open || CollisionRowScan == RowScan::Plain) return nullptr;
    if (!run.built) {
        cubeReach = CubeReachOf(Level);
        run.moving.Reset(Level.SizeX, Level.SizeY, Level.SizeZ);
        run.tiles.Reset(Level.SizeX, Level.SizeY, Level.SizeZ);
        run.built = true;
    }
    return &run;
}

}  // namespace

void NoteMovingBlocMoved(int32_t row) {
    if (!run.built || row < 0 || row >= run.moving.Count()) return;
    if (!Level.MovingBlocs.Valid(row)) return;
    run.moving.Move(row, BoxOfRow(Level.MovingBlocs[row]));
}

void NoteMovingBlocRemoved(int32_t row) {
    if (!run.built || row < 0 || row >= run.moving.Count()) return;
    run.moving.Remove(row);
}

void NoteTileAnimationRemoved(int32_t row) {
    if (!run.built || row < 0 || row >= run.tiles.Count()) return;
    run.tiles.Remove(row);
}

const PlacedBoxIndex* OpenMovingBlocIndex() {
    OpenRun* open = BuiltRun();
    if (open == nullptr) return nullptr;
    Follow(open->moving, Level.MovingBlocs);
    return &open->moving;
}

const PlacedBoxIndex* OpenTileAnimationIndex() {
    OpenRun* open = BuiltRun();
    if (open == nullptr) return nullptr;
    Follow(open->tiles, Level.TileAnimations);
    return &open->tiles;
}
