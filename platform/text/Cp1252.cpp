#include "platform/text/Cp1252.h"

#include <cstdint>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F; 0 where cp1252 leaves the byte undefined
// (those pass through as the C1 control of the same number).
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
        return kHighControls[byte - 0x80];
    return byte;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The small letter of each byte: A-Z, the accented capitals 0xC0-0xDE but
// the multiplication sign, and the capitals 0x8A, 0x8C, 0x8E and 0x9F; every
// other byte stands for itself. A table, as section names are folded for every
// look-up.
struct FoldTable {
    unsigned char small[256];
    constexpr FoldTable() : small() {
        for (int byte = 0; byte < 256; ++byte) {
            int folded = byte;
            if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)) {
                folded = byte + 0x20;
            } else if (byte == 0x8A || byte == 0x8C || byte == 0x8E) {
                folded = byte + 0x10;
            } else if (byte == 0x9F) {
                folded = 0xFF;
            }
            small[byte] = static_cast<unsigned char>(folded);
        }
    }
};
constexpr FoldTable kFold;

}  // namespace

std::string FoldCp1252Case(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(kFold.small[static_cast<unsigned char>(c)]);
    return folded;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) AppendUtf8(out, CodePointOf(c));
    return out;
}

std::string Utf8ToCp1252(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        uint32_t cp = 0;
        size_t length = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            length = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            length = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            length = 4;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool valid = i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            ++i;
            continue;
        }
        i += length;
        char byte = '?';
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            byte = static_cast<char>(cp);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kHighControls[k] == cp) byte = static_cast<char>(0x80 + k);
            }
        }
        out += byte;
    }
    return out;
}

}  // namespace platform
