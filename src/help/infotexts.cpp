// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/infotexts.h"

#include <array>
#include <cstddef>

namespace help {

namespace {

// A twip is 1/1440 inch, so 7200 twips are 5 inches, or 480 pixels at 96 dpi (15 twips per pixel).
constexpr int kNarrow = 7200;  // twips of text column
// 560 pixels at 96 dpi. Info9, Info10, info14 and info15 use this column; the other eleven pages
// use kNarrow.
constexpr int kWide = 8400;

// This caption has a space before the dots and kGotItShort has none. They are kept apart because
// the string is what the button shows, so merging them would change the caption on some pages.
// kGotIt serves Info1 to Info7 except info4, which carries its own literal with trailing spaces.
constexpr const char* kGotIt = "Got it ...";
// Used by Info8 to Info13 and by info15.
constexpr const char* kGotItShort = "Got it...";

// --- general information -------------------------------------------------------
constexpr Block kInfo1[] = {
    {Part::Text,
     "Ballisto 2 berechnet aus Geschossmasse, Mündungsgeschwindigkeit und Kaliber bei jeder "
     "Eingabe sofort drei Werte: die Mündungsenergie, die Dicke des Stahlblechs, das ein "
     "Vollmantelgeschoss gerade noch durchschlägt, und den Impulsfaktor nach der "
     "DSB-Sportordnung (MIP) oder nach IPSC.",
     "From the mass, the muzzle velocity and the diameter of the bullet, Ballisto 2 computes "
     "three values with every keystroke: the muzzle energy, the thickness of steel plate that "
     "a full metal jacket bullet just penetrates, and the impulse factor of the DSB rules (MIP) "
     "or the IPSC factor."},
    {Part::Text,
     "Zahlen werden mit dem Punkt als Dezimaltrennzeichen eingegeben, z. B. 9.5; ein Komma "
     "wird in einen Punkt umgewandelt. Die Optionsknöpfe neben den Feldern schalten zwischen "
     "metrischen und amerikanisch-englischen Einheiten um: Gramm oder Grain, m/s oder ft/s, "
     "Millimeter oder Zoll, Joule oder ft-lbs. Die Schieber neben Masse und Geschwindigkeit "
     "stellen den Wert mit der Maus ein.",
     "Type numbers with a point as decimal separator, e.g. 9.5; a comma is turned into a point. "
     "The option buttons beside the fields switch between metric and American/English units: "
     "grams or grains, m/s or ft/s, millimetres or inches, joules or ft-lbs. The sliders beside "
     "mass and velocity set the value with the mouse."},
    {Part::Text,
     "Der Button „Ballistik“ führt zur Flugbahnberechnung. Dort kommen ballistischer "
     "Koeffizient, Höhe der Visierlinie und Fleckschussentfernung dazu; das Programm berechnet "
     "eine Tabelle mit Geschwindigkeit, Energie, Durchschlag, Winkel, Höhe über der Visierlinie, "
     "Fall und Flugzeit und zeichnet die Flugbahn.",
     "The button 'Ballistics' leads to the trajectory calculation. There you add the ballistic "
     "coefficient, the height of the sight line and the zeroing distance; the program computes "
     "a table of velocity, energy, penetration, angle, height above the sight line, drop and "
     "time of flight, and draws the trajectory."},
    {Part::Text, "Die Taste F1 bringt weitere Informationen zu den jeweiligen Dialog-Elementen.",
     "The key 'F1' pops up some more kontext-sensitive information."},
};

// --- the three outputs and three inputs of the main window -------------------
constexpr Block kInfo2[] = {
    {Part::Text,
     "Die Dicke des Stahlblechs, das ein Vollmantelgeschoss gerade noch durchschlägt, nach der "
     "Panzerformel von Krupp:",
     "The thickness of steel plate that a full metal jacket bullet just penetrates, after "
     "Krupp's armour formula:"},
    {Part::PenetrationFormula, "Eb = 0,0194 * ", "Eb = 0.0194 * "},
    {Part::Text,
     "Eb ist die Dicke des Stahlblechs in mm, E die Bewegungsenergie in Joule und k das "
     "Kaliber in cm.",
     "'Eb' is the thickness of the steel plate, 'E' the kinetic energy in Joule and 'k' the "
     "bullet diameter in cm."},
    {Part::Text,
     "Die Formel gilt für Vollmantelgeschosse. Die Flugbahntabelle wendet sie auf die "
     "Restenergie in jeder Entfernung an.",
     "The formula holds for full metal jacket bullets. The trajectory table applies it to the "
     "remaining energy at each range."},
};

constexpr Block kInfo3[] = {
    {Part::Text,
     "Die Masse des Geschosses wird in Gramm oder in Grain eingegeben; die Optionsknöpfe "
     "„Gramm“ und „Grain“ wählen die Einheit. Beim Umschalten wird der Wert umgerechnet:",
     "Enter the mass of the bullet in grams or in grains; the options 'Grams' and 'Grain' "
     "choose the unit. Switching converts the value:"},
    {Part::Text, "1 Gramm = 15,432 Grain\n1 Grain = 0,0648 Gramm",
     "1 gram = 15.432 grains\n1 grain = 0.0648 grams"},
    {Part::Text,
     "Dezimaltrennzeichen ist der Punkt, z. B. 9.5. Der Schieber neben dem Feld stellt die "
     "Masse mit der Maus ein.",
     "Use the point as decimal separator, e.g. 9.5. The slider beside the field sets the mass "
     "with the mouse."},
};

// The two conversions say the same thing: 1 / 0.3048 = 3.281 feet to the metre. The two limits are
// separate round figures and not conversions of each other, as 4500 ft/s is about 1372 m/s. They
// are plain text, so a change to the range that the input accepts has to be repeated here by hand,
// in both languages. The trajectory page kInfo9 quotes a range of its own for V0.
constexpr Block kInfo4[] = {
    {Part::Text,
     "Die Mündungsgeschwindigkeit V0 wird in Metern pro Sekunde oder in Fuß pro Sekunde "
     "eingegeben; die Optionsknöpfe „m/sek“ und „ft/sek“ wählen die Einheit. Beim Umschalten "
     "wird umgerechnet:",
     "Enter the muzzle velocity V0 in metres per second or in feet per second; the options "
     "'m/sek' and 'ft/sek' choose the unit. Switching converts the value:"},
    {Part::Text, "1 Fuß = 30,48 cm\n1 Meter = 3,281 Fuß", "1 foot = 30.48 cm\n1 metre = 3.281 feet"},
    {Part::Text,
     "Angenommen werden bis 1500 m/s oder 4500 ft/s. Am genauesten wird die Rechnung mit der "
     "Geschwindigkeit, die ein Chronograph aus der eigenen Waffe gemessen hat.",
     "Up to 1500 m/s or 4500 ft/s are accepted. The results are best with a velocity measured "
     "by a chronograph from your own gun."},
};

// The formula takes the mass in kilograms, although the user enters grams or grains, which is why
// the units are spelled out below it. For example, 8 grams at 350 m/s give 0.008 × 350² / 2 = 490
// J, and 490 × 0.73757 is about 361 ft-lbs. The line breaks inside a string keep the formula and
// its units in one block.
constexpr Block kInfo5[] = {
    {Part::Text, "Die Bewegungsenergie des Geschosses an der Mündung:",
     "The kinetic energy of the bullet at the muzzle:"},
    {Part::Text, "E = m × v² / 2\nm in kg, v in m/s, E in Joule (J = N·m = kg·m²/s²)",
     "E = m × v² / 2\nm in kg, v in m/s, E in joules (J = N·m = kg·m²/s²)"},
    {Part::Text, "Mit dem Optionsknopf „Ft-lbs“ wird sie in Foot-Pounds angezeigt:\n1 J = 0,73757 ft-lbs",
     "With the option 'Ft-lbs' it is shown in foot-pounds:\n1 J = 0.73757 ft-lbs"},
};

// The example follows from the line above it: 0.308 × 25.4 = 7.823, shown as 7.82 mm. The bullet's
// diameter is meant and not the nominal name of a cartridge; the last block says why it matters,
// since the value goes into both the penetration formula (see kInfo2) and the sectional density
// (see kInfo10).
constexpr Block kInfo6[] = {
    {Part::Text,
     "Das Kaliber ist der Durchmesser des Geschosses; er entspricht dem Zugdurchmesser des "
     "Laufs. Es wird in Millimetern oder in Zoll eingegeben; die Optionsknöpfe „Millimeter“ und "
     "„Zoll“ wählen die Einheit. Beim Umschalten wird umgerechnet:",
     "The diameter is that of the bullet, the groove diameter of the barrel. Enter it in "
     "millimetres or in inches; the options 'Millimeter' and 'Inches' choose the unit. "
     "Switching converts the value:"},
    {Part::Text, "1 Zoll = 2,54 cm\nBeispiel: .308 Zoll = 7,82 mm",
     "1 inch = 2.54 cm\nExample: .308 inch = 7.82 mm"},
    {Part::Text, "Das Kaliber geht in die Durchschlagsformel und in die Querschnittsbelastung ein.",
     "The diameter enters the penetration formula and the sectional density."},
};

// A worked case for the formulas: 8 grams at 350 m/s give a MIP of 8 × 350 × 0.1 = 280. The same
// load is about 123.5 grains at 1148 ft/s, an IPSC factor of about 142, and 280 / 1.976 comes to
// about 142 as well. The last block is of the kind MipTable and marks the place of the table in
// the sequence; the minimum values themselves are kept in kMipRows, so they are changed there and
// not in this text.
constexpr Block kInfo7[] = {
    {Part::Text,
     "Der Impulsfaktor zeigt, ob eine Laborierung den Mindestwert der DSB-Sportordnung (MIP) "
     "oder der IPSC-Regeln erreicht. Die Optionsknöpfe „MIP“ und „IPSC“ wählen, welcher Faktor "
     "angezeigt wird.",
     "The impulse factor tells whether a load reaches the minimum of the DSB rules (MIP) or of "
     "the IPSC rules. The options 'MIP' and 'IPSC' choose which factor is shown."},
    {Part::Text,
     "MIP = Masse in Gramm × Geschwindigkeit in m/s × 0,1\n"
     "IPSC-Faktor = Gewicht in Grain × Geschwindigkeit in ft/s × 0,001\n"
     "Wegen der Einheiten stehen beide in einem festen Verhältnis:\n"
     "IPSC-Faktor = MIP / 1,976 und MIP = IPSC-Faktor × 1,976",
     "MIP = mass in grams × velocity in m/s × 0.1\n"
     "IPSC factor = weight in grains × velocity in ft/s × 0.001\n"
     "Because of the units the two stand in a fixed ratio:\n"
     "IPSC factor = MIP / 1.976 and MIP = IPSC factor × 1.976"},
    {Part::Text, "Mindestwerte nach der Sportordnung des DSB:", "Minimum values of the DSB rules:"},
    {Part::MipTable, "", ""},
};

// --- the other windows -----------------------------------------------------------
constexpr Block kInfo8[] = {
    {Part::Text,
     "Der Button „Speichern“ im Hauptfenster öffnet den Dialog für die Lade-Daten. Er ergänzt "
     "die ballistischen Daten des Hauptfensters (Geschossgewicht, Kaliber, Geschwindigkeit, "
     "Energie, MIP und IPSC-Faktor) um Datum, Bezeichnung, Stückzahl, Hülse, Geschoss, "
     "Setztiefe, Pulversorte und Pulvermenge, Zünder, Crimp, ballistischen Koeffizienten und "
     "eine Bemerkung.",
     "The button 'Save' in the main window opens the dialog for the load data. It completes "
     "the ballistic data of the main window (bullet weight, diameter, velocity, energy, MIP and "
     "IPSC factor) with the date, a name, the number of rounds, case, bullet, seating depth, "
     "powder type and charge, primer, crimp, the ballistic coefficient and a remark. "
     "'Continue' appends the load as one line to the file \"muni2\" in the working directory. "
     "The main window shows this file as a table (File, Ammo Scedule), from where it can be "
     "copied to the clipboard; being text with tabs, it can also be edited with any text "
     "editor."},
    {Part::Text,
     "„Weiter“ hängt die Ladung als eine Zeile an die Datei „muni2“ im Arbeitsverzeichnis an. "
     "Das Hauptfenster zeigt diese Datei mit „Datei, Lade-Daten ansehen“ als Tabelle; von dort "
     "lässt sie sich in die Zwischenablage kopieren. Als Text mit Tabulatoren kann sie auch mit "
     "jedem Texteditor bearbeitet werden.",
     ""},
};

// The two languages quote different units and must not be aligned number by number. The height of
// the sight line is in cm in German and in inches in English, and the temperature in °C and °F,
// where 15 °C = 15 × 1.8 + 32 = 59 °F. Bullet weight, V0, distances and elevation have the same
// units in both. The ranges in brackets are plain text and do not follow the input checks by
// themselves. The second block holds two paragraphs, parted by a line break: what to enter, and
// what 'Calculate' shows.
constexpr Block kInfo9[] = {
    {Part::Text,
     "Der ballistische Koeffizient (BC) gibt an, wie gut ein Geschoss seine Geschwindigkeit "
     "hält: Je größer er ist, desto flacher wird die Flugbahn. Ballisto 2 rechnet nach Siacci "
     "mit der G1-Widerstandsfunktion, daher können die Koeffizienten aus den Ladebüchern der "
     "Geschosshersteller (für G1 angegeben) direkt verwendet werden. Die G1-Funktion und die "
     "ähnlichen Tabellen von Ingalls passen für alle üblichen Geschossformen; bei Wadcuttern "
     "wird die Rechnung auf große Entfernungen ungenauer. Fehlt der Koeffizient, schätzt ihn "
     "„schätzen“ aus Gewicht, Kaliber und Geschossform.",
     "The ballistic coefficient (BC) tells how well a bullet keeps its velocity: the larger it "
     "is, the flatter the trajectory. Ballisto 2 computes by the Siacci method with the G1 drag "
     "function, so the coefficients of the bullet makers' reloading manuals (given for G1) can "
     "be used directly. The G1 function and the similar tables of Ingalls suit all usual bullet "
     "shapes; for wadcutters the calculation becomes less accurate at long range. Without a "
     "coefficient, 'estimate' derives one from weight, diameter and bullet shape."},
    {Part::Text,
     "Einzugeben sind das Geschossgewicht in Grain (5 bis 600), die Höhe der Visierlinie über "
     "der Laufachse in cm, V0 in m/s (100 bis 2000), der ballistische Koeffizient, Anfang "
     "(0 bis 300 m), Ende (10 bis 1000 m) und Schrittweite (ab 1 m) der Mess-Strecke, die "
     "Fleckschussentfernung (10 bis 2000 m) und eine Bezeichnung. „Klima einstellen“ gibt "
     "Temperatur (°C), Luftfeuchte (%) und Höhe über NN (m) frei, sonst gilt die "
     "Standardatmosphäre (15 °C, 78 %, 0 m).\n"
     "„Berechnen“ zeigt die Tabelle: je Entfernung Geschwindigkeit, Energie, Durchschlag durch "
     "Blech, Winkel der Laufachse gegen die Visierlinie, Höhe über der Visierlinie, Fall bei "
     "waagerechtem Schuss und Flugzeit. Von dort lassen sich die Werte kopieren und als Grafik "
     "zeigen. „Visierhöhe berech.“ ermittelt, wie viel höher die Kimme als das Korn stehen muss.",
     "Enter the bullet weight in grains (5 to 600), the height of the sight line above the bore "
     "in inches, V0 in m/s (100 to 2000), the ballistic coefficient, start (0 to 300 m), end "
     "(10 to 1000 m) and step (1 m or more) of the range, the zeroing distance (10 to 2000 m) "
     "and a remark. 'adjust climate' lets you enter temperature (°F), humidity (%) and "
     "elevation (m); otherwise the standard climate holds (59 °F, 78 %, 0 m).\n"
     "'Calculate' shows the table: for each range the velocity, energy, steel penetration, angle "
     "of the bore against the sight line, height above the sight line, drop of a horizontal shot "
     "and time of flight. From there the values can be copied and drawn. 'calculate height of "
     "metallic sight' tells how much higher the rear sight must stand than the front sight."},
    {Part::Text,
     "Dezimaltrennzeichen ist der Punkt. Im Hauptfenster metrisch eingegebene Werte werden "
     "übernommen und in Grain und Zoll umgerechnet.",
     "Use the point as decimal separator. Values entered metrically in the main window are "
     "taken over and converted to grains and inches."},
};

// A worked case for the formula: 168 grains and .308 inch give 168 / (7000 × 0.094864) = 0.253.
// Divided by 0.65 for a pointed bullet this is 0.389, which is cut to 0.38 and not rounded to
// 0.39. A larger form factor means a lower coefficient: the same bullet as a wadcutter, factor 3,
// comes to 0.08. The diameter enters squared and in inches, so a value in millimetres has to be
// divided by 25.4 first. The five factors appear in both languages and need changing in both.
constexpr Block kInfo10[] = {
    {Part::Text,
     "Für die Schätzung werden das Geschossgewicht in Grain, das Kaliber in Zoll (oder in mm, "
     "wenn das Hauptfenster in Millimetern rechnet) und eine der fünf Geschossformen gebraucht. "
     "Das Programm berechnet die Querschnittsbelastung = Gewicht in Grain / (7000 × Kaliber in "
     "Zoll²) und teilt sie durch den Formfaktor der Geschossform, auf zwei Stellen abgeschnitten:\n"
     "Spitz 0,65\nHalbspitz 0,75\nRund- oder Flachkopf 1\nGroßer Flachkopf oder Semiwadcutter 1,4\n"
     "Wadcutter 3",
     "The estimate needs the bullet weight in grains, the diameter in inches (or in mm when the "
     "main window works in millimetres) and one of the five bullet shapes. The program computes "
     "the sectional density = weight in grains / (7000 × diameter in inches²) and divides it by "
     "the form factor of the shape, cut to two decimals:\n"
     "pointed 0.65\nsemi pointed 0.75\nround, flat head or truncated cone 1\nbig flat head or "
     "semi-wadcutter 1.4\nwadcutter 3"},
    {Part::Text,
     "Genauere Werte nennen die Geschosshersteller in ihren Ladebüchern und Katalogen. Noch "
     "besser misst man die Geschwindigkeit an zwei Stellen derselben Flugbahn, z. B. an der "
     "Mündung und auf 100 m, und wählt den Koeffizienten so, dass die berechnete "
     "Restgeschwindigkeit zur gemessenen passt.",
     "Better values are published by the bullet makers in their reloading manuals and "
     "catalogues. Better still, measure the velocity at two points of one flight, e.g. at the "
     "muzzle and at 100 m, and choose the coefficient so that the computed remaining velocity "
     "matches the measured one."},
    {Part::Text, "Mit „Übernehmen und zurück“ wird der Koeffizient an das Programm übergeben.",
     "If you klick 'Keep values and exit' the BC will be handed over to the program."},
};

// A single short block, as on the next two pages: these three explain one button of the main
// window each, and their German caption is "&Zurück", where the & marks the shortcut letter.
constexpr Block kInfo11[] = {
    {Part::Text, "Mit diesem Button werden die vorhandenen Einträge im Hauptfenster gelöscht.",
     "Klicking this button will erase the data in the main window"},
};

// Says only where the button leads. The fields of that dialog and the file behind it are described
// in kInfo8, so a change to the log belongs there.
constexpr Block kInfo12[] = {
    {Part::Text,
     "Mit dem Button \"speichern\" wechselt man in einen Programmteil, der das Abspeichern der "
     "eingegebenen Daten als Lade-Tabelle ermöglicht.",
     "Klicking this button leads to a part of the program where the data may be completed and "
     "added to a reloading log."},
};

// The short answer for the button; the inputs and the result table are explained in kInfo9 and the
// drawing in kInfo15.
constexpr Block kInfo13[] = {
    {Part::Text,
     "Mit diesem Button wird in einen Programmteil gewechselt, in dem ballistische Berechnungen "
     "angestellt und die Ergebnisse in tabellarischer und graphischer Form ausgegeben werden "
     "können.",
     "Klicking this button opens a part of the program that calculates the trajectories of "
     "bullets and returns the results graphical and sceduled."},
};

// The one page without English: its texts are null pointers here, and its entry in kPages has null
// for the English title and button caption, with false in the flag column where the other pages
// have true. Code that chooses a text by language has to check for this before it reads the
// English pointer as a string. To add a translation, fill in both blocks, the title and the
// caption, and set the flag with them. The column list follows the order in which the table is
// said to show the file, so a new column has to be named at its place.
constexpr Block kInfo14[] = {
    {Part::Text,
     "Die Tabelle zeigt die Datei „muni2“ mit den eigenen Ladungen, eine Zeile je Ladung, in "
     "diesen Spalten: Datum, Bezeichnung, Stückzahl, Hülsenfabrikat, Geschossbeschreibung, "
     "Setztiefe, Geschossgewicht in Gramm und Grain, Geschossdurchmesser in mm und Zoll, "
     "Mündungsgeschwindigkeit in m/s, Mündungsenergie in Joule, Pulversorte, Pulvermenge in "
     "Grain, Zünder, Crimp, ballistischer Koeffizient, MIP, IPSC-Faktor und Bemerkung. Die "
     "Zellen lassen sich direkt bearbeiten.",
     nullptr},
    {Part::Text,
     "Das Menü „Bearbeiten“:\n"
     "„Zeile entfernen“ löscht die aktuelle Zeile; sie kommt in die Zwischenablage.\n"
     "„Zeile kopieren“ kopiert die aktuelle Zeile in die Zwischenablage.\n"
     "„Zeile einfügen“ fügt eine entfernte oder kopierte Zeile am Cursor ein.\n"
     "„Leerzeile einfügen“ fügt am Cursor eine leere Zeile ein.\n"
     "„Tabelle kopieren“ kopiert die ganze Tabelle in die Zwischenablage.\n"
     "„Zurück“ schließt die Tabelle, ohne Daten an das Hauptfenster zu geben; wurde sie "
     "verändert, fragt das Programm, ob sie gespeichert werden soll.\n"
     "„Zurück mit Datenübernahme“ schließt die Tabelle und gibt Geschossgewicht, "
     "Mündungsgeschwindigkeit, Kaliber und ballistischen Koeffizienten der aktuellen Zeile an "
     "das Hauptfenster; auch hier fragt das Programm nach Änderungen, ob gespeichert werden soll.",
     nullptr},
};

// The blocks go from what the drawing shows, through the controls that shape it, to the buttons
// that act on it. The range of the measure lines is given per language, from 1 mm to 100 m in
// German and from 1/10 inch to 100 inches in English; these are separate scales and not
// conversions. The closing sentence matters to users: moving a stretch or offset control shows no
// effect until the next drawing.
constexpr Block kInfo15[] = {
    {Part::Text,
     "Die Zeichnung zeigt über der Entfernung in Metern entweder die Flugbahn als Höhe über der "
     "Visierlinie („Flugbahn“) oder den Fall eines waagerecht abgefeuerten Geschosses unter der "
     "Mündungshöhe („Fall“). Die Visierlinie bzw. die Mündungslinie ist rot, die Kurve blau. "
     "Die Zeichnung ist nicht maßstäblich: Die Höhen sind stark gedehnt, damit die Kurve "
     "sichtbar wird.",
     "Against the range in metres the drawing shows either the trajectory as height above the "
     "sight line ('trajectory') or the drop of a horizontally fired bullet below the muzzle "
     "height ('drop'). The sight line or muzzle line is red, the curve blue. The drawing is not "
     "to scale: the heights are stretched so that the curve becomes visible."},
    {Part::Text,
     "In der Zeichenkontrolle stellen „X-Dehnung“ und „Y-Dehnung“ die Streckung der "
     "waagerechten und der senkrechten Achse ein. „X-Offset“ verschiebt die Zeichnung nach "
     "rechts, „Y-Offset“ die Flugbahn nach oben. „Bemassung“ zeichnet Entfernungsmarken und "
     "Messlinien, „Laufseelen-Achse“ die Richtung der Laufachse in Grün. Die Knöpfe unter "
     "„Bemassung kalibrieren“ legen den Abstand der Messlinien fest, von 1 mm bis 100 m.",
     "In the sketch controller 'X-stretch' and 'Y-stretch' set the stretch of the horizontal and "
     "the vertical axis. 'X-Offset' moves the drawing to the right, 'Y-Offset' moves the "
     "trajectory up. "
     "'measure' adds range marks and measure lines, 'line of departure' the direction of the "
     "bore in green. The buttons under 'calibrate measures' fix the distance between the "
     "measure lines, from 1/10 inch to 100 inches."},
    {Part::Text,
     "„Kopieren“ legt die Zeichnung als Bild in die Zwischenablage, „Info zeigen“ zeigt die "
     "Kurven-Information mit den wichtigsten Werten der Rechnung, und „Zeichne !“ zeichnet neu "
     "mit den eingestellten Werten. Eine geänderte Dehnung oder Verschiebung wirkt erst beim "
     "nächsten Zeichnen.",
     "'Copy' puts the drawing on the clipboard as a picture, 'Show info' shows the curve "
     "information with the main values of the calculation, and 'draw !' draws again with the "
     "values set. A changed stretch or offset takes effect at the next drawing."},
};

// In the order of Topic.
const std::array<Page, 15> kPages = {{
    {Topic::Info1, "Info1", "Allgemeine Informationen über Ballisto 2",
     "General Information about Ballisto 2", "kapiert...", kGotIt, true, kNarrow, kInfo1},
    {Topic::Info2, "Info2", "Durchschlag Vollmantel gegen Blech", "Penetration FMJ against Steel",
     "kapiert...", kGotIt, true, kNarrow, kInfo2},
    {Topic::Info3, "Info3", "Geschossmasse", "Mass of Bullet", "kapiert...", kGotIt, true, kNarrow,
     kInfo3},
    {Topic::info4, "info4", "Anfangsgeschwindigkeit", "Muzzle Velocity", "kapiert...",
     "Got it...    ", true, kNarrow, kInfo4},
    {Topic::info5, "info5", "Anzeige der Bewegungsenergie", "Bullet Energy at Muzzle", "kapiert...",
     kGotIt, true, kNarrow, kInfo5},
    {Topic::info6, "info6", "Kaliber des Geschosses", "Bullet Diameter", "kapiert...", kGotIt, true,
     kNarrow, kInfo6},
    {Topic::Info7, "Info7", "Anzeige des DSB-MP und des IPSC-Faktors", "DSB-MIP and IPSC Form Factor",
     "kapiert...", kGotIt, true, kNarrow, kInfo7},
    {Topic::Info8, "Info8", "Eingabe von Lade-Daten", "Keeping a Reloadiong Log", "kapiert...",
     kGotItShort, true, kNarrow, kInfo8},
    {Topic::Info9, "Info9", "Ballistische Berechnungen mit 'Ballisto'",
     "Trajectory Calculations with Ballisto 2", "&kapiert...", kGotItShort, true, kWide, kInfo9},
    {Topic::Info10, "Info10", "Ermittlung des ballistischen Koeffizienten",
     "Estimate Ballistic Coefficient", "kapiert...", kGotItShort, true, kWide, kInfo10},
    {Topic::Info11, "Info11", "Löschen", "Delete", "&Zurück", kGotItShort, true, kNarrow, kInfo11},
    {Topic::Info12, "Info12", "Speichern", "Save", "&Zurück", kGotItShort, true, kNarrow, kInfo12},
    {Topic::Info13, "Info13", "Ballistik", "Ballistic Calculations", "&Zurück", kGotItShort, true,
     kNarrow, kInfo13},
    {Topic::info14, "info14", "Die Liste eigener Munition", nullptr, "&Kapiert...", nullptr, false,
     kWide, kInfo14},
    {Topic::info15, "info15", "Die graphische Ausgabe mit Ballisto 2", "Graphics with Ballisto 2",
     "&kapiert...", kGotItShort, true, kWide, kInfo15},
}};

// The cells are strings because they are printed as they stand: "2.57/2.58" names two rules in one
// cell and "2.59-P" is no number at all. The leading spaces of "   9 mm" are kept by
// MipTableText(), so its text begins three places to the right of the column's start. The order of
// the rows is the order of the printed table.
constexpr MipRow kMipRows[] = {
    {"Pistole", "2.53", "   9 mm", "250"},
    {"", "2.59-P", ".45 ACP", "275"},
    {"Revolver", "2.55", ".357 magnum", "350"},
    {"", "2.57/2.58", ".41/.44 magnum", "450"},
};

} // namespace

// Uses the value of the topic as the index: Info1 is 0, Info7 is 6 and info15 is 14. This holds
// only while kPages lists its entries in the order of the enum. A topic inserted in the middle
// needs its page at the same position and a larger array size, or each later topic would show its
// neighbour's page. The index is not checked, so the topic must be one of the enumerators. The
// reference points to static data and stays valid while the program runs.
const Page& PageOf(Topic topic) { return kPages[static_cast<std::size_t>(topic)]; }

// A view of the static table without a copy. The entry at position i belongs to the topic with the
// value i, the same rule that PageOf() builds on.
std::span<const Page> Pages() { return kPages; }

// Gives out the same rows that MipTableText() prints, so a caller that draws its own table and one
// that uses the text agree on the values.
std::span<const MipRow> MipRows() { return kMipRows; }

// Builds the table as text for a fixed-width font, since the columns are lined up with spaces
// alone. Column positions are not stored but read from the header line, so a change to its spacing
// moves the rows along with it. Widths are counted in bytes, which equals characters for the plain
// ASCII cells used here; an umlaut takes two bytes in UTF-8 and would pull the cells after it one
// place to the left.
std::string MipTableText()
{
    // Each cell starts where its heading starts in the header line.
    const std::string header = kMipTableHeader;
    // The header must contain all three words. For a missing one find() returns npos, and the
    // padding below would then ask for an impossible length and throw std::length_error. find()
    // also stops at the first match, so none of these words may occur earlier in the header as
    // part of another heading. The first column starts at 0 whatever its heading is.
    const std::size_t columns[] = {0, header.find("Nr."), header.find("Kaliber"), header.find("MIP")};
    std::string text = header;
    for (const MipRow& r : kMipRows) {
        // The order of the cells must match that of columns, as both are read with the same index;
        // a fifth column needs an entry in each and a higher loop limit.
        const char* cells[] = {r.group, r.regulation, r.calibre, r.mip};
        // Each row is built in a string of its own, so that line.size() is the position within the
        // row. Measured on text, it would include the header and the earlier rows.
        std::string line;
        for (std::size_t i = 0; i < 4; ++i) {
            // Fills up with spaces to the start of the column: if the second column began at 12,
            // "Pistole" with its 7 characters would get 5 spaces. When the cells before it already
            // reach or pass that point, a single space keeps the two apart, and the cell starts
            // later than its heading. The test for i > 0 leaves the first cell without a leading
            // space.
            if (line.size() < columns[i])
                line.append(columns[i] - line.size(), ' ');
            else if (i > 0)
                line += ' ';
            // Cells are never cut. One that is too long pushes the next to the right in its own
            // row only, and the padding catches up at the first column that still lies ahead.
            line += cells[i];
        }
        // The break goes before each row and not after it, so the text has five lines, the header
        // and four rows, and no empty line at the end.
        text += '\n';
        text += line;
    }
    return text;
}

} // namespace help
