// SPDX-License-Identifier: GPL-3.0-or-later
// What cannot be read in coefficient bands, wind zones and drag files is
// said in English as the command line says it, and in German for a German
// window, each variant with the numbers and units of the input.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/dragfile.h"
#include "engine/pointmasstext.h"

namespace {

// Selects which parser ErrorOf runs for a row. That switch has no default, so a new enumerator
// without its own case would leave the error empty and the row would fail against its expected
// text.
enum class Kind { Bands, Zone, Drag };

// One table row: an input that must be refused and the complete message expected in each language.
// Rows are filled by position, so reordering the fields means reordering every row below.
struct Case {
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    Kind kind;
    // Drag rows carry a value here too, but ErrorOf does not pass it on.
    bool english;  // the units: ft/s and mph, else m/s
    const char* typed;
    const char* englishText;
    const char* germanText;
};

// GoogleTest finds this overload through the namespace of Case and prints the row's name on
// failure; without it the parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Runs the parser for the row's kind and returns only its message; the parsed values are dropped.
// If nothing is reported the result is empty, which matches no row.
std::string ErrorOf(const Case& c, bool german)
{
    std::string error;
    switch (c.kind) {
    case Kind::Bands: engine::ParseCoefficientBands(c.typed, c.english, error, german); break;
    case Kind::Zone: {
        // The zone entered before ends at 600, so rows starting with 900 pass the order check and
        // fail on their own fault, while 300:2:9 fails because 300 is not beyond 600.
        const std::vector<engine::WindZone> before{engine::WindZone{600, {}}};
        engine::ParseWindZone(c.typed, c.english, false, before, error, german);
        break;
    }
    // Here the message comes back inside the result, not through an out parameter. The typed text
    // is the file's content, and "own.csv" is the name that leads the message.
    case Kind::Drag: error = engine::ParseDragText(c.typed, "own.csv", german).error; break;
    }
    return error;
}

class FaultTexts : public ::testing::TestWithParam<Case> {};

// Parses each input twice, once per language, and compares whole strings, so a changed unit, quote
// mark or space fails. EXPECT lets the German check run even when the English one fails.
TEST_P(FaultTexts, EnglishAsTheCommandLineSaysItGermanForAGermanWindow)
{
    const Case& c = GetParam();
    EXPECT_EQ(ErrorOf(c, false), c.englishText);
    EXPECT_EQ(ErrorOf(c, true), c.germanText);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultTexts,
    ::testing::Values(
        Case{"BandNotAPairMetric", Kind::Bands, false, "0.45@800,0.44",
             "--bc: '0.44' is not COEFFICIENT@VELOCITY (a list such as 0.462@2600,0.447@1800; velocity in m/s)",
             "--bc: „0.44“ ist nicht KOEFFIZIENT@GESCHWINDIGKEIT (eine Liste wie 0.462@800,0.447@600; "
             "Geschwindigkeit in m/s)"},
        Case{"BandNotAPairFeet", Kind::Bands, true, "x",
             "--bc: 'x' is not COEFFICIENT@VELOCITY (a list such as 0.462@2600,0.447@1800; velocity in ft/s)",
             "--bc: „x“ ist nicht KOEFFIZIENT@GESCHWINDIGKEIT (eine Liste wie 0.462@2600,0.447@1800; "
             "Geschwindigkeit in ft/s)"},
        Case{"TwoBandsAtOneVelocity", Kind::Bands, false, "0.45@800,0.44@800",
             "--bc: two coefficients at 800 m/s; each velocity once",
             "--bc: zwei Koeffizienten bei 800 m/s; jede Geschwindigkeit nur einmal"},
        Case{"BandCoefficientZero", Kind::Bands, false, "0@800",
             "--bc: the coefficient at 800 m/s must be greater than 0",
             "--bc: der Koeffizient bei 800 m/s muss größer als 0 sein"},
        Case{"BandVelocityZero", Kind::Bands, false, "0.4@0", "--bc: the velocity of 0.4@0 must be greater than 0 m/s",
             "--bc: die Geschwindigkeit von 0.4@0 muss größer als 0 m/s sein"},
        Case{"ZoneNotThreeParts", Kind::Zone, false, "900:4",
             "--wind-zone 900:4: not UNTIL:SPEED:CLOCK (range in m, speed in m/s, clock 1 to 12; e.g. 300:4:3)",
             "--wind-zone 900:4: nicht BIS:WIND:UHR (Entfernung in m, Wind in m/s, Uhr 1 bis 12; z. B. 300:4:3)"},
        Case{"ZoneRange", Kind::Zone, false, "-5:4:3",
             "--wind-zone -5:4:3: the range '-5' must be a number greater than 0 m",
             "--wind-zone -5:4:3: die Entfernung „-5“ muss eine Zahl größer als 0 m sein"},
        Case{"ZoneSpeedInMph", Kind::Zone, true, "900:60:3",
             "--wind-zone 900:60:3: the speed '60' must be a number from 0 to 50 mph",
             "--wind-zone 900:60:3: der Wind „60“ muss eine Zahl von 0 bis 50 mph sein"},
        Case{"ZoneClock", Kind::Zone, false, "900:4:13",
             "--wind-zone 900:4:13: the clock '13' must be a number from 1 to 12 o'clock",
             "--wind-zone 900:4:13: die Richtung „13“ muss eine Zahl von 1 bis 12 Uhr sein"},
        Case{"ZoneOutOfOrder", Kind::Zone, false, "300:2:9",
             "--wind-zone 300:2:9: ends at 300 m, not beyond the zone before (600 m); give the zones in order of range",
             "--wind-zone 300:2:9: endet bei 300 m, nicht hinter der Zone davor (600 m); die Zonen nach der "
             "Entfernung geordnet eingeben"},
        Case{"DragBinary", Kind::Drag, false, "0.5,0.2\n\x7f",
             "own.csv, line 2: binary data (byte 0x7F), not a text of Mach and Cd lines",
             "own.csv, Zeile 2: binäre Daten (Byte 0x7F), kein Text aus Zeilen mit Mach und Cd"},
        Case{"DragCdNotANumber", Kind::Drag, false, "0.5,x", "own.csv, line 1: Cd 'x' is not a number (\".\" decimals)",
             "own.csv, Zeile 1: Cd „x“ ist keine Zahl („.“ als Dezimalpunkt)"},
        Case{"DragMachFalls", Kind::Drag, false, "0.5,0.2\n0.4,0.2",
             "own.csv, line 2: Mach 0.4 is not above the line before (0.5); Mach must increase",
             "own.csv, Zeile 2: Mach 0.4 liegt nicht über der Zeile davor (0.5); Mach muss steigen"},
        Case{"DragThreeValues", Kind::Drag, false, "0.5,0.2,1", "own.csv, line 1: 3 values; a line holds two, Mach and Cd",
             "own.csv, Zeile 1: 3 Werte; eine Zeile hält zwei, Mach und Cd"},
        Case{"DragOnePoint", Kind::Drag, false, "0.5,0.2\n",
             "own.csv, line 1: the file ends after 1 point; a drag table needs at least 2",
             "own.csv, Zeile 1: die Datei endet nach 1 Punkt; eine Widerstandstabelle braucht mindestens 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST, so it takes no Case; the table's tests run under the prefixed suite name
// Cases/FaultTexts, which keeps the two apart.
TEST(FaultTexts, AMissingDragFileIsSaidInTheWindowsLanguage)
{
    // Leaving out the second argument selects English. The reason in brackets is the POSIX wording
    // for a missing file, so this expectation depends on the platform.
    EXPECT_EQ(engine::ReadDragFile("/nonexistent/own.csv").error,
              "/nonexistent/own.csv: cannot be read (No such file or directory)");
    EXPECT_EQ(engine::ReadDragFile("/nonexistent/own.csv", true).error,
              "/nonexistent/own.csv: kann nicht gelesen werden (nicht vorhanden)");
    // The root directory exists on any Unix-like system, so the directory case needs no fixture on
    // disk.
    EXPECT_EQ(engine::ReadDragFile("/", true).error, "/: ist ein Ordner, keine Datei");
}

} // namespace
