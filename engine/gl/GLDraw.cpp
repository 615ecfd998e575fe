#include "engine/gl/GLDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/G3DAngles.h"
#include "engine/G3DBackend.h"
#include "engine/G3DCamera.h"
#include "engine/G3DState.h"
#include "engine/gl/GLBatches.h"
#include "engine/gl/GLDevice.h"
#include "engine/gl/GLTextures.h"

namespace {

// OpenGL receives world units divided by this.
constexpr float kUnitsPerGL = 20.0f;

void Vertex(float x, float y, float z) {
    glVertex3f(x / kUnitsPerGL, y / kUnitsPerGL, z / kUnitsPerGL);
}

// A flat triangle's colour and vertices, inside glBegin(GL_TRIANGLES).
void FlatVertices(const TG3DTriangle& t) {
    const float light = 1 - t.Dark0;  // the first vertex's darkness for the whole face
    glColor4f(light * (t.Red / 256.0f), light * (t.Green / 256.0f), light * (t.Blue / 256.0f),
              t.Alpha);
    Vertex(t.X0, t.Y0, t.Z0);
    Vertex(t.X1, t.Y1, t.Z1);
    Vertex(t.X2, t.Y2, t.Z2);
}

// A textured triangle's colours, texture coordinates and vertices, inside
// glBegin(GL_TRIANGLES).
void TexturedVertices(const TG3DTriangle& t) {
    float st[3][2];
    G3DTriangleTexCoords(t.LayoutLow, t.LayoutSwap, st);
    const float dark[3] = {t.Dark0, t.Dark1, t.Dark2};
    const float xyz[3][3] = {{t.X0, t.Y0, t.Z0}, {t.X1, t.Y1, t.Z1}, {t.X2, t.Y2, t.Z2}};
    for (int k = 0; k < 3; ++k) {
        glColor4f(1 - dark[k], 1 - dark[k], 1 - dark[k], t.Alpha);
        glTexCoord2f(st[k][0], st[k][1]);
        Vertex(xyz[k][0], xyz[k][1], xyz[k][2]);
    }
}

GLuint TextureName(int32_t texture) {
    const bool known = texture >= 0 && texture < static_cast<int32_t>(G3DTextureNames.size());
    return known ? G3DTextureNames[texture] : 0;
}

void DrawFlat(const TG3DTriangle& t) {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glBegin(GL_TRIANGLES);
    FlatVertices(t);
    glEnd();
}

void DrawTextured(const TG3DTriangle& t) {
    glEnable(GL_TEXTURE_2D);
    if (t.AlphaTest) {
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureName(t.Texture));  // filters: Upload
    glBegin(GL_TRIANGLES);
    TexturedVertices(t);
    glEnd();
}

// One triangle with all of its state set: G3DDrawTriangle's way.
void DrawEntry(int32_t index, TDStuff& state) {
    if (index < 0 || index >= static_cast<int32_t>(state.RenderList.size())) return;
    const TG3DTriangle& t = state.RenderList[index];
    if (t.Alpha == 1.0f) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    if (t.Untextured) {
        DrawFlat(t);
    } else {
        DrawTextured(t);
    }
}

// The drawing state a render-list triangle is drawn with: what DrawEntry sets
// before its glBegin.
struct RunState {
    bool blend = false;
    bool textured = false;
    bool alphaTest = false;  // off for flat triangles
    GLuint texture = 0;      // bound for textured triangles only
};

RunState StateOf(const TG3DTriangle& t) {
    RunState s;
    s.blend = t.Alpha != 1.0f;
    s.textured = !t.Untextured;
    if (s.textured) {
        s.alphaTest = t.AlphaTest;
        s.texture = TextureName(t.Texture);
    }
    return s;
}

void SetEnabled(GLenum capability, bool on) {
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

// Hands triangles to OpenGL in runs: consecutive triangles drawn with the
// same state share one glBegin(GL_TRIANGLES), and only the state that differs
// from the run before is set. The vertices, their colours and texture
// coordinates go out as DrawEntry sends them, so each triangle comes out as
// DrawEntry draws it. The state before the first run is not known: it is set
// in full.
class RunDrawer {
  public:
    RunDrawer(const RunDrawer&) = delete;
    RunDrawer& operator=(const RunDrawer&) = delete;
    RunDrawer() = default;
    ~RunDrawer() {
        if (open_) glEnd();
    }

    void Draw(const TG3DTriangle& t) {
        const RunState next = StateOf(t);
        if (!open_ || !Same(next)) Begin(next);
        if (t.Untextured) {
            FlatVertices(t);
        } else {
            TexturedVertices(t);
        }
    }

  private:
    // Whether a triangle drawn with `next` can join the open run.
    bool Same(const RunState& next) const {
        return next.blend == now_.blend && next.textured == now_.textured &&
               next.alphaTest == now_.alphaTest && (!next.textured || next.texture == now_.texture);
    }

    void Begin(const RunState& next) {
        if (open_) glEnd();
        if (!known_ || next.blend != now_.blend) SetEnabled(GL_BLEND, next.blend);
        if (!known_ || next.textured != now_.textured) SetEnabled(GL_TEXTURE_2D, next.textured);
        if (!known_ || next.alphaTest != now_.alphaTest) SetEnabled(GL_ALPHA_TEST, next.alphaTest);
        // A flat triangle leaves the bound texture as it is.
        if (next.textured && (!bound_ || next.texture != now_.texture)) {
            glBindTexture(GL_TEXTURE_2D, next.texture);
            bound_ = true;
            now_.texture = next.texture;
        }
        now_.blend = next.blend;
        now_.textured = next.textured;
        now_.alphaTest = next.alphaTest;
        known_ = true;
        glBegin(GL_TRIANGLES);
        open_ = true;
    }

    RunState now_;        // the state set last (texture: the one bound last)
    bool known_ = false;  // the enables of now_ are set
    bool bound_ = false;  // now_.texture is bound
    bool open_ = false;   // inside glBegin
};

// The state key of a triangle for GLBatches: the enables and the picture.
uint32_t KeyOf(const TG3DTriangle& t) {
    const RunState s = StateOf(t);
    const bool known = t.Texture >= 0 && t.Texture < static_cast<int32_t>(G3DTextureNames.size());
    const uint32_t picture = s.textured && known ? static_cast<uint32_t>(t.Texture) + 1 : 0;
    return picture * 8 + (s.blend ? 1u : 0u) + (s.textured ? 2u : 0u) + (s.alphaTest ? 4u : 0u);
}

// Where OpenGL puts a vertex on the window: the current projection and
// model-view matrices, the viewport, and the scissor rectangle outside which
// nothing is drawn.
struct ScreenMap {
    double m[16];  // projection × model-view, by columns
    double viewport[4];
    int32_t scissor[4];
};

// False when the drawing is not held inside a scissor rectangle.
bool ReadScreenMap(ScreenMap& map) {
    if (!glIsEnabled(GL_SCISSOR_TEST)) return false;
    GLdouble p[16], mv[16];
    glGetDoublev(GL_PROJECTION_MATRIX, p);
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += p[k * 4 + r] * mv[c * 4 + k];
            map.m[c * 4 + r] = sum;
        }
    }
    GLint viewport[4], scissor[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    for (int i = 0; i < 4; ++i) {
        map.viewport[i] = viewport[i];
        map.scissor[i] = scissor[i];
    }
    return true;
}

// The box of a triangle's corners on the window, two pixels wider on every
// side, from the scissor rectangle's corner; an empty box (x1 < x0) for a
// triangle wholly nearer than the near plane or behind the eye, which OpenGL
// clips away. False when a corner lies at or behind the eye (w below 0.5;
// what is drawn has w of 1 or more): the triangle's picture is then not inside
// that box.
bool PixelBox(const TG3DTriangle& t, const ScreenMap& map, int32_t (&box)[4]) {
    const float xyz[3][3] = {{t.X0, t.Y0, t.Z0}, {t.X1, t.Y1, t.Z1}, {t.X2, t.Y2, t.Z2}};
    double clip[3][4] = {};
    int beforeNear = 0;
    for (int k = 0; k < 3; ++k) {
        double* v = clip[k];
        for (int c = 0; c < 3; ++c) {
            const double g = xyz[k][c] / kUnitsPerGL;  // as Vertex sends it
            for (int r = 0; r < 4; ++r) v[r] += map.m[c * 4 + r] * g;
        }
        for (int r = 0; r < 4; ++r) v[r] += map.m[12 + r];
        // Nearer than the near plane or behind the eye (z < -w), with room for
        // OpenGL's own rounding of the same product.
        beforeNear += v[2] + v[3] < -1e-5 * (std::fabs(v[2]) + std::fabs(v[3]));
    }
    if (beforeNear == 3) {  // clipped whole: no pixel
        box[0] = box[1] = 0;
        box[2] = box[3] = -1;
        return true;
    }
    double low[2] = {0, 0}, high[2] = {0, 0};
    for (int k = 0; k < 3; ++k) {
        const double* v = clip[k];
        if (!(v[3] >= 0.5)) return false;
        for (int a = 0; a < 2; ++a) {
            const double window =
                map.viewport[a] + (v[a] / v[3] + 1) * map.viewport[2 + a] / 2 - map.scissor[a];
            if (!std::isfinite(window)) return false;
            low[a] = k == 0 ? window : std::min(low[a], window);
            high[a] = k == 0 ? window : std::max(high[a], window);
        }
    }
    const auto pixel = [](double x) {
        return static_cast<int32_t>(std::clamp(x, -1e7, 1e7));  // far outside any window
    };
    for (int a = 0; a < 2; ++a) {
        box[a] = pixel(std::floor(low[a]) - 2);
        box[2 + a] = pixel(std::ceil(high[a]) + 2);
    }
    return true;
}

// Draws the first `count` entries of the sorted list, grouped into batches
// of one state (GLBatches) and handed to OpenGL in runs.
void DrawSorted(TDStuff& state, int32_t count) {
    static GLBatches batches;            // kept with its buffers from frame to frame
    static std::vector<int32_t> listed;  // the valid entries in list order
    ScreenMap map;
    const bool mapped = ReadScreenMap(map);
    batches.Start(mapped ? map.scissor[2] : 1, mapped ? map.scissor[3] : 1);
    listed.clear();
    const int32_t size = static_cast<int32_t>(state.RenderList.size());
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = state.SortBuffer[i].Index;
        if (index < 0 || index >= size) continue;
        listed.push_back(index);
        const TG3DTriangle& t = state.RenderList[index];
        int32_t box[4];
        if (mapped && PixelBox(t, map, box)) {
            batches.Add(KeyOf(t), box[0], box[1], box[2], box[3]);
        } else {
            batches.AddAnywhere(KeyOf(t));
        }
    }
    RunDrawer drawer;
    for (int32_t n : batches.Order()) drawer.Draw(state.RenderList[listed[n]]);
}

void DrawSecondEye(TDStuff& state, int32_t count) {
    glColorMask(state.EyeMaskR != 0, state.EyeMaskG != 0, state.EyeMaskB != 0, GL_FALSE);
    glClear(GL_DEPTH_BUFFER_BIT);
    float dx = 0, dz = 0;
    G3DSecondEyeOffset(state, dx, dz);
    G3DShiftRenderList(state, count, dx, dz);
    DrawSorted(state, count);
}

}  // namespace

void G3DTriangleTexCoords(bool layoutLow, bool layoutSwap, float (&st)[3][2]) {
    constexpr float lo = 0.005f, hi = 0.995f;
    const float low[3][2] = {{lo, lo}, {hi, lo}, {hi, hi}};
    const float high[3][2] = {{hi, hi}, {lo, hi}, {lo, lo}};
    for (int k = 0; k < 3; ++k) {
        st[k][0] = layoutLow ? low[k][0] : high[k][0];
        st[k][1] = layoutLow ? low[k][1] : high[k][1];
        if (layoutSwap) std::swap(st[k][0], st[k][1]);
    }
}

void G3DDrawTriangle(int32_t index, TDStuff& state) {
    G3DGLBind();
    DrawEntry(index, state);
}

bool G3DTrianglePixelBox(const TG3DTriangle& t, int32_t (&box)[4]) {
    G3DGLBind();
    ScreenMap map;
    return ReadScreenMap(map) && PixelBox(t, map, box);
}

void G3DBackendSetCamera(TDStuff& state) {
    G3DGLBind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const GLfloat mirror[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    glMultMatrixf(mirror);  // +X on the right
    const double aspect =
        state.CentreY == 0 ? 1.0 : static_cast<double>(state.CentreX) / state.CentreY;
    gluPerspective(G3DFieldOfView(state), aspect, 1.0, 65536.0);
    const int64_t roll = -int64_t{state.CamRoll} * 180;
    glRotatef(static_cast<float>(static_cast<double>(roll) / 16384.0), 0, 0, 1);
    const double cp = state.CosPitch;
    gluLookAt(0, 0, 0, double{state.SinYaw} * cp, state.SinPitch, double{state.CosYaw} * cp, 0, cp,
              0);
    glMatrixMode(GL_MODELVIEW);
}

void G3DBackendDrawList(TDStuff& state, int32_t count) {
    G3DGLBind();
    if (state.ReliefOn) glColorMask(GL_TRUE, GL_FALSE, GL_FALSE, GL_FALSE);  // first eye: red
    DrawSorted(state, count);
    if (state.ReliefOn && count > 0) DrawSecondEye(state, count);
    // Overlays and the menu are drawn after the flush: full colour for them.
    if (state.ReliefOn) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void G3DBackendReliefOff(TDStuff& /*state*/) {
    G3DGLBind();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
