// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch board and its controller, driven as a user does: opened from the
// table window, the controller shown on the board's first activation, fields
// typed, drawings made and copied, pixels checked where the formulas put them.
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "dialogs/TABELLE.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "engine/sketch.h"
#include "graphics/BALKURVE.h"
#include "graphics/KURVENIN.h"
#include "graphics/ZEICHENK.h"
#include "help/INFO.h"
#include "ui/clipboard.h"
#include "ui/numericfield.h"
#include "ui/surface.h"
#include "ui/twips.h"

using namespace dialogs_test;

// Readable colours in failure messages.
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "RGB(" << c.red() << ',' << c.green() << ',' << c.blue() << ')';
}

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);

// The pixel that a twip position falls in.
QColor At(const QImage& image, double x, double y)
{
    return image.pixelColor(static_cast<int>(std::floor(x / 15)), static_cast<int>(std::floor(y / 15)));
}

// The next control in the focus chain (labels, frames and the drawing area
// take no focus). Option buttons count although Tab stops only at the
// selected one of their group.
QWidget* NextTab(QWidget* w)
{
    QWidget* n = w->nextInFocusChain();
    while (n != w && n->focusPolicy() == Qt::NoFocus)
        n = n->nextInFocusChain();
    return n;
}

bool AllWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kWhite)
                return false;
    return true;
}

QImage ClipboardImage() { return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32); }

class Sketch : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        SetTableInputs(state_);
    }

    // The table window after Calculate; with calculate false, before any run.
    Tabelle& table(bool calculate = true)
    {
        if (calculate) {
            EXPECT_TRUE(forms_->get<Ballistische_Parameter>().prepareTable());
        }
        Tabelle& t = forms_->get<Tabelle>();
        ShowActive(t);
        return t;
    }

    // Opens the board with the table's button; `act` runs with the board and
    // the controller that the board's first activation shows; then the
    // controller and the board are left with their exit buttons.
    void onController(const std::function<void(Grafik&, Zeichenkontrolle&)>& act, bool calculate = true)
    {
        Tabelle& t = table(calculate);
        bool ran = false;
        whenShown<Zeichenkontrolle>([this, act](Zeichenkontrolle& z) {
            Grafik* g = forms_->find<Grafik>();
            ASSERT_NE(g, nullptr);
            act(*g, z);
            if (Zeichenkontrolle* still = forms_->find<Zeichenkontrolle>())
                still->Command3->click();
            if (Grafik* board = forms_->find<Grafik>())
                board->Command3->click();
        }, &ran);
        t.Command3->click();  // modal: returns when the board has closed
        EXPECT_TRUE(ran) << "the controller did not show";
        EXPECT_FALSE(forms_->isOpen<Grafik>());
    }

    static std::vector<QPushButton*> Buttons(Grafik& g)
    {
        return {g.Command1, g.Command2, g.Command3, g.Command4, g.Command5};
    }
};

TEST_F(Sketch, FirstActivationShowsTheControllerWithTheButtonsDisabled)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        EXPECT_EQ(g.windowTitle(), "Ballistische Daten in graphischer Form");
        EXPECT_EQ(g.BoardActivations, 1);
        for (QPushButton* b : Buttons(g))
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(z.isModal());
        EXPECT_EQ(z.windowTitle(), "Zeichenbrett-Kontrolle");
        // 90000 / 1076 = 83.64 becomes 84 with the field; H / 2 = 3817.5 becomes 3818.
        EXPECT_EQ(z.Text1->text(), "84");
        EXPECT_EQ(z.Text2->text(), "200");
        EXPECT_EQ(z.Text3->text(), "2500");
        EXPECT_EQ(z.Text4->text(), "3818");
        EXPECT_EQ(state_.SketchXStretch, 84);
        EXPECT_EQ(state_.SketchYOffset, 3818);
        EXPECT_TRUE(z.Option1->isChecked());
        EXPECT_FALSE(z.Option3->isEnabled());
        EXPECT_TRUE(z.Check1->isChecked());
        EXPECT_FALSE(z.Check2->isChecked());
        for (QRadioButton* o : z.ScaleOptions)
            EXPECT_FALSE(o->isChecked());

        // Exit enables the board's buttons.
        z.Command3->click();
        QApplication::processEvents();
        for (QPushButton* b : Buttons(g))
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();

        // Later activations (back from the curve information) do nothing more.
        bool infoShown = false;
        whenShown<KurvenInfo>([](KurvenInfo& k) { k.Command2->click(); }, &infoShown);
        g.Command1->click();
        EXPECT_TRUE(infoShown);
        // The offscreen platform hands the focus back to no one; a window
        // manager would activate the board again here. A controller that
        // came up all the same is closed again, so that the test ends.
        auto controllerAgain = std::make_shared<bool>(false);
        QTimer::singleShot(150, waits_.get(), [this, controllerAgain] {
            if (Zeichenkontrolle* extra = forms_->find<Zeichenkontrolle>()) {
                *controllerAgain = true;
                extra->Command3->click();
            }
        });
        g.activateWindow();
        ASSERT_TRUE(WindowActive(&g));
        QTest::qWait(250);
        EXPECT_GE(g.BoardActivations, 2);
        EXPECT_FALSE(*controllerAgain);
        EXPECT_FALSE(forms_->isOpen<Zeichenkontrolle>());
        for (QPushButton* b : {g.Command1, g.Command2, g.Command3, g.Command5})
            EXPECT_TRUE(b->isEnabled());

        // The board's own button shows the controller again, buttons disabled.
        bool again = false;
        bool disabledMeanwhile = false;
        whenShown<Zeichenkontrolle>([&](Zeichenkontrolle& z2) {
            disabledMeanwhile = !g.Command3->isEnabled() && !g.Command5->isEnabled();
            z2.Command3->click();
        }, &again);
        g.Command5->click();
        EXPECT_TRUE(again);
        EXPECT_TRUE(disabledMeanwhile);
        EXPECT_TRUE(g.Command5->isEnabled());
    });
}

TEST_F(Sketch, HelpOfControllerAndBoardShowsTheGraphicsHelpModally)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        bool fromController = false;
        bool modal = false;
        whenShown<info15>([&](info15& h) {
            modal = h.isModal();
            h.Command1->click();
        }, &fromController);
        z.Command5->click();
        EXPECT_TRUE(fromController);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(z.isVisible());

        z.Command3->click();
        QApplication::processEvents();
        bool fromBoard = false;
        modal = false;
        whenShown<info15>([&](info15& h) {
            modal = h.isModal();
            h.Command1->click();
        }, &fromBoard);
        g.Command4->click();
        EXPECT_TRUE(fromBoard);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(forms_->isOpen<info15>());
    });
}

TEST_F(Sketch, ClosingTheControllerAnyOtherWayEnablesTheButtonsToo)
{
    onController([](Grafik& g, Zeichenkontrolle& z) {
        z.close();  // as the window manager's close would
        QApplication::processEvents();
        for (QPushButton* b : {g.Command1, g.Command2, g.Command3, g.Command5})
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    });
}

TEST_F(Sketch, BoardGeometryAndTabOrder)
{
    onController([](Grafik& g, Zeichenkontrolle& z) {
        // The drawing area is the board's full size; every button lies inside it.
        EXPECT_EQ(g.Surface1->image().size(), QSize(670, 509));
        for (QPushButton* b : Buttons(g))
            EXPECT_TRUE(g.client()->rect().contains(b->geometry())) << b->text().toStdString();
        EXPECT_EQ(g.Command3->geometry(), ui::twipRect(600, 7320, 1575, 290));
        EXPECT_EQ(g.Command2->geometry(), ui::twipRect(7560, 7320, 1575, 290));
        EXPECT_EQ(g.Label1->text(), "meter");
        EXPECT_EQ(NextTab(g.Command5), g.Command3);
        EXPECT_EQ(NextTab(g.Command3), g.Command1);
        EXPECT_EQ(NextTab(g.Command1), g.Command2);
        EXPECT_EQ(NextTab(g.Command2), g.Command4);
        // The controller in the screen's top-left corner, its controls inside.
        EXPECT_EQ(z.pos(), QPoint(ui::px(25), ui::px(25)));
        for (QWidget* w : std::initializer_list<QWidget*>{z.Command1, z.Command3, z.Frame1, z.Check2, z.Text4})
            EXPECT_TRUE(z.client()->rect().contains(w->geometry()));
        EXPECT_EQ(NextTab(z.Command1), z.Command4);
        EXPECT_EQ(NextTab(z.Text4), z.Check1);
        EXPECT_EQ(NextTab(z.Check1), z.Option4);
        EXPECT_EQ(NextTab(z.Option4), z.Option6);
        EXPECT_EQ(NextTab(z.Option6), z.Option5);
        EXPECT_EQ(NextTab(z.Option12), z.Command5);
        EXPECT_EQ(NextTab(z.Command5), z.Check2);
    });
}

TEST_F(Sketch, EnglishCaptionsAndSixScaleOptions)
{
    SetLanguage(state_, true);
    onController([](Grafik& g, Zeichenkontrolle& z) {
        EXPECT_EQ(g.windowTitle(), "Sketch Board");
        EXPECT_EQ(g.Command3->text(), "E&xit");
        EXPECT_EQ(g.Command4->text(), "&Help");
        EXPECT_EQ(g.Command5->text(), "Sk&etch controller");
        EXPECT_EQ(g.Command1->text(), "Show &info");
        EXPECT_EQ(g.Command2->text(), "&Copy");
        EXPECT_EQ(g.Label1->text(), "meter");
        EXPECT_EQ(z.windowTitle(), "Sketch Controller");
        EXPECT_EQ(z.Option1->text(), "trajectory");
        EXPECT_EQ(z.Check2->text(), "line of departure");
        EXPECT_EQ(z.Frame1->title(), "calibrate measures");
        EXPECT_EQ(z.Command1->text(), "&draw !");
        EXPECT_EQ(z.Command2->text(), "&copy");
        const QStringList shown{"\"/10", "\" x .5", "\"", "\" x 5", "\" x 10", "\" x 100"};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(z.ScaleOptions[static_cast<std::size_t>(k)]->text(), shown[k]);
            EXPECT_TRUE(z.ScaleOptions[static_cast<std::size_t>(k)]->isVisible());
        }
        EXPECT_EQ(z.Option10->text(), "\" x 500");
        for (QRadioButton* o : {z.Option10, z.Option11, z.Option12})
            EXPECT_FALSE(o->isVisible());
    });
}

TEST_F(Sketch, CopyBeforeDrawingIsWhiteThenTheDrawingShowsWhereTheFormulasPutIt)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        z.Command2->click();
        const QImage before = ClipboardImage();
        EXPECT_EQ(before.size(), QSize(670, 509));
        EXPECT_TRUE(AllWhite(before));

        z.Command1->click();
        EXPECT_EQ(g.windowTitle(), "Ballistische Daten in graphischer Form - Flugbahn/Visierlinie");
        g.Command2->setEnabled(true);  // the board's Copy does the same as the controller's
        z.Command2->click();
        const QImage im = ClipboardImage();
        ASSERT_EQ(im.size(), QSize(670, 509));
        EXPECT_EQ(im, g.Surface1->image().convertToFormat(QImage::Format_RGB32));
        const engine::State& s = state_;
        // Red line of sight, 2 pixels wide, at y0 across the middle.
        const double y0 = engine::SketchY0(s);
        const double xMid = (200 + engine::SketchXe(s)) / 2;
        EXPECT_EQ(At(im, xMid, y0), kRed);
        // A grey range mark at 5 m, half-way between two measure lines.
        EXPECT_EQ(At(im, engine::SketchX(s, 5), y0 + 125), kGrey);
        EXPECT_EQ(At(im, engine::SketchX(s, 5) + 60, y0 + 125), kWhite);
    });
}

TEST_F(Sketch, BlueCurvePointWithoutMeasure)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        z.Check1->click();
        ASSERT_FALSE(z.Check1->isChecked());
        // A stretch that keeps the curve on the board: 200 twips per cm.
        dialogs_test::Type(z.Text3, "200");
        z.Command1->click();
        const QImage& im = g.Surface1->image();
        const engine::State& s = state_;
        // (At 100 m the curve meets the red line of sight drawn over it.)
        for (int i : {0, 20, 50, 80})
            EXPECT_EQ(At(im, engine::SketchX(s, i), engine::SketchY(s, i)), kBlue) << "row " << i;
        // No marks: the column of the 5 m mark is white away from the curve.
        EXPECT_EQ(At(im, engine::SketchX(s, 5), 1500), kWhite);
    });
}

TEST_F(Sketch, DrawingTwiceGivesTheSameImageAndFieldsChangeOnlyTheNext)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        z.Command1->click();
        const QImage first = g.Surface1->image().copy();
        z.Command1->click();
        EXPECT_EQ(g.Surface1->image(), first);
        // The widget shows the persistent image (as after being covered).
        EXPECT_EQ(g.Surface1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  first.convertToFormat(QImage::Format_RGB32));

        dialogs_test::Type(z.Text2, "1000");
        EXPECT_EQ(state_.SketchXOffset, 1000);
        EXPECT_EQ(g.Surface1->image(), first);
        z.Command1->click();
        EXPECT_NE(g.Surface1->image(), first);
        const double y0 = engine::SketchY0(state_);
        EXPECT_EQ(At(g.Surface1->image(), 1000 + 30, y0), kRed);
        EXPECT_EQ(At(g.Surface1->image(), 600, y0), kWhite);
    });
}

TEST_F(Sketch, KeyFilterAndFocusSelection)
{
    onController([this](Grafik&, Zeichenkontrolle& z) {
        dialogs_test::Type(z.Text1, "1,5");
        EXPECT_EQ(z.Text1->text(), "1.5");
        EXPECT_EQ(state_.SketchXStretch, 1.5);
        messages_.clear();
        QTest::keyClicks(z.Text1, "a-");
        EXPECT_EQ(z.Text1->text(), "1.5");
        EXPECT_EQ(messages_.beeps, 2);
        // Focus selects the number, so typing replaces it.
        z.Text4->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(z.Text4->selectedText(), "3818");
        // An emptied field is 0: the line of sight starts at x = 0.
        ClearByKeys(z.Text2);
        EXPECT_EQ(z.Text2->text(), "");
        EXPECT_EQ(state_.SketchXOffset, 0);
    });
}

TEST_F(Sketch, AScaleOptionHoldsUntilTheControllerIsReopened)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        z.Command1->click();
        EXPECT_EQ(state_.MeasureStep, 0.1);  // less than 3 cm of curve
        z.Option6->click();                  // "1 cm"
        EXPECT_EQ(state_.MeasureStep, 1);
        z.Command1->click();
        EXPECT_EQ(state_.MeasureStep, 1);
        EXPECT_EQ(state_.MeasureUnitText, " cm");
        z.Command1->click();
        EXPECT_EQ(state_.MeasureStep, 1);

        z.Command3->click();
        bool reopened = false;
        whenShown<Zeichenkontrolle>([this, &reopened](Zeichenkontrolle& z2) {
            for (QRadioButton* o : z2.ScaleOptions)
                EXPECT_FALSE(o->isChecked());
            EXPECT_EQ(state_.MeasureStep, 1);  // kept until the next drawing
            z2.Command1->click();
            EXPECT_EQ(state_.MeasureStep, 0.1);
            reopened = true;
        });
        g.Command5->click();
        EXPECT_TRUE(reopened);
    });
}

TEST_F(Sketch, DropModeWithTheLineOfDepartureCheckedDrawsNoGreen)
{
    onController([this](Grafik& g, Zeichenkontrolle& z) {
        z.Option2->click();
        z.Check2->click();
        z.Command1->click();
        EXPECT_EQ(g.windowTitle(),
                  "Ballistische Daten in graphischer Form - Falltiefe bei waagerechtem Abschuss");
        const QImage& im = g.Surface1->image();
        bool green = false;
        for (int y = 0; y < im.height() && !green; ++y)
            for (int x = 0; x < im.width() && !green; ++x)
                green = im.pixelColor(x, y) == QColor(0, 128, 0);
        EXPECT_FALSE(green);
        const double yz = state_.Rows.DropInch[1] * 2.54 * state_.SketchYStretch / 2 + 300;
        EXPECT_EQ(At(im, 3000, yz), kRed);
    });
}

TEST_F(Sketch, BeforeAnyCalculationTheBoardOpensEmptyAndDrawsNothing)
{
    onController([](Grafik& g, Zeichenkontrolle& z) {
        EXPECT_EQ(z.Text1->text(), "90000");
        EXPECT_EQ(z.Text3->text(), "2500");
        z.Command1->click();
        EXPECT_TRUE(AllWhite(g.Surface1->image()));
        EXPECT_EQ(g.windowTitle(), "Ballistische Daten in graphischer Form");
    }, false);
}

struct TypedCase {
    const char* name;
    const char* xStretch;
    const char* xOffset;
    const char* yStretch;
    const char* yOffset;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class SketchTyped : public Sketch, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(SketchTyped, AnyNumberDrawsAtOnce)
{
    const TypedCase c = GetParam();
    onController([this, c](Grafik& g, Zeichenkontrolle& z) {
        const std::pair<ui::NumericField*, const char*> fields[] = {
            {z.Text1, c.xStretch}, {z.Text2, c.xOffset}, {z.Text3, c.yStretch}, {z.Text4, c.yOffset}};
        for (const auto& [field, text] : fields) {
            if (text == nullptr)
                continue;
            if (*text == '\0')
                ClearByKeys(field);
            else
                dialogs_test::Type(field, QString::fromLatin1(text));
        }
        z.Option2->click();
        z.Command1->click();
        z.Option1->click();
        z.Command1->click();
        // The board is still there and drew its line of sight where y0 says,
        // unless the offsets moved it off the board.
        const double y0 = engine::SketchY0(state_);
        if (y0 >= 0 && y0 < 7635 && state_.SketchXOffset < 9000 && engine::SketchXe(state_) > 3000) {
            EXPECT_EQ(At(g.Surface1->image(), 3000, y0), kRed);
        }
        EXPECT_EQ(g.Surface1->image().size(), QSize(670, 509));
        // Still responsive: the controller's Copy takes the picture.
        z.Command2->click();
        EXPECT_EQ(ClipboardImage().size(), QSize(670, 509));
    });
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SketchTyped,
    ::testing::Values(TypedCase{"ZeroYStretch", nullptr, nullptr, "0", nullptr},
                      TypedCase{"TinyYStretch", nullptr, nullptr, "0.001", nullptr},
                      TypedCase{"HugeXStretch", "99999999999", nullptr, nullptr, nullptr},
                      TypedCase{"HugeYStretch", nullptr, nullptr, "99999999999", nullptr},
                      TypedCase{"HugeYOffset", nullptr, nullptr, "0.001", "99999999999"},
                      TypedCase{"AllEmpty", "", "", "", ""},
                      TypedCase{"AllZero", "0", "0", "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sketch, KeyboardOnlyFromTheTableToACopiedPicture)
{
    // Access keys press their buttons after a short delay (the button shows
    // itself pressed), so each step waits for its effect.
    Tabelle& t = table();
    bool ran = false;
    bool enabledAfter = false;
    QImage copied;
    QGuiApplication::clipboard()->clear();
    whenShown<Zeichenkontrolle>([&](Zeichenkontrolle& z) {
        ASSERT_TRUE(WindowActive(&z));
        Grafik* g = forms_->find<Grafik>();
        ASSERT_NE(g, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);  // Zeich&ne !
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->windowTitle().endsWith("Visierlinie"); }, 2000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);  // &Kopieren
        ASSERT_TRUE(QTest::qWaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }, 2000));
        copied = ClipboardImage();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::AltModifier);  // &Zurück
        ASSERT_TRUE(QTest::qWaitFor([this] { return !forms_->isOpen<Zeichenkontrolle>(); }, 2000));
        enabledAfter = g->Command3->isEnabled();
        // A window manager hands the focus back to the board; the offscreen
        // platform has none.
        g->activateWindow();
        ASSERT_TRUE(WindowActive(g));
        QTest::keyClick(g, Qt::Key_Z, Qt::AltModifier);  // the board's &Zurück
    }, &ran);
    t.Command3->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);  // &Grafiken zeigen
    EXPECT_TRUE(QTest::qWaitFor([this, &ran] { return ran && !forms_->isOpen<Grafik>(); }, 5000));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(enabledAfter);
    ASSERT_EQ(copied.size(), QSize(670, 509));
    EXPECT_FALSE(AllWhite(copied));
    EXPECT_EQ(At(copied, 3000, engine::SketchY0(state_)), kRed);
}

} // namespace
