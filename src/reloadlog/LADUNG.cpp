// SPDX-License-Identifier: GPL-3.0-or-later
#include "reloadlog/LADUNG.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cerrno>
#include <cmath>

#include "app/settings.h"
#include "dialogs/WIND.h"
#include "dialogs/windprint.h"
#include "dialogs/windprofiles.h"
#include "engine/files.h"
#include "engine/loadwindow.h"
#include "engine/logfile.h"
#include "engine/numtext.h"
#include "engine/rangecard.h"
#include "engine/units.h"
#include "engine/velocitystring.h"
#include "engine/windtable.h"
#include "print/loadpages.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"
#include "ui/widgets.h"

namespace {

// Collects velocities and shots for a ladder of powder charges, analyses them and shows the result
// as a grid, charts, a target and a printable sheet. setLogRows matches the chosen log rows with
// the stored entries and fills rows_. The handlers of the fields change the current row's entry
// and call refresh, which rebuilds ladder_ and then the grid, while the pictures read that same
// state whenever they paint. Clicks on the target and files read in go through the text fields, so
// they take the same path as typing. filling_ silences the handlers while code fills controls, and
// changed_ tells whether Save is still due.
constexpr int kOpenWidth = 14400;   // twips
constexpr int kOpenHeight = 12600;

// A number for a field of another window, "." decimals as its fields read them.
QString FieldNumber(double x) { return ui::q(engine::TrimmedPatternText(x, "0.###", '.')); }

// The separator goes before every cell but the first, so {"a", "b"} with a tab gives "a", tab,
// "b", and an empty list gives an empty text.
std::string Joined(const std::vector<std::string>& cells, const char* between)
{
    std::string t;
    for (std::size_t i = 0; i < cells.size(); ++i)
        t += (i ? between : "") + cells[i];
    return t;
}

// Empty cells are kept, which matters for the column count: "a", two tabs and "b" give three
// cells, the middle one empty. An empty text gives one empty cell, not none.
std::vector<std::string> SplitTabs(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        out.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return out;
        start = tab + 1;
    }
}

} // namespace

// --- the picture ----------------------------------------------------------------------

LoadPictureView::LoadPictureView(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(220, 160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A child widget does not paint its own Window colour by default; without this the white set
    // below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setFont(ui::ProgramFont());
}

// The maker is kept and called again at each paint, so it should read the state it draws at that
// moment instead of holding a copy of it.
void LoadPictureView::setMaker(Maker maker)
{
    maker_ = std::move(maker);
    update();
}

double LoadPictureView::widthTwips() const { return ui::twips(width()); }
double LoadPictureView::heightTwips() const { return ui::twips(height()); }

// Builds the picture in twips for the present size of the widget. Without a maker it is an empty
// picture.
engine::LoadPicture LoadPictureView::picture() const
{
    if (!maker_)
        return {};
    const QFontMetricsF m(font());
    // Font metrics come in pixels and the picture is laid out in twips, 15 to a pixel, so a text
    // 40 pixels wide counts as 600. The metrics are captured by copy, so the function does not
    // depend on the local variable.
    const engine::TextWidth textWidth = [m](const std::string& t) { return m.horizontalAdvance(ui::q(t)) * 15.0; };
    return maker_(widthTwips(), heightTwips(), textWidth, m.height() * 15.0);
}

void LoadPictureView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The scale 1/15 takes twips back to pixels: a point at 3000 twips lands at pixel 200.
    print::PaintLoadPicture(p, picture(), QPointF(0, 0), 1.0 / 15, font());
    // The frame shows that keys such as Delete go to this picture. It is drawn one pixel inside,
    // because half of a pen two pixels wide would otherwise fall outside the widget.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

// Any button takes the focus, so that Delete works right after a click, but the left one alone
// reports a position. That position is in twips like the picture itself: pixel 100 is sent as
// 1500.
void LoadPictureView::mousePressEvent(QMouseEvent* e)
{
    setFocus(Qt::MouseFocusReason);
    if (e->button() == Qt::LeftButton)
        Q_EMIT clickedAt(e->position().x() * 15.0, e->position().y() * 15.0);
}

// Delete and Backspace are used up here. Other keys go to the base class, which leaves them
// unaccepted so that they can travel on to the parent.
void LoadPictureView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) {
        Q_EMIT deletePressed();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The focus frame is part of the painting, so gaining or losing the focus has to repaint.
void LoadPictureView::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void LoadPictureView::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

// --- the window -----------------------------------------------------------------------

Ladungsentwicklung::Ladungsentwicklung(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Ladungsentwicklung"));
    setFrame(ui::Frame::Resizable);
    buildControls();
    // The language is taken once here and held by the three functions below, so their dialogs keep
    // the language that was set when the window was built.
    const bool en = state().IsEnglish;
    // The three questions to the user are held as function members and can be replaced. Their
    // callers treat an unset one like a cancelled dialog.
    askPdfPath = [this, en] {
        return windprint::AskPdfPath(this, en ? QStringLiteral("load-development.pdf")
                                              : QStringLiteral("Ladungsentwicklung.pdf"), en);
    };
    askPrinter = [this, en](QPrinter& p) { return windprint::AskPrinter(this, p, en); };
    askStringFile = [this, en] {
        QFileDialog d(this, en ? QStringLiteral("Velocity string") : QStringLiteral("Geschwindigkeitsreihe"),
                      QDir::currentPath());
        d.setFileMode(QFileDialog::ExistingFile);
        return windprint::AskFile(d, en);
    };
}

// Creates the controls without their texts, lays them out and connects them. applyEnglish supplies
// the texts later.
void Ladungsentwicklung::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client());
    QWidget* c = client();
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);

    auto* top = new QHBoxLayout;
    rangeField = new ui::NumericField(messages(), c);
    rangeField->setMaximumWidth(ui::px(900));
    unitBox = new QComboBox(c);
    unitBox->addItems({QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("inch")});
    auto* rangeLabel = new QLabel(c);
    // The labels are not members; applyEnglish finds them by these object names, so a name changed
    // here must be changed there too.
    rangeLabel->setObjectName(QStringLiteral("rangeLabel"));
    rangeLabel->setBuddy(rangeField);
    auto* unitLabel = new QLabel(c);
    unitLabel->setObjectName(QStringLiteral("unitLabel"));
    unitLabel->setBuddy(unitBox);
    top->addWidget(rangeLabel);
    top->addWidget(rangeField);
    top->addSpacing(12);
    top->addWidget(unitLabel);
    top->addWidget(unitBox);
    top->addStretch(1);
    l->addLayout(top);

    auto* gridLabel = new QLabel(c);
    gridLabel->setObjectName(QStringLiteral("gridLabel"));
    Grid1 = new ui::Grid(c, 1, 1);
    Grid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Grid1->setMinimumHeight(ui::px(1500));
    // gridKey answers true for a key it has dealt with and false for one the grid should handle
    // itself.
    Grid1->setKeyHandler([this](QKeyEvent* e) { return gridKey(e); });
    // Tab leaves the grid for the fields; the arrows move in it.
    Grid1->setTabKeyNavigation(false);
    gridLabel->setBuddy(Grid1);
    l->addWidget(gridLabel);
    l->addWidget(Grid1, 1);

    auto* rowFields = new QGridLayout;
    velocityField = new ui::Field(c);
    readButton = new QPushButton(c);
    // In a dialog an auto-default button answers Enter typed in a field; here Enter must not open
    // the file dialog.
    readButton->setAutoDefault(false);
    shotsField = new ui::Field(c);
    auto* velocityLabel = new QLabel(c);
    velocityLabel->setObjectName(QStringLiteral("velocityLabel"));
    velocityLabel->setBuddy(velocityField);
    auto* shotsLabel = new QLabel(c);
    shotsLabel->setObjectName(QStringLiteral("shotsLabel"));
    shotsLabel->setBuddy(shotsField);
    rowFields->addWidget(velocityLabel, 0, 0);
    rowFields->addWidget(velocityField, 0, 1);
    rowFields->addWidget(readButton, 0, 2);
    rowFields->addWidget(shotsLabel, 1, 0);
    rowFields->addWidget(shotsField, 1, 1, 1, 2);
    rowFields->setColumnStretch(1, 1);
    l->addLayout(rowFields);
    problemLabel = new QLabel(c);
    problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    problemLabel->setWordWrap(true);
    l->addWidget(problemLabel);
    nodeLabel = new QLabel(c);
    QFont bold = nodeLabel->font();
    bold.setBold(true);
    nodeLabel->setFont(bold);
    l->addWidget(nodeLabel);

    auto* pictures = new QHBoxLayout;
    auto* charts = new QVBoxLayout;
    velocityView = new LoadPictureView(c);
    groupView = new LoadPictureView(c);
    charts->addWidget(velocityView, 3);
    charts->addWidget(groupView, 2);
    pictures->addLayout(charts, 3);
    auto* targetSide = new QVBoxLayout;
    auto* targetLabel = new QLabel(c);
    targetLabel->setObjectName(QStringLiteral("targetLabel"));
    targetView = new LoadPictureView(c);
    // Strong focus lets the target be reached by Tab as well as by a click. Without a focus it
    // would get no key events and Delete could not remove a shot.
    targetView->setFocusPolicy(Qt::StrongFocus);
    targetLabel->setBuddy(targetView);
    groupLabel = new QLabel(c);
    groupLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    groupLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(ui::ProgramFont().pointSizeF());
    groupLabel->setFont(fixed);
    // The figures scroll where the screen is low, rather than being cut.
    auto* figures = new QScrollArea(c);
    // The scroll area takes ownership of the label.
    figures->setWidget(groupLabel);
    figures->setWidgetResizable(true);
    figures->setFrameShape(QFrame::NoFrame);
    // Room for at least five lines of the fixed-width font.
    figures->setMinimumHeight(QFontMetrics(fixed).height() * 5);
    figures->setFocusPolicy(Qt::NoFocus);
    targetSide->addWidget(targetLabel);
    targetSide->addWidget(targetView, 3);
    targetSide->addWidget(figures, 2);
    pictures->addLayout(targetSide, 2);
    l->addLayout(pictures, 4);

    auto* buttons = new QHBoxLayout;
    copyButton = new QPushButton(c);
    printButton = new QPushButton(c);
    pdfButton = new QPushButton(c);
    hitButton = new QPushButton(c);
    saveButton = new QPushButton(c);
    closeButton = new QPushButton(c);
    for (QPushButton* b : {copyButton, printButton, pdfButton, hitButton, saveButton, closeButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The stretch after this button pushes Save and Close to the right edge.
        if (b == hitButton)
            buttons->addStretch(1);
    }
    l->addLayout(buttons);

    // textChanged also fires when code sets the text. The handlers therefore check filling_, and
    // targetClicked, removeLastShot and readStringFile rely on the signal to get their new text
    // read.
    connect(rangeField, &QLineEdit::textChanged, this, &Ladungsentwicklung::rangeTyped);
    connect(unitBox, &QComboBox::currentIndexChanged, this, &Ladungsentwicklung::unitChosen);
    connect(velocityField, &QLineEdit::textChanged, this, &Ladungsentwicklung::velocitiesTyped);
    connect(shotsField, &QLineEdit::textChanged, this, &Ladungsentwicklung::shotsTyped);
    connect(readButton, &QPushButton::clicked, this, &Ladungsentwicklung::readStringFile);
    connect(targetView, &LoadPictureView::clickedAt, this, &Ladungsentwicklung::targetClicked);
    connect(targetView, &LoadPictureView::deletePressed, this, &Ladungsentwicklung::removeLastShot);
    connect(Grid1, &ui::Grid::cellClicked, this, &Ladungsentwicklung::rowChosen);
    // Covers moves by the arrow keys, while the connection above covers clicks on the cell that is
    // already current. A click may thus arrive twice, which merely shows the same row again.
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this, &Ladungsentwicklung::rowChosen);
    connect(copyButton, &QPushButton::clicked, this, &Ladungsentwicklung::copy);
    connect(printButton, &QPushButton::clicked, this, &Ladungsentwicklung::printSheet);
    connect(pdfButton, &QPushButton::clicked, this, &Ladungsentwicklung::savePdf);
    connect(hitButton, &QPushButton::clicked, this, &Ladungsentwicklung::toHitProbability);
    connect(saveButton, &QPushButton::clicked, this, [this] { Save(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    // The makers read ladder_, unit_ and rows_ when painting, not now. Whoever changes these has
    // to call update on the views, as refresh does.
    velocityView->setMaker([this](double w, double h, const engine::TextWidth& tw, double th) {
        return engine::VelocityPlot(ladder_, plotUnits(), textOptions(), w, h, tw, th);
    });
    groupView->setMaker([this](double w, double h, const engine::TextWidth& tw, double th) {
        return engine::GroupSizePlot(ladder_, plotUnits(), textOptions(), w, h, tw, th);
    });
    targetView->setMaker([this](double w, double h, const engine::TextWidth& tw, double th) {
        // Without a current row the target is drawn from an empty list of shots, so there is no
        // index to go wrong.
        const int i = current();
        const std::vector<engine::Impact> none;
        const std::vector<engine::Impact>& shots = i >= 0 ? rows_[static_cast<std::size_t>(i)].entry.shots : none;
        return engine::TargetPlot(shots, engine::AnalyseGroup(shots), unit_, textOptions(), w, h, tw, th);
    });
}

// Sets all texts for the program's language. An ampersand marks the access key; on a label it
// leads to the control set as its buddy, so the letters should stay distinct within one language.
void Ladungsentwicklung::applyEnglish()
{
    const bool en = state().IsEnglish;
    setWindowTitle(en ? QStringLiteral("Load development") : QStringLiteral("Ladungsentwicklung"));
    // A name that is not found is passed over silently, so a misspelt one shows up as a label
    // without text.
    auto label = [this](const char* name, const QString& text) {
        if (auto* w = findChild<QLabel*>(QString::fromLatin1(name)))
            w->setText(text);
    };
    const QString v = en ? QStringLiteral("ft/s") : QStringLiteral("m/s");
    label("rangeLabel", en ? QStringLiteral("R&ange (yd):") : QStringLiteral("Entfernung (&m):"));
    label("unitLabel", en ? QStringLiteral("Shots in &unit:") : QStringLiteral("&Einheit der Treffer:"));
    label("gridLabel", en ? QStringLiteral("&Charges (from the reloading log):")
                          : QStringLiteral("&Ladungen (aus der Ladeliste):"));
    label("velocityLabel", (en ? QStringLiteral("&Velocities (%1):") : QStringLiteral("&Geschwindigkeiten (%1):")).arg(v));
    label("shotsLabel", en ? QStringLiteral("S&hots x y (\";\" between):") : QStringLiteral("T&reffer x y (\";\" dazwischen):"));
    label("targetLabel", en ? QStringLiteral("&Target (click: a shot, Delete: remove the last)")
                            : QStringLiteral("&Scheibe (Klick: ein Treffer, Entf: den letzten löschen)"));
    readButton->setText(en ? QStringLiteral("&Read file...") : QStringLiteral("D&atei lesen..."));
    copyButton->setText(en ? QStringLiteral("Cop&y") : QStringLiteral("&Kopieren"));
    printButton->setText(en ? QStringLiteral("&Print...") : QStringLiteral("&Drucken..."));
    pdfButton->setText(en ? QStringLiteral("P&DF...") : QStringLiteral("&PDF..."));
    hitButton->setText(en ? QStringLiteral("To hit pro&bability") : QStringLiteral("In &Trefferwahrscheinlichkeit"));
    saveButton->setText(en ? QStringLiteral("&Save") : QStringLiteral("Speic&hern"));
    closeButton->setText(en ? QStringLiteral("Cl&ose") : QStringLiteral("S&chließen"));
    velocityField->setToolTip(en ? QStringLiteral("as a chronograph gives them, blanks or \";\" between")
                                 : QStringLiteral("wie der Chronograph sie gibt, Leerzeichen oder \";\" dazwischen"));
    shotsField->setToolTip(en ? QStringLiteral("x to the right, y up from the aim: \"3 -2; 5.5 1\"")
                              : QStringLiteral("x nach rechts, y nach oben vom Haltepunkt: \"3 -2; 5,5 1\""));
}

void Ladungsentwicklung::load()
{
    applyEnglish();
    const bool en = state().IsEnglish;
    // This is the unit for a ladder that holds no data yet. It must be set before setLogRows,
    // which replaces it with the unit of the first row that has data.
    unit_ = en ? engine::LengthUnit::Inch : engine::LengthUnit::Mm;
    QSize size(ui::px(kOpenWidth), ui::px(kOpenHeight));
    // The window may have no screen of its own yet, so the primary one stands in. The border is
    // taken off the available area, so that the frame fits on the screen too and not just the
    // contents.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = sc->availableGeometry();
        size = size.boundedTo(QSize(avail.width() - ui::kFrameWidthPx, avail.height() - ui::kFrameHeightPx));
    }
    resize(size);
    ui::centreOnScreen(this);
    // Called without log rows, this reads the store but puts its entries into untouched_, so a
    // Save before any row is chosen writes them back.
    setLogRows({}, {});
}

engine::LoadTextOptions Ladungsentwicklung::textOptions() const
{
    return {state().IsEnglish, state().DecimalSeparator};
}

engine::LadderPlotUnits Ladungsentwicklung::plotUnits() const
{
    return {false, state().IsEnglish, unit_};
}

// Rebuilds the window for the chosen log rows. Every entry read from the store ends up either in
// rows_ or in untouched_; Save writes both lists, so an entry put into neither would vanish from
// the file.
void Ladungsentwicklung::setLogRows(std::vector<std::vector<std::string>> logRows, std::vector<std::size_t> chosen)
{
    const bool en = state().IsEnglish;
    // Rows chosen anew: what was entered for the rows before is kept first.
    if (changed_)
        Save();
    const engine::LadderStore store = engine::LoadLadderStore();
    loadProblem_ = engine::LadderStoreMessage(store, engine::kLadderFileName, en);
    rows_.clear();
    untouched_.clear();
    // Marks the entries already given to a row. If two chosen rows have the same key, the first
    // takes the first matching entry and the second takes the next one or starts empty.
    std::vector<bool> shown(store.entries.size(), false);
    // The chosen rows, each with its entry from the file if it has one.
    for (std::size_t r : chosen) {
        const std::optional<engine::LogRowKey> key = engine::KeyOfLogRow(logRows, r);
        // A log row that yields no key cannot be matched with an entry, so it is left out of the
        // ladder.
        if (!key)
            continue;
        Row row;
        row.entry.key = *key;
        for (std::size_t e = 0; e < store.entries.size(); ++e) {
            if (!shown[e] && store.entries[e].key == *key) {
                row.entry = store.entries[e];
                // Save tests whether this is set: an entry that came from the file is written
                // again even when its fields have been emptied.
                row.fileIndex = e;
                shown[e] = true;
                break;
            }
        }
        row.logText = key->cells[0] + " " + key->cells[1];
        rows_.push_back(row);
    }
    // Entries whose log row is gone are shown, so that they are never lost unseen.
    for (std::size_t e = 0; e < store.entries.size(); ++e) {
        if (shown[e])
            continue;
        // With no log rows at all nothing can be said about what is gone, so the entry is just
        // kept. The same goes for an entry whose log row exists but was not chosen.
        if (logRows.empty() || engine::FindLogRow(logRows, store.entries[e].key)) {
            untouched_.push_back(store.entries[e]);
            continue;
        }
        Row row;
        row.entry = store.entries[e];
        row.fileIndex = e;
        row.gone = true;
        row.logText = row.entry.key.cells[0] + " " + row.entry.key.cells[1];
        rows_.push_back(row);
    }
    // Rows still in the log come first by rising charge, and the gone ones follow, again by
    // charge. Charges 40.1 and 39.8 with a gone 39.5 become 39.8, 40.1, 39.5. The stable sort
    // keeps rows of equal charge in the order they were chosen.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) {
        if (a.gone != b.gone)
            return !a.gone;
        return engine::KeyCharge(a.entry.key) < engine::KeyCharge(b.entry.key);
    });
    // One range, one unit and one velocity unit for the whole ladder: the
    // first row that has a group gives range and unit, and what was kept in
    // other units is converted.
    for (const Row& r : rows_) {
        // Velocities count here as well as shots. Since gone rows stand last, they decide only if
        // no row before them has data; if none has any, range_ and unit_ stay as they were.
        if (!r.entry.shots.empty() || !r.entry.velocities.empty()) {
            // Goes through metres, so that a range kept in the other system comes out right: 100
            // yd are 91.44 m in a German window.
            range_ = engine::RangeFromMetres(engine::RangeMetres(r.entry.range, r.entry.yards), en);
            unit_ = r.entry.unit;
            break;
        }
    }
    // The ladder compares the rows with each other, so all must be in one unit before refresh
    // analyses them. This changes the rows in memory; the file follows at the next Save.
    for (Row& r : rows_)
        engine::ConvertLadderEntry(r.entry, unit_, en);
    // Without the guard, setting the range and the unit would run rangeTyped and unitChosen and
    // mark the ladder as changed although nobody typed anything.
    filling_ = true;
    rangeField->setText(FieldNumber(range_));
    // The numbers follow the order of the items in unitBox: mm 0, cm 1, inch 2. unitChosen reads
    // them back the same way.
    unitBox->setCurrentIndex(unit_ == engine::LengthUnit::Cm ? 1 : unit_ == engine::LengthUnit::Inch ? 2 : 0);
    filling_ = false;
    changed_ = false;
    // The grid must have its new rows before showRow can move to one of them.
    refresh();
    showRow(rows_.empty() ? -1 : 0);
    // The call from load has no log rows and stays silent; the message comes once rows are handed
    // over.
    if (!loadProblem_.empty() && !logRows.empty())
        messages().show(ui::q(loadProblem_), windowTitle(), ui::Buttons::Ok, ui::Icon::None, this);
}

// Row 0 of the grid holds the headings, so grid row 3 is index 2. On the headings, or on the
// placeholder line of an empty ladder, the answer is -1, which callers must check before they
// index rows_.
int Ladungsentwicklung::current() const
{
    const int r = Grid1->row() - 1;
    return r >= 0 && r < static_cast<int>(rows_.size()) ? r : -1;
}

// The columns must match gridCells one for one: the log text first, then the ladder's own columns,
// then the node.
std::vector<std::string> Ladungsentwicklung::headings() const
{
    const bool en = state().IsEnglish;
    std::vector<std::string> h = {en ? "log row" : "Ladeliste"};
    for (const std::string& s : SplitTabs(engine::LadderHeading(false, en, true, unit_, textOptions())))
        h.push_back(s);
    h.push_back(en ? "node" : "Knoten");
    return h;
}

// Makes the texts of the grid, which the copy and the printed sheet use too. It needs ladder_ and
// stepOf_ to fit rows_, so after rows are added or removed refresh has to run first.
std::vector<std::vector<std::string>> Ladungsentwicklung::gridCells() const
{
    const bool en = state().IsEnglish;
    const engine::LoadTextOptions o = textOptions();
    std::vector<std::vector<std::string>> out;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        engine::LadderStep step;
        if (stepOf_[i] >= 0) {
            step = ladder_.steps[static_cast<std::size_t>(stepOf_[i])];
        } else {
            // A gone row is not part of the ladder. It is analysed as a ladder of one step, which
            // gives it figures of its own without influencing the node or its neighbours.
            engine::ChargeStep alone{engine::KeyCharge(r.entry.key), r.entry.velocities,
                                     engine::AnalyseGroup(r.entry.shots)};
            step = engine::AnalyseLadder({alone}).steps.front();
        }
        std::vector<std::string> cells = {r.gone ? (en ? "gone: " : "fehlt: ") + r.logText : r.logText};
        for (const std::string& c : engine::LadderRowCells(step, true, unit_, o))
            cells.push_back(c);
        std::string node;
        if (ladder_.node && stepOf_[i] >= 0) {
            // The node's bounds count steps of the ladder, not rows of the grid, and both ends
            // belong to it. With first 2, last 4 and middle 3, steps 2 and 4 read "node" and step
            // 3 reads "node (middle)", which is why the middle is tested first.
            const auto s = static_cast<std::size_t>(stepOf_[i]);
            if (s == ladder_.node->middleIndex)
                node = en ? "node (middle)" : "Knoten (Mitte)";
            else if (s >= ladder_.node->first && s <= ladder_.node->last)
                node = en ? "node" : "Knoten";
        }
        // Added even when empty, so that every row has as many cells as there are headings.
        cells.push_back(node);
        out.push_back(cells);
    }
    return out;
}

// Recomputes everything derived from rows_ and shows it: first the ladder, then the grid, then the
// texts and pictures that depend on both. It sets filling_ to false at its end, so it must not be
// called from within a stretch that still needs the guard.
void Ladungsentwicklung::refresh()
{
    std::vector<engine::ChargeStep> steps;
    // -1 means that the row has no step in the ladder. Two present rows followed by a gone one
    // give 0, 1, -1.
    stepOf_.assign(rows_.size(), -1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        if (r.gone)
            continue;
        // Stays unset for a row without shots, so the ladder sees no group there instead of a
        // group of size zero.
        std::optional<engine::GroupStats> g;
        if (!r.entry.shots.empty())
            g = engine::AnalyseGroup(r.entry.shots);
        stepOf_[i] = static_cast<int>(steps.size());
        steps.push_back({engine::KeyCharge(r.entry.key), r.entry.velocities, g});
    }
    // The rows stand in charge order already, so the ladder's steps keep them.
    ladder_ = engine::AnalyseLadder(steps);

    // Remembered because changing the number of rows and columns can move the current cell.
    const int keepRow = Grid1->row(), keepCol = Grid1->col();
    const std::vector<std::string> h = headings();
    const std::vector<std::vector<std::string>> cells = gridCells();
    // The current cell may move while the grid is rebuilt. Unguarded, that would call rowChosen,
    // which calls showRow and so comes back here.
    filling_ = true;
    Grid1->setCols(static_cast<int>(h.size()));
    // One row for the headings and at least one below them, which carries the note when the ladder
    // is empty.
    Grid1->setRows(1 + static_cast<int>(std::max<std::size_t>(cells.size(), 1)));
    for (int c = 0; c < static_cast<int>(h.size()); ++c)
        Grid1->setText(0, c, ui::q(h[static_cast<std::size_t>(c)]));
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            Grid1->setText(static_cast<int>(r + 1), static_cast<int>(c), ui::q(cells[r][c]));
    if (cells.empty()) {
        for (int c = 0; c < static_cast<int>(h.size()); ++c)
            Grid1->setText(1, c, QString());
        Grid1->setText(1, 0, state().IsEnglish ? QStringLiteral("no log rows chosen")
                                                : QStringLiteral("keine Zeilen der Ladeliste gewählt"));
    }
    // Narrow to begin with, then as wide as the texts need.
    for (int c = 0; c < Grid1->cols(); ++c)
        Grid1->setColWidth(c, 500);
    Grid1->fitUndraggedColumns(3000);
    // Up to eight rows in sight without scrolling; more scroll.
    Grid1->setMinimumHeight(Grid1->rowHeight(0) + Grid1->rowHeight(Grid1->rows() > 1 ? 1 : 0) *
                                                      std::min(Grid1->rows() - 1, 8) +
                            2 * Grid1->frameWidth() + Grid1->horizontalScrollBar()->sizeHint().height());
    // A row number that no longer exists, as after a removal, is not restored.
    if (keepRow >= 1 && keepRow < Grid1->rows())
        Grid1->moveCurrent(keepRow, std::max(0, keepCol));
    filling_ = false;

    const bool en = state().IsEnglish;
    nodeLabel->setText(ui::q(engine::LadderNodeText(ladder_, false, en, textOptions())));
    // current() depends on the grid's position, so this must follow the restoring of the row
    // above.
    groupLabel->setText(ui::q(Joined(groupLines(current()), "\n")));
    velocityView->update();
    groupView->update();
    targetView->update();
}

// Gives the log text, the charge and the range in one line, ending for instance in "40.2 grain ·
// 100 m". The range is in yards in English and in metres otherwise.
std::string Ladungsentwicklung::groupTitle(int index) const
{
    if (index < 0)
        return {};
    const Row& r = rows_[static_cast<std::size_t>(index)];
    const engine::LoadTextOptions o = textOptions();
    return r.logText + " · " + engine::ChargeText(engine::KeyCharge(r.entry.key), o) + " grain · " +
           engine::TrimmedPatternText(range_, "0.#", o.decimalSeparator) +
           (state().IsEnglish ? " yd" : " m");
}

std::vector<std::string> Ladungsentwicklung::groupLines(int index) const
{
    if (index < 0)
        return {};
    const Row& r = rows_[static_cast<std::size_t>(index)];
    const engine::GroupStats g = engine::AnalyseGroup(r.entry.shots);
    // The angles come from the group's size in unit_ and the distance in metres, so changing the
    // range changes them while the shots stay the same.
    const engine::GroupAngles a = engine::GroupAtRange(g, unit_, rangeMetres());
    std::vector<std::string> lines = engine::GroupReportLines(groupTitle(index), 0, g, a, unit_, textOptions());
    // A standard deviation and a spread say nothing about a single shot, so the line appears from
    // two velocities on.
    if (r.entry.velocities.size() >= 2) {
        const engine::VelocityStats v = engine::VelocityStatistics(r.entry.velocities);
        const engine::LoadTextOptions o = textOptions();
        const std::string unit = state().IsEnglish ? " ft/s" : " m/s";
        lines.push_back(std::string("  ") + (state().IsEnglish ? "velocity: mean " : "Geschwindigkeit: Mittel ") +
                        engine::VelocityText(v.mean, o) + unit + ", SD " + engine::VelocityText(v.sd, o) + unit +
                        ", ES " + engine::VelocityText(v.es, o) + unit);
    }
    return lines;
}

// Makes a row current and puts its entry into the fields; -1 empties and disables them. The fields
// are written from the stored entry, so a text that could not be read is replaced when the row is
// shown again.
void Ladungsentwicklung::showRow(int index)
{
    filling_ = true;
    if (index >= 0) {
        Grid1->moveCurrent(index + 1, std::max(0, Grid1->col()));
        const engine::LadderEntry& e = rows_[static_cast<std::size_t>(index)].entry;
        velocityField->setText(ui::q(engine::VelocityFieldText(e.velocities, fieldSeparator())));
        shotsField->setText(ui::q(engine::ShotListText(e.shots, fieldSeparator())));
    } else {
        velocityField->clear();
        shotsField->clear();
    }
    // The list's type is spelled out because the pointers are of different classes and it could
    // not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{velocityField, shotsField, readButton, targetView})
        w->setEnabled(index >= 0);
    filling_ = false;
    // A message about what was typed for the row shown before must not stay beside this one.
    problemLabel->clear();
    // Comes after filling_ is cleared, since refresh sets and clears the guard itself.
    refresh();
}

void Ladungsentwicklung::rowChosen()
{
    if (filling_)
        return;
    const int i = current();
    if (i >= 0)
        showRow(i);
}

void Ladungsentwicklung::say(const QString& text) { problemLabel->setText(text); }

// The fields read as the velocity string window does: German takes the
// comma as its decimal mark, English the point; they show numbers so too.
char Ladungsentwicklung::fieldSeparator() const { return state().IsEnglish ? '.' : ','; }

// range_ holds yards in English and metres otherwise; calculations that need metres should come
// through here.
double Ladungsentwicklung::rangeMetres() const { return engine::RangeMetres(range_, state().IsEnglish); }

// Runs at every change of the text, so half-typed input passes through it too. An empty or blank
// field is a valid entry without velocities and gets no message.
void Ladungsentwicklung::velocitiesTyped()
{
    const int i = current();
    if (filling_ || i < 0)
        return;
    const bool en = state().IsEnglish;
    const std::string text = ui::s(velocityField->text());
    engine::LadderEntry& e = rows_[static_cast<std::size_t>(i)].entry;
    if (text.find_first_not_of(" \t") == std::string::npos) {
        e.velocities.clear();
        say({});
    } else {
        // The second argument is true for German, where the comma is the decimal mark.
        const engine::VelocityStringParse p = engine::ParseVelocityString(text, !state().IsEnglish);
        const bool tooLarge = std::any_of(p.values.begin(), p.values.end(),
                                          [](double v) { return v > engine::kMaxLadderValue; });
        if (!p.ok || tooLarge) {
            // What the field holds counts: a text that cannot be read is no string.
            e.velocities.clear();
            refresh();
            say(tooLarge ? (en ? QStringLiteral("A velocity above 100000 is no velocity.")
                               : QStringLiteral("Eine Geschwindigkeit über 100000 ist keine."))
                         : ui::q(engine::VelocityStringMessage(p, en ? "velocities" : "Geschwindigkeiten", en)));
            return;
        }
        e.velocities = p.values;
        say({});
    }
    changed_ = true;
    refresh();
}

// Unlike the velocities, shots that cannot be read leave the last good list in place, so the
// target does not go blank while the second number of a pair is still being typed.
void Ladungsentwicklung::shotsTyped()
{
    const int i = current();
    if (filling_ || i < 0)
        return;
    const bool en = state().IsEnglish;
    const engine::ShotListParse p =
        engine::ParseShotList(ui::s(shotsField->text()), !state().IsEnglish);
    if (!p.ok) {
        say(en ? QStringLiteral("Impact %1, \"%2\", is not \"x y\" (two numbers).").arg(p.errorPair).arg(ui::q(p.errorText))
               : QStringLiteral("Treffer %1, „%2“, ist nicht „x y“ (zwei Zahlen).").arg(p.errorPair).arg(ui::q(p.errorText)));
        return;
    }
    rows_[static_cast<std::size_t>(i)].entry.shots = p.shots;
    say({});
    changed_ = true;
    refresh();
}

void Ladungsentwicklung::rangeTyped()
{
    if (filling_)
        return;
    const bool en = state().IsEnglish;
    const double r = engine::ParseNumber(ui::s(rangeField->text()));
    // Written as a negated test so that a value that is not a number is refused as well, because
    // every comparison with it is false. A refused range leaves range_ as it was. Zero must stay
    // out, since angles are worked out at this distance.
    if (!(r > 0 && r <= 3000)) {
        say(en ? QStringLiteral("The range must lie above 0 and at most 3000 yd.")
               : QStringLiteral("Die Entfernung muss über 0 und höchstens 3000 m sein."));
        return;
    }
    range_ = r;
    say({});
    changed_ = true;
    refresh();
}

// Changes what the numbers mean, not the numbers: a shot entered as 30 with mm chosen is 30 cm
// once cm is chosen. Conversion takes place in setLogRows, for entries that were kept in another
// unit.
void Ladungsentwicklung::unitChosen()
{
    if (filling_)
        return;
    const int k = unitBox->currentIndex();
    unit_ = k == 1 ? engine::LengthUnit::Cm : k == 2 ? engine::LengthUnit::Inch : engine::LengthUnit::Mm;
    changed_ = true;
    refresh();
}

// Turns a click on the target, given in twips, into a shot for the current row.
void Ladungsentwicklung::targetClicked(double x, double y)
{
    const int i = current();
    if (i < 0)
        return;
    std::vector<engine::Impact> shots = rows_[static_cast<std::size_t>(i)].entry.shots;
    // The scale is worked out from the same shots, unit and size as the drawn target, and before
    // the new shot is added. Otherwise the click would be measured against a picture other than
    // the one on the screen.
    const engine::TargetView v =
        engine::TargetScale(shots, engine::AnalyseGroup(shots), unit_, targetView->widthTwips(), targetView->heightTwips());
    shots.push_back(engine::TargetShot(v, x, y));
    // Through the field, so that field and group always agree.
    shotsField->setText(ui::q(engine::ShotListText(shots, fieldSeparator())));
}

void Ladungsentwicklung::removeLastShot()
{
    const int i = current();
    // Taking the last shot from an empty list would be undefined, so with no row or no shots there
    // is just a beep.
    if (i < 0 || rows_[static_cast<std::size_t>(i)].entry.shots.empty()) {
        messages().beep();
        return;
    }
    std::vector<engine::Impact> shots = rows_[static_cast<std::size_t>(i)].entry.shots;
    shots.pop_back();
    shotsField->setText(ui::q(engine::ShotListText(shots, fieldSeparator())));
}

// Replaces the current row's velocities with those of a file. Nothing is touched until the file
// has been read and understood.
void Ladungsentwicklung::readStringFile()
{
    const int i = current();
    if (i < 0)
        return;
    const QString path = askStringFile ? askStringFile() : QString();
    if (path.isEmpty())
        return;
    const bool en = state().IsEnglish;
    std::string bytes;
    if (!engine::ReadFileBytes(ui::s(path), bytes)) {
        messages().show((en ? QStringLiteral("\"%1\" cannot be read.") : QStringLiteral("„%1“ kann nicht gelesen werden."))
                            .arg(QDir::toNativeSeparators(path)),
                        windowTitle(), ui::Buttons::Ok, ui::Icon::Stop, this);
        return;
    }
    // A chronograph's export, with "." decimals as such files have them.
    const engine::VelocityStringParse p = engine::ParseVelocityString(bytes);
    if (!p.ok) {
        messages().show(ui::q(engine::VelocityStringMessage(p, QFileInfo(path).fileName().toStdString(), en)),
                        windowTitle(), ui::Buttons::Ok, ui::Icon::Stop, this);
        return;
    }
    // Written with the separator the field is read with, so 850.5 from the file stands as 850,5 in
    // a German window. velocitiesTyped then reads it and applies the upper limit.
    velocityField->setText(ui::q(engine::VelocityFieldText(p.values, fieldSeparator())));
}

// True tells the grid that the key is used up, also when the removal is refused or cancelled.
bool Ladungsentwicklung::gridKey(QKeyEvent* e)
{
    // Delete on a row whose log row is gone removes its entry, after asking.
    if (e->key() != Qt::Key_Delete)
        return false;
    const int i = current();
    // A row that is still in the log cannot be removed here; emptying its fields is the way to
    // clear it.
    if (i < 0 || !rows_[static_cast<std::size_t>(i)].gone) {
        messages().beep();
        return true;
    }
    const bool en = state().IsEnglish;
    const QString text = en ? QStringLiteral("Remove the load development of \"%1\", whose log row is gone?")
                            : QStringLiteral("Die Ladungsentwicklung zu „%1“ entfernen, deren Zeile der Ladeliste fehlt?");
    if (messages().show(text.arg(ui::q(rows_[static_cast<std::size_t>(i)].logText)), windowTitle(), ui::Buttons::OkCancel,
                        ui::Icon::None, this, en ? QStringLiteral("Cancel") : QStringLiteral("Abbrechen")) !=
        ui::Answer::Ok)
        return true;
    // The entry is now in neither rows_ nor untouched_, so the next Save leaves it out of the
    // file. Until then the file still has it.
    rows_.erase(rows_.begin() + i);
    changed_ = true;
    // Stays at the same index, which is now the following row, or goes to the new last one:
    // removing index 4 of five rows shows index 3, removing index 2 shows index 2 again. showRow
    // also refreshes, which brings stepOf_ back into line with rows_.
    showRow(rows_.empty() ? -1 : std::min(i, static_cast<int>(rows_.size()) - 1));
    return true;
}

// The table has tabs between cells and a line end after each row, so it can be pasted into a
// spreadsheet. The node line follows, and the current row's group if there is one.
std::string Ladungsentwicklung::CopyText() const
{
    std::string t = ui::s(windowTitle()) + "\r\n\r\n" + Joined(headings(), "\t") + "\r\n";
    for (const std::vector<std::string>& row : gridCells())
        t += Joined(row, "\t") + "\r\n";
    t += "\r\n" + engine::LadderNodeText(ladder_, false, state().IsEnglish, textOptions()) + "\r\n";
    const std::vector<std::string> lines = groupLines(current());
    if (!lines.empty())
        t += "\r\n" + Joined(lines, "\r\n") + "\r\n";
    return t;
}

void Ladungsentwicklung::copy() { ui::Clipboard::setText(ui::q(CopyText())); }

// Gathers what is printed from the same functions that fill the window, so paper and screen agree.
// It needs ladder_ to be up to date, and without a current row the group's parts stay at their
// defaults.
print::LoadSheet Ladungsentwicklung::sheet() const
{
    const bool en = state().IsEnglish;
    print::LoadSheet s;
    s.english = en;
    s.title = ui::s(windowTitle());
    const QDate d = QDate::currentDate();
    s.date = engine::DateText(d.year(), d.month(), d.day(), en);
    s.headings = headings();
    s.cells = gridCells();
    s.nodeLine = engine::LadderNodeText(ladder_, false, en, textOptions());
    s.ladder = ladder_;
    s.units = plotUnits();
    s.text = textOptions();
    // The chosen row's group, as the window shows it.
    const int i = current();
    if (i >= 0) {
        s.groupTitle = groupTitle(i);
        s.groupLines = groupLines(i);
        s.shots = rows_[static_cast<std::size_t>(i)].entry.shots;
        s.group = engine::AnalyseGroup(s.shots);
    }
    return s;
}

void Ladungsentwicklung::printSheet()
{
    QPrinter printer(QPrinter::HighResolution);
    windprint::PreparePrinter(printer);
    if (!askPrinter || !askPrinter(printer))
        return;
    // A result of zero means that nothing was printed.
    if (print::PaintLoadSheet(printer, sheet()) == 0)
        messages().show(state().IsEnglish ? QStringLiteral("The pages could not be printed.")
                                          : QStringLiteral("Die Seiten konnten nicht gedruckt werden."),
                        windowTitle(), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Ladungsentwicklung::savePdf()
{
    QString path = askPdfPath ? askPdfPath() : QString();
    if (path.isEmpty())
        return;
    // "sheet" becomes "sheet.pdf", but a name that already has some ending, such as "sheet.v2", is
    // left alone.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // The whole document is made in memory first, so a layout that fails does not touch a file
    // already at that path.
    const QByteArray pdf = print::LoadSheetPdf(sheet(), print::LocalePaper());
    engine::FileStatus st;
    if (pdf.isEmpty()) {
        // Filled in by hand so that a failed layout is reported through the same message as a
        // failed write.
        st.ok = false;
        st.error = EIO;
        st.reason = "the pages could not be laid out";
    } else {
        st = engine::SaveFile(ui::s(path), std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    }
    if (!st.ok)
        messages().show(SaveFailureText(QDir::toNativeSeparators(path), st, state().IsEnglish), windowTitle(),
                        ui::Buttons::Ok, ui::Icon::Stop, this);
}

// Carries the current row's precision and velocity spread into the wind window. Either may be
// missing; just when both are is there nothing to do.
void Ladungsentwicklung::toHitProbability()
{
    const bool en = state().IsEnglish;
    const int i = current();
    std::optional<double> precision, sd;
    if (i >= 0) {
        const engine::LadderEntry& e = rows_[static_cast<std::size_t>(i)].entry;
        precision = engine::GroupAtRange(engine::AnalyseGroup(e.shots), unit_, rangeMetres()).precisionMoa;
        // A standard deviation needs two velocities; with fewer, sd stays unset and that field of
        // the wind window is not touched.
        if (e.velocities.size() >= 2)
            sd = engine::VelocityStatistics(e.velocities).sd;
    }
    if (!precision && !sd) {
        messages().show(en ? QStringLiteral("The chosen row has neither a group of two shots nor a velocity string of "
                                            "two velocities: there is nothing to carry over.")
                           : QStringLiteral("Die gewählte Zeile hat weder ein Trefferbild aus zwei Schüssen noch eine "
                                            "Geschwindigkeitsreihe aus zwei Werten: nichts zu übernehmen."),
                        windowTitle(), ui::Buttons::Ok, ui::Icon::None, this);
        return;
    }
    Flugbahn_Wind& wind = forms().get<Flugbahn_Wind>();
    // The wind window's own limits decide; what it refuses is said in its words.
    for (const auto& [f, value] : {std::pair{engine::WindField::Precision, precision},
                                   std::pair{engine::WindField::SdVelocity, sd}}) {
        if (!value)
            continue;
        // The two values are tested one after the other against what the wind window holds at that
        // moment, so the second test already sees the first value. One that is refused is skipped
        // and the other is still carried over.
        if (const auto refused = engine::CheckWindField(wind.inputs(), f, *value)) {
            messages().show(ui::q(refused->message), windowTitle(), ui::Buttons::Ok, ui::Icon::Stop, this);
            continue;
        }
        // At most three decimals are written, with a point: 1.23456 becomes "1.235".
        wind.field(f)->setText(FieldNumber(*value));
    }
    openFromHere(wind);
}

// Writes the untouched entries first and then the rows of the window, as one complete list.
// Returns false if the file could not be written.
bool Ladungsentwicklung::Save()
{
    std::vector<engine::LadderEntry> entries = untouched_;
    const bool en = state().IsEnglish;
    for (Row& r : rows_) {
        engine::LadderEntry e = r.entry;
        if (!r.fileIndex && e.velocities.empty() && e.shots.empty())
            continue;  // a row nothing was entered for
        // The whole ladder shares one range and one set of units, so these go over whatever the
        // entry had before. That fits because setLogRows has converted the numbers; the untouched
        // entries keep their own units.
        e.range = range_;
        e.yards = en;
        e.unit = unit_;
        e.feetPerSecond = en;
        entries.push_back(e);
    }
    const engine::FileStatus st = engine::SaveLadderStore(entries);
    // A failed backup is reported too, but it does not count as a failed save.
    if (!st.ok || st.backupFailed) {
        app::ReportFileFailure(messages(), QString::fromUtf8(engine::kLadderFileName), st, en, this);
        if (!st.ok)
            return false;
    }
    // Not reached after a failed write, so the changes stay marked and closing the window tries
    // again.
    changed_ = false;
    return true;
}

// Closing writes pending changes without asking, except while forms().ending() is true.
void Ladungsentwicklung::unloading()
{
    if (changed_ && !forms().ending())
        Save();
}
