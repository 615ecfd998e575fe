// Fuzz target of the game.ini reader: any bytes become the game folder's
// game.ini and go through the reading of [General], [Control] and [Game]
// (the part of the start-up that needs no window), then through what the
// values set up: the HUD icons and the two fonts cut from the demo game's
// sheets, text laid out in those fonts, and the built-in clips. The game
// folder's files are read from memory, the input held there as its game.ini
// (the demo's stays on the disk: whether game.ini may be written is asked of
// the disk).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/G3DImages.h"
#include "engine/G3DState.h"
#include "game/clips/ClipStuff.h"
#include "game/GameIni.h"
#include "game/draw/HudText.h"
#include "game/level/LevelStuff.h"
#include "platform/fs/PathResolver.h"
#include "tests/fuzz/FuzzGameFolder.h"

namespace {
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "game.ini: %s\n", what);
    std::abort();
}

bool operator==(const FontMetrics& a, const FontMetrics& b) {
    return a.width == b.width && a.height == b.height;
}

bool SamePictures(const HudPictures& a, const HudPictures& b) {
    return a.smallFontBitmap == b.smallFontBitmap && a.bigFontBitmap == b.bigFontBitmap &&
           a.smallFont == b.smallFont && a.bigFont == b.bigFont && a.lifeIcon == b.lifeIcon &&
           a.golemIcon == b.golemIcon && a.crossIcon == b.crossIcon;
}

bool SameImage(const TG3DImage& a, const TG3DImage& b) {
    return a.Width == b.Width && a.Height == b.Height && a.Pixels == b.Pixels;
}

// Whether a picture's name has "game.ini" in it, in any letter case: one
// that has not cannot lead to the input (the game folder holds no links).
bool NamesGameIni(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("game.ini") != std::string::npos;
}

// LoadHudTextures depends on nothing but its settings, the pictures it reads
// and the font sheet slot, which it may cut from before loading a sheet. Run
// again with the settings of the previous input on the state that run began
// with, it would do again exactly what that run did, and the images it would
// make are the ones in place (nothing else here changes images): it runs
// again only when one of these differs, or when it reads the input itself as
// a picture. Most inputs leave the pictures' settings as they are; decoding and
// cutting the demo's sheets again for each of them took most of the time.
void LoadHudTexturesOfInput(const std::string& input) {
    static bool loaded = false;
    static HudPictures lastPictures;
    static TG3DImage lastSheetBefore;
    static bool readsInput = false;
    const HudPictures& pictures = HudSettings.Pictures;
    const TG3DImage& sheet = G3DImages[kFontSheetSlot];
    if (loaded && !readsInput && SamePictures(pictures, lastPictures) &&
        SameImage(sheet, lastSheetBefore)) {
        return;
    }
    lastPictures = pictures;
    lastSheetBefore = sheet;
    readsInput = false;
    for (const std::string* name : {&pictures.smallFontBitmap, &pictures.bigFontBitmap,
                                    &pictures.lifeIcon, &pictures.golemIcon, &pictures.crossIcon}) {
        if (NamesGameIni(*name) && platform::fs::Resolve(*name) == input) readsInput = true;
    }
    LoadHudTextures(pictures, DStuff);
    loaded = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzutil::FuzzGameFolder& game = fuzzutil::GameFolderForFuzzing();
    game.BeginInput();
    const std::string input =
        game.Hold("game.ini", std::string(reinterpret_cast<const char*>(data), size));
    ReadGameIniSettings();
    Check(!GameTitle.empty(), "no title");
    LoadHudTexturesOfInput(input);
    const std::string text = "Life 100\r\xB0small\xB2 big^next";
    for (int32_t font = 0; font < 2; ++font) {
        Check(LayoutFontText(text, font, 0.1f, 0.2f, 240.0f).size() == text.size() - 1,
              "glyphs lost in a font text");
        FontTextWidth(text, font);
    }
    LayoutRichText(text, 0.1f, 0.2f, 200.0f);
    SetBuiltInClips(Level, HudSettings.DeveloperVideo, HudSettings.IntroMusic,
                    HudSettings.IntroVideo, HudSettings.ExtroMusic, HudSettings.ExtroVideo);
    // Messages kept to the next input would look to libFuzzer like memory
    // this one did not give back, and it would run the input again to see.
    game.messages.texts.clear();
    game.messages.titles.clear();
    return 0;
}
