// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/VISIERHO.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "engine/fieldrules.h"
#include "dialogs/pictures.h"
#include "engine/estimate.h"
#include "engine/numtext.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"
#include "ui/widgets.h"

namespace {

// Illustration geometry, twips inside Picture2.
constexpr int kSceneWidth = 3495;
constexpr int kSceneHeight = 1800;
constexpr int kBarrelTop = 1380;
constexpr int kRearLeft = 420;
constexpr int kRearWidth = 420;
// The blade reaches into the barrel wherever it stands.
constexpr int kRearFoot = kBarrelTop + 150;
constexpr int kFrontLeft = 2880;
constexpr int kFrontWidth = 180;

} // namespace

Visierhoehe::Visierhoehe(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Visierhöhe anzeigen"));
    setFrame(ui::Frame::FixedNoSystem);
    setOuterSizeTwips(3855, 5100);

    QWidget* c = client();
    QFont fieldFont = font();
    fieldFont.setPointSize(12);
    fieldFont.setBold(true);
    QFont labelFont = font();
    labelFont.setPointSize(8);

    Label2 = new QLabel(QStringLiteral("Visierlänge cm"), c);
    Label3 = new QLabel(QStringLiteral("Fleckschußentfernung"), c);
    for (QLabel* l : {Label2, Label3}) {
        l->setFont(labelFont);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    ui::placeTwips(Label2, 120, 60, 1350, 420);
    ui::placeTwips(Label3, 1560, 60, 2100, 420);
    Text1 = new ui::NumericField(messages(), c);
    Text2 = new ui::NumericField(messages(), c);
    for (ui::NumericField* f : {Text1, Text2})
        f->setFont(fieldFont);
    ui::placeTwips(Text1, 120, 510, 1335, 375);
    ui::placeTwips(Text2, 1560, 510, 1335, 375);

    VScroll1 = new ui::HighTopScrollBar(c);
    // Thumb up means a longer range: 3000 at the top, 0 at the bottom.
    VScroll1->setRange(0, 3000);
    VScroll1->setSingleStep(5);
    VScroll1->setPageStep(50);
    ui::placeTwips(VScroll1, 3060, 510, 270, 1020);

    Label1 = new QLabel(c);
    QFont resultFont = font();
    resultFont.setPointSize(12);
    resultFont.setBold(true);
    Label1->setFont(resultFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setAutoFillBackground(true);
    QPalette yellow = Label1->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 0));
    yellow.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(yellow);
    ui::placeTwips(Label1, 120, 1080, 2775, 450);
    Label4 = new QLabel(QStringLiteral("Höhe Kimme über Korn mm"), c);
    Label4->setFont(labelFont);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::placeTwips(Label4, 120, 1560, 3495, 450);

    Picture2 = new dialogs::SightScene(c);
    ui::placeTwips(Picture2, 120, 2070, kSceneWidth, kSceneHeight);
    Picture1 = new dialogs::SightPartPicture(dialogs::SightPart::RearSight, Picture2);
    Picture3 = new dialogs::SightPartPicture(dialogs::SightPart::FrontSight, Picture2);
    Picture4 = new dialogs::SightPartPicture(dialogs::SightPart::Barrel, Picture2);
    // The front-sight post stands at the height of the notch at the base position.
    const double postTop = kPictureBaseTwips + dialogs::SightPartPicture::kNotchDepth * ui::kTwipsPerPixel;
    ui::placeTwips(Picture3, kFrontLeft, postTop, kFrontWidth, kBarrelTop - postTop);
    ui::placeTwips(Picture4, 0, kBarrelTop, kSceneWidth, 300);
    Picture2->setParts(Picture1, Picture3);
    placeRearSight(kPictureBaseTwips);
    Picture4->raise();  // the rear sight's foot disappears into the barrel

    Command1 = new QPushButton(QStringLiteral("&Zurück"), c);
    Command1->setAutoDefault(false);
    ui::placeTwips(Command1, 120, 4050, 3495, 405);

    QWidget::setTabOrder(Text1, Text2);
    QWidget::setTabOrder(Text2, VScroll1);
    QWidget::setTabOrder(VScroll1, Command1);

    connect(Text1, &QLineEdit::textChanged, this, &Visierhoehe::sightLengthChanged);
    connect(Text2, &QLineEdit::textChanged, this, &Visierhoehe::zeroingChanged);
    connect(VScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Text2->setText(ui::q(engine::PlainText(v))); });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void Visierhoehe::load()
{
    // This window keeps its place instead of centring itself.
    move(ui::px(1200), ui::px(1200));
    VScroll1->hide();
    if (state().IsEnglish) {
        setWindowTitle(QStringLiteral("Height of Metallic Sights"));
        Label2->setText(QStringLiteral("Sight length in cm"));
        Label3->setText(QStringLiteral("Zeroing range in m"));
        Label4->setText(QStringLiteral("Height of rear sight above front sight (mm)"));
        Command1->setText(QStringLiteral("E&xit"));
    }
}

void Visierhoehe::sightLengthChanged()
{
    const double cm = engine::ParseNumber(ui::s(Text1->text()));
    if (cm > engine::kMaxSightLengthCm) {
        Text1->setText(ui::q(engine::PlainText(engine::kMaxSightLengthCm)));
        return;  // the rewrite has run this rule again
    }
    if (cm < 0) {
        // A pasted minus: a sight length cannot be negative.
        Text1->setText(ui::q(engine::PlainText(0)));
        return;
    }
    sightLengthMm_ = cm * 10;
    recalculate();
}

void Visierhoehe::zeroingChanged()
{
    const double p = engine::ParseNumber(ui::s(Text2->text()));
    if (p == 0)
        VScroll1->hide();
    else if (p > 0)
        VScroll1->show();
    if (p < 0) {
        Text2->setText(ui::q(engine::PlainText(0)));
        return;
    }
    // The entry is a range in metres, answered from the rows around it.
    const engine::SightZeroing z = engine::ZeroingElevation(state(), p);
    if (z.aboveLastRow) {
        Text2->setText(ui::q(engine::PlainText(z.rangeM)));
        return;  // the rewrite has run this rule again
    }
    zeroingRangeM_ = z.rangeM;
    zeroingElevationMoa_ = z.elevationMoa;
    recalculate();
}

void Visierhoehe::recalculate()
{
    const double h = engine::RearSightHeightMm(sightLengthMm_, zeroingElevationMoa_);
    Label1->setText(ui::q(engine::PatternText(h, "##0.00", state().DecimalSeparator)));
    const double top = engine::SightPictureTopTwips(h);
    // Above 40 mm the rear sight would leave the picture: it stays put.
    if (top >= 0)
        placeRearSight(top);
}

void Visierhoehe::placeRearSight(double topTwips)
{
    // Heights below 0 move the sight down only as far as the barrel.
    const double shown = std::min(topTwips, static_cast<double>(kBarrelTop - 60));
    picture1Top_ = topTwips;
    ui::placeTwips(Picture1, kRearLeft, shown, kRearWidth, kRearFoot - shown);
    Picture2->repaint();
}
