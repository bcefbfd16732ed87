// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/codepage.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

// Code points of the bytes 80..9F; the others are their own code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Writes one to three bytes and has no four-byte form, so c must be below 0x10000; the callers
// pass only byte values and entries of kHighControls. The euro sign 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Returns the byte, or -1 for a character without one. 80 to 9F must go through the table: U+0081
// is found there at index 1 and gives 0x81, while U+0080 is not in it and gives -1.
int ToCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i,
// or returns -1 (and advances past the bad byte) for a malformed sequence.
long DecodeUtf8(std::string_view s, std::size_t& i)
{
    // The leading byte tells the length and holds the top bits, each following byte adds six. C3
    // A9 starts with 3 and ends as (3 << 6) | 0x29 = 0xE9.
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    int len = 0;
    char32_t c = 0;
    if (b0 < 0x80) { ++i; return b0; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; c = b0 & 0x07; }
    else { ++i; return -1; }
    // Checked before the loop, which would otherwise read past the end. An error skips a single
    // byte, so a cut-off E2 82 counts as two errors and becomes two replacement characters.
    if (i + static_cast<std::size_t>(len) > s.size()) { ++i; return -1; }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) { ++i; return -1; }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the length: C0 80 decodes to 0, below the 0x80 that two bytes must reach,
    // and is refused.
    if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) { ++i; return -1; }
    i += static_cast<std::size_t>(len);
    return static_cast<long>(c);
}

constexpr std::string_view kUtf8Charset = "UTF-8''";

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool IsUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size())
        if (DecodeUtf8(s, i) < 0)
            return false;
    return true;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<std::uint8_t>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, kHighControls[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

// Each round consumes at least one byte and writes exactly one, so the loop ends and the result is
// never longer than the input.
std::string Utf8ToCp1252(std::string_view utf8, char replacement)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long c = DecodeUtf8(utf8, i);
        const int b = c < 0 ? -1 : ToCp1252(static_cast<char32_t>(c));
        out += b < 0 ? replacement : static_cast<char>(b);
    }
    return out;
}

// Stops at the first character that Utf8ToCp1252 would replace; an empty text fits.
bool FitsCp1252(std::string_view utf8)
{
    std::size_t i = 0;
    while (i < utf8.size()) {
        const long c = DecodeUtf8(utf8, i);
        if (c < 0 || ToCp1252(static_cast<char32_t>(c)) < 0)
            return false;
    }
    return true;
}

std::string PercentUtf8(std::string_view utf8)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out(kUtf8Charset);
    // Room for the worst case, in which every byte turns into three characters.
    out.reserve(kUtf8Charset.size() + utf8.size() * 3);
    for (char ch : utf8) {
        const auto b = static_cast<std::uint8_t>(ch);
        // The percent sign is escaped too, or the way back could not tell it from an escape: "5 %"
        // becomes "5 %25" after the charset, and the blank stays.
        if (b >= 0x20 && b < 0x7F && b != '%') {
            out += ch;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 0x0F];
        }
    }
    return out;
}

// Undoes PercentUtf8, but is more lenient: it also takes lower-case hex digits and bytes that
// stand unescaped.
std::optional<std::string> FromPercentUtf8(std::string_view value)
{
    if (value.substr(0, kUtf8Charset.size()) != kUtf8Charset)
        return std::nullopt;
    value.remove_prefix(kUtf8Charset.size());
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Both digits must lie inside the value, so a trailing "%4" is refused. A bad first digit
        // leaves lo at -1 as well, which is why testing lo alone is enough.
        const int hi = i + 2 < value.size() ? HexDigit(value[i + 1]) : -1;
        const int lo = hi >= 0 ? HexDigit(value[i + 2]) : -1;
        if (lo < 0)
            return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop itself steps over the percent sign.
        i += 2;
    }
    // Can be checked only on the finished text, since one character may be spread over several
    // escapes, as in %C3%A9.
    if (!IsUtf8(out))
        return std::nullopt;
    return out;
}

} // namespace engine
