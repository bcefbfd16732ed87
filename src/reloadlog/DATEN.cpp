// SPDX-License-Identifier: GPL-3.0-or-later
#include "reloadlog/DATEN.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/settings.h"
#include "dialogs/BC.h"
#include "help/help.h"
#include "engine/numtext.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

// Two columns of fields, each under its label; the crimp frames below them
// and the buttons at the bottom.
constexpr int kLeftCol = 120;
constexpr int kRightCol = 3660;
constexpr int kColWidth = 3300;
constexpr int kTop = 120;
// A row of 630 holds a label of 240 and a field of 330 directly under it, which leaves 60 before
// the next row. Raising either height beyond that makes rows overlap.
constexpr int kRowPitch = 630;
constexpr int kLabelHeight = 240;
constexpr int kFieldHeight = 330;
// Six rows, because the left column runs from row 0 to row 5: 120 + 6 * 630 puts the frames at
// 3900. A seventh row in either column needs the 6 raised, and the buttons and the window height
// then move along by themselves.
constexpr int kFrameTop = kTop + 6 * kRowPitch;
constexpr int kFrameHeight = 1500;
constexpr int kButtonTop = kFrameTop + kFrameHeight + 180;
constexpr int kButtonHeight = 375;
constexpr int kClientHeight = kButtonTop + kButtonHeight + 150;
constexpr int kClientWidth = kRightCol + kColWidth + 120;

} // namespace

Ladedaten::Ladedaten(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Ladedaten eingeben"));
    setFrame(ui::Frame::FixedNoSystem);
    // The constants describe the client area, so the frame's share, given in pixels, is turned
    // into twips and added on top.
    setOuterSizeTwips(kClientWidth + ui::twips(ui::kFrameWidthPx),
                      kClientHeight + ui::twips(ui::kFrameHeightPx));
    // The controls come first: the two connect steps use the pointers set here, and the help step
    // searches for the widgets already created. All captions start out German; load() exchanges
    // them once the language is read.
    buildControls();
    connectFields();
    connectHelp();
}

void Ladedaten::buildControls()
{
    QWidget* c = client();
    // Gives back the label so that the caller can keep it for applyEnglish(). The client widget is
    // the parent and owns it. The bottom alignment keeps the caption close to the field below.
    auto label = [c](const char* text, int left, int row) {
        auto* l = new QLabel(QString::fromUtf8(text), c);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        ui::placeTwips(l, left, kTop + row * kRowPitch, kColWidth, kLabelHeight);
        return l;
    };
    // Takes the same row number as the label and goes down by the label's height: for row 3 the
    // label is at 120 + 3 * 630 = 2010 and the field at 2250.
    auto place = [](QLineEdit* f, int left, int row, int width = kColWidth) {
        ui::placeTwips(f, left, kTop + row * kRowPitch + kLabelHeight, width, kFieldHeight);
    };
    auto text = [c, &place](int left, int row) {
        auto* f = new ui::Field(c);
        place(f, left, row);
        return f;
    };
    auto number = [this, c, &place](int left, int row, int width = kColWidth) {
        auto* f = new ui::NumericField(messages(), c);
        place(f, left, row, width);
        return f;
    };

    // A label and its field share their number, but the numbers do not follow the position: Label7
    // and Text7 stand in row 1, Label2 and Text2 in row 4. Go by the column and row arguments when
    // moving something.
    Label1 = label("Datum", kLeftCol, 0);
    Text1 = text(kLeftCol, 0);
    Label7 = label("Bezeichnung", kLeftCol, 1);
    Text7 = text(kLeftCol, 1);
    Label9 = label("Stückzahl", kLeftCol, 2);
    Text9 = number(kLeftCol, 2);
    Label10 = label("Hülsenfabrikat", kLeftCol, 3);
    Text10 = text(kLeftCol, 3);
    Label2 = label("Geschoßtyp", kLeftCol, 4);
    Text2 = text(kLeftCol, 4);
    Label3 = label("Setztiefe", kLeftCol, 5);
    Text3 = number(kLeftCol, 5);

    Label5 = label("Pulversorte", kRightCol, 0);
    Text5 = text(kRightCol, 0);
    Label4 = label("Pulvermenge (grain)", kRightCol, 1);
    Text4 = number(kRightCol, 1);
    Label6 = label("Zünder", kRightCol, 2);
    Text6 = text(kRightCol, 2);
    Label8 = label("Bemerkung", kRightCol, 3);
    Text8 = text(kRightCol, 3);
    Label11 = label("Ball. Koeffizient", kRightCol, 4);
    constexpr int kEstimateWidth = 1380;
    // The coefficient shares its row with the estimate button: 3300 - 1380 - 120 leaves 1800 for
    // the field, with a gap of 120 between the two.
    Text11 = number(kRightCol, 4, kColWidth - kEstimateWidth - 120);
    Command4 = new QPushButton(QStringLiteral("&Schätzen"), c);
    // The button is right-aligned with the column and 30 taller than the field; starting 15 higher
    // spreads that evenly above and below.
    ui::placeTwips(Command4, kRightCol + kColWidth - kEstimateWidth,
                   kTop + 4 * kRowPitch + kLabelHeight - 15, kEstimateWidth, kFieldHeight + 30);
    // "," is no decimal separator in a count; in the coefficient it is the
    // German decimal mark, and 0,505 must not become 505.
    Text9->setCommaToPoint(false);

    Frame1 = new QGroupBox(QStringLiteral("Crimptyp"), c);
    ui::placeTwips(Frame1, kLeftCol, kFrameTop, kColWidth, kFrameHeight);
    // Radio buttons with the same parent exclude each other, so the two frames make two
    // independent choices. None is checked here, which is why crimpType() and crimpAmount() need a
    // value for no choice.
    Option4 = new QRadioButton(QStringLiteral("&kein Crimp"), Frame1);
    Option1 = new QRadioButton(QStringLiteral("&Factory-Crimp"), Frame1);
    Option2 = new QRadioButton(QStringLiteral("&Taper-Crimp"), Frame1);
    Option3 = new QRadioButton(QStringLiteral("&Roll-Crimp"), Frame1);
    int y = 300;
    // Steps of 285 from 300 put the fourth button at 1155, ending at 1425, just inside the frame's
    // height of 1500. A fifth would not fit.
    for (QRadioButton* o : {Option4, Option1, Option2, Option3}) {
        ui::placeTwips(o, 180, y, kColWidth - 300, 270);
        y += 285;
    }
    Frame2 = new QGroupBox(QStringLiteral("Crimp-Stärke"), c);
    ui::placeTwips(Frame2, kRightCol, kFrameTop, kColWidth, kFrameHeight);
    Option5 = new QRadioButton(QStringLiteral("&leicht"), Frame2);
    Option6 = new QRadioButton(QStringLiteral("&mittel"), Frame2);
    Option7 = new QRadioButton(QStringLiteral("&stark"), Frame2);
    y = 300;
    for (QRadioButton* o : {Option5, Option6, Option7}) {
        ui::placeTwips(o, 180, y, kColWidth - 300, 270);
        y += 285;
    }

    Command1 = new QPushButton(QStringLiteral("&Weiter"), c);
    Command2 = new QPushButton(QStringLiteral("&Zurück...."), c);
    Command3 = new QPushButton(QStringLiteral("&Hilfe"), c);
    constexpr int kButtonWidth = 2100;
    // The space left between three buttons, with the left margin kept on both sides: (7080 - 240 -
    // 6300) / 2 = 270, so the last button ends at 6960, in line with the right column.
    const int gap = (kClientWidth - 2 * kLeftCol - 3 * kButtonWidth) / 2;
    ui::placeTwips(Command1, kLeftCol, kButtonTop, kButtonWidth, kButtonHeight);
    ui::placeTwips(Command2, kLeftCol + kButtonWidth + gap, kButtonTop, kButtonWidth, kButtonHeight);
    ui::placeTwips(Command3, kLeftCol + 2 * (kButtonWidth + gap), kButtonTop, kButtonWidth, kButtonHeight);
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        b->setAutoDefault(false);

    // Down the left column, then down the right one, with the estimate button straight after its
    // field, then the crimp choices and the buttons. A new control has to be entered here at its
    // place.
    QWidget* order[] = {Text1, Text7, Text9, Text10, Text2, Text3, Text5, Text4, Text6, Text8,
                        Text11, Command4, Option4, Option1, Option2, Option3, Option5, Option6,
                        Option7, Command1, Command2, Command3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Ladedaten::connectFields()
{
    // Name and coefficient go into the shared state at each change of the text, not when the entry
    // is written, so they stay there even if the dialog is left without saving. The setText()
    // calls in load() pass through here too.
    connect(Text7, &QLineEdit::textChanged, this,
            [this](const QString& t) { state().BulletDescription = ui::s(t); });
    connect(Text11, &QLineEdit::textChanged, this,
            [this](const QString& t) { state().BallisticCoefficient = engine::LogCellNumber(ui::s(t)); });
    // toggled also fires for the button being switched off, hence the test of the flag. Until the
    // first choice is made the amounts stay enabled.
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            setAmountsEnabled(false);
    });
    for (QRadioButton* o : {Option1, Option2, Option3}) {
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                setAmountsEnabled(true);
        });
    }
    connect(Command1, &QPushButton::clicked, this, &Ladedaten::writeEntry);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, [this] { forms().showModal<BallKoeff>(); });
}

void Ladedaten::connectHelp()
{
    // F1 goes to whichever control has the focus: every one of them shows it.
    const auto showHelp = [this] { help::Open(forms(), help::Topic::Info8, false); };
    connect(Command3, &QPushButton::clicked, this, showHelp);
    ui::onF1(this, this, showHelp);
    // The search goes down through all levels, so the radio buttons inside the frames are covered
    // as well. Widgets created after this point would not answer F1 through this loop.
    for (QWidget* w : findChildren<QWidget*>())
        ui::onF1(w, this, showHelp);
}

// Fills in what the state already knows. A coefficient of 0 or less counts as not known and leaves
// the field empty instead of showing a number.
void Ladedaten::load()
{
    const engine::State& s = state();
    ui::centreOnScreen(this);
    if (!s.BulletDescription.empty())
        Text7->setText(ui::q(s.BulletDescription));
    if (s.BallisticCoefficient > 0)
        Text11->setText(ui::q(engine::PlainText(s.BallisticCoefficient)));
    if (s.IsEnglish)
        applyEnglish();
}

// Option1 to Option3 keep the captions from buildControls(). The marked letters must stay
// different across the whole dialog: "hea&vy" leaves H to "&Help", and "E&xit" leaves E to
// "&Estimate".
void Ladedaten::applyEnglish()
{
    setWindowTitle(QStringLiteral("Edit Current Data"));
    Label1->setText(QStringLiteral("date"));
    Label7->setText(QStringLiteral("name"));
    Label9->setText(QStringLiteral("pieces"));
    Label10->setText(QStringLiteral("case manufacturer"));
    Label2->setText(QStringLiteral("bullet type"));
    Label3->setText(QStringLiteral("seating depth"));
    Label5->setText(QStringLiteral("mfg and type of propellant"));
    Label4->setText(QStringLiteral("powder charge (grains)"));
    Label6->setText(QStringLiteral("mfg and type of primer"));
    Label8->setText(QStringLiteral("remark"));
    Label11->setText(QStringLiteral("ball. coefficient"));
    Frame1->setTitle(QStringLiteral("type of crimp"));
    Option4->setText(QStringLiteral("&no crimp"));
    Frame2->setTitle(QStringLiteral("amount of crimp"));
    Option5->setText(QStringLiteral("&light"));
    Option6->setText(QStringLiteral("&medium"));
    Option7->setText(QStringLiteral("hea&vy"));
    Command1->setText(QStringLiteral("&Continue"));
    Command2->setText(QStringLiteral("E&xit"));
    Command3->setText(QStringLiteral("&Help"));
    Command4->setText(QStringLiteral("&Estimate"));
}

// Disabling does not uncheck: an amount chosen earlier is back when a crimp is chosen again.
// crimpAmount() looks only at the check marks, so CrimpText() can receive Kein together with an
// amount.
void Ladedaten::setAmountsEnabled(bool on)
{
    for (QRadioButton* o : {Option5, Option6, Option7})
        o->setEnabled(on);
}

// Kein means the user chose no crimp, None that nothing was chosen at all; the two must not be
// merged.
engine::CrimpType Ladedaten::crimpType() const
{
    if (Option4->isChecked())
        return engine::CrimpType::Kein;
    if (Option1->isChecked())
        return engine::CrimpType::Factory;
    if (Option2->isChecked())
        return engine::CrimpType::Taper;
    if (Option3->isChecked())
        return engine::CrimpType::Roll;
    return engine::CrimpType::None;
}

engine::CrimpAmount Ladedaten::crimpAmount() const
{
    if (Option5->isChecked())
        return engine::CrimpAmount::Leicht;
    if (Option6->isChecked())
        return engine::CrimpAmount::Mittel;
    if (Option7->isChecked())
        return engine::CrimpAmount::Stark;
    return engine::CrimpAmount::None;
}

// Everything is taken over as text, the number fields too, so an empty field stays empty in the
// entry. The coefficient is not among the fields copied here; it is in the state that LoadRecord()
// receives beside the entry.
void Ladedaten::writeEntry()
{
    engine::LoadEntry e;
    e.date = ui::s(Text1->text());
    e.name = ui::s(Text7->text());
    e.pieces = ui::s(Text9->text());
    e.caseMaker = ui::s(Text10->text());
    e.bulletType = ui::s(Text2->text());
    e.seatingDepth = ui::s(Text3->text());
    e.propellant = ui::s(Text5->text());
    e.charge = ui::s(Text4->text());
    e.primer = ui::s(Text6->text());
    e.crimp = engine::CrimpText(crimpType(), crimpAmount());
    e.remark = ui::s(Text8->text());
    const engine::FileStatus status = engine::AppendLogRecord(engine::LoadRecord(state(), e));
    // A failure, or the note that the entry was saved without a backup.
    app::ReportFileFailure(messages(), QStringLiteral("muni2"), status, state().IsEnglish, this);
    if (!status.ok)
        return;  // the dialog stays open with everything typed, so nothing is lost
    // Also reached when only the backup failed, since the entry itself is then in the file.
    close();
}
