// The OpenGL backend's 3-D drawing: the camera's projection, render-list
// triangles in immediate mode (grouped by drawing state where that changes
// no pixel), and the two-pass colour-masked relief mode.
#pragma once

#include <cstdint>

struct TG3DTriangle;

// Texture coordinates (s, t) of a triangle's three vertices for its layout
// flags: 0.005 and 0.995 at the picture's edges; `swap` exchanges s and t.
void G3DTriangleTexCoords(bool layoutLow, bool layoutSwap, float (&st)[3][2]);

// The pixels render-list triangle `t` can colour under OpenGL's current
// matrices, viewport and scissor rectangle: x0, y0, x1, y1 (inclusive), from
// the scissor rectangle's bottom-left corner; x1 < x0 when it colours none
// (wholly nearer than the near plane or behind the eye). False when it may
// colour any pixel of it: a corner at or behind the eye, or no scissor test.
bool G3DTrianglePixelBox(const TG3DTriangle& t, int32_t (&box)[4]);
