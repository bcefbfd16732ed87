// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/profiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <unordered_set>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

// A profile file of many thousands of profiles is a few MiB; more is not ours.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// One entry of the table that drives the whole profile format. MakeProfile walks the table to turn
// inputs into key and text pairs, ProfilesText writes these as sections in code page 1252,
// ParseProfiles reads them back and tests each item with the key's own `read`, and ApplyProfile
// puts them into inputs in table order. A profile thus stays a list of texts until it is applied,
// and a new setting needs just one entry in the table. What cannot be read is skipped and
// reported, so that one damaged line does not cost the rest of the file.
struct Key {
    // The key as it stands in the file. Changing one makes files already saved lose that item as
    // an unknown key.
    const char* name;
    std::string (*write)(const WindInputs&);
    // False for a value that cannot be read; the inputs are then as before.
    bool (*read)(WindInputs&, std::string_view);
    // Written only when set, and unset when a section lacks it, so that a
    // profile without it stays the same file and reads as it always did.
    bool onlyWhenSet = false;
};

// A number member; `optional` ones write 0 as empty (not entered).
template <double WindInputs::*member, bool optional = false>
constexpr Key NumberKey(const char* name)
{
    // The member is a template argument, so the lambdas capture nothing and convert to the plain
    // function pointers Key holds.
    return Key{name,
               [](const WindInputs& in) {
                   const double x = in.*member;
                   // An optional number shows "not entered" as 0 in the inputs and as an empty
                   // text in the file; the others write their 0 as a number.
                   return optional && x == 0 ? std::string() : ExactText(x);
               },
               [](WindInputs& in, std::string_view v) {
                   // The counterpart of the empty text written above: without it an optional value
                   // that was not entered could not be told apart from a damaged one by this
                   // reader.
                   if (optional && v.empty()) {
                       in.*member = 0;
                       return true;
                   }
                   const auto x = ItemNumber(v);
                   if (!x)
                       return false;
                   // Assigned only after the text has been read, which keeps the promise that a
                   // failed read leaves the inputs as before.
                   in.*member = *x;
                   return true;
               }};
}

// A text as typed (a list, a file's name).
template <std::string WindInputs::*member>
constexpr Key TextKey(const char* name)
{
    // Any text is accepted here, so a list of bands or zones is stored without a check of its
    // contents.
    return Key{name, [](const WindInputs& in) { return in.*member; },
               [](WindInputs& in, std::string_view v) {
                   in.*member = std::string(v);
                   return true;
               }};
}

// A number that may be missing (none entered), written empty.
template <std::optional<double> WindInputs::*member>
constexpr Key OptionalKey(const char* name)
{
    // Unlike an optional NumberKey, this keeps 0 apart from "none": a latitude of 0 is the equator
    // and is written as a number, while a missing one is written empty.
    return Key{name,
               [](const WindInputs& in) {
                   const auto& x = in.*member;
                   return x ? ExactText(*x) : std::string();
               },
               [](WindInputs& in, std::string_view v) {
                   // Empty is a valid value that clears the member, so applying a profile can
                   // remove a number entered before.
                   if (v.empty()) {
                       (in.*member).reset();
                       return true;
                   }
                   const auto x = ItemNumber(v);
                   if (!x)
                       return false;
                   in.*member = *x;
                   return true;
               }};
}

// Marks a copy of a key as written only when set. Such a key must write an empty text when unset
// and must accept an empty text as "unset", because MakeProfile drops it on the first and
// ApplyProfile sends it the second when the item is missing. That is why the plain numbers wrapped
// below are the optional kind.
constexpr Key WhenSet(Key k)
{
    k.onlyWhenSet = true;
    return k;
}

// The order matters where one item is read in the unit of another: the
// correction unit before the click.
const Key kKeys[] = {
    {"Modell", [](const WindInputs& in) { return ModelItem(in.settings.model); },
     [](WindInputs& in, std::string_view v) { return SetModelItem(in.settings, v); }},
    NumberKey<&WindInputs::weightGrains>("Gewicht"),
    NumberKey<&WindInputs::velocityFps>("V0"),
    NumberKey<&WindInputs::coefficientG1, true>("G1"),
    {"G7", [](const WindInputs& in) { return G7Item(in.settings); },
     [](WindInputs& in, std::string_view v) { return SetG7Item(in.settings, v); }},
    NumberKey<&WindInputs::sightHeightInch>("Visier"),
    NumberKey<&WindInputs::zeroRangeM>("Fleck"),
    NumberKey<&WindInputs::startM>("Anfang"),
    NumberKey<&WindInputs::endM>("Ende"),
    NumberKey<&WindInputs::stepM>("Schritt"),
    NumberKey<&WindInputs::temperatureF>("Temperatur"),
    NumberKey<&WindInputs::humidityPercent>("Feuchte"),
    NumberKey<&WindInputs::elevationFt>("Hoehe"),
    NumberKey<&WindInputs::pressureHpa, true>("Druck"),
    TextKey<&WindInputs::bandsText>("Baender"),
    TextKey<&WindInputs::dragFile>("Widerstandsdatei"),
    TextKey<&WindInputs::zonesText>("Windzonen"),
    {"Einheit", [](const WindInputs& in) { return std::string(in.yards ? "yd" : "m"); },
     [](WindInputs& in, std::string_view v) {
         // Only the two exact spellings count; anything else, an empty value included, leaves the
         // unit as it was.
         if (v != "m" && v != "yd")
             return false;
         in.yards = v == "yd";
         return true;
     }},
    NumberKey<&WindInputs::lookAngleDeg>("Gelaendewinkel"),
    NumberKey<&WindInputs::diameterInch, true>("Durchmesser"),
    NumberKey<&WindInputs::lengthInch, true>("Laenge"),
    NumberKey<&WindInputs::twistInch, true>("Drall"),
    OptionalKey<&WindInputs::latitudeDeg>("Breitengrad"),
    NumberKey<&WindInputs::azimuthDeg>("Schussrichtung"),
    OptionalKey<&WindInputs::powderTemperatureF>("Pulvertemperatur"),
    NumberKey<&WindInputs::velocityTemperatureF>("V0Temperatur"),
    NumberKey<&WindInputs::powderSensitivityPercent, true>("Pulverempfindlichkeit"),
    NumberKey<&WindInputs::sdVelocityFps, true>("SdV0"),
    NumberKey<&WindInputs::sdCoefficientPercent, true>("SdKoeffizient"),
    NumberKey<&WindInputs::sdWindMs, true>("SdWind"),
    NumberKey<&WindInputs::sdRangeM, true>("SdEntfernung"),
    NumberKey<&WindInputs::precisionMoa, true>("Praezision"),
    NumberKey<&WindInputs::targetWidthInch, true>("ZielBreite"),
    NumberKey<&WindInputs::targetHeightInch, true>("ZielHoehe"),
    {"Wind", [](const WindInputs& in) { return WindItem(in.settings); },
     [](WindInputs& in, std::string_view v) { return SetWindItem(in.settings, v); }},
    {"Von", [](const WindInputs& in) { return ClockItem(in.settings); },
     [](WindInputs& in, std::string_view v) { return SetClockItem(in.settings, v); }},
    {"Korrektur", [](const WindInputs& in) { return UnitItem(in.settings.unit); },
     [](WindInputs& in, std::string_view v) { return SetUnitItem(in.settings, v); }},
    {"Klick", [](const WindInputs& in) { return ClickItem(in.settings); },
     [](WindInputs& in, std::string_view v) { return SetClickItem(in.settings, v); }},
    // The rifle as it was zeroed.
    WhenSet(OptionalKey<&WindInputs::zeroTemperatureF>("EinschussTemperatur")),
    WhenSet(OptionalKey<&WindInputs::zeroPressureHpa>("EinschussDruck")),
    WhenSet(OptionalKey<&WindInputs::zeroHumidityPercent>("EinschussFeuchte")),
    WhenSet(OptionalKey<&WindInputs::zeroElevationFt>("EinschussHoehe")),
    WhenSet(OptionalKey<&WindInputs::zeroPowderTemperatureF>("EinschussPulvertemperatur")),
    WhenSet(NumberKey<&WindInputs::zeroOffsetUpInch, true>("EinschussHoch")),
    WhenSet(NumberKey<&WindInputs::zeroOffsetRightInch, true>("EinschussRechts")),
    WhenSet(NumberKey<&WindInputs::cantDeg, true>("Verkantung")),
    WhenSet({"AeroSprung", [](const WindInputs& in) { return std::string(in.aerodynamicJump ? "1" : ""); },
             [](WindInputs& in, std::string_view v) {
                 // Off is written as an empty text, so the item is left out of the profile; "0" is
                 // read as off as well.
                 if (v != "" && v != "0" && v != "1")
                     return false;
                 in.aerodynamicJump = v == "1";
                 return true;
             }}),
    // Hunting
    WhenSet(OptionalKey<&WindInputs::pointBlankZoneInch>("GEE")),
    WhenSet(OptionalKey<&WindInputs::minEnergyFtLb>("Mindestenergie")),
    WhenSet({"Jagdrecht", [](const WindInputs& in) { return std::string(in.huntingLaw ? "de" : ""); },
             [](WindInputs& in, std::string_view v) {
                 // Empty has to pass here, since that is how ApplyProfile switches the setting off
                 // for a profile without the item.
                 if (!v.empty() && v != "de")
                     return false;
                 in.huntingLaw = v == "de";
                 return true;
             }}),
    WhenSet(OptionalKey<&WindInputs::targetSpeedMs>("Zielgeschwindigkeit")),
};

// Compares names exactly, case included, and gives nullptr for an unknown one. The result points
// into the static table and stays valid.
const Key* FindKey(std::string_view name)
{
    for (const Key& k : kKeys)
        if (name == k.name)
            return &k;
    return nullptr;
}

// The German marks are spelled as UTF-8 bytes, in keeping with the rest of the message texts.
std::string Quoted(const std::string& text, bool en)
{
    return en ? "\"" + text + "\"" : "\xE2\x80\x9E" + text + "\xE2\x80\x9C";
}

std::string LineNo(std::size_t n, bool en)
{
    return (en ? "line " : "Zeile ") + std::to_string(n);
}

// Collects the faults, one of each kind (a kind is the text without its
// line number), so that a file damaged on every line gives a short list.
class Problems {
public:
    // The language is fixed once here and can be asked back through en().
    explicit Problems(bool en) : en_(en) {}
    void add(const std::string& kind, const std::string& text)
    {
        // insert() reports true only for a kind not seen before. Callers put the key's name into
        // the kind where it matters, so a hundred unreadable "V0" lines give one message, while an
        // unreadable "G1" still gets its own.
        if (kinds_.insert(kind).second)
            list_.push_back(text);
    }
    bool en() const { return en_; }
    // Moves the list out, so it is called once, when the parse is done. The kinds stay behind.
    std::vector<std::string> take() { return std::move(list_); }

private:
    bool en_;
    std::set<std::string> kinds_;
    std::vector<std::string> list_;
};

// A text that the code page would turn into "?", or whose line break would
// end its line, is written in the extended form.
bool NeedsExtendedValue(std::string_view value)
{
    return !FitsCp1252(value) || value.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// The keys MakeProfile writes into each profile, even when their value is empty, in table order.
std::vector<std::string> ProfileKeys()
{
    std::vector<std::string> keys;
    for (const Key& k : kKeys)
        if (!k.onlyWhenSet)
            keys.emplace_back(k.name);
    return keys;
}

// The remaining keys, which a profile may lack. Together with ProfileKeys this covers the table
// without overlap.
std::vector<std::string> ProfileKeysWhenSet()
{
    std::vector<std::string> keys;
    for (const Key& k : kKeys)
        if (k.onlyWhenSet)
            keys.emplace_back(k.name);
    return keys;
}

// The name is taken unchecked; ProfileNameFault is the test for it.
Profile MakeProfile(const std::string& name, const WindInputs& in)
{
    Profile p;
    p.name = name;
    for (const Key& k : kKeys) {
        std::string value = k.write(in);
        // Other keys are kept even when empty, because ApplyProfile leaves an input alone when its
        // ordinary key is missing: an empty "Baender" clears the bands, a missing one would not.
        if (k.onlyWhenSet && value.empty())
            continue;
        p.items.emplace_back(k.name, std::move(value));
    }
    return p;
}

// Starts from the current inputs and overwrites what the profile holds. An ordinary key that is
// missing or unreadable keeps its present value, while a missing only-when-set key is cleared.
WindInputs ApplyProfile(const WindInputs& in, const Profile& p)
{
    WindInputs out = in;
    // In key order, whatever order the items came in.
    for (const Key& k : kKeys) {
        bool found = false;
        for (const auto& [key, value] : p.items)
            if (key == k.name) {
                // Set before the value is read, so an item that is present but unreadable does not
                // count as missing and is not cleared below.
                found = true;
                // The read works on a copy that is taken over only on success, so nothing half
                // changed can reach the result. If a key occurs more than once, the last readable
                // item counts.
                WindInputs tried = out;
                if (k.read(tried, value))
                    out = tried;
            }
        // Not written because not set: unset.
        if (k.onlyWhenSet && !found)
            k.read(out, "");
    }
    return out;
}

// Gives an empty text for a usable name, else the message to show. The name must survive being
// written as "[name]" on one line of a code page 1252 file.
std::string ProfileNameFault(const std::string& name, bool en)
{
    if (name.empty() || name.find_first_not_of(' ') == std::string::npos)
        return en ? "Please type a name for the profile." : "Bitte einen Namen für das Profil eingeben.";
    if (name.find_first_of("\r\n\t") != std::string::npos)
        return en ? "A profile's name is one line without tabs." : "Der Name eines Profils ist eine Zeile ohne Tabulator.";
    // The control character marks what the code page cannot hold; a "?" would not do, as a name
    // may contain one itself. The way back to UTF-8 must then give the same name, or the profile
    // would return from the file under another one.
    const std::string cp = Utf8ToCp1252(name, '\x01');
    if (cp.find('\x01') != std::string::npos || Cp1252ToUtf8(cp) != name)
        return en ? "The name holds a character the profile file cannot keep."
                  : "Der Name enthält ein Zeichen, das die Profildatei nicht aufnehmen kann.";
    // Measured after conversion, where each character is one byte: "ü" counts once, although it
    // takes two bytes in UTF-8.
    if (cp.size() > kProfileNameMax)
        return en ? "A profile's name has at most " + std::to_string(kProfileNameMax) + " characters."
                  : "Der Name eines Profils hat höchstens " + std::to_string(kProfileNameMax) + " Zeichen.";
    return {};
}

// Builds the text in UTF-8 and converts it once at the end. Names have no extended form, so they
// should have passed ProfileNameFault first.
std::string ProfilesText(const std::vector<Profile>& profiles)
{
    std::string t;
    // Only an estimate that saves reallocations: ten profiles reserve 3264 bytes, and a longer
    // text still grows as needed.
    t.reserve(64 + profiles.size() * 320);
    t += kProfileFileSignature;
    t += "\r\n";
    for (const Profile& p : profiles) {
        t += '[';
        t += p.name;
        t += "]\r\n";
        for (const auto& [key, value] : p.items) {
            t += key;
            if (NeedsExtendedValue(value)) {
                // The star belongs to the key, so the parser knows before reading the value that
                // it has to be decoded.
                t += "*=";
                t += PercentUtf8(value);
            } else {
                t += '=';
                t += value;
            }
            t += "\r\n";
        }
    }
    return Utf8ToCp1252(t);
}

// Expects UTF-8 text and keeps whatever can be read. Only a wrong first line rejects everything;
// any later fault costs its own line, or its section when the header is at fault.
ProfileList ParseProfiles(std::string_view text, bool en)
{
    ProfileList out;
    Problems problems(en);
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty() || lines[0] != kProfileFileSignature) {
        problems.add("signature", en ? std::string(kProfileFileName) + " is not a profile file (its first line is not \"" +
                                           kProfileFileSignature + "\"); no profile was read."
                                     : std::string(kProfileFileName) + " ist keine Profildatei (die erste Zeile ist nicht „" +
                                           kProfileFileSignature + "“); kein Profil wurde gelesen.");
        out.problems = problems.take();
        return out;
    }
    // Names of the sections accepted so far, compared exactly.
    std::unordered_set<std::string> names;
    // Points to the last element of out.profiles. A push_back may move the elements, so the
    // pointer is set anew right after each one.
    Profile* current = nullptr;
    // A section that is skipped takes its items with it.
    bool skipping = false;
    std::set<std::string> keysSeen;
    // Closes the open section before the next header is judged, so that a skipped section cannot
    // add items to the profile before it, and a key may occur again in the new one.
    auto finish = [&] {
        current = nullptr;
        keysSeen.clear();
    };
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view l = lines[i];
        const std::string at = LineNo(i + 1, en);
        if (l.empty())
            continue;
        // Empty lines are gone by now, so front() and back() are valid. Only the outer brackets
        // are removed: "[a]b]" names the profile "a]b".
        if (l.front() == '[' && l.back() == ']' && l.size() >= 2) {
            finish();
            std::string name(l.substr(1, l.size() - 2));
            if (name.find_first_not_of(' ') == std::string::npos) {
                problems.add("noname", en ? at + ": a profile without a name was skipped."
                                          : at + ": Ein Profil ohne Namen wurde übersprungen.");
                skipping = true;
                continue;
            }
            // The first section of a name wins, in contrast to items within a section, where the
            // later one does.
            if (!names.insert(name).second) {
                problems.add("twice", en ? at + ": the profile " + Quoted(name, en) +
                                               " comes twice; the later one was skipped."
                                         : at + ": Das Profil " + Quoted(name, en) +
                                               " steht zweimal in der Datei; das spätere wurde übersprungen.");
                skipping = true;
                continue;
            }
            skipping = false;
            out.profiles.push_back(Profile{std::move(name), {}});
            current = &out.profiles.back();
            continue;
        }
        // Items of a skipped section are passed over silently, as the header has already been
        // reported.
        if (skipping)
            continue;
        if (!current) {
            problems.add("outside", en ? at + " stands before the first profile and was skipped."
                                       : at + " steht vor dem ersten Profil und wurde übersprungen.");
            continue;
        }
        // Splits at the first "=", so a value may contain more of them. Neither side is trimmed: a
        // blank before the "=" makes the key unknown.
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos) {
            problems.add("noitem", en ? at + " (profile " + Quoted(current->name, en) +
                                            ") is no key=value item and was skipped."
                                      : at + " (Profil " + Quoted(current->name, en) +
                                            ") ist keine Angabe Schlüssel=Wert und wurde übersprungen.");
            continue;
        }
        std::string key(l.substr(0, eq));
        std::string_view value = l.substr(eq + 1);
        // "key*=" holds a text the code page cannot: an old file never had
        // such a key, so its items read as they always did.
        const bool isExtended = !key.empty() && key.back() == '*';
        // Declared outside the branch because `value` becomes a view into it further down and must
        // stay valid until the item is stored.
        std::optional<std::string> extended;
        if (isExtended) {
            // Without its star the key is looked up like any other, so the plain and the extended
            // form of a key share one entry and count as the same key for repeats.
            key.pop_back();
            extended = FromPercentUtf8(value);
        }
        const Key* k = FindKey(key);
        if (!k) {
            // The key is part of the kind, so each unknown key is reported once, at its first
            // line.
            problems.add("key " + key, en ? at + ": the unknown key " + Quoted(key, en) + " was skipped."
                                          : at + ": Der unbekannte Schlüssel " + Quoted(key, en) +
                                                " wurde übersprungen.");
            continue;
        }
        if (extended)
            value = *extended;
        // The click is read in the correction unit of its own section.
        WindInputs scratch;
        // Scratch inputs start with the default correction unit, so the unit is first taken from
        // the items kept so far in this section.
        if (key == "Klick")
            for (const auto& [k2, v2] : current->items)
                if (k2 == "Korrektur")
                    SetUnitItem(scratch.settings, v2);
        // This read is only a test; its result in `scratch` is thrown away and the text itself is
        // stored, to be read again by ApplyProfile. An extended value that could not be decoded
        // fails before its raw text is tried.
        if ((isExtended && !extended) || !k->read(scratch, value)) {
            problems.add("value " + key, en ? at + " (profile " + Quoted(current->name, en) + "): " +
                                                  Quoted(std::string(l), en) + " cannot be read and was skipped."
                                            : at + " (Profil " + Quoted(current->name, en) + "): " +
                                                  Quoted(std::string(l), en) +
                                                  " ist nicht lesbar und wurde übersprungen.");
            continue;
        }
        // keysSeen and the items grow together, so a repeated key is sure to be found. Its value
        // is replaced in place and keeps its first position. As the test above comes first, an
        // unreadable repeat leaves the earlier value standing.
        if (!keysSeen.insert(key).second) {
            // The later item of a key counts, as in "wind.bal".
            auto it = std::find_if(current->items.begin(), current->items.end(),
                                   [&](const auto& item) { return item.first == key; });
            it->second = std::string(value);
            continue;
        }
        // Stored as a copy, since the view refers to the caller's text or to this round's decoded
        // value.
        current->items.emplace_back(key, std::string(value));
    }
    out.problems = problems.take();
    return out;
}

// A file that does not exist is no fault: it gives an empty list without a message, as before the
// first profile is saved.
ProfileList LoadProfiles(bool en, const std::string& path)
{
    // With an error code the filesystem calls report failure through it instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return {};
    std::string bytes;
    const bool regular = std::filesystem::is_regular_file(path, ec);
    // Asks for one byte beyond the limit of 16777216, so that a file that is too large shows
    // itself by its size and is refused whole, not cut off and parsed in part.
    if (!regular || !ReadFileBytes(path, bytes, kMaxFileBytes + 1) || bytes.size() > kMaxFileBytes) {
        ProfileList out;
        out.problems.push_back(en ? std::string(kProfileFileName) + " could not be read; no profile was read."
                                  : std::string(kProfileFileName) + " konnte nicht gelesen werden; kein Profil wurde gelesen.");
        return out;
    }
    // The file is in code page 1252 and the parser works in UTF-8; this is the reverse of the last
    // step in ProfilesText.
    return ParseProfiles(Cp1252ToUtf8(bytes), en);
}

// Writes the whole list each time, so the caller must pass every profile that is to remain, not
// just the changed one. The outcome is in the returned status.
FileStatus SaveProfiles(const std::vector<Profile>& profiles, const std::string& path, const std::string& backupPath)
{
    SaveOptions o;
    o.backupPath = backupPath;
    return SaveFile(path, ProfilesText(profiles), o);
}

} // namespace engine
