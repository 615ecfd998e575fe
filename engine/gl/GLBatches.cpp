#include "engine/gl/GLBatches.h"

#include <algorithm>

namespace {

constexpr int32_t kTileShift = 4;  // tiles of 16 × 16 pixels

}  // namespace

void GLBatches::Start(int32_t width, int32_t height) {
    columns_ = std::max(1, (std::max(width, 1) + (1 << kTileShift) - 1) >> kTileShift);
    rows_ = std::max(1, (std::max(height, 1) + (1 << kTileShift) - 1) >> kTileShift);
    tileBatch_.assign(static_cast<size_t>(columns_) * rows_, -1);
    if (keyBatch_.empty()) {
        keyBatch_.resize(kKeys);
        keyStamp_.resize(kKeys);
    }
    if (++stamp_ == 0) {  // the stamps went round: forget every key's batch
        std::fill(keyStamp_.begin(), keyStamp_.end(), 0u);
        stamp_ = 1;
    }
    batches_ = 0;
    batchOf_.clear();
}

void GLBatches::Add(uint32_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // The tiles of the box inside the rectangle; none when it lies outside.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, columns_ * (1 << kTileShift) - 1);
    y1 = std::min(y1, rows_ * (1 << kTileShift) - 1);
    if (x1 < x0 || y1 < y0) {
        Place(key, 0, 0, -1, -1);
        return;
    }
    Place(key, x0 >> kTileShift, y0 >> kTileShift, x1 >> kTileShift, y1 >> kTileShift);
}

void GLBatches::AddAnywhere(uint32_t key) { Place(key, 0, 0, columns_ - 1, rows_ - 1); }

void GLBatches::Place(uint32_t key, int32_t tx0, int32_t ty0, int32_t tx1, int32_t ty1) {
    // The latest batch already drawing in one of the triangle's tiles: the
    // triangle must be drawn after it.
    int32_t after = -1;
    for (int32_t y = ty0; y <= ty1; ++y) {
        const int32_t* row = &tileBatch_[static_cast<size_t>(y) * columns_];
        for (int32_t x = tx0; x <= tx1; ++x) after = std::max(after, row[x]);
    }
    key = std::min(key, kKeys - 1);
    int32_t batch = keyStamp_[key] == stamp_ ? keyBatch_[key] : -1;
    if (batch < 0 || batch < after) {
        batch = batches_++;
        keyBatch_[key] = batch;
        keyStamp_[key] = stamp_;
    }
    for (int32_t y = ty0; y <= ty1; ++y) {
        int32_t* row = &tileBatch_[static_cast<size_t>(y) * columns_];
        std::fill(row + tx0, row + tx1 + 1, batch);  // batch >= every value there
    }
    batchOf_.push_back(batch);
}

const std::vector<int32_t>& GLBatches::Order() {
    // A counting sort by batch keeps the list's order inside each batch.
    starts_.assign(static_cast<size_t>(batches_) + 1, 0);
    for (int32_t b : batchOf_) ++starts_[b + 1];
    for (int32_t b = 0; b < batches_; ++b) starts_[b + 1] += starts_[b];
    order_.resize(batchOf_.size());
    for (size_t i = 0; i < batchOf_.size(); ++i)
        order_[starts_[batchOf_[i]]++] = static_cast<int32_t>(i);
    return order_;
}
