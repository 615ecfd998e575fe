// Conversion of the game's cp1252 texts to UTF-8 at the edges that need it
// (window titles, message boxes, the interface toolkit), and their letter case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string Cp1252ToUtf8(const std::string& text);

// UTF-8 to cp1252; characters cp1252 cannot hold become "?".
std::string Utf8ToCp1252(const std::string& text);

// `text` (cp1252) with every capital letter made small: A-Z, the accented
// capitals 0xC0..0xDE (but the multiplication sign 0xD7), and the capitals
// S, OE and Z with caron and Y with diaeresis (0x8A, 0x8C, 0x8E, 0x9F). Two
// texts that differ only in letter case fold to the same text.
std::string FoldCp1252Case(std::string_view text);

}  // namespace platform
