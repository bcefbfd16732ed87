// SPDX-License-Identifier: GPL-3.0-or-later
// The point-mass inputs that are typed as text, as ballisto-table takes them
// and the wind window too: coefficients in velocity bands and wind zones,
// with the command line's messages for what cannot be read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/pointmass.h"

namespace engine {

// The whole text one number; "," is taken as the decimal point too.
std::optional<double> StrictNumber(std::string text);

// "C1@V1,C2@V2,...": separated by ";" if there is one (then "," may be the
// decimal point), else by ","; velocities in m/s, ft/s in English. On a
// fault `error` says why ("--bc: ...") and the result is empty: in English,
// as the command line says it, or in German for a German window (`german`).
std::vector<CoefficientBand> ParseCoefficientBands(const std::string& text, bool english, std::string& error,
                                                   bool german = false);

// "UNTIL:SPEED:CLOCK" (UNTIL in metres, or yards when `yards`; m/s, or mph
// in English; 1 to 12 o'clock), beyond the zones before it; the zone holds
// metres. On a fault `error` says why ("--wind-zone ..."), in German for
// a German window.
std::optional<WindZone> ParseWindZone(const std::string& text, bool english, bool yards,
                                      const std::vector<WindZone>& before, std::string& error,
                                      bool german = false);

} // namespace engine
