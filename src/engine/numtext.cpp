// SPDX-License-Identifier: GPL-3.0-or-later
// Number conversions. All formatting goes through std::to_chars and all
// reading through std::from_chars: both ignore the C locale, so a program that
// called setlocale() for its decimal comma still reads and writes "." here.
#include "engine/numtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The 15 significant digits of |x| and the decimal exponent of the first one:
// |x| = d0.d1d2...d14 * 10^exponent. x must be finite and not zero.
struct DecimalForm {
    std::array<char, 15> digits{};
    int exponent = 0;
};

DecimalForm Decimal15(double x) {
    // "d.dddddddddddddde-ddd" fits easily into 32 characters.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    DecimalForm f;
    const char* p = buf;
    int n = 0;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p) && n < 15) f.digits[static_cast<std::size_t>(n++)] = *p;
    }
    if (p < res.ptr && *p == 'e') {
        ++p;
        bool neg = false;
        if (*p == '+' || *p == '-') neg = (*p++ == '-');
        int e = 0;
        for (; p < res.ptr && IsDigit(*p); ++p) e = e * 10 + (*p - '0');
        f.exponent = neg ? -e : e;
    }
    return f;
}

// Adds one to a string of decimal digits; "999" becomes "1000".
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double ParseNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    // An exponent counts only when at least one digit follows it ("2e" is 2).
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    double value = 0;
    auto res = std::from_chars(text.data() + mantissa, text.data() + i, value,
                               std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is refused; too small is simply zero.
        return 0;
    }
    if (res.ec != std::errc{} || !std::isfinite(value) || value == 0) return 0;
    return negative ? -value : value;
}

std::string ExactText(double x) {
    if (!std::isfinite(x)) return {};
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string ExactFloatText(float x) {
    if (!std::isfinite(x)) return {};
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, res.ptr);
}

std::string PlainText(double x) {
    if (!std::isfinite(x)) return {};
    if (x == 0) return " 0";
    char buf[40];
    double magnitude = std::fabs(x);
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 15);
    // Fifteen digits of the very largest doubles round up past the largest
    // double, and that text would read back as nothing; step down until the
    // text reads back (a few steps at most).
    for (double back = 0;
         std::from_chars(buf, res.ptr, back).ec == std::errc::result_out_of_range;) {
        magnitude = std::nextafter(magnitude, 0.0);
        res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::general, 15);
    }
    std::string body(buf, res.ptr);
    // to_chars picks the exponent form below 1e-4 and from 1e15 on, as wanted;
    // it writes "1e+20" where users of this program know "1E+20".
    for (char& c : body) {
        if (c == 'e') c = 'E';
    }
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
    return (x < 0 ? "-" : " ") + body;
}

std::string PlainTextUnsigned(double x) {
    std::string t = PlainText(x);
    if (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
}

std::string PositionalText(double x) {
    const std::string t = PlainText(x);
    const std::size_t e = t.find('E');
    if (e == std::string::npos) return t;
    int exponent = 0;
    const char* first = t.data() + e + 1 + (t[e + 1] == '+' ? 1 : 0);
    std::from_chars(first, t.data() + t.size(), exponent);
    // Sign, then one digit, then maybe the point and more digits.
    std::string digits = t.substr(1, e - 1);
    std::erase(digits, '.');
    const long point = 1L + exponent;  // digits before the point
    std::string out(1, t[0]);
    if (point <= 0) {
        out += '.';
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        out += digits;
        out.append(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(point));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(point));
    }
    return out;
}

std::string PatternText(double x, std::string_view pattern, char decimalSeparator) {
    if (!std::isfinite(x)) return {};

    const std::size_t point = pattern.find('.');
    const bool hasPoint = point != std::string_view::npos;
    const std::string_view intPart = pattern.substr(0, hasPoint ? point : pattern.size());
    const std::string_view fracPart = hasPoint ? pattern.substr(point + 1) : std::string_view{};

    std::size_t minIntDigits = 0;
    for (char c : intPart) {
        if (c == '0') ++minIntDigits;
    }
    std::size_t maxDecimals = 0;
    std::size_t minDecimals = 0;
    for (char c : fracPart) {
        if (c == '0' || c == '#') ++maxDecimals;
        if (c == '0') minDecimals = maxDecimals;
    }

    // scaled = |x| * 10^maxDecimals rounded to a whole number, as a digit string.
    std::string scaled;
    if (x != 0) {
        const DecimalForm f = Decimal15(x);
        const long keep = static_cast<long>(f.exponent) + 1 + static_cast<long>(maxDecimals);
        if (keep >= 15) {
            scaled.assign(f.digits.begin(), f.digits.end());
            scaled.append(static_cast<std::size_t>(keep - 15), '0');
        } else if (keep >= 0) {
            scaled.assign(f.digits.begin(), f.digits.begin() + keep);
            if (f.digits[static_cast<std::size_t>(keep)] >= '5') IncrementDigits(scaled);
        }
    }
    std::size_t firstNonZero = scaled.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    scaled = isZero ? std::string{} : scaled.substr(firstNonZero);

    if (scaled.size() < maxDecimals) scaled.insert(0, maxDecimals - scaled.size(), '0');
    std::string intDigits = scaled.substr(0, scaled.size() - maxDecimals);
    std::string decimals = scaled.substr(scaled.size() - maxDecimals);
    while (decimals.size() > minDecimals && decimals.back() == '0') decimals.pop_back();
    if (intDigits.size() < minIntDigits) intDigits.insert(0, minIntDigits - intDigits.size(), '0');

    std::string out;
    if (x < 0 && !isZero) out += '-';
    out += intDigits;
    if (hasPoint) {
        out += decimalSeparator;
        out += decimals;
    }
    return out;
}

std::string CommaToPoint(std::string text) {
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    return text;
}

double RoundHalfUp(double x) {
    const double whole = std::floor(x);
    // whole + 1, not floor(x + 1): just below a whole number x + 1 rounds up
    // to the next one (0.99999999999999989 + 1 is 2).
    return (x - whole >= 0.5) ? whole + 1 : whole;
}

} // namespace engine
