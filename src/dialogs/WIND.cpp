// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/WIND.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "app/language.h"
#include "dialogs/windprint.h"
#include "engine/numtext.h"
#include "engine/savefile.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

using engine::WindField;

constexpr int kOuterWidth = 13500;
constexpr int kOuterHeight = 10200;
constexpr int kRowHeight = 300;
constexpr int kFieldHeight = 285;
constexpr int kGroupTop = 60;
constexpr int kGroupHeight = 1860;
constexpr int kGap = 75;
// The groups with the drop-down lists are the wider ones.
constexpr int kGroupWidth[] = {3300, 3000, 3135, 3600};
constexpr int kGroupLeft[] = {60, 60 + 3300 + kGap, 60 + 3300 + 3000 + 2 * kGap,
                              60 + 3300 + 3000 + 3135 + 3 * kGap};
constexpr int kStatusTop = 1965;
constexpr int kGridTop = 2265;
constexpr int kGridHeight = 3450;
constexpr int kPictureTop = 5790;
constexpr int kPictureHeight = 3150;
constexpr int kButtonTop = 9030;
constexpr int kLeft = 60;
constexpr int kClientWidth = kOuterWidth - ui::kFrameWidthPx * ui::kTwipsPerPixel;
constexpr int kFullWidth = kClientWidth - 2 * kLeft;

const QColor kGridBackground(255, 255, 224);

// Column widths in twips: range, velocity, energy, height, drop, time,
// drift, the two corrections and the two click columns.
constexpr int kColumnWidths[] = {900, 1150, 1150, 1350, 1250, 1000, 1150, 1350, 1350, 1100, 1100};

// A temperature field also takes a minus sign: winter is below 0 °C.
class SignedField : public ui::NumericField {
public:
    using ui::NumericField::NumericField;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() == QStringLiteral("-")) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        ui::NumericField::keyPressEvent(e);
    }
};

QString plain(double x) { return ui::q(engine::PlainText(x)); }

// "wind.bal konnte nicht geschrieben werden: kein Platz mehr auf dem Datenträger"
QString SaveFailure(const QString& name, const engine::FileStatus& st, bool english)
{
    const char* own = app::FileErrorText(st.error, english);
    const QString reason = own ? QString::fromUtf8(own) : ui::q(st.reason);
    return (english ? QStringLiteral("%1 could not be written: %2")
                    : QStringLiteral("%1 konnte nicht geschrieben werden: %2"))
        .arg(name, reason);
}

QColor RoleColour(engine::PlotRole r)
{
    switch (r) {
    case engine::PlotRole::Frame: return QColor(0, 0, 0);
    case engine::PlotRole::Grid: return QColor(215, 215, 215);
    case engine::PlotRole::Zero: return QColor(110, 110, 110);
    case engine::PlotRole::Height: return QColor(0, 60, 200);
    case engine::PlotRole::Drift: return QColor(200, 30, 30);
    case engine::PlotRole::Text: return QColor(0, 0, 0);
    }
    return QColor(0, 0, 0);
}

} // namespace

Flugbahn_Wind::Flugbahn_Wind(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Flugbahn mit Wind"));
    setFrame(ui::Frame::Fixed);
    setOuterSizeTwips(kOuterWidth, kOuterHeight);
    buildControls();
    connectControls();
    askCsvPath = [this] { return defaultCsvPath(); };
    askPdfPath = [this] {
        const std::string name = engine::PdfFileName(state().BulletDescription, inputs_.weightGrains, inputs_.english);
        return windprint::AskPdfPath(this, ui::q(name), inputs_.english);
    };
    askPrinter = [this](QPrinter& p) { return windprint::AskPrinter(this, p, inputs_.english); };
}

void Flugbahn_Wind::buildControls()
{
    QWidget* c = client();
    auto group = [&](int index) {
        auto* g = new QGroupBox(c);
        ui::placeTwips(g, kGroupLeft[index], kGroupTop, kGroupWidth[index], kGroupHeight);
        return g;
    };
    auto width = [this](const QGroupBox* g) {
        const QGroupBox* frames[] = {Frame1, Frame2, Frame3, Frame4};
        return kGroupWidth[std::find(std::begin(frames), std::end(frames), g) - std::begin(frames)];
    };
    Frame1 = group(0);
    Frame2 = group(1);
    Frame3 = group(2);
    Frame4 = group(3);

    // A label and its widget in one row of a group; the label's access key
    // moves to the widget.
    auto label = [](QGroupBox* g, int row, int width) {
        auto* l = new QLabel(g);
        ui::placeTwips(l, 105, 255 + row * kRowHeight, width, kFieldHeight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    auto field = [&](QGroupBox* g, int row, WindField f, ui::NumericField** out, bool signedField = false) {
        const int fieldWidth = 780;
        const int fieldLeft = width(g) - 105 - fieldWidth;
        QLabel* l = label(g, row, fieldLeft - 150);
        auto* e = signedField ? new SignedField(messages(), g) : new ui::NumericField(messages(), g);
        ui::placeTwips(e, fieldLeft, 255 + row * kRowHeight, fieldWidth, kFieldHeight);
        l->setBuddy(e);
        *out = e;
        rows_.push_back({f, e, l});
    };
    auto combo = [&](QGroupBox* g, int row, int labelWidth, QComboBox** out) {
        QLabel* l = label(g, row, labelWidth);
        auto* b = new QComboBox(g);
        ui::placeTwips(b, 105 + labelWidth + 30, 255 + row * kRowHeight - 15,
                       width(g) - labelWidth - 105 - 30 - 105, kFieldHeight + 30);
        l->setBuddy(b);
        *out = b;
        return l;
    };

    Label16 = combo(Frame1, 0, 620, &Combo1);
    field(Frame1, 1, WindField::Weight, &Text1);
    field(Frame1, 2, WindField::Velocity, &Text2);
    field(Frame1, 3, WindField::CoefficientG1, &Text3);
    field(Frame1, 4, WindField::CoefficientG7, &Text4);

    field(Frame2, 0, WindField::SightHeight, &Text5);
    field(Frame2, 1, WindField::ZeroRange, &Text6);
    field(Frame2, 2, WindField::Start, &Text7);
    field(Frame2, 3, WindField::End, &Text8);
    field(Frame2, 4, WindField::Step, &Text9);

    field(Frame3, 0, WindField::Temperature, &Text10, true);
    field(Frame3, 1, WindField::Humidity, &Text11);
    field(Frame3, 2, WindField::Altitude, &Text12);

    field(Frame4, 0, WindField::WindSpeed, &Text13);
    Label17 = combo(Frame4, 1, 1000, &Combo2);
    Label18 = combo(Frame4, 2, 1500, &Combo3);
    field(Frame4, 3, WindField::Click, &Text14);

    Label15 = new QLabel(c);
    ui::placeTwips(Label15, kLeft + 45, kStatusTop, kFullWidth - 45, 270);
    QPalette sp = Label15->palette();
    sp.setColor(QPalette::WindowText, QColor(170, 0, 0));
    Label15->setPalette(sp);

    Grid1 = new ui::Grid(c, 9, 1);
    ui::placeTwips(Grid1, kLeft, kGridTop, kFullWidth, kGridHeight);
    Grid1->setColours(kGridBackground, QColor(Qt::black));
    Grid1->setTextElideMode(Qt::ElideNone);
    // Long headings wrap onto up to three lines instead of being cut off.
    Grid1->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    Grid1->horizontalHeader()->setFixedHeight(Grid1->fontMetrics().height() * 3 + 8);

    Picture1 = new ui::Surface(c);
    ui::placeTwips(Picture1, kLeft, kPictureTop, kFullWidth, kPictureHeight);
    Picture1->setSizeTwips(kFullWidth, kPictureHeight);
    Picture1->setBackground(Qt::white);
    Picture1->clear();

    Command1 = new QPushButton(c);
    Command2 = new QPushButton(c);
    Command3 = new QPushButton(c);
    Command4 = new QPushButton(c);
    Command5 = new QPushButton(c);
    const int buttonWidth = 2400;
    ui::placeTwips(Command1, kLeft, kButtonTop, buttonWidth, 375);
    ui::placeTwips(Command2, kLeft + buttonWidth + 120, kButtonTop, buttonWidth, 375);
    ui::placeTwips(Command3, kLeft + kFullWidth - buttonWidth, kButtonTop, buttonWidth, 375);
    ui::placeTwips(Command4, kLeft + 2 * (buttonWidth + 120), kButtonTop, 1800, 375);
    ui::placeTwips(Command5, kLeft + 2 * (buttonWidth + 120) + 1920, kButtonTop, 1800, 375);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setAutoDefault(false);

    // German captions; English ones replace them in load().
    Frame1->setTitle(QStringLiteral("Geschoss"));
    Frame2->setTitle(QStringLiteral("Visier und Strecke"));
    Frame3->setTitle(QStringLiteral("Klima"));
    Frame4->setTitle(QStringLiteral("Wind und Korrektur"));
    Label16->setText(QStringLiteral("&Modell"));
    const std::pair<WindField, const char*> captions[] = {
        {WindField::Weight, "&Gewicht (grain)"},
        {WindField::Velocity, "&V0 (m/s)"},
        {WindField::CoefficientG1, "ball. Koeff. G&1"},
        {WindField::CoefficientG7, "ball. Koeff. G&7"},
        {WindField::SightHeight, "Visier&höhe (cm)"},
        {WindField::ZeroRange, "&Fleckschuss (m)"},
        {WindField::Start, "&Anfang (m)"},
        {WindField::End, "&Ende (m)"},
        {WindField::Step, "&Schritt (m)"},
        {WindField::Temperature, "&Temperatur (°C)"},
        {WindField::Humidity, "&Luftfeuchte (%)"},
        {WindField::Altitude, "Höhe ü. &NN (m)"},
        {WindField::WindSpeed, "&Wind (m/s)"},
        {WindField::Click, "Wert je Kl&ick"},
    };
    for (const auto& [f, text] : captions)
        for (Row& r : rows_)
            if (r.field == f)
                r.label->setText(QString::fromUtf8(text));
    Label17->setText(QStringLiteral("&Richtung"));
    Label18->setText(QStringLiteral("K&orrektur in"));
    Combo1->addItems({QStringLiteral("Siacci G1 (Tabelle)"), QStringLiteral("Punktmasse G1"),
                      QStringLiteral("Punktmasse G7")});
    QStringList clock;
    for (int h : {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        QString t = ui::q(engine::PatternText(h, "#0", '.')) + QStringLiteral(" Uhr");
        if (h == 12)
            t += QStringLiteral(" (von vorn)");
        else if (h == 3)
            t += QStringLiteral(" (von rechts)");
        else if (h == 6)
            t += QStringLiteral(" (von hinten)");
        else if (h == 9)
            t += QStringLiteral(" (von links)");
        clock << t;
    }
    Combo2->addItems(clock);
    Combo3->addItems({QStringLiteral("MOA"), QStringLiteral("mil"), QStringLiteral("cm/100 m")});
    Command1->setText(QStringLiteral("&Kopieren"));
    Command2->setText(QStringLiteral("Als &CSV speichern..."));
    Command3->setText(QStringLiteral("&Zurück"));
    Command4->setText(QStringLiteral("&Drucken..."));
    Command5->setText(QStringLiteral("&PDF..."));

    // Tab order: the groups left to right, top to bottom in each, then the
    // grid and the buttons.
    QWidget* order[] = {Combo1, Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9,
                        Text10, Text11, Text12, Text13, Combo2, Combo3, Text14, Grid1,
                        Command1, Command2, Command4, Command5, Command3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Flugbahn_Wind::connectControls()
{
    for (const Row& r : rows_) {
        connect(r.edit, &QLineEdit::textChanged, this, [this, r] { fieldChanged(r); });
        connect(r.edit, &ui::NumericField::focusLost, this, [this, r] {
            if (isActiveWindow() && !QApplication::activePopupWidget())
                leave(r);
        });
    }
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.model = static_cast<engine::WindModel>(i);
        updateModelFields();
        recompute();
    });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.clock = i == 0 ? 12 : i;
        recompute();
    });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.unit = static_cast<engine::DialUnit>(i);
        // The click field's number now counts in the new unit.
        engine::SetClickShown(inputs_.settings,
                              engine::ParseClickEntry(ui::s(Text14->text())), inputs_.english);
        recompute();
    });
    connect(Command1, &QPushButton::clicked, this, &Flugbahn_Wind::copy);
    connect(Command2, &QPushButton::clicked, this, &Flugbahn_Wind::saveCsv);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &Flugbahn_Wind::printCard);
    connect(Command5, &QPushButton::clicked, this, &Flugbahn_Wind::savePdf);
}

void Flugbahn_Wind::load()
{
    const engine::State& s = state();
    ui::centreOnScreen(this);
    inputs_ = engine::WindInputsFromState(s, engine::LoadWindSettings(s.IsEnglish));
    if (s.IsEnglish)
        applyEnglish();
    for (int c = 0; c < static_cast<int>(std::size(kColumnWidths)); ++c)
        Grid1->setColWidth(c, kColumnWidths[c]);
    fillFields();
    recompute();
}

void Flugbahn_Wind::applyEnglish()
{
    setWindowTitle(QStringLiteral("Trajectory with Wind"));
    Frame1->setTitle(QStringLiteral("Bullet"));
    Frame2->setTitle(QStringLiteral("Sight and range"));
    Frame3->setTitle(QStringLiteral("Climate"));
    Frame4->setTitle(QStringLiteral("Wind and corrections"));
    Label16->setText(QStringLiteral("&Model"));
    Label17->setText(QStringLiteral("Wind &from"));
    Label18->setText(QStringLiteral("Corrections &in"));
    const std::pair<WindField, const char*> captions[] = {
        {WindField::Weight, "Wei&ght (grains)"},
        {WindField::Velocity, "&V0 (m/s)"},
        {WindField::CoefficientG1, "ball. coeff. G&1"},
        {WindField::CoefficientG7, "ball. coeff. G&7"},
        {WindField::SightHeight, "Sight &height (inch)"},
        {WindField::ZeroRange, "&Zero range (m)"},
        {WindField::Start, "Sta&rt (m)"},
        {WindField::End, "&End (m)"},
        {WindField::Step, "S&tep (m)"},
        {WindField::Temperature, "Tem&perature (°F)"},
        {WindField::Humidity, "H&umidity (%)"},
        {WindField::Altitude, "&Altitude (m)"},
        {WindField::WindSpeed, "&Wind (mph)"},
        {WindField::Click, "Click va&lue"},
    };
    for (const auto& [f, text] : captions)
        for (Row& r : rows_)
            if (r.field == f)
                r.label->setText(QString::fromUtf8(text));
    const QString models[] = {QStringLiteral("Siacci G1 (table)"), QStringLiteral("point mass G1"),
                              QStringLiteral("point mass G7")};
    for (int i = 0; i < 3; ++i)
        Combo1->setItemText(i, models[i]);
    for (int i = 0; i < 12; ++i) {
        const int h = i == 0 ? 12 : i;
        QString t = ui::q(engine::PatternText(h, "#0", '.')) + QStringLiteral(" o'clock");
        if (h == 12)
            t += QStringLiteral(" (head)");
        else if (h == 3)
            t += QStringLiteral(" (right)");
        else if (h == 6)
            t += QStringLiteral(" (tail)");
        else if (h == 9)
            t += QStringLiteral(" (left)");
        Combo2->setItemText(i, t);
    }
    Combo3->setItemText(2, QStringLiteral("inch/100 yd"));
    Command1->setText(QStringLiteral("&Copy"));
    Command2->setText(QStringLiteral("&Save as CSV..."));
    Command3->setText(QStringLiteral("E&xit"));
    // Every letter of "Print" and "PDF" is taken in English.
    Command4->setText(QStringLiteral("Print..."));
    Command5->setText(QStringLiteral("PDF..."));
}

ui::NumericField* Flugbahn_Wind::field(WindField f) const
{
    for (const Row& r : rows_)
        if (r.field == f)
            return r.edit;
    return nullptr;
}

// --- fields -------------------------------------------------------------------

void Flugbahn_Wind::showField(const Row& r)
{
    const double v = engine::FieldValue(inputs_, r.field);
    // An entry not made shows as an empty field, as in the parameters dialog.
    const bool optional = r.field == WindField::CoefficientG1 || r.field == WindField::CoefficientG7 ||
                          r.field == WindField::Click;
    if (optional && v == 0) {
        r.edit->clear();
        return;
    }
    // What a conversion left with many digits (15.0077 °C) is shown the way
    // the parameters dialog shows its climate; the value itself stays exact
    // until the user edits the field.
    const bool converted = r.field == WindField::Temperature || r.field == WindField::Altitude ||
                           r.field == WindField::Velocity || r.field == WindField::SightHeight ||
                           r.field == WindField::WindSpeed || r.field == WindField::Click;
    if (converted) {
        const double scale = r.field == WindField::Click ? 1000 : 100;
        r.edit->setText(plain(engine::RoundHalfUp(v * scale) / scale));
    } else
        r.edit->setText(plain(v));
}

void Flugbahn_Wind::fillFields()
{
    filling_ = true;
    for (const Row& r : rows_)
        showField(r);
    const engine::WindSettings& w = inputs_.settings;
    Combo1->setCurrentIndex(static_cast<int>(w.model));
    Combo2->setCurrentIndex(w.clock == 12 ? 0 : w.clock);
    Combo3->setCurrentIndex(static_cast<int>(w.unit));
    filling_ = false;
    updateModelFields();
}

void Flugbahn_Wind::fieldChanged(const Row& r)
{
    if (filling_)
        return;
    const std::string text = ui::s(r.edit->text());
    const double v = r.field == WindField::Click ? engine::ParseClickEntry(text) : engine::ParseNumber(text);
    engine::SetFieldValue(inputs_, r.field, v);
    recompute();
}

void Flugbahn_Wind::leave(const Row& r)
{
    if (validating_ || closing_ || forms().ending())
        return;
    validating_ = true;
    const std::string text = ui::s(r.edit->text());
    const double v = r.field == WindField::Click ? engine::ParseClickEntry(text) : engine::ParseNumber(text);
    if (auto c = engine::CheckWindField(inputs_, r.field, v)) {
        messages().show(ui::q(c->message), QString::fromUtf8(engine::NagTitle(inputs_.english)),
                        ui::Buttons::Ok, ui::Icon::None, this);
        r.edit->setText(plain(c->value));
    }
    validating_ = false;
}

void Flugbahn_Wind::updateModelFields()
{
    const bool g7 = inputs_.settings.model == engine::WindModel::PointMassG7;
    Text3->setEnabled(!g7);
    Text4->setEnabled(g7);
}

// --- table and picture ------------------------------------------------------------

void Flugbahn_Wind::recompute()
{
    engine::WindTable t = engine::ComputeWindTable(inputs_);
    Label15->setText(ui::q(t.message));
    // Invalid inputs leave no old rows beside the message: none that could
    // be read as the answer, copied or saved.
    table_ = std::move(t);
    fillGrid();
    drawPicture();
}

void Flugbahn_Wind::fillGrid()
{
    const int cols = std::max<int>(1, static_cast<int>(table_.headings.size()));
    if (Grid1->cols() != cols) {
        Grid1->setCols(cols);
        for (int c = 0; c < cols && c < static_cast<int>(std::size(kColumnWidths)); ++c)
            Grid1->setColWidth(c, kColumnWidths[c]);
    }
    for (int c = 0; c < static_cast<int>(table_.headings.size()); ++c)
        Grid1->setText(0, c, ui::q(table_.headings[static_cast<std::size_t>(c)]));
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(table_.cells.size()));
    for (const auto& cells : table_.cells) {
        QString line;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i)
                line += QLatin1Char('\t');
            line += ui::q(cells[i]);
        }
        rows.append(line);
    }
    Grid1->setRows(1);
    Grid1->addItems(rows, 1);
    if (rows.isEmpty())
        Grid1->setRows(2);
}

void Flugbahn_Wind::drawPicture()
{
    ui::Surface* p = Picture1;
    p->clear();
    // A field out of its limits leaves the picture blank beside its message.
    if (engine::FirstFieldOutside(inputs_))
        return;
    // Without rows the axes of the ranges asked for stay, empty.
    engine::PlotInput empty;
    empty.english = inputs_.english;
    empty.decimalSeparator = inputs_.decimalSeparator;
    if (std::isfinite(inputs_.startM) && std::isfinite(inputs_.endM) && inputs_.endM > inputs_.startM) {
        empty.rangeM = {inputs_.startM, inputs_.endM};
        empty.height = empty.drift = {NAN, NAN};
    }
    const engine::PlotGeometry g = engine::TrajectoryPlot(
        table_.ok ? table_.plot : empty, ui::twips(p->width()), ui::twips(p->height()),
        [p](const std::string& t) { return p->textWidthTwips(ui::q(t)); }, p->textHeightTwips());
    for (const engine::PlotLine& l : g.lines)
        p->line(l.a.x, l.a.y, l.b.x, l.b.y, RoleColour(l.role), l.widthPx);
    for (const engine::PlotCurve& c : g.curves) {
        if (c.points.empty())
            continue;
        p->moveTo(c.points.front().x, c.points.front().y);
        for (std::size_t i = 1; i < c.points.size(); ++i)
            p->lineTo(c.points[i].x, c.points[i].y, RoleColour(c.role), 2);
    }
    for (const engine::PlotText& t : g.texts) {
        p->moveTo(t.topLeft.x, t.topLeft.y);
        p->print(ui::q(t.text), RoleColour(t.role), false);
    }
}

// --- copy and CSV -------------------------------------------------------------------

bool Flugbahn_Wind::tableOrSay()
{
    if (!table_.ok)
        messages().show(ui::q(table_.message), QString::fromUtf8(engine::NagTitle(inputs_.english)),
                        ui::Buttons::Ok, ui::Icon::Stop, this);
    return table_.ok;
}

void Flugbahn_Wind::copy()
{
    if (!tableOrSay())
        return;
    ui::Clipboard::clear();
    ui::Clipboard::setText(ui::q(engine::WindTableText(table_)));
}

QString Flugbahn_Wind::defaultCsvPath()
{
    const bool en = inputs_.english;
    QFileDialog d(this, en ? QStringLiteral("Save as CSV") : QStringLiteral("Als CSV speichern"),
                  QDir::current().filePath(en ? QStringLiteral("trajectory.csv") : QStringLiteral("flugbahn.csv")),
                  en ? QStringLiteral("CSV files (*.csv)") : QStringLiteral("CSV-Dateien (*.csv)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds ".csv" to a bare name itself, so that it asks before
    // replacing a file of that name too.
    d.setDefaultSuffix(QStringLiteral("csv"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QString();
    return d.selectedFiles().constFirst();
}

void Flugbahn_Wind::saveCsv()
{
    const bool en = inputs_.english;
    const QString title = QString::fromUtf8(engine::NagTitle(en));
    if (!table_.ok) {
        messages().show(ui::q(table_.message), title, ui::Buttons::Ok, ui::Icon::Stop, this);
        return;
    }
    QString path = askCsvPath ? askCsvPath() : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const engine::FileStatus st = engine::SaveFile(ui::s(path), engine::WindTableCsv(inputs_));
    if (!st.ok)
        messages().show(SaveFailure(QDir::toNativeSeparators(path), st, en), title, ui::Buttons::Ok, ui::Icon::Stop, this);
}

// --- print and PDF ------------------------------------------------------------------

void Flugbahn_Wind::printCard()
{
    if (!tableOrSay())
        return;
    QPrinter printer(QPrinter::HighResolution);
    windprint::PreparePrinter(printer);
    if (!askPrinter || !askPrinter(printer))
        return;
    if (!windprint::Print(printer, windprint::Card(inputs_, table_, state().BulletDescription)))
        messages().show(inputs_.english ? QStringLiteral("The pages could not be printed.")
                                        : QStringLiteral("Die Seiten konnten nicht gedruckt werden."),
                        QString::fromUtf8(engine::NagTitle(inputs_.english)), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Flugbahn_Wind::savePdf()
{
    if (!tableOrSay())
        return;
    QString path = askPdfPath ? askPdfPath() : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const engine::FileStatus st =
        windprint::SavePdf(ui::s(path), windprint::Card(inputs_, table_, state().BulletDescription));
    if (!st.ok)
        messages().show(SaveFailure(QDir::toNativeSeparators(path), st, inputs_.english),
                        QString::fromUtf8(engine::NagTitle(inputs_.english)), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Flugbahn_Wind::unloading()
{
    closing_ = true;
    const engine::FileStatus st = engine::SaveWindSettings(inputs_.settings);
    if (!st.ok) {
        const bool en = inputs_.english;
        messages().show(SaveFailure(QString::fromUtf8(engine::kWindFileName), st, en),
                        QString::fromUtf8(engine::NagTitle(en)), ui::Buttons::Ok, ui::Icon::Stop, this);
    }
}
