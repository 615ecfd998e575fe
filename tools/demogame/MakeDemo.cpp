// make_demo: writes the demo game folder, a small game made from source by
// this program, into the folder named on its command line; with --large, the
// same game starting in the large level, whose lists are all full; with
// --busy, starting in a busy level an eighth of that (256 golems).
#include <cstdio>
#include <string>

#include "tools/demogame/DemoGame.h"

int main(int argc, char** argv) {
    const std::string option = argc == 3 ? argv[1] : "";
    const bool large = option == "--large", busy = option == "--busy";
    if (argc != 2 && !large && !busy) {
        std::fprintf(stderr, "usage: make_demo [--large | --busy] <folder>\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    std::string error;
    const bool made =
        large || busy
            ? demo::MakeLargeDemoGame(folder, error, busy ? demo::kBusyLevel : demo::kCapacityLevel)
            : demo::MakeDemoGame(folder, error);
    if (!made) {
        std::fprintf(stderr, "make_demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
