// SPDX-License-Identifier: GPL-3.0-or-later
// What the help windows say: one page per topic with its title, its blocks
// and its button, German and English. Plain data; the window lays it out.
#pragma once

#include <span>
#include <string>

#include "help/help.h"

namespace help {

enum class Part {
    Text,                // a word-wrapping block
    PenetrationFormula,  // the formula drawn; the texts are what stands before the root
    MipTable,            // the DSB minimum table (the same in both languages)
};

struct Block {
    Part part;
    const char* german;
    const char* english;  // "" : the block is left empty in English
};

struct Page {
    Topic topic;
    const char* name;  // the window's name
    const char* titleGerman;
    const char* titleEnglish;  // nullptr: the page is German in both languages
    const char* buttonGerman;
    const char* buttonEnglish;
    bool centred;
    int widthTwips;  // of the text column
    std::span<const Block> blocks;
};

const Page& PageOf(Topic topic);
std::span<const Page> Pages();

// The MIP table of the DSB rules, as the factor window shows it.
inline constexpr const char* kMipTableHeader = "Sportordnung  Nr.       Kaliber             MIP";
struct MipRow {
    const char* group;
    const char* regulation;
    const char* calibre;
    const char* mip;
};
std::span<const MipRow> MipRows();
// The header and the rows, each cell under its header's column, one line each.
std::string MipTableText();

} // namespace help
