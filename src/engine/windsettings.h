// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's own settings, kept in "wind.bal" in the working
// directory so that "setup.bal" keeps exactly the lines earlier versions
// read: the model, the G7 coefficient, the wind, the correction unit and the
// click value.
//
// The file is Windows-1252 text with CR LF, one "key=value" item a line after
// a signature line:
//    Ballisto 2 Wind 1
//    Modell=siacci | g1 | g7 | eigen   (eigen: point mass, the drag curve of a file)
//    G7=0.243            (empty: none entered)
//    Wind=4.5 m/s        (or "... mph": the unit it was typed in)
//    Von=3               (clock direction the wind blows from, 1..12)
//    Korrektur=moa | mil | laenge
//    Klick=0.1           (empty: no click column; a length click carries
//                         "cm" or "in", the unit it was typed in)
//    Profil=308 Match    (only when a profile is in use: the one to open
//                         with next time)
// A file without the signature is not ours and is ignored; an item that
// cannot be read, or lies outside its limits, keeps its default.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/savefile.h"

namespace engine {

enum class WindModel { Siacci, PointMassG1, PointMassG7, PointMassCustom };
// Length: cm per 100 m in German, inch per 100 yd in English.
enum class DialUnit { Moa, Mil, Length };

inline constexpr const char* kWindFileName = "wind.bal";

// Limits of the items, shared by the window's checks and the file reader.
inline constexpr double kCoefficientMin = 0.01;
inline constexpr double kCoefficientMax = 2;
inline constexpr double kWindMax = 50;      // m/s, or mph in English
inline constexpr double kClickMin = 0.01;   // 0 means no click column
inline constexpr double kClickMax = 10;
inline constexpr const char* kWindFileSignature = "Ballisto 2 Wind 1";

struct WindSettings {
    WindModel model = WindModel::Siacci;
    double g7Coefficient = 0;   // 0: none entered
    double windMs = 0;          // metres per second
    bool windTypedInMph = false;
    double windMph = 0;         // as typed when windTypedInMph
    int clock = 3;              // blows from 3 o'clock: from the right
    DialUnit unit = DialUnit::Moa;
    double click = 0;           // per click in the unit; 0: no click column
    bool clickInInch = false;   // a length click typed as inch per 100 yd
    std::string profile;        // the profile in use, UTF-8; empty: none
};

// Mil in German, MOA in English: what shooters of each use most.
WindSettings DefaultWindSettings(bool english);

// The wind speed and the click value as the window shows them in its language
// (m/s or mph; a length click in cm per 100 m or inch per 100 yd).
double WindShown(const WindSettings& w, bool english);
double ClickShown(const WindSettings& w, bool english);
// Stores what the window's fields hold, in the unit of its language.
void SetWindShown(WindSettings& w, double shown, bool english);
void SetClickShown(WindSettings& w, double shown, bool english);

// The items as the file writes them, and their readers, which leave the
// settings alone and return false for a value they cannot read (the
// profiles write the same items). The click is read in the unit set before.
std::string ModelItem(WindModel m);
bool SetModelItem(WindSettings& w, std::string_view value);
std::string G7Item(const WindSettings& w);
bool SetG7Item(WindSettings& w, std::string_view value);
std::string WindItem(const WindSettings& w);
bool SetWindItem(WindSettings& w, std::string_view value);
std::string ClockItem(const WindSettings& w);
bool SetClockItem(WindSettings& w, std::string_view value);
std::string UnitItem(DialUnit u);
bool SetUnitItem(WindSettings& w, std::string_view value);
std::string ClickItem(const WindSettings& w);
bool SetClickItem(WindSettings& w, std::string_view value);

// The whole value one number, as PlainText writes it (blanks around it
// allowed, "0.5" and ".5" alike), with `unit` after a blank when given.
std::optional<double> ItemNumber(std::string_view text, std::string_view unit = {});

std::string WindSettingsText(const WindSettings& w);
// Defaults of the language, then whatever the text holds that can be read.
WindSettings ParseWindSettings(std::string_view bytes, bool english);

// Reads the file; defaults when there is none or it is not a regular file.
WindSettings LoadWindSettings(bool english, const std::string& path = kWindFileName);
FileStatus SaveWindSettings(const WindSettings& w, const std::string& path = kWindFileName);

} // namespace engine
