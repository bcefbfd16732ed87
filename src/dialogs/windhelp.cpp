// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windhelp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct HelpText {
    WindHelpTopic topic;
    const char* titleGerman;
    const char* textGerman;
    const char* titleEnglish;
    const char* textEnglish;
};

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
     "Geschoss, Visier, Strecken, Luft und Wind. Aus der Liste gewählt, füllt es alle Felder. "
     "„Speichern“ legt die Eingaben, wie sie stehen, unter dem eingegebenen Namen ab (ein "
     "Profil dieses Namens wird erst nach Rückfrage überschrieben), „Umbenennen“ gibt dem "
     "gewählten Profil den eingegebenen Namen, „Löschen“ entfernt das Profil des Namens. Die "
     "Profile stehen in der Datei „profile.bal“ im Arbeitsverzeichnis, die vorige Fassung in "
     "„profile.bak“. Das Profil, das beim Schließen gewählt war, ist beim nächsten Öffnen "
     "wieder da.",
     "Profiles",
     "A profile holds every input of this window under a name such as \"308 Match 175 gr\": "
     "bullet, sight, ranges, air and wind. Picked from the list, it fills all fields. 'Save' "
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
};

const HelpText& TextOf(WindHelpTopic t)
{
    for (const HelpText& h : kTexts)
        if (h.topic == t)
            return h;
    return kTexts[0];
}

} // namespace

Wind_Hilfe::Wind_Hilfe(ui::Forms& forms) : ui::Window(forms)
{
    setFrame(ui::Frame::Fixed);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client());
    auto* l = new QVBoxLayout(client());
    l->setContentsMargins(10, 10, 10, 10);
    Title = new QLabel(client());
    QFont bold = Title->font();
    bold.setBold(true);
    Title->setFont(bold);
    Text = new QLabel(client());
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    Text->setFixedWidth(Text->fontMetrics().averageCharWidth() * 70);
    Command1 = new QPushButton(client());
    Command1->setAutoDefault(false);
    l->addWidget(Title);
    l->addWidget(Text, 1);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(Command1);
    l->addLayout(b);
    const bool en = state().IsEnglish;
    Command1->setText(en ? QStringLiteral("Got it...") : QStringLiteral("&kapiert..."));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    showTopic(topic_);
}

void Wind_Hilfe::showTopic(WindHelpTopic t)
{
    topic_ = t;
    const HelpText& h = TextOf(t);
    const bool en = state().IsEnglish;
    setWindowTitle(QString::fromUtf8(en ? h.titleEnglish : h.titleGerman));
    Title->setText(QString::fromUtf8(en ? h.titleEnglish : h.titleGerman));
    Text->setText(QString::fromUtf8(en ? h.textEnglish : h.textGerman));
    // A wrapped text is as high as its lines at the column's width; the
    // layout alone would give it one line's height.
    Text->setFixedHeight(Text->heightForWidth(Text->width()));
    adjustSize();
}
