// SPDX-License-Identifier: GPL-3.0-or-later
#include "reloadlog/HUELSE.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/language.h"
#include "app/settings.h"
#include "engine/casefile.h"
#include "engine/numtext.h"
#include "graphics/casepaint.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/surface.h"
#include "ui/twips.h"

namespace {

// Layout in twips: the drawing fills the window; the fields stand in a column
// on the right, the buttons along the bottom, clear of the case in the middle
// and of the scale on the left.
constexpr int kOuterWidth = 11520;
constexpr int kOuterHeight = 8520;
// The label column ends at 7320 + 2520 = 9840, 60 before the fields, which end at 11220. The long
// fields and the buttons below line up with the same left edge.
constexpr int kLabelLeft = 7320;
constexpr int kLabelWidth = 2520;
constexpr int kFieldLeft = 9900;
constexpr int kFieldWidth = 1320;
constexpr int kRowTop = 120;
constexpr int kRowStep = 345;
constexpr int kRowHeight = 285;
constexpr int kZoomTop = 6900;
constexpr int kButtonTop = 7440;
constexpr int kButtonWidth = 930;
// Button width plus a gap of 80. The fourth button of a row starts at 7320 + 3 * 1010 = 10350 and
// ends at 11280.
constexpr int kButtonStep = 1010;
constexpr int kButtonHeight = 375;

const char* const kWarningDe = "Dieser Programmteil ist noch unvollständig und funktioniert fehlerhaft !";
const char* const kWarningTitleDe = "WARNUNG über 'Eingabe der Hülsendaten' !";
const char* const kWarningEn = "This part of the program is under construction. It still contains bugs !";
const char* const kWarningTitleEn = "WARNING about 'Edit Case Data' !";

// For literals with umlauts or Ø, which are stored as UTF-8.
QString Utf8(const char* s) { return QString::fromUtf8(s); }

// Lengths are entered in millimetres but calculated in hundredths: 51.2 in a field becomes 5120. A
// number out of range arrives here already limited, so a drawing made before checkRange() has
// corrected the text uses the limit too.
double Hundredths(const QLineEdit* field) { return engine::ReadCaseField(ui::s(field->text())).hundredths; }

// The plain number text without the sign blank, as a field or caption shows it.
QString Unsigned(double x)
{
    return ui::q(engine::PlainTextUnsigned(x));
}

} // namespace

cartridge::cartridge(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(Utf8("Eingabe der Hülsen-Daten"));
    setFrame(ui::Frame::Fixed);
    setOuterSizeTwips(kOuterWidth, kOuterHeight);
    createControls();
    createConnections();
}

void cartridge::createControls()
{
    QWidget* c = client();
    // Created before the other controls on purpose: Qt stacks later siblings above earlier ones,
    // so the fields and buttons lie on top of the drawing surface.
    surface = graphics::NewCaseSurface(c);

    // The three arrays run in parallel, one index per row. Another dimension needs an entry in
    // each of them, a higher loop bound, a higher factor in the line that places the name field,
    // and a line in dimensions().
    const char* captions[] = {"Gesamtlänge", "Länge bis Schulter oben", "Länge bis Schulter unten",
                              "Dicke des Hülsenbodens", "Ø Hülsenmund", "Ø Schulter oben",
                              "Ø Schulter unten", "Ø oberhalb Nut und Boden", "Ø am Hülsen- boden"};
    // Addresses of the members, because the loop creates the widgets and stores them through these
    // pointers.
    ui::NumericField** fields[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7, &Label8, &Label9};
    for (int i = 0; i < 9; ++i) {
        const int top = kRowTop + i * kRowStep;
        *labels[i] = new QLabel(Utf8(captions[i]), c);
        (*labels[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::placeTwips(*labels[i], kLabelLeft, top, kLabelWidth, kRowHeight);
        *fields[i] = new ui::NumericField(messages(), c);
        ui::placeTwips(*fields[i], kFieldLeft, top, kFieldWidth, kRowHeight);
    }
    // Continues below the nine rows: 120 + 9 * 345 + 60 = 3285. The remarks follow at 3885 and the
    // frame at 4545, ending at 5445, well above the zoom buttons at 6900.
    int top = kRowTop + 9 * kRowStep + 60;
    Label10 = new QLabel(Utf8("Bezeichnung der Munition"), c);
    ui::placeTwips(Label10, kLabelLeft, top, 3900, 240);
    Text10 = new ui::Field(c);
    ui::placeTwips(Text10, kLabelLeft, top + 240, 3900, kRowHeight);
    top += 600;
    Label11 = new QLabel(Utf8("Bemerkungen"), c);
    ui::placeTwips(Label11, kLabelLeft, top, 3900, 240);
    Text11 = new ui::Field(c);
    ui::placeTwips(Text11, kLabelLeft, top + 240, 3900, kRowHeight);
    top += 660;

    Frame1 = new QGroupBox(Utf8("Hülsenform"), c);
    ui::placeTwips(Frame1, kLabelLeft, top, 2520, 900);
    Option1 = new QRadioButton(Utf8("Flaschenhülse"), Frame1);
    Option2 = new QRadioButton(Utf8("schulterlose Hülse"), Frame1);
    ui::placeTwips(Option1, 120, 270, 1980, 270);
    ui::placeTwips(Option2, 120, 570, 1980, 270);
    // Set before createConnections(), so this first choice does not run chooseBottleneck(). The
    // captions made above already suit the bottleneck form.
    Option1->setChecked(true);
    Check1 = new QCheckBox(Utf8("Nut"), c);
    Check2 = new QCheckBox(Utf8("Phas."), c);
    ui::placeTwips(Check1, kLabelLeft + 2700, top + 270, 1200, 270);
    ui::placeTwips(Check2, kLabelLeft + 2700, top + 570, 1200, 270);

    const auto button = [c](const char* caption, int left, int top, int width) {
        auto* b = new QPushButton(Utf8(caption), c);
        b->setAutoDefault(false);
        ui::placeTwips(b, left, top, width, kButtonHeight);
        return b;
    };
    Command6 = button("x&1", kLabelLeft, kZoomTop, 480);
    Command7 = button("&-", kLabelLeft + 540, kZoomTop, 480);
    Command8 = button("&+", kLabelLeft + 1080, kZoomTop, 480);
    Label14 = new QLabel(QStringLiteral("1"), c);
    Label14->setAlignment(Qt::AlignCenter);
    Label14->setFrameStyle(QFrame::Box | QFrame::Plain);
    ui::placeTwips(Label14, kLabelLeft + 1620, kZoomTop, 660, kButtonHeight);
    Command4 = button("&Hilfe", kLabelLeft + 3 * kButtonStep, kZoomTop, kButtonWidth);
    Command4->setEnabled(false);
    Command1 = button("Zeich&nen", kLabelLeft, kButtonTop, kButtonWidth);
    Command5 = button("S&chraffur", kLabelLeft + kButtonStep, kButtonTop, kButtonWidth);
    Command3 = button("&Speichern", kLabelLeft + 2 * kButtonStep, kButtonTop, kButtonWidth);
    Command2 = button("&Zurück", kLabelLeft + 3 * kButtonStep, kButtonTop, kButtonWidth);

    QWidget* order[] = {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11,
                        Option1, Option2, Check1, Check2, Command1, Command5, Command6, Command7,
                        Command8, Command3, Command2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
}

void cartridge::createConnections()
{
    // Typing only brings profile_ up to date; the picture does not change until draw() is called.
    for (QLineEdit* f : {static_cast<QLineEdit*>(Text1), static_cast<QLineEdit*>(Text2),
                         static_cast<QLineEdit*>(Text3), static_cast<QLineEdit*>(Text4),
                         static_cast<QLineEdit*>(Text5), static_cast<QLineEdit*>(Text6),
                         static_cast<QLineEdit*>(Text7), static_cast<QLineEdit*>(Text8),
                         static_cast<QLineEdit*>(Text9)})
        connect(f, &QLineEdit::textChanged, this, &cartridge::recompute);
    // The range is checked when the field is left, not while typing, so a half-typed number does
    // not raise a message.
    for (ui::NumericField* f : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        connect(f, &ui::NumericField::focusLost, this, [this, f] { checkRange(f); });
    // Connected after the range check, and Qt calls slots in the order of connection, so Text2 has
    // been put right before it is compared with the overall length.
    connect(Text2, &ui::NumericField::focusLost, this, &cartridge::checkShoulderLength);
    // Only a change of the form clears fields; clicking the chosen one again does nothing.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseBottleneck();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseStraight();
    });
    // clicked comes only from the user, unlike toggled, so setting a check mark from code would
    // not redraw.
    connect(Check1, &QCheckBox::clicked, this, &cartridge::draw);
    connect(Check2, &QCheckBox::clicked, this, &cartridge::draw);
    connect(Command1, &QPushButton::clicked, this, &cartridge::draw);
    connect(Command5, &QPushButton::clicked, this, [this] {
        hatching_ = !hatching_;
        draw();
    });
    connect(Command6, &QPushButton::clicked, this, [this] {
        zoom_ = 1;
        draw();
    });
    // Plain steps of 0.1, as the scale was made for: from 1 they end at
    // 0.4 and at 5.1.
    connect(Command7, &QPushButton::clicked, this, [this] {
        // The test comes before the step, and 0.1 has no exact binary form: after five steps down
        // zoom_ is still a trace above 0.5, so one more step is taken, to 0.4. Counting in whole
        // tenths would move the end to 0.5.
        if (zoom_ > 0.5)
            zoom_ -= 0.1;
        draw();
    });
    connect(Command8, &QPushButton::clicked, this, [this] {
        // The same effect at the upper end: a value just short of 5 still passes and becomes 5.1.
        if (zoom_ < 5)
            zoom_ += 0.1;
        draw();
    });
    connect(Command3, &QPushButton::clicked, this, &cartridge::save);
    connect(Command2, &QPushButton::clicked, this, &cartridge::closeWindow);
}

void cartridge::load()
{
    const bool en = state().IsEnglish;
    messages().show(Utf8(en ? kWarningEn : kWarningDe), Utf8(en ? kWarningTitleEn : kWarningTitleDe),
                    ui::Buttons::Ok, ui::Icon::Stop, this);
    // Only the value is set back; the caption beside the zoom buttons is written by draw().
    zoom_ = 1;
    // The constructor has set the German texts, so only English needs work here. The texts of
    // Label1 to Label3 appear again in chooseBottleneck() and must be changed in both places.
    if (en) {
        Label10->setText(QStringLiteral("Name of Ammunition"));
        Label11->setText(QStringLiteral("Remarks"));
        Label1->setText(QStringLiteral("OAL"));
        Label2->setText(QStringLiteral("Length to Shoulder (hi)"));
        Label3->setText(QStringLiteral("Length to shoulder (lo)"));
    }
    ui::centreOnScreen(this);
}

// Every field is read for both forms. For a straight case Text3 is captioned as the overall length
// and Text7 as the mouth diameter, yet they still land in shoulderBot and shoulderBotDia; the
// straight flag is what tells DeriveProfile() the difference.
engine::CaseDimensions cartridge::dimensions() const
{
    engine::CaseDimensions d;
    d.straight = Option2->isChecked();
    d.groove = Check1->isChecked();
    d.chamfer = Check2->isChecked();
    d.overall = Hundredths(Text1);
    d.shoulderTop = Hundredths(Text2);
    d.shoulderBot = Hundredths(Text3);
    d.head = Hundredths(Text4);
    d.mouthDia = Hundredths(Text5);
    d.shoulderTopDia = Hundredths(Text6);
    d.shoulderBotDia = Hundredths(Text7);
    d.grooveTopDia = Hundredths(Text8);
    d.baseDia = Hundredths(Text9);
    return d;
}

// profile_ is what both draw() and save() work from, so each of them calls this first and does not
// rely on the last change having done so.
void cartridge::recompute() { profile_ = engine::DeriveProfile(dimensions()); }

// A value within the range is left exactly as typed.
void cartridge::checkRange(ui::NumericField* field)
{
    const engine::CaseFieldValue v = engine::ReadCaseField(ui::s(field->text()));
    if (!v.outside)
        return;
    // Said, then put right to the nearer limit, which the drawing already uses.
    const QString largest = ui::q(engine::PatternText(engine::kCaseLargestMm, "0", '.'));
    messages().show(state().IsEnglish ? QStringLiteral("Please enter a value from 0 to %1 mm.").arg(largest)
                                      : QStringLiteral("Bitte einen Wert von 0 bis %1 mm eingeben.").arg(largest),
                    Utf8(app::kProgramName), ui::Buttons::Ok, ui::Icon::None, this);
    // Back from hundredths to millimetres for the field. Setting the text fires textChanged, so
    // profile_ follows without a further call.
    field->setText(Unsigned(v.hundredths / 100));
}

// Only a message; the number stays in the field. Equal lengths pass, which also keeps a straight
// case quiet, since both fields have been cleared. With 43 overall and 51 to the shoulder, 4300 <
// 5100 brings the message.
void cartridge::checkShoulderLength()
{
    if (Hundredths(Text1) < Hundredths(Text2))
        messages().show(Utf8("Dieser Wert muss kleiner"), Utf8(app::kProgramName), ui::Buttons::Ok,
                        ui::Icon::None, this);
}

// Undoes chooseStraight(): shows the hidden rows and restores their captions. Text3 and Text7 keep
// their numbers although their captions change; the drawing on screen stays until the next draw().
void cartridge::chooseBottleneck()
{
    const bool en = state().IsEnglish;
    // The casts give the fields and labels one common type, which a braced list in a range loop
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Text5), static_cast<QWidget*>(Text6),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(Label5), static_cast<QWidget*>(Label6)})
        w->show();
    Text6->setEnabled(true);
    Text7->setEnabled(true);
    Text5->clear();
    Text6->clear();
    Label1->setText(en ? QStringLiteral("OAL") : Utf8("Gesamtlänge"));
    Label2->setText(en ? QStringLiteral("Length to Shoulder (hi)") : Utf8("Länge bis Schulter oben"));
    Label3->setText(en ? QStringLiteral("Length to shoulder (lo)") : Utf8("Länge bis Schulter unten"));
    Label7->setText(Utf8("Ø Schulter unten"));
    // Needed in spite of the signals: clearing a field that is already empty fires no textChanged,
    // while the form itself has changed.
    recompute();
}

void cartridge::chooseStraight()
{
    // Cleared as well as hidden, because dimensions() reads hidden fields too and an old shoulder
    // length would otherwise remain in the profile.
    for (QLineEdit* f : {static_cast<QLineEdit*>(Text1), static_cast<QLineEdit*>(Text2),
                         static_cast<QLineEdit*>(Text5), static_cast<QLineEdit*>(Text6)}) {
        f->clear();
        f->hide();
    }
    for (QLabel* l : {Label1, Label2, Label5, Label6})
        l->hide();
    // The two rows that remain take over the meaning of hidden ones: the third becomes the overall
    // length, the seventh the mouth diameter.
    Label3->setText(state().IsEnglish ? QStringLiteral("OAL") : Utf8("Gesamtlänge"));
    Label7->setText(Utf8("Ø Hülsenmund"));
    recompute();
}

// Everything that changes the picture ends here: the profile, zoom and hatching are turned into
// drawing_, which is then painted.
void cartridge::draw()
{
    recompute();
    // The surface reports pixels; the drawing is laid out in twips. The size is read anew each
    // time, so the picture fits the surface as it is now.
    const double w = ui::twips(surface->width());
    const double h = ui::twips(surface->height());
    drawing_ = engine::EditorDrawing(profile_, zoom_, hatching_, w, h, surface->textHeightTwips());
    // The previous picture has to go first, or its lines would remain under the new one.
    surface->clear();
    // The text colour of the palette keeps the lines visible on light and dark desktops alike.
    graphics::PaintCaseDrawing(*surface, drawing_, palette().color(QPalette::WindowText));
    Label14->setText(Unsigned(zoom_));
}

void cartridge::save()
{
    recompute();
    engine::CaseRecord r;
    r.name = ui::s(Text10->text());
    // The derived profile is stored, not the bare field values, hence the recompute() at the
    // start.
    r.dims = profile_;
    r.remark = ui::s(Text11->text());
    const engine::FileStatus st = engine::AppendCase(r);
    const QString fileName = QString::fromUtf8(engine::kCaseFileName);
    // A complete success passes without a message, and the window stays open in every case. A
    // failed backup is only a note, as the case itself has been written.
    if (st.ok) {
        if (st.backupFailed)
            messages().show(app::BackupNotKeptText(fileName, st, state().IsEnglish), QStringLiteral("Meldung"),
                            ui::Buttons::Ok, ui::Icon::None, this);
        return;
    }
    const QString why = state().IsEnglish
                            ? QStringLiteral("The case was not saved: \"%1\" could not be written (%2).")
                            : Utf8("Die Hülse wurde nicht gespeichert: \"%1\" konnte nicht geschrieben werden (%2).");
    // First the general error text, then the file and the reason. Both go into one arg() call,
    // which fills %1 and %2 together, so a percent sign with a digit in a file name is not taken
    // for a place to fill.
    messages().show(ui::q(engine::CaseErrorText(st.error, 0)) + QStringLiteral("\n\n") +
                        why.arg(app::FailedFileName(st, fileName), ui::q(st.reason)),
                    QStringLiteral("Meldung"), ui::Buttons::Ok, ui::Icon::None, this);
}

// Leaves no dimensions behind from this session; zoom_ is set back on the way in, by load().
void cartridge::unloading() { profile_ = engine::CaseProfile{}; }

void cartridge::closeWindow() { close(); }
