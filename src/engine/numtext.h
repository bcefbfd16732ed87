// SPDX-License-Identifier: GPL-3.0-or-later
// Number conversions. Every number that reaches a field, grid, report, file or
// the clipboard is written here, and every field is read here.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Reads the longest leading number: leading blanks skipped, optional sign,
// digits with "." as the only decimal separator, optional exponent (e/E).
// No leading number gives 0 (‹12abc› -> 12, ‹1/2› -> 1, ‹ .5› -> 0.5).
// Never returns NaN or infinity: a number beyond the double range gives 0.
double ParseNumber(std::string_view text);

// Plain number text: leading blank for values >= 0 (minus otherwise), shortest
// form with up to 15 significant digits, "." separator, no zero before the
// point for |x| < 1 (‹ 360›, ‹ .25›, ‹-1.5›). Non-finite values give "".
std::string PlainText(double x);
// PlainText without the blank that stands for the sign of values >= 0, as a
// field, caption or file item shows a number (‹360›, ‹.25›, ‹-1.5›).
std::string PlainTextUnsigned(double x);
// PlainText's digits with the point moved instead of an exponent, for
// readers that take no exponent (‹ 1000000000000000› for 1E+15, ‹ .0000629›
// for 6.29E-05). Non-finite values give "".
std::string PositionalText(double x);

// The shortest text that reads back as exactly the same double ("0.1",
// "2624.64", "1.4960629921259843", "-5"): for files that must give back
// what was stored to the last bit. Non-finite values give "".
std::string ExactText(double x);
// The same for a single-precision value, in its own shortest form, so a
// float that was typed as 0.308 is written "0.308".
std::string ExactFloatText(float x);
// Pattern text, e.g. "##00.00", "###.0##", "##0.###", "####". The number is
// rounded on its 15-significant-digit decimal form, halves away from zero;
// a result that shows only zeros carries no minus. Non-finite values give "".
std::string PatternText(double x, std::string_view pattern, char decimalSeparator);

// Every "," replaced by ".".
std::string CommaToPoint(std::string text);

// Rounds to a whole number, halves upwards (2.5 -> 3, -2.5 -> -2).
double RoundHalfUp(double x);

} // namespace engine
