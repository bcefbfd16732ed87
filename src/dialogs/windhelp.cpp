// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windhelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One help topic with its title and text in both languages, kept as plain string literals that
// live as long as the program. The rows of kTexts fill the members by position, and the four
// strings share one type, so the compiler accepts a row with two of them swapped. The order to
// keep is topic, German title, German text, English title, English text.
struct HelpText {
    // The key TextOf compares. A row is found by this value and not by its place in the table, so
    // rows may stand in another order than the enumeration.
    WindHelpTopic topic;
    const char* titleGerman;
    // States limits in the units the German inputs use; the English text repeats them in its own
    // units. The pressure range is 500 to 1100 hPa here and 14.77 to 32.48 inHg there, so a
    // changed limit has to be edited in both.
    const char* textGerman;
    const char* titleEnglish;
    const char* textEnglish;
};

// The limits and examples are typed by hand and nothing here checks them against the input fields,
// so a changed range or default means editing both texts of its row. Some pairs are conversions:
// 10 m in 2.5 s is 4 m/s in the German lead text and 8.95 mph in the English one. Others are round
// figures in their own unit, such as bands at 800 and 600 m/s against 2600 and 1800 ft/s. Adjacent
// literals are joined without a separator, so each piece that ends between two words needs its own
// trailing blank.
const HelpText kTexts[] = {
    {WindHelpTopic::Pressure, "Luftdruck",
     "Der Luftdruck am Schießplatz in hPa, wie ihn ein Barometer oder ein Telefon anzeigt "
     "(nicht auf Meereshöhe umgerechnet), 500 bis 1100 hPa. Leer: der Druck folgt aus der "
     "Höhe über NN nach der Normatmosphäre. Nur die Punktmasse-Modelle rechnen damit; die "
     "Siacci-Tabelle hat ihr eigenes Klima aus Temperatur, Luftfeuchte und Höhe.",
     "Station pressure",
     "The air pressure at the range in inHg as a barometer or a phone shows it (not reduced to "
     "sea level), 14.77 to 32.48 inHg (500 to 1100 hPa). Empty: the pressure follows from the "
     "altitude by the standard atmosphere. Only the point-mass models use it; the Siacci table "
     "has its own climate from temperature, humidity and altitude."},
    {WindHelpTopic::Profiles, "Profile",
     "Ein Profil hält jede Eingabe dieses Fensters unter einem Namen, etwa „308 Match 175 gr“: "
     "Geschoss, Visier, Strecken, Luft und Wind. Aus der Liste gewählt (Eingabetaste oder Klick; "
     "die Pfeiltasten zeigen nur die Namen), füllt es alle Felder; nicht gespeicherte Eingaben "
     "ersetzt es erst nach Rückfrage. "
     "„Speichern“ legt die Eingaben, wie sie stehen, unter dem eingegebenen Namen ab (ein "
     "Profil dieses Namens wird erst nach Rückfrage überschrieben), „Umbenennen“ gibt dem "
     "gewählten Profil den eingegebenen Namen, „Löschen“ entfernt das Profil des Namens. Die "
     "Profile stehen in der Datei „profile.bal“ im Arbeitsverzeichnis, die vorige Fassung in "
     "„profile.bak“. Das Profil, das beim Schließen gewählt war, ist beim nächsten Öffnen "
     "wieder da.",
     "Profiles",
     "A profile holds every input of this window under a name such as \"308 Match 175 gr\": "
     "bullet, sight, ranges, air and wind. Chosen from the list (Enter or a click; the arrow "
     "keys only show the names), it fills all fields; inputs not saved are replaced only after "
     "a question. 'Save' "
     "keeps the inputs as they stand under the name typed (a profile of that name is "
     "overwritten only after a question), 'Rename' gives the picked profile the name typed, "
     "'Delete' removes the profile of that name. The profiles are kept in the file "
     "\"profile.bal\" in the working folder, the previous version in \"profile.bak\". The "
     "profile picked when the window closes is there again the next time it opens."},
    {WindHelpTopic::FromLog, "Aus Ladeliste",
     "Zeigt die Ladungen der Ladeliste („muni2“), die neueste zuerst, mit Datum, Bezeichnung, "
     "Gewicht, V0 und ball. Koeffizient; das Suchfeld zeigt nur die Einträge, die den Text "
     "enthalten. „Übernehmen“ (oder Doppelklick, Eingabetaste) setzt Gewicht, V0 und "
     "Koeffizient der gewählten Ladung in die Felder. Die Ladeliste wird dabei nur gelesen.",
     "From log",
     "Lists the loads of the reloading log (\"muni2\"), newest first, with date, name, weight, V0 "
     "and ballistic coefficient; the search field shows only the entries that hold its text. "
     "'Take' (or a double click, Enter) puts weight, V0 and coefficient of the load picked into "
     "the fields. The log is only read, never written."},
    {WindHelpTopic::Bands, "BC-Bänder",
     "Viele Hersteller geben den Koeffizienten für Geschwindigkeitsbereiche an. Eingabe wie bei "
     "ballisto-table: Koeffizient@Geschwindigkeit (m/s), durch Kommas getrennt, etwa "
     "„0.462@800,0.447@600“ (mit „;“ getrennt darf das Komma der Dezimalpunkt sein). Ein Band "
     "gilt von seiner Geschwindigkeit bis zur nächsthöheren. Leer: der Koeffizient im Feld G1 "
     "oder G7. Nur Punktmasse G1 und G7.",
     "BC bands",
     "Many makers give the coefficient for velocity bands. Typed as for ballisto-table: "
     "coefficient@velocity (ft/s), separated by commas, such as \"0.462@2600,0.447@1800\" (separated "
     "by \";\" the comma may be the decimal point). A band holds from its velocity up to the next "
     "higher one. Empty: the coefficient of the G1 or G7 field. Point mass G1 and G7 only."},
    {WindHelpTopic::DragCurve, "Widerstandskurve",
     "Für „Punktmasse, eigene Kurve“: eine Textdatei mit einem Punkt Mach,Cd je Zeile (Komma, "
     "Tabulator oder Leerzeichen dazwischen, „.“ als Dezimalpunkt; Zeilen mit „#“ und eine "
     "Kopfzeile werden übersprungen), Mach aufsteigend. „...“ wählt die Datei. Das Feld G1 hält "
     "dann die Querschnittsbelastung (lb/in²).",
     "Drag curve file",
     "For \"point mass, own curve\": a text file with one Mach,Cd point a line (comma, tab or "
     "blanks between, \".\" as decimal point; lines starting with \"#\" and one header line are "
     "skipped), Mach ascending. \"...\" picks the file. The G1 field then holds the sectional "
     "density (lb/in²)."},
    {WindHelpTopic::WindZones, "Windzonen",
     "Wind, der sich über die Strecke ändert: je Zone bis:Wind:Uhr (Entfernung in der Einheit der Strecke, Wind in m/s, "
     "Richtung 1 bis 12 Uhr), durch Leerzeichen getrennt, etwa „300:4:3 600:6:2“; die letzte "
     "Zone gilt auch darüber hinaus. Statt des einen Winds darüber. Nur die Punktmasse-Modelle.",
     "Wind zones",
     "Wind that changes along the range: per zone until:speed:clock (range in the range unit, speed in mph, "
     "direction 1 to 12 o'clock), separated by blanks, such as \"300:4:3 600:6:2\"; the last zone "
     "also holds beyond. In place of the one wind above. Point-mass models only."},
    {WindHelpTopic::RangeUnit, "Einheit der Entfernungen",
     "Fleckschuss, Anfang, Ende und Schritt in Metern oder Yards (1 yd = 0,9144 m); die "
     "Entfernungsspalte der Tabelle und das Bild folgen. Beim Wechsel bleiben die Zahlen stehen "
     "und zählen in der neuen Einheit: 100 m werden 100 yd. Auf Deutsch beginnt das Fenster mit "
     "Metern, auf Englisch mit Yards. Die Punktmasse-Modelle rechnen bis 3000 m (3000 yd), die "
     "Siacci-Tabelle bis 1000.",
     "Range unit",
     "Zero range, start, end and step in metres or yards (1 yd = 0.9144 m); the table's range "
     "column and the picture follow. On a change the numbers stay and count in the new unit: "
     "100 m become 100 yd. In English the window starts on yards, in German on metres. The "
     "point-mass models reach to 3000 m (3000 yd), the Siacci table to 1000."},
    {WindHelpTopic::LookAngle, "Geländewinkel",
     "Der Winkel der Visierlinie gegen die Waagerechte, -60 bis 60 Grad, bergauf positiv. "
     "Eingeschossen ist auf ebener Strecke; die Entfernungen sind schräge Entfernungen entlang "
     "der Visierlinie, die Höhen senkrecht zu ihr. Nur die Punktmasse-Modelle.",
     "Look angle",
     "The angle of the line of sight against the horizontal, -60 to 60 degrees, uphill "
     "positive. The sights are zeroed on level ground; the ranges are slant ranges along the "
     "line of sight, the heights perpendicular to it. Point-mass models only."},
    {WindHelpTopic::SpinDrift, "Drall und Drallabdrift",
     "Mit Drall (4 bis 40 Zoll je Umdrehung, negativ für Linksdrall), Geschosslänge (über 0 bis "
     "4 Zoll) und Durchmesser rechnet die Tabelle die Drallabdrift mit (nach Litz) und zeigt "
     "unter der Tabelle eine Warnung, wenn der Stabilitätsfaktor nach Miller unter 1,4 liegt. "
     "Leer: keine Drallabdrift. Nur die Punktmasse-Modelle.",
     "Twist and spin drift",
     "With twist (4 to 40 inch per turn, negative for a left-hand twist), bullet length (above 0 "
     "to 4 inch) and diameter the table includes the spin drift (after Litz) and shows a warning "
     "under the grid when Miller's stability factor is below 1.4. Empty: no spin drift. "
     "Point-mass models only."},
    {WindHelpTopic::Powder, "Pulvertemperatur",
     "V0 ändert sich mit der Temperatur des Pulvers: um die Empfindlichkeit (0 bis 10 % je "
     "15 °C) je 15 °C Unterschied zwischen der Pulvertemperatur und der Temperatur, bei der V0 "
     "gemessen wurde (-30 bis 60 °C). Leere Pulvertemperatur: die der Luft. Leere "
     "Empfindlichkeit: V0 bleibt. Nur die Punktmasse-Modelle.",
     "Powder temperature",
     "V0 changes with the powder's temperature: by the sensitivity (0 to 10 % per 15 °C) for "
     "each 15 °C between the powder temperature and the temperature V0 was measured at (-22 to "
     "140 °F). Empty powder temperature: the air's. Empty sensitivity: V0 stays. Point-mass "
     "models only."},
    {WindHelpTopic::Earth, "Erddrehung",
     "Mit dem Breitengrad (-90 bis 90 Grad, Norden positiv) und der Schussrichtung (0 bis 360 "
     "Grad, 0 Norden, 90 Osten) rechnet die Tabelle die Coriolis- und Eötvös-Wirkung der "
     "Erddrehung mit. Leerer Breitengrad: ohne Erddrehung. Nur die Punktmasse-Modelle.",
     "Earth's rotation",
     "With the latitude (-90 to 90 degrees, north positive) and the azimuth of fire (0 to 360 "
     "degrees, 0 north, 90 east) the table includes the Coriolis and Eötvös effects of the "
     "Earth's rotation. Empty latitude: none. Point-mass models only."},
    {WindHelpTopic::ZeroConditions, "Einschießen",
     "Die Luft und das Pulver am Tag, an dem die Waffe eingeschossen wurde: Temperatur (-20 bis "
     "50 °C), Luftdruck am Platz (500 bis 1100 hPa), Luftfeuchte (0 bis unter 100 %), Höhe ü. NN "
     "(0 bis 4000 m) und Pulvertemperatur (-30 bis 60 °C). Der Fleckschuss wird in dieser Luft "
     "gesucht (mit Temperaturempfindlichkeit bei der V0 dieser Pulvertemperatur), die Tabelle "
     "fliegt dann mit diesem Laufwinkel in der Luft des Tages. Ein leeres Feld ist der Wert des "
     "Tages; ohne Luftdruck folgt er aus der Höhe beim Einschießen, sonst ist es der des Tages. "
     "Nur die Punktmasse-Modelle.",
     "Zeroing",
     "The air and the powder on the day the rifle was zeroed: temperature (-4 to 122 °F), station "
     "pressure (14.77 to 32.48 inHg), humidity (0 to below 100 %), altitude (0 to 13123 ft) and "
     "powder temperature (-22 to 140 °F). The zero is found in that air (with a powder "
     "sensitivity at the V0 of that powder temperature); the table then flies that barrel angle "
     "in the day's air. An empty field is the day's value; without a pressure it follows from the "
     "altitude when zeroed, else it is the day's. Point-mass models only."},
    {WindHelpTopic::ZeroOffset, "Treffpunktlage beim Einschießen",
     "Wo die Gruppe beim Einschießen auf der Fleckschussentfernung saß, über und rechts vom "
     "Haltepunkt, -100 bis 100 cm je Richtung (etwa „4 cm hoch“ auf 100 m). Die Seelenachse dreht "
     "sich mit: die Zeile des Fleckschusses zeigt diese Höhe und diese Abdrift, jede andere Zeile "
     "etwa im Verhältnis ihrer Entfernung. Leer oder 0: Fleck auf Haltepunkt. Nur die "
     "Punktmasse-Modelle.",
     "Zero offset",
     "Where the group sat at the zero range when the rifle was zeroed, above and right of the aim, "
     "-40 to 40 inch each way. The bore turns with it: the zero range's row shows that height and "
     "that drift, every other row about in proportion to its range. Empty or 0: zeroed on the "
     "aim. Point-mass models only."},
    {WindHelpTopic::CantAndJump, "Verkantung und aerodynamischer Sprung",
     "Verkantung: die Waffe beim Schuss um die Visierlinie gedreht, -45 bis 45 Grad, positiv im "
     "Uhrzeigersinn, wie der Schütze es sieht (eingeschossen wurde aufrecht); der Treffpunkt "
     "wandert nach rechts und etwas tiefer. Aerodynamischer Sprung: der Seitenwind lenkt ein "
     "drallstabilisiertes Geschoss an der Mündung senkrecht ab (Schätzung nach Litz; Rechtsdrall, "
     "Wind von links: höher); er braucht Drall, Geschosslänge und Durchmesser, mit Windzonen zählt "
     "die erste. Seitliche Wirkungen stehen in der Spalte Abdrift. Nur die Punktmasse-Modelle.",
     "Cant and aerodynamic jump",
     "Cant: the rifle turned about the line of sight when fired, -45 to 45 degrees, positive "
     "clockwise as the shooter sees it (it was zeroed upright); the impact moves right and "
     "slightly down. Aerodynamic jump: a crosswind deflects a spinning bullet vertically at the "
     "muzzle (Litz's estimate; right-hand twist, wind from the left: higher); it needs twist, "
     "bullet length and diameter, with wind zones the first one counts. Sideways moves go into "
     "the drift column. Point-mass models only."},
    {WindHelpTopic::PointBlank, "Günstigste Einschießentfernung (GEE)",
     "Angekreuzt sucht das Fenster die Fleckschussentfernung, bei der die Flugbahn höchstens den "
     "halben Zielbereich über die Visierlinie steigt und am weitesten im Zielbereich bleibt; die "
     "Tabelle rechnet mit diesem Fleck, das Feld Fleckschuss ruht. Zielbereich 1 bis 100 cm, "
     "vorgeschlagen 8 cm (4 cm hoch). Unter der Tabelle stehen GEE, naher Fleck, wie weit im "
     "Zielbereich und wie hoch auf 100 m einzuschießen ist. Alle Modelle.",
     "Point-blank zero",
     "Ticked, the window finds the zero range at which the trajectory rises at most half the "
     "vital zone over the line of sight and stays in the zone farthest; the table uses that zero, "
     "the zero range field rests. Vital zone 0.4 to 40 inch, proposed 3.15 inch (8 cm). Under the "
     "grid stand the zero, the near zero, the point-blank range and how high to zero at 100 yd "
     "(100 m with metres). Every model."},
    {WindHelpTopic::Energy, "Mindestenergie und § 19 BJagdG",
     "Mindestenergie (1 bis 20000 J): die Zeilen darunter sind rot hinterlegt, unter der Tabelle "
     "steht, ab welcher Entfernung. § 19 BJagdG angekreuzt: E100 und E200 (auch ohne Zeile dort) "
     "und ob die Ladung die Grenzen für Rehwild (E100 mindestens 1000 J) und das übrige "
     "Schalenwild (Kaliber mindestens 6,5 mm, E200 mindestens 2000 J) erfüllt; das Kaliber ist der "
     "Geschossdurchmesser, das Gesetz meint das Nennkaliber. Gerechnet für die angegebene Luft und "
     "Ladung; ersetzt nicht Herstellerangaben und Landesrecht. Alle Modelle.",
     "Minimum energy and the German hunting law",
     "Minimum energy (1 to 15000 ft-lb): the rows below it are marked red, and under the grid "
     "stands from which range. German hunting law ticked: E100 and E200 (also without a row "
     "there) and whether the load meets the limits of § 19 BJagdG for roe deer (E100 at least "
     "1000 J) and other hoofed game (calibre at least 6.5 mm, E200 at least 2000 J); the calibre "
     "is the bullet's diameter, the law means the nominal calibre. Computed for the given air and "
     "load; does not replace the maker's data or state rules. Every model."},
    {WindHelpTopic::Lead, "Vorhalt",
     "Die Geschwindigkeit des Wildes quer zur Schussrichtung, -30 bis 30 m/s, positiv nach rechts "
     "(ein laufender Keiler auf 50 m: 10 m in 2,5 s sind 4 m/s). Die Tabelle zeigt den Vorhalt "
     "(Geschwindigkeit mal Flugzeit) in cm und in der Einheit der Korrekturen. Leer: kein Vorhalt. "
     "Alle Modelle.",
     "Lead",
     "The speed of the game across the line of fire, -67 to 67 mph, positive to the right (a "
     "running boar at 50 m: 10 m in 2.5 s are 8.95 mph). The grid shows the lead (speed times "
     "time of flight) in inches and in the unit of the corrections. Empty: no lead. Every model."},
};

// Finds the row of a topic by walking the table from the top; with some twenty rows, looked up
// once per topic shown, a scan is enough. The result refers to the static table itself, so the
// caller may keep the reference and has nothing to free.
const HelpText& TextOf(WindHelpTopic t)
{
    // The loop variable has to stay a reference. With a copy, the return below would hand out a
    // reference to a local that is gone once the function ends. If two rows carried the same
    // topic, the upper one would be shown and the lower one never reached.
    for (const HelpText& h : kTexts)
        if (h.topic == t)
            return h;
    // A topic without a row gets the first row, air pressure, so there is a valid reference to
    // return for every value. That makes the first row the fallback: putting another row on top
    // changes what such a topic shows, and the table must not become empty. A new topic therefore
    // needs its row here, since its absence raises no error.
    return kTexts[0];
}

} // namespace

// Builds the widgets once and leaves all that depends on the topic to showTopic, called as the
// last step. The labels and the button are children of client() and the layouts belong to the
// widgets they arrange, so Qt deletes them with the window and no destructor code is needed for
// them.
Wind_Hilfe::Wind_Hilfe(ui::Forms& forms) : ui::Window(forms)
{
    setFrame(ui::Frame::Fixed);
    // Two layouts are nested: this one only stretches client() over the whole window, hence its
    // zero margins, and the one set on client() arranges the contents and gives the visible border
    // of 10 pixels. Margins on both would add up.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client());
    auto* l = new QVBoxLayout(client());
    l->setContentsMargins(10, 10, 10, 10);
    Title = new QLabel(client());
    // Works on a copy of the label's font and changes only the weight, so family and size stay
    // those the label already had.
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    Text = new QLabel(client());
    // Left to itself, a QLabel guesses whether a text is rich text. Plain text shows the
    // characters of the help texts as they are typed, so a later text may hold signs such as < or
    // & without being taken for markup.
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    // The column is 70 average characters of the label's own font wide, so it grows with the font:
    // at 7 pixels a character it is 490 pixels. The width has to be fixed before showTopic runs,
    // because the height of the wrapped text is computed from it.
    Text->setFixedWidth(Text->fontMetrics().averageCharWidth() * 70);
    Command1 = new QPushButton(client());
    // In a dialog, an auto-default button can become the one that Enter presses. Switched off,
    // this button does not take that part.
    Command1->setAutoDefault(false);
    l->addWidget(Title);
    // The stretch factor gives any spare height to the text and none to the title or the button
    // row.
    l->addWidget(Text, 1);
    auto* b = new QHBoxLayout;
    // The stretch ahead of the button takes up the free width and so keeps the button at the right
    // edge.
    b->addStretch(1);
    b->addWidget(Command1);
    l->addLayout(b);
    // Read here for the button's caption only. Title and text are chosen in showTopic, which asks
    // for the language itself on every call.
    const bool en = state().IsEnglish;
    // The ampersand makes Alt+K the German button's shortcut and is not shown; the English caption
    // has none.
    Command1->setText(en ? QStringLiteral("Got it...") : QStringLiteral("&kapiert..."));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // Has to come last: showTopic writes to both labels, measures the text at the fixed width and
    // fits the window to the finished layout, button row included. It shows whatever topic the
    // member holds at this point; a caller picks another with its own call.
    showTopic(topic_);
}

// Can be called again on a window that already exists. Each call replaces window title, heading,
// text, text height and window size, so nothing of the previous topic remains and the order in
// which topics are shown does not matter.
void Wind_Hilfe::showTopic(WindHelpTopic t)
{
    topic_ = t;
    const HelpText& h = TextOf(t);
    const bool en = state().IsEnglish;
    // The literals hold umlauts, typographic quotes and signs such as ° and §, which take several
    // bytes each in UTF-8. Decoding them as Latin-1 would show two or more wrong characters for
    // each, so every string of the table goes through fromUtf8. The same title serves the window
    // frame and the bold heading.
    setWindowTitle(QString::fromUtf8(en ? h.titleEnglish : h.titleGerman));
    Title->setText(QString::fromUtf8(en ? h.titleEnglish : h.titleGerman));
    // The text must be set before the height is taken, since heightForWidth measures the text the
    // label holds at that moment; the other way round, the new topic would get the previous one's
    // height. The width is already right before the window is first shown, because setFixedWidth
    // resizes the label at once.
    Text->setText(QString::fromUtf8(en ? h.textEnglish : h.textGerman));
    // A wrapped text is as high as its lines at the column's width; the
    // layout alone would give it one line's height.
    Text->setFixedHeight(Text->heightForWidth(Text->width()));
    // Comes after the new fixed height so that the window's size follows from it. It works both
    // ways: going from a long topic to a short one, the window shrinks again and leaves no empty
    // space under the text.
    adjustSize();
}
