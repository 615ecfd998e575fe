// Benchmark of the OpenGL backend's drawing of a sorted render list (not a
// test): a block of textured cubes in front of the camera, as a large level
// shows them (walls of a few pictures in patches, some alpha-tested, some
// half transparent, some flat), cut to 10,000 and 20,000 triangles, drawn at
// 640 × 480 or the size given. For each size it times the list drawn by
// G3DBackendDrawList (grouped by drawing state) and, for comparison, the same
// list drawn one G3DDrawTriangle at a time, and counts the state runs of the
// list; each figure is the fastest of the repetitions (the machine may be
// busy), up to glFinish.
// Run under an X server: GLDraw_bench [width height].
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/G3D3DFile.h"
#include "engine/G3DBackend.h"
#include "engine/G3DCamera.h"
#include "engine/G3DEngine.h"
#include "engine/G3DRender.h"
#include "platform/window/Application.h"
#include "platform/window/Window.h"
#include "tests/engine/TestFiles.h"

namespace {

constexpr int kRepetitions = 30;
constexpr int kPictures = 6;

using Clock = std::chrono::steady_clock;

// A 64 × 64 picture of stripes of indices 1..3 (index 0 in a corner: the
// alpha-tested faces show holes there).
std::string Picture(int n) {
    std::vector<uint8_t> pixels(64 * 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            pixels[y * 64 + x] = (x < 16 && y < 16) ? 0 : 1 + (x / (4 + n)) % 3;
    }
    return enginetest::MakePcx(64, 64, enginetest::PlainRuns(pixels), enginetest::PrimaryPalette());
}

std::string Write3DFile(enginetest::ScratchFolder& folder) {
    std::string text = "#IMAGES\n";
    for (int i = 1; i <= kPictures; ++i) {
        const std::string name = "p" + std::to_string(i) + ".pcx";
        folder.Write(name, Picture(i));
        text += std::to_string(i) + "=" + folder.Path(name) + "\n";
    }
    text += "#TEXTURES\n";
    for (int i = 1; i <= kPictures; ++i)
        text += std::to_string(i) + "=" + std::to_string(i) + "-" + std::to_string(i) + "\n";
    return folder.Write("bench.3d", text);
}

// The cubes of the block: patches of 3 × 3 cubes share a picture; one cube
// in 7 is alpha-tested, one in 11 half transparent, one in 13 flat.
struct Block {
    std::vector<TG3DMesh*> meshes;
    Block() {
        for (int kind : {0, 1, 3}) {
            for (int transparency : {0, 50}) {
                for (int t = 1; t <= kPictures; ++t) {
                    meshes.push_back(enginetest::CubeMesh(static_cast<uint16_t>(kind),
                                                          static_cast<uint16_t>(t),
                                                          static_cast<uint16_t>(transparency)));
                }
            }
        }
    }
    ~Block() {
        for (TG3DMesh*& m : meshes) G3DFreeMesh(m);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    TG3DMesh* At(int n, int x, int z) const {
        const int kind = n % 13 == 0 ? 2 : n % 7 == 0 ? 1 : 0;
        const int transparency = n % 11 == 0 ? 1 : 0;
        const int picture = (x / 3 + 2 * (z / 3)) % kPictures;
        return meshes[(kind * 2 + transparency) * kPictures + picture];
    }
    // Fills the render list with at least `triangles` triangles and sorts it.
    int32_t Build(int32_t triangles, TDStuff& state) const {
        G3DSetCamera(0, 0, 0, 0, 0, 0, state);
        int n = 0;
        for (int z = 2; z < 200 && state.TriangleCount < triangles; ++z) {
            for (int y = -3; y <= 3; ++y) {
                for (int x = -12; x <= 12; ++x, ++n) {
                    G3DDrawMesh(At(n, x + 12, z), x * 512, y * 512, z * 512, 0, 0, 0, 200, 0, -1,
                                state);
                }
            }
        }
        const int32_t count = std::min(state.TriangleCount, triangles);
        for (int32_t i = 0; i < count; ++i) state.SortBuffer[i] = {i, state.RenderList[i].Key};
        G3DSortTriangles(0, count - 1, state);
        state.TriangleCount = 0;
        return count;
    }
};

// Runs of consecutive triangles that share blend, texturing, alpha test and
// picture.
int32_t Runs(const TDStuff& state, int32_t count) {
    int32_t runs = 0;
    const TG3DTriangle* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const TG3DTriangle& t = state.RenderList[state.SortBuffer[i].Index];
        const bool same =
            last != nullptr && (last->Alpha == 1.0f) == (t.Alpha == 1.0f) &&
            last->Untextured == t.Untextured &&
            (t.Untextured || (last->AlphaTest == t.AlphaTest && last->Texture == t.Texture));
        runs += !same;
        last = &t;
    }
    return runs;
}

template <typename Draw>
double FastestMs(TDStuff& state, Draw draw) {
    std::vector<double> ms;
    for (int r = 0; r < kRepetitions; ++r) {
        G3DClearScreen(0, state);
        G3DSetCamera(0, 0, 0, 0, 0, 0, state);
        glFinish();
        const Clock::time_point start = Clock::now();
        draw();
        glFinish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return *std::min_element(ms.begin(), ms.end());
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 640;
    const int height = argc > 2 ? std::atoi(argv[2]) : 480;
    platform::Application::Instance().Initialise();
    platform::WindowSettings settings;
    settings.title = "GLDraw_bench";
    settings.width = width;
    settings.height = height;
    settings.resizable = false;
    settings.surface = platform::Surface::OpenGL;
    platform::Window window(settings);
    auto state = std::make_unique<TDStuff>();
    G3DInit(width, height, *state, window);
    G3DPresent(window, 0, 0, width, height, *state);
    enginetest::ScratchFolder folder;
    G3DLoad3DFile(Write3DFile(folder), *state);
    for (int c = 0; c < 3; ++c) state->SecondPalette[256 * c + 3] = 255;
    const Block block;
    for (int32_t triangles : {10000, 20000}) {
        const int32_t count = block.Build(triangles, *state);
        const double list = FastestMs(*state, [&] { G3DBackendDrawList(*state, count); });
        const double each = FastestMs(*state, [&] {
            for (int32_t i = 0; i < count; ++i) G3DDrawTriangle(state->SortBuffer[i].Index, *state);
        });
        std::printf("%d triangles in %d runs: list %.2f ms, one triangle at a time %.2f ms\n",
                    count, Runs(*state, count), list, each);
    }
    G3DDone();
    return 0;
}
