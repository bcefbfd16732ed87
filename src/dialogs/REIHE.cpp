// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/REIHE.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "engine/numtext.h"
#include "ui/messages.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

// A dialog that takes a list of typed or pasted velocities, shows their statistics and a dot plot,
// keeps named lists in a file and hands the figures to whoever opened it. Each edit of the text
// runs through textChanged, which refills stats_ and values_ and redraws; save and use read those
// two members and not the text. strings_ mirrors the file in the order of the name list, and a
// change to it is undone when writing fails. A zero stats_.count means there is no usable string,
// and saving and using both refuse it. load has to run after construction, since it reads the file
// and sets the language.
constexpr int kPlotWidth = 6280;
constexpr int kPlotHeight = 1300;

} // namespace

// Builds the window with German captions, which load replaces when the state is English. Positions
// are in twips, and the right-hand column and the plot both end at 6400, for example 4940 + 1460
// and 120 + 6280.
Geschwindigkeitsreihe::Geschwindigkeitsreihe(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Geschwindigkeitsreihe"));
    setFrame(ui::Frame::Fixed);
    setOuterSizeTwips(6700, 5700);
    QWidget* c = client();

    Label1 = new QLabel(QStringLiteral("&Geschwindigkeiten in m/s (tippen oder einfügen):"), c);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui::placeTwips(Label1, 120, 0, 3000, 420);
    Text1 = new QPlainTextEdit(c);
    // Tab moves on to the next field instead of putting a tab character into the list.
    Text1->setTabChangesFocus(true);
    ui::placeTwips(Text1, 120, 450, 3000, 2340);
    Label1->setBuddy(Text1);

    Label2 = new QLabel(QStringLiteral("&Name der Reihe:"), c);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui::placeTwips(Label2, 3360, 0, 3040, 420);
    Combo1 = new QComboBox(c);
    Combo1->setEditable(true);
    // Typed names must not enter the list by themselves: choose uses the list index as an index
    // into strings_, so both need the same entries in the same order.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    ui::placeTwips(Combo1, 3360, 450, 3040, 330);
    Label2->setBuddy(Combo1);
    Command2 = new QPushButton(QStringLiteral("&Speichern"), c);
    Command3 = new QPushButton(QStringLiteral("&Löschen"), c);
    ui::placeTwips(Command2, 3360, 810, 1460, 375);
    ui::placeTwips(Command3, 4940, 810, 1460, 375);

    // The order is fixed by textChanged, which writes the count to Label5[0] and the five figures
    // to Label5[1] to Label5[5]; applyEnglish repeats the same order.
    const char* captions[6] = {"Anzahl n", "Mittel (m/s)", "SD (m/s)", "ES (m/s)", "kleinste (m/s)",
                               "größte (m/s)"};
    for (int i = 0; i < 6; ++i) {
        Label4[i] = new QLabel(QString::fromUtf8(captions[i]), c);
        Label5[i] = new QLabel(c);
        Label5[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label5[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        ui::placeTwips(Label4[i], 3360, 1350 + i * 240, 1800, 240);
        // 15 twips less than the row step, which leaves a gap between the sunken frames. The last
        // row starts at 1350 + 5 * 240 = 2550 and its caption ends at 2790, level with the text
        // field.
        ui::placeTwips(Label5[i], 5160, 1350 + i * 240, 1240, 225);
    }

    Picture1 = new ui::Surface(c);
    Picture1->setBackground(Qt::white);
    // The same size goes to DotPlotGeometry, so its coordinates can be drawn here without scaling.
    Picture1->setSizeTwips(kPlotWidth, kPlotHeight);
    ui::placeTwips(Picture1, 120, 2940, kPlotWidth, kPlotHeight);

    Label3 = new QLabel(c);
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, QColor(192, 0, 0));
    Label3->setPalette(red);
    ui::placeTwips(Label3, 120, 4290, kPlotWidth, 240);

    Command1 = new QPushButton(QStringLiteral("Ü&bernehmen"), c);
    Command4 = new QPushButton(QStringLiteral("Abbre&chen"), c);
    ui::placeTwips(Command1, 3360, 4650, 1460, 375);
    ui::placeTwips(Command4, 4940, 4650, 1460, 375);
    Command1->setDefault(true);

    setTabOrder(Text1, Combo1);
    setTabOrder(Combo1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command4);

    connect(Text1, &QPlainTextEdit::textChanged, this, &Geschwindigkeitsreihe::textChanged);
    // activated fires only on a choice by the user, so refilling the list or setting its text in
    // code does not overwrite the velocities.
    connect(Combo1, &QComboBox::activated, this, &Geschwindigkeitsreihe::choose);
    connect(Command2, &QPushButton::clicked, this, &Geschwindigkeitsreihe::save);
    connect(Command3, &QPushButton::clicked, this, &Geschwindigkeitsreihe::remove);
    connect(Command1, &QPushButton::clicked, this, &Geschwindigkeitsreihe::use);
    connect(Command4, &QPushButton::clicked, this, &QDialog::reject);
}

void Geschwindigkeitsreihe::load()
{
    if (state().IsEnglish)
        applyEnglish();
    const engine::ChronoFile file = engine::LoadChronoFile(engine::kChronoFileName);
    strings_ = file.strings;
    // Remembered until the next successful write, which then passes a backup name for the
    // unreadable file.
    damagedFile_ = file.damaged;
    fillNames();
    Combo1->setCurrentText(QString());
    // Called by hand because no edit has happened yet: it clears the figures and draws the bare
    // axis.
    textChanged();
    if (file.damaged)
        messages().show(ui::q(engine::ChronoFileMessage(file, engine::kChronoFileName, state().IsEnglish)),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Geschwindigkeitsreihe::applyEnglish()
{
    setWindowTitle(QStringLiteral("Velocity String"));
    Label1->setText(QStringLiteral("&Velocities in m/s (type or paste):"));
    Label2->setText(QStringLiteral("&Name of the string:"));
    Command2->setText(QStringLiteral("&Save"));
    Command3->setText(QStringLiteral("&Delete"));
    const char* captions[6] = {"Count n", "Mean (m/s)", "SD (m/s)", "ES (m/s)", "Lowest (m/s)", "Highest (m/s)"};
    for (int i = 0; i < 6; ++i)
        Label4[i]->setText(QString::fromUtf8(captions[i]));
    Command1->setText(QStringLiteral("&Use"));
    Command4->setText(QStringLiteral("&Cancel"));
}

QString Geschwindigkeitsreihe::title() const
{
    return state().IsEnglish ? QStringLiteral("Velocity String") : QStringLiteral("Geschwindigkeitsreihe");
}

void Geschwindigkeitsreihe::textChanged()
{
    const bool en = state().IsEnglish;
    const std::string text = ui::s(Text1->toPlainText());
    // German fields take the comma as the decimal mark; so does this one.
    const engine::VelocityStringParse p = engine::ParseVelocityString(text, !en);
    // Set before drawPlot runs, which takes the lowest, highest and mean from stats_ and only the
    // dots from its argument.
    stats_ = engine::VelocityStatistics(p.values);
    values_ = p.values;
    const char sep = state().DecimalSeparator;
    if (stats_.count) {
        const double figures[5] = {stats_.mean, stats_.sd, stats_.es, stats_.lowest, stats_.highest};
        Label5[0]->setText(ui::q(engine::PatternText(static_cast<double>(stats_.count), "#0", sep)));
        for (int i = 0; i < 5; ++i)
            Label5[i + 1]->setText(ui::q(engine::PatternText(figures[i], "###0.00", sep)));
        Label3->clear();
    } else {
        for (QLabel* l : Label5)
            l->clear();
        // Nothing typed yet is no fault; a text that is not a number is.
        const bool blank = Text1->toPlainText().trimmed().isEmpty();
        Label3->setText(blank ? QString()
                              : ui::q(engine::VelocityStringMessage(p, en ? "Input" : "Eingabe", en)));
    }
    drawPlot(values_);
}

// Draws from the axis upwards in layers, the dots last so that they lie over the mean line. Values
// can be present while stats_.count is zero; then dots and ticks appear, but no figures and no
// mean.
void Geschwindigkeitsreihe::drawPlot(const std::vector<double>& values)
{
    Picture1->clear();
    plot_ = engine::DotPlotGeometry(values, kPlotWidth, kPlotHeight);
    const QColor axis(0, 0, 0);
    Picture1->line(plot_.lowX - 150, plot_.axisY, plot_.highX + 150, plot_.axisY, axis);
    if (values.empty())
        return;
    const char sep = state().DecimalSeparator;
    for (const auto& [x, figure] : {std::pair{plot_.lowX, stats_.lowest}, std::pair{plot_.highX, stats_.highest}}) {
        Picture1->line(x, plot_.axisY, x, plot_.axisY + 60, axis);
        if (!stats_.count)
            continue;
        const QString t = ui::q(engine::PatternText(figure, "###0.0", sep));
        // Half the text width to the left centres the figure under its tick, which ends 15 twips
        // above it.
        Picture1->moveTo(x - Picture1->textWidthTwips(t) / 2, plot_.axisY + 75);
        Picture1->print(t, axis);
    }
    if (stats_.count) {
        // The mean as a red mark through the dots' height.
        Picture1->line(plot_.meanX, 60, plot_.meanX, plot_.axisY, QColor(200, 0, 0));
    }
    const QColor dot(0, 0, 160);
    for (const engine::DotPlotPoint& p : plot_.dots) {
        // Five strokes at -30, -15, 0, 15 and 30 fill a square about 60 twips wide; 15 twips are
        // one pixel at 96 dpi, so no gaps show there.
        for (int dy = -30; dy <= 30; dy += 15)
            Picture1->line(p.x - 30, p.y + dy, p.x + 30, p.y + dy, dot);
    }
}

// Rebuilds the list in the order of strings_. The typed name is saved first and put back, because
// clearing and adding items changes the edit text.
void Geschwindigkeitsreihe::fillNames()
{
    const QString current = Combo1->currentText();
    Combo1->clear();
    for (const engine::ChronoString& s : strings_)
        Combo1->addItem(ui::q(s.name));
    Combo1->setCurrentText(current);
}

void Geschwindigkeitsreihe::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(strings_.size()))
        return;
    // Setting the text fires textChanged, which brings the statistics and the plot up to date.
    Text1->setPlainText(ui::q(engine::VelocityListText(strings_[static_cast<std::size_t>(index)].velocities)));
}

// Writes all of strings_ and reports a failure itself, so callers only have to restore their copy
// on false. A failed backup is reported too but still returns true, since the strings are on disk.
bool Geschwindigkeitsreihe::writeFile()
{
    const engine::FileStatus st = engine::SaveChronoFile(strings_, engine::kChronoFileName,
                                                         damagedFile_ ? engine::kChronoBackupName : "");
    if (!st.ok) {
        const bool en = state().IsEnglish;
        messages().show((en ? QStringLiteral("\"%1\" could not be written: %2")
                            : QStringLiteral("\"%1\" konnte nicht geschrieben werden: %2"))
                            .arg(QString::fromUtf8(engine::kChronoFileName), ui::q(st.reason)),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
        return false;
    }
    if (st.backupFailed) {
        const bool en = state().IsEnglish;
        messages().show((en ? QStringLiteral("The strings were saved, but the unreadable \"%1\" could not be kept "
                                             "as \"%2\": %3")
                            : QStringLiteral("Die Reihen wurden gespeichert, aber die nicht lesbare \"%1\" konnte "
                                             "nicht als \"%2\" aufbewahrt werden: %3"))
                            .arg(QString::fromUtf8(engine::kChronoFileName),
                                 QString::fromUtf8(engine::kChronoBackupName), ui::q(st.backupReason)),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
    }
    // The file now holds what was just written, so later saves ask for no backup.
    damagedFile_ = false;
    return true;
}

// Checks the name, then its characters, then the statistics, and stops at the first failure with
// strings_ untouched.
void Geschwindigkeitsreihe::save()
{
    const bool en = state().IsEnglish;
    const QString name = Combo1->currentText().trimmed();
    if (name.isEmpty()) {
        messages().show(en ? QStringLiteral("Please enter a name for the string.")
                           : QStringLiteral("Bitte einen Namen für die Reihe eingeben."),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
        Combo1->setFocus();
        return;
    }
    if (!engine::ChronoNameFits(ui::s(name))) {
        messages().show((en ? QStringLiteral("The name holds a character that \"%1\" cannot keep.")
                            : QStringLiteral("Der Name enthält ein Zeichen, das \"%1\" nicht aufnehmen kann."))
                            .arg(QString::fromUtf8(engine::kChronoFileName)),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
        Combo1->setFocus();
        return;
    }
    if (!stats_.count) {
        messages().show(en ? QStringLiteral("The string needs two velocities at least.")
                           : QStringLiteral("Die Reihe braucht mindestens zwei Geschwindigkeiten."),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
        return;
    }
    // A full copy, so that a failed write leaves the list in memory as it was.
    const std::vector<engine::ChronoString> before = strings_;
    engine::PutChronoString(strings_, {ui::s(name), false, values_});
    if (!writeFile()) {
        strings_ = before;
        return;
    }
    fillNames();
    Combo1->setCurrentText(name);
}

void Geschwindigkeitsreihe::remove()
{
    const std::string name = ui::s(Combo1->currentText().trimmed());
    const std::vector<engine::ChronoString> before = strings_;
    // The match is exact, including case, apart from blanks trimmed off the typed name. An
    // unchanged size means nothing matched, and then the file is not written.
    std::erase_if(strings_, [&](const engine::ChronoString& s) { return s.name == name; });
    if (strings_.size() == before.size()) {
        messages().beep();
        return;
    }
    if (!writeFile()) {
        strings_ = before;
        return;
    }
    fillNames();
    // Only the name is emptied; the velocities stay in the text field and can be saved again under
    // another name.
    Combo1->setCurrentText(QString());
}

void Geschwindigkeitsreihe::use()
{
    if (!stats_.count) {
        const bool en = state().IsEnglish;
        messages().show(en ? QStringLiteral("The string needs two velocities at least.")
                           : QStringLiteral("Die Reihe braucht mindestens zwei Geschwindigkeiten."),
                        title(), ui::Buttons::Ok, ui::Icon::Stop, this);
        return;
    }
    // The callback is optional and runs before the dialog closes. It gets the statistics only;
    // nothing is written to the file here.
    if (onUse)
        onUse(stats_);
    accept();
}
