// SPDX-License-Identifier: GPL-3.0-or-later
// The wind window's profiles: a rifle and its load under a name, holding
// every input of the window, kept in "profile.bal" in the working folder.
//
// The file is Windows-1252 text with CR LF (LF or CR alone read too): a
// signature line, then one section per profile, its name in brackets and one
// "key=value" line per input, in the engine's units:
//    Ballisto 2 Profile 1
//    [308 Match 175 gr]
//    Modell=g7           (siacci | g1 | g7)
//    Gewicht=175         (grains)
//    V0=2624.64          (ft/s)
//    G1=0.505            (empty: none entered)
//    G7=0.243            (empty: none entered)
//    Visier=1.5          (sight height, inch)
//    Fleck=100           (zeroing range, m)
//    Anfang=0  Ende=1000  Schritt=50   (ranges, m)
//    Temperatur=59       (°F)
//    Feuchte=78          (%)
//    Hoehe=0             (feet above sea level)
//    Druck=965           (station pressure, hPa; empty: from the altitude)
//    Baender=0.462@2600,0.447@1800   (coefficients in velocity bands)
//    Widerstandsdatei=g7-own.txt      (the drag curve of the model "eigen")
//    Windzonen=300:4:3 600:6:2        (until:speed:clock, as typed)
//    Einheit=yd          (the unit the ranges were typed in: m | yd; the
//                         ranges above are metres all the same)
//    Gelaendewinkel=5    (incline, degrees, uphill positive)
//    Durchmesser=0.308  Laenge=1.24  Drall=10    (inch; empty: no spin drift)
//    Breitengrad=48.1  Schussrichtung=270       (degrees; empty latitude: no
//                         Earth's rotation)
//    Pulvertemperatur=86 (°F; empty: the air's)  V0Temperatur=59 (°F)
//    Pulverempfindlichkeit=1.2   (% per 15 °C; empty: off)
//    Wind=4.5 m/s  Von=3  Korrektur=mil  Klick=0.1   (as in "wind.bal")
//    EinschussTemperatur=77  EinschussDruck=1013  EinschussFeuchte=50
//    EinschussHoehe=1640  EinschussPulvertemperatur=86   (the rifle as it
//                         was zeroed: °F, hPa, %, ft; none: the day's)
//    EinschussHoch=1.57  EinschussRechts=0   (the group then, inch)
//    Verkantung=10  AeroSprung=1             (degrees; the jump on)
// These last items are written only when set, and a section without them
// has them unset, as a profile of before them always had.
// A text the code page cannot hold (or holding a line break) is written as
// "key*=UTF-8''" and its UTF-8 bytes, those outside the printable ASCII and
// "%" as %XX, as RFC 5987 writes extended parameters:
//    Widerstandsdatei*=UTF-8''/home/anna/%D0%97%D0%B0.../g7-%C5%91.txt
// No older file has a key ending in "*", so its items read as before, and a
// file whose texts the code page holds is the same as ever.
// Numbers are written so that they read back to the last bit. A new input
// is one more key; a section without it leaves that input as it stands, so
// older files still read. The language and the decimal separator are not
// part of a profile.
//
// A file without the signature, a section without a name or with the name of
// an earlier one, a line that is no item, an unknown key and a value that
// cannot be read are skipped; each kind of fault is named once.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/savefile.h"
#include "engine/windtable.h"

namespace engine {

inline constexpr const char* kProfileFileName = "profile.bal";
inline constexpr const char* kProfileBackupName = "profile.bak";
inline constexpr const char* kProfileFileSignature = "Ballisto 2 Profile 1";
// Longest name, in characters.
inline constexpr std::size_t kProfileNameMax = 80;

struct Profile {
    std::string name;  // UTF-8
    // The items in key order, each one readable.
    std::vector<std::pair<std::string, std::string>> items;
};

// The keys, in the order the file writes them.
std::vector<std::string> ProfileKeys();

// Every input under `name`.
Profile MakeProfile(const std::string& name, const WindInputs& in);
// The inputs with the profile's items put in; inputs it has no item for
// stay as they are.
WindInputs ApplyProfile(const WindInputs& in, const Profile& p);

// Why a name cannot be a profile's (empty, too long, a line break, a
// character the file's code page cannot hold), in the language; empty when
// it can.
std::string ProfileNameFault(const std::string& name, bool english);

struct ProfileList {
    std::vector<Profile> profiles;      // in file order
    std::vector<std::string> problems;  // what was skipped, each kind once, in the language
};

// The whole file, Windows-1252.
std::string ProfilesText(const std::vector<Profile>& profiles);
// From the file's text (UTF-8).
ProfileList ParseProfiles(std::string_view text, bool english);
// Reads the file; a missing file is an empty list, not a problem.
ProfileList LoadProfiles(bool english, const std::string& path = kProfileFileName);
// Writes the file with its backup.
FileStatus SaveProfiles(const std::vector<Profile>& profiles, const std::string& path = kProfileFileName,
                        const std::string& backupPath = kProfileBackupName);

} // namespace engine
