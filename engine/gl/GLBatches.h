// Groups the triangles of a depth-sorted render list into batches of one
// drawing state, for the OpenGL backend: every state change costs the driver
// far more than a triangle. A triangle joins the last batch of its state,
// ahead of batches of other states, only when none of their triangles can
// cover a pixel it covers, so every pixel still sees its triangles in the
// list's order and the picture is the same. Pixel boxes are kept per tile of
// 16 × 16 pixels.
#pragma once

#include <cstdint>
#include <vector>

class GLBatches {
  public:
    // Number of distinct state keys: Add takes keys below it.
    static constexpr uint32_t kKeys = 8 * 32769;

    // Starts a list over a window rectangle of width × height pixels.
    void Start(int32_t width, int32_t height);
    // Adds the next triangle of the list with its state key and the pixels it
    // can cover: x0..x1, y0..y1 (inclusive, relative to the rectangle, may
    // reach past it; x1 < x0 or y1 < y0: none).
    void Add(uint32_t key, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Adds the next triangle as one that may cover any pixel.
    void AddAnywhere(uint32_t key);
    // After the last Add: the triangles (numbered in Add order) in drawing
    // order, batch after batch.
    const std::vector<int32_t>& Order();

  private:
    void Place(uint32_t key, int32_t tx0, int32_t ty0, int32_t tx1, int32_t ty1);

    int32_t columns_ = 0, rows_ = 0;
    std::vector<int32_t> tileBatch_;  // the last batch drawing in a tile, -1: none
    std::vector<int32_t> keyBatch_;   // the last batch of a key, when keyStamp_ is stamp_
    std::vector<uint32_t> keyStamp_;
    uint32_t stamp_ = 0;
    int32_t batches_ = 0;
    std::vector<int32_t> batchOf_;  // by triangle
    std::vector<int32_t> order_;
    std::vector<int32_t> starts_;  // by batch
};
