// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/URHEBER.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "app/language.h"
#include "app/picture.h"
#include "help/URHEBER2.h"
#include "program_version.h"
#include "ui/twips.h"
#include "ui/widgets.h"

namespace {

constexpr int kClientWidthPx = 440;
constexpr int kMarginPx = 12;
constexpr int kPictureWidthPx = 240;
constexpr int kPictureHeightPx = 60;
constexpr int kButtonHeightPx = 26;

} // namespace

namespace help {

namespace {

// The empty test has to come first: QDir takes an empty path as the current directory, so a
// README.md in whatever folder the program was started from would count as found. isFile() also
// turns down a directory of that name.
bool HasReadme(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("README.md"))).isFile();
}

} // namespace

QString ProgramVersion() { return QString::fromLatin1(program::kVersion); }

QString LicenceFile(const ReadmePlace& readme)
{
    // An empty folder means FindReadme() found nothing, and it must not reach QDir, which would
    // look in the working directory instead.
    if (readme.folder.isEmpty())
        return {};
    const QString path = QDir(readme.folder).filePath(QStringLiteral("LICENSE"));
    // The path is returned only if the file exists at this moment; load() takes an empty result as
    // the sign to name the source package instead of a path.
    return QFileInfo(path).isFile() ? path : QString();
}

// Tries the places in a fixed order, the build's source folder before the installed documentation,
// and tests each on disk, because a path compiled in may no longer exist on this computer. Either
// macro may be undefined, which drops its attempt; if neither succeeds, the result has an empty
// folder.
ReadmePlace FindReadme()
{
#ifdef BALLISTO_SOURCE_DIR
    const QString source = QStringLiteral(BALLISTO_SOURCE_DIR);
    if (HasReadme(source))
        return {QDir::cleanPath(source), true};
#endif
#ifdef BALLISTO_DOC_DIR
    // Installed: bin/ballisto beside share/doc/...
    const QString doc = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../") + QStringLiteral(BALLISTO_DOC_DIR));
    if (HasReadme(doc))
        return {doc, false};
#endif
    return {};
}

} // namespace help

// Creates the widgets and their connections only. Texts that depend on the language or on files,
// and all positions, wait for load().
info::info(ui::Forms& forms) : help::ButtonClosedWindow(forms)
{
    setFrame(ui::Frame::FixedNoSystem);
    setWindowIcon(app::ProgramIcon());
    QWidget* c = client();

    Label1 = new QLabel(QString::fromUtf8(app::kTitleCaption), c);
    QFont big = font();
    big.setPointSizeF(24);
    big.setBold(true);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);

    // Image1 is declared as a plain QLabel, but the static_cast in the connect() below relies on
    // the object made here being a ClickLabel; change both together.
    Image1 = new ui::ClickLabel(c);
    Image1->setCursor(Qt::PointingHandCursor);

    Label2 = new QLabel(c);
    QFont credit = font();
    credit.setItalic(true);
    Label2->setFont(credit);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);

    Label3 = new QLabel(c);
    QFont bold = font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label3->setAlignment(Qt::AlignCenter);

    Label4 = new QLabel(c);
    // Plain text keeps a folder name containing < or & as it is and lets '\n' break the line.
    Label4->setTextFormat(Qt::PlainText);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The folder can be selected and copied.
    Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Command2 = new QPushButton(QStringLiteral("über den Autor"), c);
    Command1 = new QPushButton(QStringLiteral("OK"), c);
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    // Command2 is created first and would come first in the tab order; this puts OK before it.
    setTabOrder(Command1, Command2);

    // A direct close() would be refused by ButtonClosedWindow, so OK has to go through
    // closeByButton().
    connect(Command1, &QPushButton::clicked, this, &help::ButtonClosedWindow::closeByButton);
    connect(Command2, &QPushButton::clicked, this, &info::openAuthor);
    connect(static_cast<ui::ClickLabel*>(Image1), &ui::ClickLabel::clicked, this, &info::openAuthor);
}

// Fills in the texts first and lays out afterwards, because the heights and the width of the
// author button are measured from the finished texts.
void info::load()
{
    const bool english = state().IsEnglish;
    // Looked up once and handed on to LicenceFile(), so that the README and the licence shown come
    // from the same folder.
    const help::ReadmePlace readme = help::FindReadme();
    QString where;
    if (readme.folder.isEmpty())
        where = english ? QStringLiteral("Source code and README.md: in the source package of Ballisto 2.")
                        : QStringLiteral("Quelltext und README.md: im Quellpaket von Ballisto 2.");
    else if (readme.withSource)
        where = (english ? QStringLiteral("Source code and README.md: %1")
                         : QStringLiteral("Quelltext und README.md: %1")).arg(QDir::toNativeSeparators(readme.folder));
    else
        where = (english ? QStringLiteral("README.md: %1\nThe source code is in the source package of Ballisto 2.")
                         : QStringLiteral("README.md: %1\nDer Quelltext gehört zum Quellpaket von Ballisto 2."))
                    .arg(QDir::toNativeSeparators(readme.folder));

    // The licence text stands beside the README, in the source folder and in
    // the installed documentation alike.
    const QString licenceFile = LicenceFile(readme);
    // Both versions end in a space because another sentence is appended directly.
    QString licence = english ? QStringLiteral("Licence: GNU General Public License, version 3 or (at your option) "
                                               "any later version (GPL-3.0-or-later). ")
                              : QStringLiteral("Lizenz: GNU General Public License, Version 3 oder (nach Ihrer Wahl) "
                                               "jede spätere Version (GPL-3.0-or-later). ");
    if (licenceFile.isEmpty())
        licence += english ? QStringLiteral("The licence text is the file LICENSE of the source package.")
                           : QStringLiteral("Der Lizenztext ist die Datei LICENSE des Quellpakets.");
    else
        licence += (english ? QStringLiteral("The licence text: %1") : QStringLiteral("Der Lizenztext: %1"))
                       .arg(QDir::toNativeSeparators(licenceFile));

    setWindowTitle(english ? QStringLiteral("About Ballisto 2") : QStringLiteral("Über Ballisto 2"));
    Label2->setText(QString::fromUtf8(app::Captions(english).credit));
    Label3->setText(QStringLiteral("Version %1").arg(help::ProgramVersion()));
    Label4->setText(licence + QLatin1Char('\n') + where);
    if (english)
        Command2->setText(QStringLiteral("About the Author"));

    // Laid out top to bottom, the picture in the middle.
    const int width = kClientWidthPx - 2 * kMarginPx;
    // y is the top edge of the next row and moves down after each widget. The column is 440 - 2 *
    // 12 = 416 pixels wide.
    int y = kMarginPx;
    Label1->setGeometry(kMarginPx, y, width, Label1->sizeHint().height());
    y += Label1->height() + 6;
    Image1->setGeometry((kClientWidthPx - kPictureWidthPx) / 2, y, kPictureWidthPx, kPictureHeightPx);
    y += kPictureHeightPx + 10;
    for (QLabel* l : {Label2, Label3, Label4}) {
        // The height depends on how the text wraps in 416 pixels; where heightForWidth() gives
        // nothing above zero, the size hint stands in.
        const int h = l->heightForWidth(width) > 0 ? l->heightForWidth(width) : l->sizeHint().height();
        l->setGeometry(kMarginPx, y, width, h);
        y += h + 8;
    }
    y += 6;
    // At least 140 pixels, more for a long caption: a hint of 150 gives 166.
    const int authorW = std::max(140, Command2->sizeHint().width() + 16);
    Command2->setGeometry(kMarginPx, y, authorW, kButtonHeightPx);
    // The left edge is 440 - 12 - 100 = 328, so the author button may grow to 316 pixels before
    // the two touch.
    Command1->setGeometry(kClientWidthPx - kMarginPx - 100, y, 100, kButtonHeightPx);
    y += kButtonHeightPx + kMarginPx;
    // y now includes the bottom margin and is the full client height. The frame is added because
    // the outer size is set, and centring follows since it needs that size.
    setOuterSizeTwips(ui::twips(kClientWidthPx + ui::kFrameWidthPx), ui::twips(y + ui::kFrameHeightPx));
    ui::centreOnScreen(this);
}

// Draws the picture at every show. The pixmap takes the size of Image1, so load() must have set
// its geometry (240 x 60) before.
void info::showEvent(QShowEvent* e)
{
    help::ButtonClosedWindow::showEvent(e);
    // Painted for the screen the window is on, so that it stays sharp.
    Image1->setPixmap(app::CartridgePixmap(Image1->size(), devicePixelRatioF()));
}

void info::openAuthor() { forms().showModeless<Urheber2>(); }
