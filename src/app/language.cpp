// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/language.h"

#include <cerrno>

namespace app {

namespace {

// Holds the main window's texts in German and English and hands out one set or the other according
// to a bool from the caller. The texts are narrow strings with non-ASCII letters, which
// app/settings decodes as UTF-8. The functions choose by argument and keep no state;
// ToggleLanguage changes the language in the engine state passed to it. Both tables are filled by
// position, so an entry added or moved in MainCaptions must be added or moved in both.
constexpr MainCaptions kGerman = {
    "Ballisto 2",
    "Ballisto 2 \u2013 Rechner f\u00fcr Sportsch\u00fctzen und Wiederlader",
    "Gr&amm",
    "&Zoll",
    "&L\u00f6schen",
    "&Ende",
    "&Hilfe",
    "&Speichern",
    "&Ballistik",
    "Masse",
    "V in",
    "Kaliber",
    "Energie",
    "Impuls",
    "Durchschlag Blech in mm",
    "&Datei",
    "&allgemeine Munitionsdaten",
    "&Lade-Daten ansehen",
    "&aktuelle Daten abspeichern",
    "Anzeige &leeren",
    "&Ende",
    "&Bearbeiten",
    "&Ballistik",
    "ballistischen &Koeffizienten sch\u00e4tzen",
    "&Visierh\u00f6he berechnen",
    "&H\u00fclsendaten eingeben",
    "&\u00dcber",
    "&Hilfe",
    "&Ballisto II",
    "Engli&sh",
};

// Same order as kGerman, which is the struct's order: Label5 comes before Label3, and Label8
// before Label4. A swapped pair would still compile, since every member is a const char*.
constexpr MainCaptions kEnglish = {
    "Ballisto 2",
    "Ballisto 2 \u2013 a calculator for sport shooters and reloaders",
    "Gr&ams",
    "Inches",
    "&Delete",
    "E&xit",
    "&Help",
    "&Save",
    "&Ballistics",
    "Mass",
    "Veloc",
    "Diameter",
    "Energy",
    "Formfactor",
    "steel penetration (mm)",
    "&File",
    "&Case Data",
    "&Ammo Scedule",
    "&Save current Data",
    "&Erase Display",
    "E&xit",
    "&Edit",
    "&Ballistics",
    "Estimate Ball. &Coefficient",
    "Calc. &Height of met. Sights",
    "Edit Case-&Data",
    "&About",
    "&Help",
    "&About Ballisto 2",
    "Deut&sch",
};

} // namespace

const MainCaptions& Captions(bool english) { return english ? kEnglish : kGerman; }

MessageText MissingInputs(bool english)
{
    if (english)
        return {"Muzzle-velocity, weight of bullet and diameter missing !", "Nag !"};
    return {"V0, Gewicht und Cal. m\u00fcssen angegeben werden", "Mecker !"};
}

MessageText MissingCoefficient(bool english)
{
    if (english)
        return {" ballistic coefficient missing.", "Nag !"};
    return {"Der ball. Koeffizient fehlt.", "Mecker !"};
}

const char* SaveFailedPrefix(bool english)
{
    return english ? "setup.bal could not be written: " : "setup.bal konnte nicht geschrieben werden: ";
}

const char* CouldNotBeWritten(bool english)
{
    return english ? " could not be written: " : " konnte nicht geschrieben werden: ";
}

const char* CouldNotBeRead(bool english)
{
    return english ? " could not be read: " : " konnte nicht gelesen werden: ";
}

const char* FileErrorText(int error, bool english)
{
    // English has no texts of its own here; nullptr makes ReasonText in app/settings fall back to
    // the reason carried by the status.
    if (english)
        return nullptr;
    switch (error) {
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "das Laufwerk ist schreibgesch\u00fctzt";
    case ENOSPC: return "kein Platz mehr auf dem Datentr\u00e4ger";
#ifdef EDQUOT
    case EDQUOT: return "das Speicherkontingent ist ersch\u00f6pft";
#endif
    case EISDIR: return "ein Ordner tr\u00e4gt diesen Namen";
    case ENOENT: return "der Ordner existiert nicht mehr";
    case EFBIG: return "die Datei w\u00e4re zu gro\u00df";
    case EIO: return "Ein-/Ausgabefehler";
    default: return nullptr;
    }
}

void ToggleLanguage(engine::State& s)
{
    // An unset language counts as German, whatever IsEnglish holds, so the first switch gives
    // English; after that the flag alternates.
    s.IsEnglish = !(s.IsEnglishSet && s.IsEnglish);
    s.IsEnglishSet = true;
    // Comes after the flag has changed, because the factors are chosen by the new language.
    engine::SetOutputFactors(s, s.IsEnglish);
}

} // namespace app
