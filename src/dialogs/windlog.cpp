// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windlog.h"

#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/fieldrules.h"
#include "engine/logfile.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/qtext.h"
#include "ui/twips.h"

// Lets the user search the loads of the log and hands the one picked to whoever listens to
// taken(). The constructor builds and connects the widgets; load() reads the log into all_, and
// fill() narrows it to shown_, then and on each change of the search text. The grid and shown_ run
// in step: row 0 holds the headings, so row r stands for shown_[r - 1]. shown_ points into all_,
// so fill() has to run again whenever all_ is replaced. Enter, a double click and the take button
// all end in accept().
Ladeliste_Wahl::Ladeliste_Wahl(ui::Forms& forms) : ui::Window(forms)
{
    setFrame(ui::Frame::Resizable);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client());
    auto* l = new QVBoxLayout(client());
    auto* top = new QHBoxLayout;
    auto* searchLabel = new QLabel(client());
    search = new QLineEdit(client());
    searchLabel->setBuddy(search);
    top->addWidget(searchLabel);
    top->addWidget(search, 1);
    l->addLayout(top);
    entries = new ui::Grid(client(), 5, 1);
    entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    entries->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(entries, 1);
    auto* buttons = new QHBoxLayout;
    note = new QLabel(client());
    note->setWordWrap(true);
    take = new QPushButton(client());
    cancel = new QPushButton(client());
    buttons->addWidget(note, 1);
    buttons->addWidget(take);
    buttons->addWidget(cancel);
    l->addLayout(buttons);
    // Qt makes the buttons of a dialog auto-default, and Enter could then press one of them
    // besides acting in the search field.
    for (QPushButton* b : {take, cancel})
        b->setAutoDefault(false);

    const bool en = state().IsEnglish;
    setWindowTitle(en ? QStringLiteral("From log") : QStringLiteral("Aus Ladeliste"));
    searchLabel->setText(en ? QStringLiteral("&Search") : QStringLiteral("&Suchen"));
    take->setText(en ? QStringLiteral("&Take") : QStringLiteral("Ü&bernehmen"));
    cancel->setText(en ? QStringLiteral("&Cancel") : QStringLiteral("&Abbrechen"));
    const QString headings[] = {en ? QStringLiteral("Date") : QStringLiteral("Datum"),
                                en ? QStringLiteral("Name") : QStringLiteral("Bezeichnung"),
                                en ? QStringLiteral("Weight (grains)") : QStringLiteral("Gewicht (grain)"),
                                QStringLiteral("V0 (m/s)"),
                                en ? QStringLiteral("Coefficient") : QStringLiteral("BC")};
    const int widths[] = {1300, 3600, 1500, 1300, 1100};
    for (int c = 0; c < 5; ++c) {
        entries->setText(0, c, headings[c]);
        entries->setColWidth(c, widths[c]);
    }

    connect(search, &QLineEdit::textChanged, this, &Ladeliste_Wahl::fill);
    // Type a few letters, then Enter: the search field takes the row it found.
    connect(search, &QLineEdit::returnPressed, this, &Ladeliste_Wahl::accept);
    search->installEventFilter(this);
    connect(take, &QPushButton::clicked, this, &Ladeliste_Wahl::accept);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Row 0 is the heading row; a double click there must not take the load that happens to be
    // selected.
    connect(entries, &ui::Grid::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 1)
            accept();
    });
    entries->setKeyHandler([this](QKeyEvent* e) {
        // Qt tells the two Enter keys apart: Key_Return is the main one, Key_Enter the one on the
        // keypad.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        return false;
    });
    resize(ui::px(9600), ui::px(6000));
}

void Ladeliste_Wahl::load()
{
    ui::centreOnScreen(this);
    const engine::LogText log = engine::ReadLog();
    // A missing log brings no message box, as fill() explains it below the list. This is for a log
    // that is there but could not be read; the window then goes on with the bytes it got.
    if (log.exists && !log.status.ok) {
        const bool en = state().IsEnglish;
        messages().show((en ? QStringLiteral("muni2 could not be read: %1") : QStringLiteral("muni2 konnte nicht gelesen werden: %1"))
                            .arg(ui::q(log.status.reason)),
                        QString::fromUtf8(engine::NagTitle(en)), ui::Buttons::Ok, ui::Icon::Stop, this);
    }
    logFound_ = log.exists;
    // Replacing all_ leaves the pointers in shown_ without their entries, so fill() has to follow
    // before anything reads shown_.
    all_ = engine::LogEntriesNewestFirst(log.bytes);
    fill();
    search->setFocus();
}

bool Ladeliste_Wahl::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == search && e->type() == QEvent::KeyPress) {
        // The arrow keys choose among the rows found without leaving the search.
        const int key = static_cast<QKeyEvent*>(e)->key();
        const int step = key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0;
        if (step != 0) {
            const int row = entries->row() + step;
            if (row >= 1 && row <= static_cast<int>(shown_.size()))
                entries->setCurrent(row, 1);
            // Up and Down end here even when the selection cannot move. With three rows found and
            // row 3 current, Down gives 4, which is refused, and the key still does not reach the
            // search field.
            return true;
        }
    }
    return ui::Window::eventFilter(watched, e);
}

void Ladeliste_Wahl::fill()
{
    const std::string s = ui::s(search->text());
    shown_.clear();
    std::vector<QStringList> rows;
    // The loop variable has to be a reference: its address goes into shown_, and that of a copy
    // would be dead after the pass.
    for (const engine::LogEntry& e : all_) {
        if (!engine::LogEntryMatches(e, s))
            continue;
        shown_.push_back(&e);
        rows.push_back({ui::q(e.date), ui::q(e.name), ui::q(e.weightGrains), ui::q(e.velocityMs), ui::q(e.coefficient)});
    }
    // Cutting the grid down to its headings drops the previous finds before the new ones go in
    // from row 1.
    entries->setRows(1);
    entries->addRows(std::move(rows), 1);
    // Without a find one blank row stays under the headings. It stands for no entry, and accept()
    // refuses it because row 1 is beyond a shown_ of size 0.
    if (shown_.empty())
        entries->setRows(2);
    else
        entries->setCurrent(1, 1);
    take->setEnabled(!shown_.empty());

    const bool en = state().IsEnglish;
    QString why;
    // The widest reason is tested first: an empty all_ makes shown_ empty too, so the other order
    // would blame the search text. With finds, why stays empty and clears the note.
    if (!logFound_)
        why = (en ? QStringLiteral("No reloading log: there is no \"muni2\" in %1. Loads are kept there by "
                                   "\"Save\" in the main window.")
                  : QStringLiteral("Keine Ladeliste: In %1 gibt es keine Datei „muni2“. Ladungen kommen mit "
                                   "„Speichern“ im Hauptfenster hinein."))
                  .arg(QDir::toNativeSeparators(QDir::currentPath()));
    else if (all_.empty())
        why = en ? QStringLiteral("The reloading log \"muni2\" holds no loads yet.")
                 : QStringLiteral("Die Ladeliste „muni2“ enthält noch keine Ladungen.");
    else if (shown_.empty())
        why = (en ? QStringLiteral("No load matches \"%1\".") : QStringLiteral("Keine Ladung passt zu „%1“."))
                  .arg(search->text());
    note->setText(why);
}

void Ladeliste_Wahl::accept()
{
    const int row = entries->row();
    if (row < 1 || row > static_cast<int>(shown_.size())) {
        messages().beep();
        return;
    }
    // A copy, not a reference into all_, so that the entry outlives whatever closing the window or
    // a receiver of the signal does to the list.
    const engine::LogEntry e = *shown_[static_cast<std::size_t>(row - 1)];
    close();
    Q_EMIT taken(e);
}
