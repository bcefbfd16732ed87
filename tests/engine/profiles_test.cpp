// SPDX-License-Identifier: GPL-3.0-or-later
// "profile.bal": every input back to the last bit, older and damaged files,
// names, the backup; and the reloading log as a list to pick a load from.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/codepage.h"
#include "engine/logentries.h"
#include "engine/profiles.h"
#include "engine/windsettings.h"
#include "../support/tempdir.h"

namespace {

using engine::DialUnit;
using engine::Profile;
using engine::WindInputs;
using engine::WindModel;
using testsupport::Read;
using testsupport::TempDir;
using testsupport::Write;

// Values a conversion leaves with many digits, so that a short text would
// not give them back.
WindInputs Sample()
{
    // Leaves the texts, the zeroing fields, the cant and the aerodynamic jump at their defaults.
    // Several tests rely on that: Sample() doubles as the expected result when those inputs have
    // to end up unset.
    WindInputs in;
    in.weightGrains = 175;
    // About 2603.971, the product of a conversion and not a typed round number; a writer that kept
    // only a few digits would fail the exact comparison.
    in.velocityFps = 793.7 * 3.2808;
    in.coefficientG1 = 0.505;
    in.sightHeightInch = 4.2 / 2.54;
    in.zeroRangeM = 300;
    in.startM = 25;
    in.endM = 950;
    in.stepM = 25;
    // Comes to about 18.486. How close the conversion is does not matter here, only that the very
    // same double returns from the file.
    in.temperatureF = (-7.5 + 17.77) * 1.8;
    in.humidityPercent = 41.5;
    in.elevationFt = 612 * 3.2808;
    in.pressureHpa = 29.1 * 33.8638866667;
    in.settings.model = WindModel::PointMassG7;
    in.settings.g7Coefficient = 0.243;
    // With true the 7.5 counts as mph, which the first test sees again as "Wind=7.5 mph" in the
    // file.
    engine::SetWindShown(in.settings, 7.5, true);
    in.settings.clock = 10;
    // Set before the click, because a click counts in the correction unit; the file keeps the same
    // order, "Korrektur" before "Klick".
    in.settings.unit = DialUnit::Length;
    engine::SetClickShown(in.settings, 0.25, true);
    in.yards = true;
    in.lookAngleDeg = -7.5;
    in.diameterInch = 7.82 / 25.4;
    in.lengthInch = 1.24;
    // Negative, like the look angle above, so that a sign lost in writing or reading shows up.
    in.twistInch = -11;
    in.latitudeDeg = 0.0;  // the equator, not "none"
    in.azimuthDeg = 290;
    in.powderTemperatureF = 32 * 1.8 + 32;
    in.velocityTemperatureF = 20 * 1.8 + 32;
    in.powderSensitivityPercent = 1.3;
    return in;
}

// The sample with the rifle as it was zeroed set too: every input away from its default.
WindInputs Zeroed()
{
    // Builds on Sample(), so the two differ in nothing but the fields set below. A test can
    // therefore apply a profile of one over the other and see exactly these fields appear or
    // vanish.
    WindInputs in = Sample();
    in.zeroTemperatureF = 25 * 1.8 + 32;
    in.zeroPressureHpa = 1013.25;
    in.zeroHumidityPercent = 50;
    in.zeroElevationFt = 320 * 3.2808;
    in.zeroPowderTemperatureF = 30 * 1.8 + 32;
    in.zeroOffsetUpInch = 4 / 2.54;
    in.zeroOffsetRightInch = -1.5 / 2.54;
    in.cantDeg = -7.5;
    in.aerodynamicJump = true;
    return in;
}

// Compares with EXPECT_EQ and not with a tolerance, since the promise is the last bit, and an
// unset value must not pass for zero. EXPECT_ goes on after a mismatch, so one run lists each
// differing field. Language, decimal separator and the three texts (dragFile, zonesText,
// bandsText) are not compared here; tests that care about them check them on their own. A new
// input needs a line here, or the round-trip tests will not notice its loss.
void ExpectSameInputs(const WindInputs& a, const WindInputs& b)
{
    EXPECT_EQ(a.weightGrains, b.weightGrains);
    EXPECT_EQ(a.velocityFps, b.velocityFps);
    EXPECT_EQ(a.coefficientG1, b.coefficientG1);
    EXPECT_EQ(a.sightHeightInch, b.sightHeightInch);
    EXPECT_EQ(a.zeroRangeM, b.zeroRangeM);
    EXPECT_EQ(a.startM, b.startM);
    EXPECT_EQ(a.endM, b.endM);
    EXPECT_EQ(a.stepM, b.stepM);
    EXPECT_EQ(a.temperatureF, b.temperatureF);
    EXPECT_EQ(a.humidityPercent, b.humidityPercent);
    EXPECT_EQ(a.elevationFt, b.elevationFt);
    EXPECT_EQ(a.pressureHpa, b.pressureHpa);
    EXPECT_EQ(a.settings.model, b.settings.model);
    EXPECT_EQ(a.settings.g7Coefficient, b.settings.g7Coefficient);
    // The wind is checked in all three fields, as a value that went through a unit conversion
    // could agree in one of them and differ in another.
    EXPECT_EQ(a.settings.windMs, b.settings.windMs);
    EXPECT_EQ(a.settings.windTypedInMph, b.settings.windTypedInMph);
    EXPECT_EQ(a.settings.windMph, b.settings.windMph);
    EXPECT_EQ(a.settings.clock, b.settings.clock);
    EXPECT_EQ(a.settings.unit, b.settings.unit);
    EXPECT_EQ(a.settings.click, b.settings.click);
    EXPECT_EQ(a.settings.clickInInch, b.settings.clickInInch);
    EXPECT_EQ(a.yards, b.yards);
    EXPECT_EQ(a.lookAngleDeg, b.lookAngleDeg);
    EXPECT_EQ(a.diameterInch, b.diameterInch);
    EXPECT_EQ(a.lengthInch, b.lengthInch);
    EXPECT_EQ(a.twistInch, b.twistInch);
    EXPECT_EQ(a.latitudeDeg, b.latitudeDeg);
    EXPECT_EQ(a.azimuthDeg, b.azimuthDeg);
    EXPECT_EQ(a.powderTemperatureF, b.powderTemperatureF);
    EXPECT_EQ(a.velocityTemperatureF, b.velocityTemperatureF);
    EXPECT_EQ(a.powderSensitivityPercent, b.powderSensitivityPercent);
    EXPECT_EQ(a.zeroTemperatureF, b.zeroTemperatureF);
    EXPECT_EQ(a.zeroPressureHpa, b.zeroPressureHpa);
    EXPECT_EQ(a.zeroHumidityPercent, b.zeroHumidityPercent);
    EXPECT_EQ(a.zeroElevationFt, b.zeroElevationFt);
    EXPECT_EQ(a.zeroPowderTemperatureF, b.zeroPowderTemperatureF);
    EXPECT_EQ(a.zeroOffsetUpInch, b.zeroOffsetUpInch);
    EXPECT_EQ(a.zeroOffsetRightInch, b.zeroOffsetRightInch);
    EXPECT_EQ(a.cantDeg, b.cantDeg);
    EXPECT_EQ(a.aerodynamicJump, b.aerodynamicJump);
}

// Goes the whole way: inputs to profile, profile to file, the raw bytes, back to profiles, and
// each applied over inputs unlike its own. Applying over unlike inputs matters, because a value
// that was never restored would otherwise go unseen.
TEST(ProfileFile, EveryInputComesBackToTheLastBitThroughTheFile)
{
    TempDir dir;
    const std::string path = dir.file("profile.bal");
    const std::vector<Profile> saved = {engine::MakeProfile("308 Match 175 gr", Sample()),
                                        engine::MakeProfile("Übungsmunition", WindInputs{})};
    ASSERT_TRUE(engine::SaveProfiles(saved, path, dir.file("profile.bak")).ok);
    const std::string bytes = Read(path);
    // rfind with position 0 can match only at the very start, so this tests the beginning of the
    // file without searching the rest.
    EXPECT_EQ(bytes.rfind("Ballisto 2 Profile 1\r\n[308 Match 175 gr]\r\nModell=g7\r\n", 0), 0u);
    // The literal is split because "b" is a hex digit: written in one piece, the escape would run
    // on as \xDCb. The name is UTF-8 in memory and becomes the single byte DC in the file.
    EXPECT_NE(bytes.find("[\xDC" "bungsmunition]\r\n"), std::string::npos);  // Windows-1252
    // The line break in front makes the match begin at a whole line. The click is written without
    // a leading zero, .25, and with its unit.
    EXPECT_NE(bytes.find("\r\nWind=7.5 mph\r\nVon=10\r\nKorrektur=laenge\r\nKlick=.25 in\r\n"), std::string::npos);

    const engine::ProfileList read = engine::LoadProfiles(false, path);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.profiles.size(), 2u);
    EXPECT_EQ(read.profiles[0].name, "308 Match 175 gr");
    EXPECT_EQ(read.profiles[1].name, "Übungsmunition");
    // Applied over quite different inputs, every one is the saved one.
    WindInputs other;
    // Set on the target alone, so that the checks below can tell whether applying a profile
    // touches them.
    other.english = true;
    other.decimalSeparator = ',';
    const WindInputs back = engine::ApplyProfile(other, read.profiles[0]);
    ExpectSameInputs(back, Sample());
    // Language and separator are the window's, not the profile's.
    EXPECT_TRUE(back.english);
    EXPECT_EQ(back.decimalSeparator, ',');
    // The opposite direction: a profile of plain defaults has to undo everything Sample() sets,
    // including the latitude of 0.0.
    ExpectSameInputs(engine::ApplyProfile(Sample(), read.profiles[1]), WindInputs{});
}

// The rifle as it was zeroed: back to the last bit; a profile without it
// is the same file as before and, applied, leaves none of it set.
TEST(ProfileFile, TheRifleAsItWasZeroedComesBackAndIsUnsetWhereNotSaved)
{
    TempDir dir;
    const std::string path = dir.file("profile.bal");
    // Profile "b" comes last on purpose: the end of the file is then the end of a section without
    // zeroing keys, which the check on the last bytes uses.
    ASSERT_TRUE(engine::SaveProfiles({engine::MakeProfile("a", Zeroed()), engine::MakeProfile("b", Sample())}, path,
                                     dir.file("profile.bak")).ok);
    const std::string bytes = Read(path);
    EXPECT_NE(bytes.find("\r\nVerkantung=-7.5\r\nAeroSprung=1\r\n"), std::string::npos);
    // The plain sample's section ends with the click, as every file before.
    EXPECT_EQ(bytes.substr(bytes.find("[b]")).find("Einschuss"), std::string::npos);
    // "Klick=.25 in" is 12 characters and the line break 2, hence 14. Any key written after the
    // click would push this text away from the end.
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "Klick=.25 in\r\n");
    const engine::ProfileList read = engine::LoadProfiles(false, path);
    ASSERT_EQ(read.profiles.size(), 2u);
    EXPECT_TRUE(read.problems.empty());
    ExpectSameInputs(engine::ApplyProfile(WindInputs{}, read.profiles[0]), Zeroed());
    // A profile saved without them (or from before them) after one with them.
    ExpectSameInputs(engine::ApplyProfile(Zeroed(), read.profiles[1]), Sample());
    // Two rules meet in this short section. The velocity has no key and stays as it stands, while
    // the missing zeroing keys mean "not set": the cant of -7.5 from Zeroed() returns to its
    // default. The weight goes from 175 to 150, so the result is Sample() with that one change.
    const engine::ProfileList old =
        engine::ParseProfiles("Ballisto 2 Profile 1\r\n[alt]\r\nGewicht=150\r\n", false);
    ASSERT_EQ(old.profiles.size(), 1u);
    WindInputs expected = Sample();
    expected.weightGrains = 150;
    ExpectSameInputs(engine::ApplyProfile(Zeroed(), old.profiles[0]), expected);
    // A jump that is neither on nor off is skipped with a problem.
    const engine::ProfileList bad =
        engine::ParseProfiles("Ballisto 2 Profile 1\r\n[x]\r\nAeroSprung=ja\r\nVerkantung=3\r\n", false);
    // The profile survives its bad line: one problem for "AeroSprung=ja", while "Verkantung=3"
    // after it is still read and applied.
    ASSERT_EQ(bad.profiles.size(), 1u);
    EXPECT_EQ(bad.problems.size(), 1u);
    const WindInputs applied = engine::ApplyProfile(WindInputs{}, bad.profiles[0]);
    EXPECT_FALSE(applied.aerodynamicJump);
    EXPECT_EQ(applied.cantDeg, 3);
}

// An absent ordinary key is no problem and no reset. Only 150 and 2800 replace the sample's
// values; the keys for the rifle as it was zeroed follow the other rule, tested above.
TEST(ProfileFile, AnOlderSectionWithoutAKeyLeavesThatInputAsItStands)
{
    const engine::ProfileList l =
        engine::ParseProfiles("Ballisto 2 Profile 1\r\n[alt]\r\nGewicht=150\r\nV0=2800\r\n", false);
    ASSERT_EQ(l.profiles.size(), 1u);
    EXPECT_TRUE(l.problems.empty());
    WindInputs expected = Sample();
    expected.weightGrains = 150;
    expected.velocityFps = 2800;
    ExpectSameInputs(engine::ApplyProfile(Sample(), l.profiles[0]), expected);
}

TEST(ProfileFile, SavingKeepsThePreviousFileAsBackup)
{
    TempDir dir;
    const std::string path = dir.file("profile.bal");
    const std::string bak = dir.file("profile.bak");
    ASSERT_TRUE(engine::SaveProfiles({engine::MakeProfile("a", Sample())}, path, bak).ok);
    // Read before the second save, which replaces the file; the backup is compared with these
    // bytes.
    const std::string first = Read(path);
    // An empty list is a valid save and leaves just the signature line. It also makes the new file
    // differ from the old one, so a backup taken after writing would be caught.
    ASSERT_TRUE(engine::SaveProfiles({}, path, bak).ok);
    EXPECT_EQ(Read(path), "Ballisto 2 Profile 1\r\n");
    EXPECT_EQ(Read(bak), first);
}

struct DamagedCase {
    const char* name;
    std::string text;
    std::vector<std::string> profiles;  // the names read
    std::vector<std::string> problems;  // each names what was skipped
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would be
// printed as raw bytes of the struct instead of its name.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedProfiles : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedProfiles, WhatCannotBeReadIsSkippedAndNamedOnce)
{
    const DamagedCase& c = GetParam();
    const engine::ProfileList l = engine::ParseProfiles(c.text, false);
    std::vector<std::string> names;
    for (const Profile& p : l.profiles)
        names.push_back(p.name);
    // Whole vectors are compared, here and for the problems, so order and number count as well as
    // the texts: one message too many fails the case.
    EXPECT_EQ(names, c.profiles);
    EXPECT_EQ(l.problems, c.problems);
}

const std::string kSig = "Ballisto 2 Profile 1\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedProfiles,
    ::testing::Values(
        DamagedCase{"Foreign", "Version 09.01.2000 2.16\r\n[a]\r\nGewicht=1\r\n", {},
                    {"profile.bal ist keine Profildatei (die erste Zeile ist nicht „Ballisto 2 Profile 1“); "
                     "kein Profil wurde gelesen."}},
        DamagedCase{"Empty", "", {},
                    {"profile.bal ist keine Profildatei (die erste Zeile ist nicht „Ballisto 2 Profile 1“); "
                     "kein Profil wurde gelesen."}},
        DamagedCase{"OnlyTheSignature", kSig, {}, {}},
        // An unknown key of a newer version, in every section: named once.
        DamagedCase{"UnknownKeyEverywhere", kSig + "[a]\r\nNeu=1\r\nGewicht=150\r\n[b]\r\nNeu=2\r\n[c]\r\nNeu=3\r\n",
                    {"a", "b", "c"},
                    {"Zeile 3: Der unbekannte Schlüssel „Neu“ wurde übersprungen."}},
        DamagedCase{"NamelessAndTwice", kSig + "[a]\r\n[]\r\nGewicht=1\r\n[ ]\r\n[a]\r\nGewicht=2\r\n[b]\r\n",
                    {"a", "b"},
                    {"Zeile 3: Ein Profil ohne Namen wurde übersprungen.",
                     "Zeile 6: Das Profil „a“ steht zweimal in der Datei; das spätere wurde übersprungen."}},
        DamagedCase{"LinesThatAreNoItems", kSig + "Gewicht=1\r\n[a]\r\nMüll\r\nmehr Müll\r\nGewicht=abc\r\nV0=\r\n",
                    {"a"},
                    {"Zeile 2 steht vor dem ersten Profil und wurde übersprungen.",
                     "Zeile 4 (Profil „a“) ist keine Angabe Schlüssel=Wert und wurde übersprungen.",
                     "Zeile 6 (Profil „a“): „Gewicht=abc“ ist nicht lesbar und wurde übersprungen.",
                     "Zeile 7 (Profil „a“): „V0=“ ist nicht lesbar und wurde übersprungen."}},
        DamagedCase{"BadChoicesAndUnitlessWind",
                    kSig + "[a]\r\nModell=g9\r\nWind=4\r\nVon=13\r\nKorrektur=laenge\r\nKlick=1\r\n", {"a"},
                    {"Zeile 3 (Profil „a“): „Modell=g9“ ist nicht lesbar und wurde übersprungen.",
                     "Zeile 4 (Profil „a“): „Wind=4“ ist nicht lesbar und wurde übersprungen.",
                     "Zeile 5 (Profil „a“): „Von=13“ ist nicht lesbar und wurde übersprungen.",
                     "Zeile 7 (Profil „a“): „Klick=1“ ist nicht lesbar und wurde übersprungen."}},
        DamagedCase{"LineEndsOfEveryKind", "Ballisto 2 Profile 1\n[a]\rGewicht=1\n[b]\r\n", {"a", "b"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The unreadable weight leaves no item behind, so applying keeps the 175 of the sample; reading
// goes on after it and reaches both velocities.
TEST(ProfileFile, ASkippedValueKeepsTheInputAndTheRestOfTheSectionCounts)
{
    const engine::ProfileList l =
        engine::ParseProfiles(kSig + "[a]\r\nGewicht=abc\r\nV0=3000\r\nV0=3100\r\n", false);
    ASSERT_EQ(l.profiles.size(), 1u);
    WindInputs in = Sample();
    const WindInputs out = engine::ApplyProfile(in, l.profiles[0]);
    EXPECT_EQ(out.weightGrains, in.weightGrains);
    EXPECT_EQ(out.velocityFps, 3100);  // the later item counts
}

TEST(ProfileFile, ProblemsAreInEnglishInEnglish)
{
    // The flag picks the language of the messages only; the keys in the file stay the same. Mind
    // the argument order: ParseProfiles takes it last, LoadProfiles first.
    const engine::ProfileList l = engine::ParseProfiles(kSig + "[a]\r\nNeu=1\r\n", true);
    ASSERT_EQ(l.problems.size(), 1u);
    EXPECT_EQ(l.problems[0], "line 3: the unknown key \"Neu\" was skipped.");
}

TEST(ProfileFile, AMissingFileIsNoProblemAndAFolderOfThatNameIsNamed)
{
    TempDir dir;
    const engine::ProfileList none = engine::LoadProfiles(false, dir.file("profile.bal"));
    EXPECT_TRUE(none.profiles.empty());
    EXPECT_TRUE(none.problems.empty());
    // A folder exists under the name but cannot be read as a file. That separates "not there",
    // which is silent, from "not readable", which is reported, without depending on file
    // permissions.
    std::filesystem::create_directory(dir.file("profile.bal"));
    const engine::ProfileList folder = engine::LoadProfiles(true, dir.file("profile.bal"));
    EXPECT_TRUE(folder.profiles.empty());
    ASSERT_EQ(folder.problems.size(), 1u);
    EXPECT_EQ(folder.problems[0], "profile.bal could not be read; no profile was read.");
}

struct NameCase {
    const char* name;
    std::string profileName;
    bool ok;
};

class ProfileNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNames, ANameIsOneLineTheFileCanHold)
{
    const NameCase& c = GetParam();
    // The fault is a text for the user, and an empty one means the name is accepted.
    EXPECT_EQ(engine::ProfileNameFault(c.profileName, false).empty(), c.ok);
    // Only accepted names have to survive the file. ProfilesText yields Windows-1252 bytes while
    // ParseProfiles expects UTF-8, so the text is converted between the two, as a load from disk
    // needs it too.
    if (c.ok) {
        // And it comes back through the file's code page as it was.
        const engine::ProfileList l = engine::ParseProfiles(
            engine::Cp1252ToUtf8(engine::ProfilesText({engine::MakeProfile(c.profileName, WindInputs{})})), false);
        ASSERT_EQ(l.profiles.size(), 1u);
        EXPECT_EQ(l.profiles[0].name, c.profileName);
    }
}

// The en dash in "Umlauts" is in Windows-1252, the Cyrillic letter is not. "[Test] a]b" is written
// as "[[Test] a]b]", so the name must run to the last bracket and not to the first. 80 and 81
// characters stand on either side of the length limit.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileNames,
                         ::testing::Values(NameCase{"Plain", "308 Match 175 gr", true},
                                           NameCase{"Umlauts", "Jagd Kaliber 8x57 IS – Ölzeug", true},
                                           NameCase{"Brackets", "[Test] a]b", true},
                                           NameCase{"Empty", "", false}, NameCase{"Blanks", "   ", false},
                                           NameCase{"LineBreak", "a\nb", false}, NameCase{"Tab", "a\tb", false},
                                           NameCase{"NotInTheCodePage", "Ж-Patrone", false},
                                           NameCase{"TooLong", std::string(81, 'x'), false},
                                           NameCase{"Longest", std::string(80, 'x'), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileFile, EveryKeyIsWrittenAndKnown)
{
    // The keys of the rifle as it was zeroed are written only when set.
    const Profile p = engine::MakeProfile("a", Zeroed());
    // Builds the expected order: first the keys of ProfileKeys, then the nine for the rifle as it
    // was zeroed.
    std::vector<std::string> keys = engine::ProfileKeys();
    for (const char* k : {"EinschussTemperatur", "EinschussDruck", "EinschussFeuchte", "EinschussHoehe",
                          "EinschussPulvertemperatur", "EinschussHoch", "EinschussRechts", "Verkantung", "AeroSprung"})
        keys.emplace_back(k);
    const std::vector<std::string> whenSet = engine::ProfileKeysWhenSet();
    // The 9 is the number of keys appended above and must change with that list.
    // ProfileKeysWhenSet may hold more keys after these, but needs at least nine, as this form of
    // std::equal takes no end for the second range.
    EXPECT_TRUE(std::equal(keys.end() - 9, keys.end(), whenSet.begin())) << "zero keys first among those set";
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(p.items.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(p.items[i].first, keys[i]);
    // The correction unit is read before the click, which counts in it.
    const auto at = [&](const char* k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
    EXPECT_LT(at("Korrektur"), at("Klick"));
}

// Texts beyond Windows-1252 (a Cyrillic folder, ő, a Greek zone remark, an
// emoji outside the BMP) and a line break: each comes back as typed.
TEST(ProfileFile, EveryTextComesBackAsTypedThoughTheCodePageCannotHoldIt)
{
    TempDir dir;
    const std::string path = dir.file("profile.bal");
    WindInputs in = Sample();
    // Two characters outside the code page are enough to switch the whole value to the form
    // "key*=UTF-8''...", in which such characters are written as percent-encoded UTF-8 bytes: ő
    // becomes %C5%91, while slashes, dots and the hyphen stay readable.
    in.dragFile = "/home/anna/Загрузки/g7-ő.txt";
    in.zonesText = "300:4:3 600:6:2 Δ \xF0\x9F\x8E\xAF";
    in.bandsText = "0.462@2600\n0.447@1800";
    ASSERT_TRUE(engine::SaveProfiles({engine::MakeProfile("a", in)}, path, dir.file("profile.bak")).ok);
    const std::string bytes = Read(path);
    EXPECT_NE(bytes.find("\r\nWiderstandsdatei*=UTF-8''/home/anna/"
                         "%D0%97%D0%B0%D0%B3%D1%80%D1%83%D0%B7%D0%BA%D0%B8/g7-%C5%91.txt\r\n"),
              std::string::npos);
    // This text is pure ASCII, yet it needs the extended form too: a bare line break would end the
    // item, so it is written as %0A.
    EXPECT_NE(bytes.find("\r\nBaender*=UTF-8''0.462@2600%0A0.447@1800\r\n"), std::string::npos);
    // A question mark is the usual substitute for a character a code page lacks. None of the
    // inputs contains one, so finding it would mean a lost character.
    EXPECT_EQ(bytes.find('?'), std::string::npos);

    const engine::ProfileList read = engine::LoadProfiles(true, path);
    EXPECT_TRUE(read.problems.empty());
    ASSERT_EQ(read.profiles.size(), 1u);
    const WindInputs back = engine::ApplyProfile(WindInputs{}, read.profiles[0]);
    // The three texts are compared one by one, since ExpectSameInputs leaves them out.
    EXPECT_EQ(back.dragFile, in.dragFile);
    EXPECT_EQ(back.zonesText, in.zonesText);
    EXPECT_EQ(back.bandsText, in.bandsText);
    ExpectSameInputs(back, in);
    // Saved again, the file is the same.
    ASSERT_TRUE(engine::SaveProfiles(read.profiles, path, dir.file("profile.bak")).ok);
    EXPECT_EQ(Read(path), bytes);
}

// The counterpart to the extended form: only the star after the key turns on decoding. A percent
// sign, or even a value beginning with UTF-8'', is plain text behind a key without the star.
TEST(ProfileFile, TextsTheCodePageHoldsAreWrittenAsAlwaysAndReadLiterally)
{
    WindInputs in;
    in.dragFile = "C:\\Users\\Jürgen\\g7 100%.txt";
    in.zonesText = "UTF-8''%D0%97";  // typed so, and meant so
    const std::string text = engine::ProfilesText({engine::MakeProfile("a", in)});
    // Here the escape needs no split literal, because "r" is not a hex digit and ends \xFC by
    // itself.
    EXPECT_NE(text.find("\r\nWiderstandsdatei=C:\\Users\\J\xFCrgen\\g7 100%.txt\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nWindzonen=UTF-8''%D0%97\r\n"), std::string::npos);
    EXPECT_EQ(text.find("*="), std::string::npos);
    const engine::ProfileList l = engine::ParseProfiles(engine::Cp1252ToUtf8(text), false);
    ASSERT_EQ(l.profiles.size(), 1u);
    const WindInputs back = engine::ApplyProfile(Sample(), l.profiles[0]);
    EXPECT_EQ(back.dragFile, in.dragFile);
    EXPECT_EQ(back.zonesText, in.zonesText);
}

TEST(ProfileFile, AnExtendedTextThatCannotBeDecodedIsSkippedAndNamed)
{
    const engine::ProfileList l = engine::ParseProfiles(
        kSig + "[a]\r\nWindzonen*=300:4:3\r\nWiderstandsdatei*=UTF-8''g7%2\r\nBaender*=UTF-8''%C3\r\n"
               "Widerstandsdatei*=UTF-8''g7-%c5%91.txt\r\n",
        false);
    ASSERT_EQ(l.profiles.size(), 1u);
    EXPECT_EQ(l.problems,
              (std::vector<std::string>{
                  "Zeile 3 (Profil „a“): „Windzonen*=300:4:3“ ist nicht lesbar und wurde übersprungen.",
                  "Zeile 4 (Profil „a“): „Widerstandsdatei*=UTF-8''g7%2“ ist nicht lesbar und wurde übersprungen.",
                  "Zeile 5 (Profil „a“): „Baender*=UTF-8''%C3“ ist nicht lesbar und wurde übersprungen."}));
    WindInputs before = Sample();
    // A value of its own, so that the skipped "Windzonen*" line can be seen to leave the input
    // untouched and not to empty it.
    before.zonesText = "alt";
    const WindInputs back = engine::ApplyProfile(before, l.profiles[0]);
    EXPECT_EQ(back.zonesText, "alt");
    EXPECT_EQ(back.dragFile, "g7-ő.txt");  // lower-case hex reads too
}

// --- the profile in use in "wind.bal" ----------------------------------------------------

TEST(WindSettingsProfile, TheProfileInUseIsOneMoreLineAndAnOldFileHasNone)
{
    engine::WindSettings w = engine::DefaultWindSettings(false);
    const std::string without = engine::WindSettingsText(w);
    EXPECT_EQ(without.find("Profil="), std::string::npos);
    EXPECT_TRUE(engine::ParseWindSettings(without, false).profile.empty());
    w.profile = "308 Match – Öl";
    const std::string with = engine::WindSettingsText(w);
    // Comparing with the old text plus one line proves that the profile is written last and
    // changes nothing before it. The en dash is byte 96 and Ö is byte D6 in Windows-1252.
    EXPECT_EQ(with, without + "Profil=308 Match \x96 \xD6l\r\n");
}

// --- the log as a list to pick from --------------------------------------------------------------

std::string LogLine(const std::string& date, const std::string& name, const std::string& grams,
                    const std::string& grains, const std::string& mm, const std::string& inch, const std::string& ms,
                    const std::string& bc)
{
    // The position of a cell decides what it means, so the TABs must stay exact. The parameters
    // fill cells 1, 2, 7 to 11 and 17; the rest is fixed filler, and the closing TABs leave cells
    // 18 to 20 empty.
    return date + "\t" + name + "\t20\tLapua\tScenar\t\t" + grams + "\t" + grains + "\t" + mm + "\t" + inch + "\t" +
           ms + "\t3200\tN140\t44,5\tCCI\tkein\t" + bc + "\t\t\t\t";
}

const std::string kLog = "Datum\tBezeichnung\r\n" +
                         LogLine("01.03.2024", "308 Scenar", "10,89", "168", "7,82", ",308", "800", ",462") + "\r\n" +
                         "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n" +
                         LogLine("12.05.2025", "6,5 Creedmoor \xDC" "bung", "9,07", "140", "6,71", ",264", "820",
                                 ",61") + "\r\n";

TEST(LogEntries, NewestFirstWithoutTheHeaderAndEmptyRows)
{
    // The log runs from old to new, so with this data sorting by date and reversing the rows give
    // the same order.
    const auto entries = engine::LogEntriesNewestFirst(kLog);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].date, "12.05.2025");
    // The name has become UTF-8 here, whereas numbers such as ",61" are still the text of the
    // cell.
    EXPECT_EQ(entries[0].name, "6,5 Creedmoor Übung");
    EXPECT_EQ(entries[0].weightGrains, "140");
    EXPECT_EQ(entries[0].velocityMs, "820");
    EXPECT_EQ(entries[0].coefficient, ",61");
    // Counts from 1 over all rows of the log, the header and the empty one included, so it points
    // to the row in the file and not to a place in the list.
    EXPECT_EQ(entries[0].line, 4);
    EXPECT_EQ(entries[1].name, "308 Scenar");
    EXPECT_EQ(entries[1].line, 2);
    EXPECT_TRUE(engine::LogEntriesNewestFirst("Datum\tBezeichnung\r\n").empty());
    EXPECT_TRUE(engine::LogEntriesNewestFirst("").empty());
}

TEST(LogEntries, TheSearchFindsEitherCaseAndUmlautsInEveryShownCell)
{
    const auto entries = engine::LogEntriesNewestFirst(kLog);
    // Counts the entries that match; the empty search text matches both.
    const auto hits = [&](const std::string& s) {
        std::vector<std::string> names;
        for (const auto& e : entries)
            if (engine::LogEntryMatches(e, s))
                names.push_back(e.name);
        return names.size();
    };
    EXPECT_EQ(hits(""), 2u);
    // Both rows have "Scenar" in their fifth cell, but only one has it in its name. A single hit
    // shows that the fifth cell is not searched.
    EXPECT_EQ(hits("scenar"), 1u);
    EXPECT_EQ(hits("ÜBUNG"), 1u);
    EXPECT_EQ(hits("2025"), 1u);
    EXPECT_EQ(hits("168"), 1u);
    EXPECT_EQ(hits("Lapua"), 0u);  // not shown in the list
}

TEST(LogEntries, ALoadIsConvertedAsTheTakeOverConvertsIt)
{
    const auto entries = engine::LogEntriesNewestFirst(kLog);
    // entries[1] is the older 168 grain load, as the list is newest first. In German the diameter
    // comes from the millimetre cell, in English from the inch cell, where ",308" gains its
    // leading zero. The log's decimal comma becomes a point in both.
    const engine::LogLoad de = engine::LogLoadOf(entries[1], false, ',');
    EXPECT_EQ(de.weightGrains, " 168");
    EXPECT_EQ(de.velocityMs, " 800");
    EXPECT_EQ(de.diameter, " 7.82");
    EXPECT_DOUBLE_EQ(de.coefficient, 0.462);
    const engine::LogLoad en = engine::LogLoadOf(entries[1], true, ',');
    EXPECT_EQ(en.diameter, "0.308");
    // Empty cells hand over nothing.
    engine::LogEntry blank;
    // Just two cells, so the weight, velocity and coefficient lie beyond the end of the row and
    // must count as empty.
    blank.cells = {"01.01.2020", "leer"};
    const engine::LogLoad none = engine::LogLoadOf(blank, false, '.');
    // Tests that no value is present at all, which is different from an empty text; the
    // coefficient reports the same with 0.
    EXPECT_FALSE(none.weightGrains);
    EXPECT_FALSE(none.velocityMs);
    EXPECT_EQ(none.coefficient, 0);
}

} // namespace
