#include "tests/engine/TestFiles.h"

namespace enginetest {

namespace {
void PutWord(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
}  // namespace

std::string MakePcx(int width, int height, const std::string& data, const std::string& palette) {
    std::string file(128, '\0');
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    PutWord(file, 8, static_cast<uint16_t>(width - 1));
    PutWord(file, 10, static_cast<uint16_t>(height - 1));
    file += data;
    if (palette.empty()) {
        file.push_back(12);
        for (int i = 0; i < 256; ++i) {
            file.push_back(static_cast<char>(i));
            file.push_back(static_cast<char>(255 - i));
            file.push_back(static_cast<char>(i / 2));
        }
    } else {
        file += palette;
    }
    return file;
}

std::string PrimaryPalette() {
    std::string p(1, 12);
    for (int i = 0; i < 256; ++i) {
        const int c[3] = {i == 1 || i == 3   ? 255
                          : i == 0 || i == 2 ? 0
                                             : 100,
                          i == 0 || i == 3 ? 255
                          : i < 3          ? 0
                                           : 100,
                          i == 2 || i == 3 ? 255
                          : i < 2          ? 0
                                           : 100};
        for (int v : c) p.push_back(static_cast<char>(v));
    }
    return p;
}

std::string SolidPcx(uint8_t index, bool holes) {
    std::string data;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) data.push_back(static_cast<char>(holes && x < 2 ? 0 : index));
    }
    return MakePcx(4, 4, data, PrimaryPalette());
}

std::string PlainRuns(const std::vector<uint8_t>& indices) {
    return std::string(indices.begin(), indices.end());
}

TG3DMesh* CubeMesh(uint16_t kind, uint16_t texture, uint16_t transparency) {
    TG3DMesh* cube = nullptr;
    G3DAllocMesh(cube, 7, 11);
    for (int i = 0; i < 8; ++i) {
        cube->X[i] = (i & 1) ? 200 : -200;
        cube->Y[i] = (i & 2) ? 200 : -200;
        cube->Z[i] = (i & 4) ? 200 : -200;
    }
    const uint16_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                  {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int q = 0; q < 6; ++q) {
        const uint16_t* v = quads[q];
        cube->Faces[2 * q] = {v[0], v[1], v[2], texture, 0, 1, kind, transparency};
        cube->Faces[2 * q + 1] = {v[2], v[3], v[0], texture, 1, 1, kind, transparency};
    }
    return cube;
}

}  // namespace enginetest
