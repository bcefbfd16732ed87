// SPDX-License-Identifier: GPL-3.0-or-later
// Small formulas the windows show: sectional density and the G1 estimate from
// it, the rear-sight height of metallic sights, and the main window's energy,
// steel penetration and impulse factor.
#pragma once

#include <string>

#include "engine/state.h"

namespace engine {

// lb/in^2; 0 when the diameter is not above 0 or the result is not finite.
double SectionalDensity(double grains, double diameterInch);

// Sectional density over the form factor of shape 1..5 (0.65, 0.75, 1, 1.4, 3),
// cut (not rounded) to two decimals, and stored into s.BallisticCoefficient.
// Any other shape gives 0 and leaves the coefficient alone.
double EstimateBC(State& s, double grains, double diameterInch, int shape);

// How much higher the rear sight stands than the front sight, in mm, for a
// bore elevation in the program's minute (1 inch per 100 yd).
double RearSightHeightMm(double sightLengthMm, double elevationMoa);

// The zeroing entry of the sight-height window, in metres, against the rows
// of the last trajectory run: rows 0 .. TableRowCount - 1 that hold values.
struct SightZeroing {
    double rangeM = 0;        // the entry held to the ranges of those rows
    double elevationMoa = 0;  // interpolated between the two rows around it
    bool aboveLastRow = false;  // the entry lay beyond the last row's range
};

// The entry is rounded half up to whole metres. Entries below the first row's range take its elevation (rangeM stays the
// entry, so that typing "1" on the way to "150" is not rewritten); an entry
// beyond the last row's range is held there. Without rows everything is 0.
SightZeroing ZeroingElevation(const State& s, double entryM);

// Top of the moving sight picture, in twips: 1000 - h * 25 with h rounded to
// the two decimals the window shows. Callers ignore negative results.
double SightPictureTopTwips(double heightMm);

// Main window: MuzzleEnergyJ, MainPenetrationMm and MipValue from
// MainWeightGrams, MuzzleVelocityMs, BulletDiameter and DiameterUnit.
void Recalc(State& s);

struct MainOutputTexts {
    std::string energy;      // "###0.0#" of MuzzleEnergyJ * EnergyDisplayFactor
    std::string penetration; // "###0.0#" of MainPenetrationMm
    std::string factor;      // "###0.##" of MipValue / FactorDivisor
};

// The three output texts, always with "." as decimal point.
MainOutputTexts MainOutputs(const State& s);

} // namespace engine
