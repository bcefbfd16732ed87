// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows code page 1252 of the program's text files, and UTF-8, which is
// what every string inside the program holds.
#pragma once

#include <optional>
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

// True when the text is well-formed UTF-8 and every character has a byte in
// the code page, so that it comes back from the code page as it was.
bool FitsCp1252(std::string_view utf8);

// A text for a code-page file that the code page cannot hold: the UTF-8
// bytes, each one outside the printable ASCII and the percent sign itself as
// %XX (upper-case hex), after the charset "UTF-8''" (as the extended
// parameters of RFC 5987 write it). Only ASCII is left, so the code page
// keeps it.
std::string PercentUtf8(std::string_view utf8);
// Back to the text; nothing for a value without the charset, a broken %XX
// or bytes that are no UTF-8.
std::optional<std::string> FromPercentUtf8(std::string_view value);

} // namespace engine
