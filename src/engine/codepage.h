// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows code page 1252 of the program's text files, and UTF-8, which is
// what every string inside the program holds.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Every byte becomes one character; the five bytes that the code page leaves
// undefined (81, 8D, 8F, 90, 9D) map to the control characters of the same
// number, as Windows reads them, so no byte is ever lost.
std::string Cp1252ToUtf8(std::string_view bytes);

// A character the code page cannot hold, and every malformed UTF-8 sequence,
// becomes `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');

} // namespace engine
