// make_demo: writes the demo game folder, a small game made from source by
// this program, into the folder named on its command line; with --large, the
// same game starting in the large level, whose lists are all full.
#include <cstdio>
#include <string>

#include "tools/demogame/DemoGame.h"

int main(int argc, char** argv) {
    const bool large = argc == 3 && std::string(argv[1]) == "--large";
    if (argc != 2 && !large) {
        std::fprintf(stderr, "usage: make_demo [--large] <folder>\n");
        return 2;
    }
    const std::string folder = argv[argc - 1];
    std::string error;
    if (!(large ? demo::MakeLargeDemoGame(folder, error) : demo::MakeDemoGame(folder, error))) {
        std::fprintf(stderr, "make_demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
