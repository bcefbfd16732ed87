// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/URHEBER2.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "app/picture.h"
#include "help/URHEBER.h"
#include "ui/twips.h"

namespace {

constexpr int kClientWidthPx = 440;
constexpr int kMarginPx = 12;
constexpr int kButtonHeightPx = 26;

// No name, address or telephone number is given: this edition has none to give.
QString AuthorText(bool english)
{
    // Searched again at each call, so the text follows what is on disk when the window loads.
    const help::ReadmePlace readme = help::FindReadme();
    const QString folder = QDir::toNativeSeparators(readme.folder);
    if (english) {
        // One arg() call with three values fills the markers in a single pass; with chained calls
        // a folder name containing something like %1 could be taken for a marker. qVersion()
        // reports the Qt library in use at run time, not the one compiled against. %3 closes the
        // sentence, either with a full stop or with the folder on a line of its own.
        return QStringLiteral(
                   "Ballisto 2 is a calculator for sport shooters and reloaders: muzzle energy, "
                   "steel penetration and impulse factor, trajectories by the Siacci method with the "
                   "G1 drag function, an estimate of the ballistic coefficient, the height of "
                   "metallic sights and a reloading log.\n\n"
                   "This edition names no author, address or telephone number. Please send "
                   "questions, error reports and wishes to wherever you obtained Ballisto 2.\n\n"
                   "Version %1, running on Qt %2.\n"
                   "README.md describes the program, its files and its tests%3")
            .arg(help::ProgramVersion(), QString::fromLatin1(qVersion()),
                 folder.isEmpty() ? QStringLiteral(".") : QStringLiteral(", in the folder:\n%1").arg(folder));
    }
    // The markers stand for the same three values as in the English text. The folder part begins
    // with a space here, where the English one begins with a comma.
    return QStringLiteral(
               "Ballisto 2 ist ein Rechner für Sportschützen und Wiederlader: Mündungsenergie, "
               "Durchschlag und Impulsfaktor, Flugbahnen nach Siacci mit der G1-Widerstandsfunktion, "
               "Schätzung des ballistischen Koeffizienten, Visierhöhe und Ladebuch.\n\n"
               "Name, Anschrift und Telefonnummer des Autors sind in dieser Ausgabe nicht "
               "eingetragen. Fragen, Fehlermeldungen und Wünsche richten Sie bitte an die Stelle, "
               "von der Sie Ballisto 2 erhalten haben.\n\n"
               "Version %1, mit Qt %2.\n"
               "Programm, Dateien und Tests beschreibt README.md%3")
        .arg(help::ProgramVersion(), QString::fromLatin1(qVersion()),
             folder.isEmpty() ? QStringLiteral(".") : QStringLiteral(" im Ordner:\n%1").arg(folder));
}

} // namespace

// Sets up the fonts, the text options and the OK button; captions and geometry are left to load(),
// which knows the language.
Urheber2::Urheber2(ui::Forms& forms) : help::ButtonClosedWindow(forms)
{
    setFrame(ui::Frame::FixedNoSystem);
    setWindowIcon(app::ProgramIcon());
    QWidget* c = client();
    Label1 = new QLabel(c);
    QFont heading = font();
    heading.setBold(true);
    // Scales the window's own font, so the heading grows with it: 10 points become 12.5.
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    Label1->setFont(heading);
    Label2 = new QLabel(c);
    // The text carries a folder path and explicit line breaks; as plain text neither can be read
    // as markup.
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Command1 = new QPushButton(QStringLiteral("OK"), c);
    Command1->setAutoDefault(false);
    // closeByButton() is the one route that ButtonClosedWindow lets through.
    connect(Command1, &QPushButton::clicked, this, &help::ButtonClosedWindow::closeByButton);
}

// The texts must be set before the layout, which takes the heading's size hint and the wrapped
// height of the body from them.
void Urheber2::load()
{
    const bool english = state().IsEnglish;
    const QString heading = english ? QStringLiteral("About the Author") : QStringLiteral("Über den Autor");
    setWindowTitle(heading);
    Label1->setText(heading);
    Label2->setText(AuthorText(english));

    const int width = kClientWidthPx - 2 * kMarginPx;
    int y = kMarginPx;
    Label1->setGeometry(kMarginPx, y, width, Label1->sizeHint().height());
    y += Label1->height() + 8;
    // The height of the body wrapped to 416 pixels; it varies with the language and with the
    // length of the folder path, and moves the button and the window's lower edge.
    const int h = Label2->heightForWidth(width);
    Label2->setGeometry(kMarginPx, y, width, h);
    y += h + 14;
    Command1->setGeometry(kClientWidthPx - kMarginPx - 100, y, 100, kButtonHeightPx);
    y += kButtonHeightPx + kMarginPx;
    // y has become the client height, bottom margin included. The frame is added before the
    // conversion to twips, and the window is centred once its size is known.
    setOuterSizeTwips(ui::twips(kClientWidthPx + ui::kFrameWidthPx), ui::twips(y + ui::kFrameHeightPx));
    ui::centreOnScreen(this);
}
