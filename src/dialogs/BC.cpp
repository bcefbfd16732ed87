// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/BC.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cfloat>

#include "app/HAUPT.h"
#include "engine/fieldrules.h"
#include "dialogs/parameters.h"
#include "dialogs/pictures.h"
#include "reloadlog/DATEN.h"
#include "engine/estimate.h"
#include "engine/numtext.h"
#include "help/help.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

// Turns a bullet weight, a diameter and one of five shapes into a sectional density and a
// ballistic coefficient. load() fills the two fields from the shared state, which fires the same
// change handlers as typing does. Those handlers write the entries to the state at once and copy
// them to the main window, while a diameter edit or a shape click always ends in estimate().
// estimate() takes the weight from its field but the diameter from diameterInch_, so
// diameterChanged() has to set that member first. keepValues() finally hands the coefficient to
// dialogs that are already open.
QString plain(double x) { return ui::q(engine::PlainText(x)); }
double number(const QString& t) { return engine::ParseNumber(ui::s(t)); }

} // namespace

// Signals are connected after all widgets exist, so no handler can run while a member pointer is
// still unset. The widgets belong to their Qt parents, which delete them.
BallKoeff::BallKoeff(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Ballistischen Koeffizenten schätzen"));
    setFrame(ui::Frame::FixedNoSystem);
    setOuterSizeTwips(6780, 4635);

    QWidget* c = client();
    QFont fieldFont = font();
    fieldFont.setPointSize(12);
    fieldFont.setBold(true);
    QFont bold = font();
    bold.setBold(true);

    Label1 = new QLabel(QStringLiteral("Geschoßgewicht Grain"), c);
    Label2 = new QLabel(QStringLiteral("Kaliber in Zoll"), c);
    ui::placeTwips(Label1, 2160, 60, 2160, 255);
    ui::placeTwips(Label2, 4440, 60, 2100, 255);
    Text1 = new ui::NumericField(messages(), c);
    Text2 = new ui::NumericField(messages(), c);
    for (ui::NumericField* f : {Text1, Text2})
        f->setFont(fieldFont);
    ui::placeTwips(Text1, 2160, 330, 2040, 405);
    ui::placeTwips(Text2, 4440, 330, 2100, 405);

    Frame1 = new QFrame(c);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    ui::placeTwips(Frame1, 120, 900, 3960, 2580);
    Label9 = new QLabel(QStringLiteral("Geschossform"), Frame1);
    Label9->setFont(bold);
    ui::placeTwips(Label9, 120, 60, 2200, 255);
    // The five buttons share Frame1 as parent, which makes Qt treat them as one exclusive group; a
    // button moved to another parent would drop out of it.
    Option1 = new QRadioButton(QStringLiteral("&Spitz"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("Hal&bspitz"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("&Rund- oder Flachkopf"), Frame1);
    Option4 = new QRadioButton(QStringLiteral("&Flachkopf groß"), Frame1);
    // Second line of the caption of Option4, indented to stand below its text. It is a plain
    // label, so a click on it chooses nothing.
    Label5 = new QLabel(QStringLiteral("oder Semiwadcutter"), Frame1);
    Option5 = new QRadioButton(QStringLiteral("&Wadcutter"), Frame1);
    ui::placeTwips(Option1, 120, 390, 2400, 300);
    ui::placeTwips(Option2, 120, 720, 2400, 300);
    ui::placeTwips(Option3, 120, 1050, 2400, 300);
    ui::placeTwips(Option4, 120, 1380, 2400, 300);
    ui::placeTwips(Label5, 420, 1650, 2100, 255);
    ui::placeTwips(Option5, 120, 1980, 2400, 300);

    // The addresses of the members are listed so that the loop can assign them. Image1 gets shape
    // 1 and Image5 shape 5, the numbers chooseShape() compares with. All five lie on the same
    // spot, hence they start hidden and at most one may show.
    dialogs::BulletPicture** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5};
    for (int i = 0; i < 5; ++i) {
        *images[i] = new dialogs::BulletPicture(i + 1, Frame1);
        ui::placeTwips(*images[i], 2520, 840, 1320, 780);
        (*images[i])->hide();
    }

    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    Label6 = new QLabel(QStringLiteral("Querschnittsbelastung"), c);
    Label8 = new QLabel(QStringLiteral("'sectional density'"), c);
    Label3 = new QLabel(c);
    Label7 = new QLabel(QStringLiteral("Ballistischer Koeffizient"), c);
    Label4 = new QLabel(c);
    ui::placeTwips(Label6, 4260, 900, 2280, 255);
    ui::placeTwips(Label8, 4260, 1155, 2280, 255);
    ui::placeTwips(Label3, 4260, 1440, 2280, 405);
    ui::placeTwips(Label7, 4260, 2070, 2280, 255);
    ui::placeTwips(Label4, 4260, 2355, 2280, 405);
    for (QLabel* result : {Label3, Label4}) {
        result->setFont(fieldFont);
        // A label does not paint its own background by default; without this the yellow of the
        // palette would not appear.
        result->setAutoFillBackground(true);
        result->setPalette(yellow);
        result->setFrameStyle(QFrame::Box | QFrame::Plain);
        result->setAlignment(Qt::AlignCenter);
    }

    Command3 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command1 = new QPushButton(QStringLiteral("&Übernehmen und zurück"), c);
    Command2 = new QPushButton(QStringLiteral("&Hilfe"), c);
    ui::placeTwips(Command3, 120, 3660, 1560, 405);
    ui::placeTwips(Command1, 1800, 3660, 2880, 405);
    ui::placeTwips(Command2, 4800, 3660, 1740, 405);
    // Push buttons in a dialog are auto-default in Qt, so Enter in a number field could otherwise
    // press one and close the window.
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);

    QWidget* order[] = {Text1, Text2, Option1, Option2, Option3, Option4, Option5,
                        Command1, Command3, Command2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(Text1, &QLineEdit::textChanged, this, &BallKoeff::weightChanged);
    connect(Text2, &QLineEdit::textChanged, this, &BallKoeff::diameterChanged);
    QRadioButton* options[] = {Option1, Option2, Option3, Option4, Option5};
    // clicked comes only from the button the user presses, whereas toggled would also come from
    // the one switched off. The lambda copies i, so Option3 at index 2 passes shape 3.
    for (int i = 0; i < 5; ++i)
        connect(options[i], &QRadioButton::clicked, this, [this, i] { chooseShape(i + 1); });
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command1, &QPushButton::clicked, this, &BallKoeff::keepValues);
    connect(Command2, &QPushButton::clicked, this,
            [this] { help::Open(this->forms(), help::Topic::Info10, true); });
}

void BallKoeff::load()
{
    engine::State& s = state();
    ui::centreOnScreen(this);
    // A weight of 0 counts as not set and leaves the field alone. Otherwise setText() runs
    // weightChanged(), which writes the parsed text back to the state.
    if (s.MainWeightGrains != 0)
        Text1->setText(ui::q(engine::CommaToPoint(engine::PlainText(s.MainWeightGrains))));

    forms().get<Hauptfenster>();  // its opening sequence sets the units
    // Read only after the main window has been fetched, because the unit decides both the caption
    // and the conversion of the diameter below.
    const bool inch = s.DiameterUnit == "zoll";
    if (inch)
        Label2->setText(s.IsEnglish ? QStringLiteral("Bullet Diameter inch")
                                    : QStringLiteral("Kaliber in Zoll"));
    else
        Label2->setText(s.IsEnglish ? QStringLiteral("Bullet Diameter mm")
                                    : QStringLiteral("Kaliber in mm"));
    const double shown = engine::DiameterFieldValue(s.DiameterMm, s.DiameterUnit);
    // The field holds at most three decimals, and diameterChanged() calculates from this text, so
    // the estimate uses the rounded diameter and not the full DiameterMm.
    Text2->setText(ui::q(
        engine::CommaToPoint(engine::PatternText(shown, "##0.###", s.DecimalSeparator))));
    // Qt sends no textChanged for an equal text, which would leave diameterInch_ and the results
    // stale. When the text did change, the handler merely runs twice on the same input.
    diameterChanged();  // also when the text happened to be there already

    if (s.IsEnglish)
        applyEnglish();
}

// Label2 is left out because its caption depends on the unit and load() has already set it. Label6
// is hidden since Label8 below it carries the English term in both languages.
void BallKoeff::applyEnglish()
{
    setWindowTitle(QStringLiteral("Estimate Ballistic Coefficient"));
    Label1->setText(QStringLiteral("bullet weight"));
    Option1->setText(QStringLiteral("&pointed"));
    Option2->setText(QStringLiteral("&semi pointed"));
    Option3->setText(QStringLiteral("&round, flathead or TC"));
    // The caption breaks inside a word and goes on in Label5, so the two texts have to be changed
    // together.
    Option4->setText(QStringLiteral("&big TC big flat-"));
    Label5->setText(QStringLiteral("head or semiwadcutter"));
    Option5->setText(QStringLiteral("&wadcutter"));
    Label9->setText(QStringLiteral("Bullet Shape"));
    Label6->hide();
    Label7->setText(QStringLiteral("ballistic coefficient"));
    Command3->setText(QStringLiteral("E&xit"));
    Command1->setText(QStringLiteral("&keep values and exit"));
    Command2->setText(QStringLiteral("&Help"));
}

void BallKoeff::chooseShape(int shape)
{
    dialogs::BulletPicture* images[] = {Image1, Image2, Image3, Image4, Image5};
    for (dialogs::BulletPicture* image : images)
        image->setVisible(image->shape() == shape);
    // Has to be set before estimate(), which reads shape_ to decide whether there is a coefficient
    // to work out.
    shape_ = shape;
    estimate();
}

void BallKoeff::weightChanged()
{
    engine::State& s = state();
    const double grains = number(Text1->text());
    s.MainWeightGrains = grains;
    // The parameters dialog's change rule keeps BulletWeightGrains; when that
    // dialog is not open, its next opening reads the shared value instead.
    if (auto* parameters = forms().find<Ballistische_Parameter>())
        parameters->Text1->setText(plain(s.MainWeightGrains));
    else
        s.BulletWeightGrains = s.MainWeightGrains;
    Hauptfenster& main = forms().get<Hauptfenster>();
    // The weight is kept in grains here and in the state; only the copy for the main window is
    // converted to the mass unit chosen there.
    main.Text1->setText(plain(engine::MassFieldValue(s.MainWeightGrains, s.MassUnit)));
    if (grains != 0 && shape_ != 0)
        estimate();
}

void BallKoeff::diameterChanged()
{
    engine::State& s = state();
    const double entry = number(Text2->text());
    // Single precision holds the diameter; keep a pasted giant finite.
    s.BulletDiameter = engine::ToSingle(entry);
    // The text is copied as typed, without conversion, because both fields use the same diameter
    // unit.
    forms().get<Hauptfenster>().Text5->setText(Text2->text());
    // From the text, not the single-precision copy: 0.308 stays 0.308.
    diameterInch_ = engine::DiameterInch(entry, s.DiameterUnit);
    estimate();
}

void BallKoeff::estimate()
{
    engine::State& s = state();
    const double grains = number(Text1->text());
    const double sd = engine::SectionalDensity(grains, diameterInch_);
    // Without a shape EstimateBC is not called and the 0 serves the display only; this method then
    // leaves the coefficient in the state as it was. The sectional density needs no shape and is
    // shown either way.
    const double bc = shape_ != 0 ? engine::EstimateBC(s, grains, diameterInch_, shape_) : 0;
    const char sep = s.DecimalSeparator;
    Label4->setText(ui::q(engine::CommaToPoint(engine::PatternText(bc, "##0.###", sep))));
    Label3->setText(ui::q(engine::CommaToPoint(engine::PatternText(sd, "##0.###", sep))));
}

// Takes the coefficient from the state, not from Label4, whose text is rounded to three decimals:
// 0.4567 would show as 0.457. Weight and diameter were passed on while typing, so leaving with
// Command3 does not undo them.
void BallKoeff::keepValues()
{
    const double bc = state().BallisticCoefficient;
    if (bc > 0) {
        // An open parameters dialog takes the coefficient through its field;
        // one opened later reads it from the shared value.
        if (auto* parameters = forms().find<Ballistische_Parameter>())
            parameters->Text4->setText(plain(bc));
        // So does the load-data dialog.
        if (auto* loadData = forms().find<Ladedaten>())
            loadData->Text11->setText(plain(bc));
    }
    close();
}
