// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory with wind: reached from the parameters dialog's File menu,
// inputs taken over, each model equal to ballisto-table, wind, corrections
// and clicks, copy, CSV, its settings file, bad input, and the whole way
// from the main window by keyboard alone.
#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <map>

#include "dialogs/REIHE.h"
#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "wind_support.h"
#include "engine/numtext.h"
#include "engine/profiles.h"
#include "engine/savefile.h"
#include "engine/windtable.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/surface.h"
#include "ui/widgets.h"

using namespace dialogs_test;
using wind_test::CliRows;
using engine::WindField;

namespace {

// Builds the text that copying is expected to put on the clipboard: headings first, tabs between
// the cells, "\r\n" after each row including the last. A table of 13 rows therefore has 14 line
// ends.
QString GridText(ui::Grid* g)
{
    QString t;
    for (int r = 0; r < g->rows(); ++r)
        t += g->rowTexts(r).join('\t') + "\r\n";
    return t;
}

class Wind : public wind_test::WindWindowTest {
protected:
    // Every cell of the grid against the CLI cells of the same column.
    static void ExpectGridEqualsCli(Flugbahn_Wind& w, const std::vector<QStringList>& cli, int columns)
    {
        // The grid has a heading row that the command line's rows lack, hence the 1. The count is
        // asserted before the loop because a shorter grid or a shorter output would otherwise be
        // read past its end or pass unnoticed. A failed ASSERT leaves this helper, not the calling
        // test.
        ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
        for (std::size_t i = 0; i < cli.size(); ++i) {
            for (int j = 0; j < columns; ++j) {
                // Maps a column of the grid to its place in a command line row, since the two need
                // not stand side by side. The bound is checked before the cell is read.
                const int c = engine::kWindGridCliColumns[j];
                ASSERT_LT(c, cli[i].size());
                EXPECT_EQ(w.results->grid->text(int(i) + 1, j), cli[i][c]) << "row " << i << " column " << j;
            }
        }
    }
};

// --- the menu item ------------------------------------------------------------

class WindMenu : public Wind, public ::testing::WithParamInterface<bool> {};

TEST_P(WindMenu, LastItemOfTheFileMenuWithItsOwnAccessKeyOpensTheWindow)
{
    const bool en = GetParam();
    SetLanguage(state_, en);
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    ShowActive(p);
    const QList<QAction*> items = p.DatMenu->actions();
    ASSERT_EQ(items.last(), p.Windmenue);
    EXPECT_EQ(p.Windmenue->text(), en ? "&Wind, G7, point mass..." : "&Wind, G7, Punktmasse...");
    std::vector<int> keys;
    for (QAction* a : items)
        keys.push_back(ui::AccessKey(a->text()));
    // The key is counted over the whole menu, the item itself included, so 1 means that no other
    // item has it. With two items on one key the letter would only move the highlight between them
    // instead of opening the window.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), ui::AccessKey(p.Windmenue->text())), 1);

    // Alt+D (Alt+F), then W.
    QString title;
    bool shown = false;
    whenShown<Flugbahn_Wind>([&](Flugbahn_Wind& w) { title = w.windowTitle(); }, &shown);
    QTest::keyClick(&p, en ? Qt::Key_F : Qt::Key_D, Qt::AltModifier);
    // W is sent to the menu itself, so the menu has to be open first.
    ASSERT_EQ(QApplication::activePopupWidget(), p.DatMenu);
    QTest::keyClick(p.DatMenu, Qt::Key_W);
    EXPECT_TRUE(shown);
    EXPECT_EQ(title, en ? "Trajectory with Wind" : "Flugbahn mit Wind");
    p.close();
}

INSTANTIATE_TEST_SUITE_P(Languages, WindMenu, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "English" : "German"; });

// The controls a user works: fields, lists and buttons, not the parts Qt
// builds into a list box, the grid's corner or the page titles' arrows.
std::vector<QWidget*> Controls(QWidget* root)
{
    std::vector<QWidget*> out;
    for (QWidget* c : root->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(c) && !qobject_cast<QComboBox*>(c) && !qobject_cast<QAbstractButton*>(c))
            continue;
        bool inner = false;
        for (QWidget* p = c->parentWidget(); p && p != root; p = p->parentWidget())
            inner = inner || qobject_cast<QComboBox*>(p) || qobject_cast<QTabBar*>(p) ||
                    qobject_cast<QAbstractItemView*>(p);
        if (!inner)
            out.push_back(c);
    }
    return out;
}

// The access key of a control: its own caption's, or that of the label it is
// the buddy of.
int KeyOf(Flugbahn_Wind& w, QWidget* c)
{
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        return ui::AccessKey(b->text());
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == c)
            return ui::AccessKey(l->text());
    return 0;
}

QString CaptionOf(Flugbahn_Wind& w, QWidget* c)
{
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        return b->text();
    for (QLabel* l : w.findChildren<QLabel*>())
        if (l->buddy() == c)
            return l->text();
    return c->metaObject()->className();
}

// One page is shown at a time: the controls outside the pages, the page
// titles and the controls of the page shown each have a key of their own,
// and each key reaches its control; the same key may serve another page.
TEST_P(WindMenu, EveryControlHasAKeyOfItsOwnAmongWhatIsShownAndItReachesIt)
{
    const bool en = GetParam();
    SetLanguage(state_, en);
    Flugbahn_Wind& w = open();
    QTabWidget* pages = w.fields->pages;
    ASSERT_EQ(pages->count(), 6);
    std::vector<QWidget*> common;
    std::vector<std::vector<QWidget*>> onPage(6);
    for (QWidget* c : Controls(&w)) {
        int page = -1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(c))
                page = i;
        (page < 0 ? common : onPage[static_cast<std::size_t>(page)]).push_back(c);
    }
    EXPECT_EQ(common.size(), 11u);  // the profile's box and 3 buttons, model, log, 5 buttons below the grid
    std::size_t fields = 0;
    for (const auto& p : onPage)
        fields += p.size();
    // The lists, texts and buttons beside the numbers, and the three switches
    // of the hunting group and the shot.
    EXPECT_EQ(fields, w.fields->rows().size() + 11);
    for (int i = 0; i < pages->count(); ++i) {
        std::map<int, QString> seen;
        auto take = [&seen](int key, const QString& caption) {
            EXPECT_NE(key, 0) << caption.toStdString() << " has no access key";
            if (!key)
                return;
            EXPECT_FALSE(seen.count(key)) << caption.toStdString() << " and " << seen[key].toStdString();
            seen[key] = caption;
        };
        for (QWidget* c : common)
            take(KeyOf(w, c), CaptionOf(w, c));
        for (int t = 0; t < pages->count(); ++t)
            take(ui::AccessKey(pages->tabText(t)), pages->tabText(t));
        for (QWidget* c : onPage[static_cast<std::size_t>(i)])
            take(KeyOf(w, c), CaptionOf(w, c));
        if (i == 0 && !en) {
            EXPECT_EQ(seen[Qt::Key_P], "&PDF...");
            EXPECT_EQ(seen[Qt::Key_D], "&Drucken...");
            EXPECT_EQ(seen[Qt::Key_N], "Speicher&n");
            EXPECT_EQ(seen[Qt::Key_U], "A&us Ladeliste...");
        } else if (i == 0) {
            EXPECT_EQ(seen[Qt::Key_P], "&Print...");
            EXPECT_EQ(seen[Qt::Key_S], "&Save as CSV...");
        }
    }

    // Each page title's key brings its page; each control's key on the page
    // shown puts the focus into it or presses the button (its click kept
    // from acting here). The two models together enable every field; the
    // zeroing range with the point-blank zero off, the vital zone with it on.
    for (int model : {2, 3}) {
        w.fields->model->setCurrentIndex(model);
        w.fields->pointBlank->setChecked(false);
        w.fields->pointBlank->setChecked(model == 3);
        ASSERT_EQ(w.fields->pointBlankZone->isEnabled(), model == 3);
        ASSERT_EQ(w.fields->zeroRange->isEnabled(), model != 3);
        for (int i = 0; i < pages->count(); ++i) {
            const int title = ui::AccessKey(pages->tabText(i));
            pages->setCurrentIndex((i + 1) % pages->count());
            w.exitButton->setFocus();
            QTest::keyClick(&w, Qt::Key(title), Qt::AltModifier);
            ASSERT_EQ(pages->currentIndex(), i) << pages->tabText(i).toStdString();
            // Left with the focus in a field of another page: that page goes.
            for (int p = 0; p < pages->count(); ++p)
                ASSERT_EQ(pages->widget(p)->isVisible(), p == i) << "page " << p << " beside " << i;
            // The controls outside the pages once; their keys are the same
            // on every page (and their own, as seen above).
            std::vector<QWidget*> reached = onPage[static_cast<std::size_t>(i)];
            if (i == 0)
                reached.insert(reached.end(), common.begin(), common.end());
            for (QWidget* c : reached) {
                if (!c->isEnabled())
                    continue;
                const int key = KeyOf(w, c);
                auto* button = qobject_cast<QAbstractButton*>(c);
                if (button)
                    button->blockSignals(true);
                w.exitButton->setFocus();
                if (c == w.exitButton)
                    w.copyButton->setFocus();
                QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
                if (button) {
                    EXPECT_TRUE(button->isDown()) << CaptionOf(w, c).toStdString() << " on page " << i;
                    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 2000));
                    button->blockSignals(false);
                } else {
                    EXPECT_EQ(QApplication::focusWidget(), c)
                        << CaptionOf(w, c).toStdString() << " on page " << i << ", not "
                        << (QApplication::focusWidget() ? CaptionOf(w, QApplication::focusWidget()).toStdString() : "");
                }
                EXPECT_EQ(pages->currentIndex(), i);
            }
        }
    }
}

// Tab walks the inputs page by page, on each column by column, each group
// from the top, as they stand on the screen, bringing each page to the
// front on the way: no field is passed over and none is reached twice.
// Shift+Tab walks the same way back.
TEST_P(WindMenu, TabWalksTheInputsColumnByColumn)
{
    SetLanguage(state_, GetParam());
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(2);
    Type(w.fields->coefficientG7, ".243");
    w.fields->pages->setCurrentIndex(0);
    QTabBar* titles = w.fields->pages->tabBar();
    titles->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> walked{titles};
    std::vector<int> shown{0};
    for (int i = 0; i < 60 && QApplication::focusWidget() != w.results->grid; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked.push_back(QApplication::focusWidget());
        shown.push_back(w.fields->pages->currentIndex());
    }
    ASSERT_EQ(walked.back(), w.results->grid);
    walked.pop_back();
    shown.pop_back();
    // Where each stands: its page, the column of its group, the group, the
    // row, then left to right; the page of each is in front when it is reached.
    auto pageOf = [&w](QWidget* x) {
        for (int p = 0; p < w.fields->pages->count(); ++p)
            if (w.fields->pages->widget(p)->isAncestorOf(x))
                return p;
        return -1;
    };
    auto place = [&w, &pageOf](QWidget* x) {
        const QWidget* g = x;
        while (g && !qobject_cast<const QGroupBox*>(g))
            g = g->parentWidget();
        const QPoint at = x->mapTo(w.fields, QPoint(0, x->height() / 2));
        return std::make_tuple(pageOf(x), g ? g->x() : -1, g ? g->y() : -1, at.y(), at.x());
    };
    for (std::size_t i = 1; i < walked.size(); ++i) {
        EXPECT_LT(place(walked[i - 1]), place(walked[i]))
            << walked[i - 1]->metaObject()->className() << " before " << walked[i]->metaObject()->className() << " at "
            << i;
        EXPECT_EQ(shown[i], pageOf(walked[i])) << i;
    }
    // Back from the grid: the last page's inputs, then the others backwards,
    // to the page titles.
    std::vector<QWidget*> back;
    for (int i = 0; i < 60 && QApplication::focusWidget() != titles; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back.push_back(QApplication::focusWidget());
    }
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, walked);
    // Every enabled input of the window is on the way, the G7 field first
    // followed by the diameter and the bullet length.
    for (const WindFields::Row& r : w.fields->rows()) {
        if (r.edit->isEnabled()) {
            EXPECT_EQ(std::count(walked.begin(), walked.end(), r.edit), 1) << r.label->text().toStdString();
        }
    }
    for (QWidget* x : {static_cast<QWidget*>(w.fields->coefficientBands), static_cast<QWidget*>(w.fields->windZones),
                       static_cast<QWidget*>(w.fields->rangeUnit), static_cast<QWidget*>(w.fields->correctionUnit)})
        EXPECT_EQ(std::count(walked.begin(), walked.end(), x), 1);
    const auto g7 = std::find(walked.begin(), walked.end(), w.fields->coefficientG7);
    ASSERT_LT(g7 + 2, walked.end());
    EXPECT_EQ(*(g7 + 1), w.fields->diameter);
    EXPECT_EQ(*(g7 + 2), w.fields->bulletLength);
}

// On a screen of 1024 x 700 and at the window's smallest the tallest page
// stands whole, without a scroll bar, and grid and picture keep the rest.
TEST_P(WindMenu, EachPageStandsWholeAtTheSmallestSizes)
{
    SetLanguage(state_, GetParam());
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(2);
    for (const QSize size : {QSize(1024, 700), QSize(1, 1)}) {
        w.resize(size);
        QApplication::processEvents();
        for (int p = 0; p < w.fields->pages->count(); ++p) {
            w.fields->pages->setCurrentIndex(p);
            QApplication::processEvents();
            EXPECT_GE(w.inputArea->viewport()->height(), w.fields->pages->currentWidget()->sizeHint().height()) << p;
            EXPECT_FALSE(w.inputArea->verticalScrollBar()->isVisible()) << w.width() << "x" << w.height() << " page " << p;
            EXPECT_FALSE(w.inputArea->horizontalScrollBar()->isVisible()) << w.width() << "x" << w.height() << " page " << p;
        }
        EXPECT_GE(w.results->height(), w.height() / 2 - 40) << w.width() << "x" << w.height();
    }
}

// --- inputs -------------------------------------------------------------------------

TEST_F(Wind, InputsAreThoseOfTheParametersDialogAsTheyStandCorrectedFirst)
{
    Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
    ShowActive(p);
    // What the numbered fields hold shows in the checks below: Text2 is the sight height, Text4
    // the coefficient, Text6 the end, Text7 the step, Text9 the zero range, Text10 to Text12
    // temperature, humidity and altitude, and Text1 the weight.
    Type(p.Text2, "4");
    Type(p.Text4, ".5");
    Type(p.Text6, "600");
    Type(p.Text7, "50");
    Type(p.Text9, "200");
    p.Option3->click();
    Type(p.Text10, "25");
    Type(p.Text11, "40");
    Type(p.Text12, "500");
    Type(p.Text1, "700");  // still in the field when the menu item is chosen

    std::map<WindField, QString> shown;
    // Set before the menu item is triggered, because trigger() returns only after the window has
    // been dealt with. The texts are copied while the window is up and compared afterwards.
    whenShown<Flugbahn_Wind>([&](Flugbahn_Wind& w) {
        for (WindField f : {WindField::Weight, WindField::Velocity, WindField::CoefficientG1,
                            WindField::SightHeight, WindField::ZeroRange, WindField::Start, WindField::End,
                            WindField::Step, WindField::Temperature, WindField::Humidity, WindField::Altitude})
            shown[f] = w.field(f)->text();
    });
    p.Windmenue->trigger();
    // The weight was corrected before the wind window took it.
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown.front().text, "Das Gewicht muß unter 600 grs sein ");
    // 700 is over the limit, so the parameters dialog put 600 in its place. Had the window taken
    // the field before the correction, 700 would stand here. The velocity below was not typed in
    // this test: 800 is the shared value.
    EXPECT_EQ(shown[WindField::Weight], " 600");
    EXPECT_EQ(shown[WindField::Velocity], " 800");
    EXPECT_EQ(shown[WindField::CoefficientG1], " .5");
    EXPECT_EQ(shown[WindField::SightHeight], " 4");
    EXPECT_EQ(shown[WindField::ZeroRange], " 200");
    EXPECT_EQ(shown[WindField::Start], " 0");
    EXPECT_EQ(shown[WindField::End], " 600");
    EXPECT_EQ(shown[WindField::Step], " 50");
    EXPECT_EQ(shown[WindField::Temperature], " 25");
    EXPECT_EQ(shown[WindField::Humidity], " 40");
    EXPECT_EQ(shown[WindField::Altitude], " 500");
    p.close();
}

TEST_F(Wind, EditingHereLeavesTheSharedValuesAndTheWindowComputesWithWhatItShows)
{
    state_.BallisticCoefficient = 0;
    Flugbahn_Wind& w = open();
    EXPECT_TRUE(w.fields->coefficientG1->text().isEmpty());  // no coefficient entered yet
    EXPECT_EQ(w.results->status->text(), "Der ball. Koeffizient fehlt.");
    // 59 °F shows as 15.01 °C and is taken as 15.01 °C, as if typed: the
    // parameters dialog's conversion, so retyping the text changes nothing.
    EXPECT_EQ(w.fields->temperature->text(), " 15.01");
    EXPECT_DOUBLE_EQ(w.inputs().temperatureF, (15.01 + 17.77) * 1.8);
    EXPECT_EQ(state_.TemperatureF, 59);
    Type(w.fields->weight, "200");
    Type(w.fields->rangeEnd, "500");
    EXPECT_EQ(w.inputs().weightGrains, 200);
    EXPECT_EQ(state_.BulletWeightGrains, 150);
    EXPECT_EQ(state_.RangeEndM, 300);
}

// --- each model against ballisto-table ---------------------------------------------------

struct ModelCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool english;
    int model;      // index in the model list
    int unit;       // MOA, mil
    QString wind;   // typed
    // The list begins with 12, so the index equals the hour except for 0, which the test turns
    // into 12 for the command line.
    int clockIndex; // 12, 1, 2 ... 11 o'clock
    QStringList options;
};

// GoogleTest finds this function by the type of its argument and prints the name when a case
// fails; without it the struct would appear as raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class WindModels : public Wind, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(WindModels, GridEqualsTheCommandLinesRows)
{
    const ModelCase& c = GetParam();
    SetLanguage(state_, c.english);
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(c.model);
    w.fields->correctionUnit->setCurrentIndex(c.unit);
    w.fields->windFrom->setCurrentIndex(c.clockIndex);
    Type(w.fields->coefficientG7, "0.24");
    Type(w.fields->windSpeed, c.wind);
    Type(w.fields->rangeEnd, "600");
    Type(w.fields->rangeStep, "10");
    Leave(w.fields->rangeStep);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.table().ok) << w.table().message;

    const bool g7 = c.model == 2;
    QStringList args{"--weight", "150", "--velocity", "800", "--bc", g7 ? "0.24" : "0.45",
                     "--sight-height", c.english ? "1.5" : "3.81", "--zero", "100", "--end", "600",
                     "--step", "10", "--wind", c.wind, "--wind-from",
                     QString::number(c.clockIndex == 0 ? 12 : c.clockIndex), "--corrections",
                     c.unit == 0 ? "moa" : "mil", "--lang", c.english ? "en" : "de"};
    args << c.options;
    // English starts on yards: the numbers typed, in yards. The German
    // window shows the standard 59 °F as 15.01 °C and computes with that.
    if (c.english)
        args << "--range-unit" << "yd";
    else
        args << "--temperature" << "15.01";
    // The sight height the window took is 1.5 inch exactly; so is the CLI's in English.
    if (!c.english) {
        Type(w.fields->sightHeight, "3.81");
        Leave(w.fields->sightHeight);
    }
    ExpectGridEqualsCli(w, CliRows(args), 9);
}

// Between them the four cases cover the models at index 0, 1 and 2, both languages, MOA and mil,
// and the 12 o'clock entry, whose index 0 has to be turned into an hour.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindModels,
    ::testing::Values(
        ModelCase{"SiacciGermanMil", false, 0, 1, "4", 3, {"--model", "siacci"}},
        ModelCase{"PointMassG1EnglishMoaFromNine", true, 1, 0, "10", 9, {"--model", "g1"}},
        ModelCase{"PointMassG7GermanMoaFromHalfPastOne", false, 2, 0, "7.5", 1, {"--model", "g7"}},
        ModelCase{"PointMassG7EnglishMilHeadWind", true, 2, 1, "12", 0, {"--model", "g7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wind, TypedClimateGivesTheCommandLinesClimateRows)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    Type(w.fields->temperature, "-5");  // a minus sign can be typed here
    Type(w.fields->humidity, "30");
    Type(w.fields->altitude, "1200");
    Type(w.fields->sightHeight, "3.81");
    Leave(w.fields->sightHeight);
    // Positive numbers are shown with a leading space; in a negative one the minus sign takes that
    // place.
    EXPECT_EQ(w.fields->temperature->text(), "-5");
    // Compares columns 0 to 6, up to the drift. The corrections in columns 7 and 8 are compared in
    // the model cases above.
    ExpectGridEqualsCli(w,
                        CliRows({"--weight", "150", "--velocity", "800", "--bc", "0.45", "--sight-height",
                                 "3.81", "--end", "300", "--step", "25", "--temperature", "-5", "--humidity",
                                 "30", "--altitude", "1200", "--model", "g1", "--wind", "0", "--corrections", "mil"}),
                        7);
}

// --- wind, corrections and clicks -----------------------------------------------------------

TEST_F(Wind, WindFromTheLeftDriftsRightAndClicksFollowTheCorrection)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    w.fields->correctionUnit->setCurrentIndex(0);  // MOA
    w.fields->windFrom->setCurrentIndex(9);  // 9 o'clock
    Type(w.fields->windSpeed, "5");
    // A fraction may be typed: 1/4 counts as 0.25, the divisor in the loop below.
    Type(w.fields->clickValue, "1/4");
    Leave(w.fields->clickValue);
    ASSERT_EQ(w.results->grid->cols(), 11);
    EXPECT_EQ(w.results->grid->text(0, 9), "Klicks hoch (+)");
    EXPECT_EQ(w.results->grid->text(0, 10), "Klicks rechts (+)");
    const int last = w.results->grid->rows() - 1;
    const double drift = engine::ParseNumber(w.results->grid->text(last, 6).toStdString());
    const double windage = engine::ParseNumber(w.results->grid->text(last, 8).toStdString());
    EXPECT_GT(drift, 0);    // to the right
    EXPECT_LT(windage, 0);  // corrected to the left
    for (int r = 1; r <= last; ++r) {
        for (int c : {7, 8}) {
            const double moa = engine::ParseNumber(w.results->grid->text(r, c).toStdString());
            const double clicks = engine::ParseNumber(w.results->grid->text(r, c + 2).toStdString());
            // Clicks are whole numbers, so they may be off by half a click: 1.30 MOA is 5.2 clicks
            // of 0.25 and shows as 5, a difference of 0.2. The 1e-9 is for floating point at
            // exactly one half. The clicks for columns 7 and 8 stand two columns further right, in
            // 9 and 10.
            EXPECT_NEAR(clicks, moa / 0.25, 0.5 + 1e-9) << r << " " << c;
        }
    }
    // cm per 100 m: ten per mil.
    w.fields->correctionUnit->setCurrentIndex(2);
    EXPECT_EQ(w.results->grid->text(0, 7), "Höhenkorr. (cm/100 m)");
    EXPECT_EQ(w.results->grid->text(0, 8), "Seitenkorr. (cm/100 m)");
    // No click value: no click columns.
    ClearByKeys(w.fields->clickValue);
    EXPECT_EQ(w.results->grid->cols(), 9);
}

// --- the picture ---------------------------------------------------------------------------------

bool Like(QColor c, QColor colour)
{
    // The differences of the three channels are added up and may reach 39, which lets slightly
    // blended edge pixels count. The two curve colours are 200 + 30 + 170 = 400 apart, so neither
    // is taken for the other.
    return std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
               std::abs(c.blue() - colour.blue()) < 40;
}

// Pixels of the picture in about the colour of a curve, below the legend
// and further than a few pixels from the line of sight (the zero line: the
// row with the most pixels of its grey, or of a calm drift drawn over it).
int PixelsOffTheZeroLine(const QImage& image, QColor colour)
{
    // The line of sight is looked for in the picture rather than calculated, so the helper need
    // not know the scale of the drawing. When two rows have equal counts the upper one stays.
    int zeroRow = 0;
    int best = 0;
    for (int y = 0; y < image.height(); ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += Like(image.pixelColor(x, y), QColor(110, 110, 110)) ||
                 Like(image.pixelColor(x, y), QColor(200, 30, 30));
        if (n > best) {
            best = n;
            zeroRow = y;
        }
    }
    int n = 0;
    // The first 25 rows hold the legend, which would add its own colour samples to the count. A
    // curve that runs within 3 rows of the zero line counts as nothing, and that is how a drift of
    // zero is recognised.
    for (int y = 25; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += std::abs(y - zeroRow) > 3 && Like(image.pixelColor(x, y), colour);
    return n;
}

TEST_F(Wind, ThePictureDrawsBothCurvesAndFollowsTheWind)
{
    Flugbahn_Wind& w = open();
    const QColor height(0, 60, 200);
    const QColor drift(200, 30, 30);
    Type(w.fields->windSpeed, "0");
    const QImage calm = w.results->picture->image();
    // The height curve falls away from the line of sight; calm air leaves
    // the drift on it.
    const int heightPixels = PixelsOffTheZeroLine(calm, height);
    // The limits lie far apart, more than 300 or 100 pixels for a curve that is there and fewer
    // than 10 for one that is not, so a few blended pixels do not decide the result.
    EXPECT_GT(heightPixels, 300);
    EXPECT_LT(PixelsOffTheZeroLine(calm, drift), 10);
    Type(w.fields->windSpeed, "15");
    const QImage windy = w.results->picture->image();
    EXPECT_GT(PixelsOffTheZeroLine(windy, drift), 100);
    // No rows (no coefficient): the axes stay, the curves go.
    ClearByKeys(w.fields->coefficientG1);
    EXPECT_FALSE(w.table().ok);
    EXPECT_LT(PixelsOffTheZeroLine(w.results->picture->image(), height), 10);
    EXPECT_EQ(w.results->status->text(), "Der ball. Koeffizient fehlt.");
    EXPECT_EQ(w.results->grid->cols(), 9);  // the headings stay
}

// --- copy and CSV -----------------------------------------------------------------------------

TEST_F(Wind, CopyPutsTheGridWithItsHeadingLineOnTheClipboard)
{
    Flugbahn_Wind& w = open();
    ui::Clipboard::clear();
    QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);
    // An access key presses the button and releases it a moment later, so the clipboard is filled
    // only after the event loop has run for a while.
    QTest::qWait(150);
    const QString clip = ui::Clipboard::text();
    EXPECT_EQ(clip, GridText(w.results->grid));
    EXPECT_TRUE(clip.startsWith("Strecke (m)\tGeschw. (m/s)\t"));
    EXPECT_EQ(clip.count("\r\n"), 14);  // headings and 0..300 m in 25 m steps
}

TEST_F(Wind, SaveAsCsvWritesTheTableWithPointsWhateverTheSeparator)
{
    state_.DecimalSeparator = ',';
    Flugbahn_Wind& w = open();
    int asked = 0;
    QString answer = path("wind-table");
    // Takes the place of the file dialog. The answer is captured by reference, so changing the
    // variable later changes what the next click gets; an empty path means cancelled.
    w.askCsvPath = [&] { ++asked; return answer; };
    w.csvButton->click();
    EXPECT_EQ(asked, 1);
    const QByteArray csv = ReadFile(path("wind-table.csv"));  // the suffix is added
    // The expected bytes come from the window's own inputs with only the separator changed. A
    // decimal comma would clash with the commas between the CSV fields: "100,00" would read as two
    // of them.
    EXPECT_EQ(csv, QByteArray::fromStdString(engine::WindTableCsv([&] {
                  engine::WindInputs in = w.inputs();
                  in.decimalSeparator = '.';
                  return in;
              }())));
    EXPECT_TRUE(csv.startsWith("Strecke (m),Geschw. (m/s),"));
    EXPECT_TRUE(csv.contains("\r\n100.00,"));
    // Row 0 is the heading and the rows go up in steps of 25 m from 0, so row 5 is 100 m.
    EXPECT_TRUE(w.results->grid->text(5, 0) == "100,00");  // the grid keeps the user's comma
    EXPECT_TRUE(messages_.shown.empty());

    // Cancelled: nothing written, nothing said.
    answer.clear();
    w.csvButton->click();
    EXPECT_TRUE(messages_.shown.empty());

    // A failed write is said, with the reason, and the old file stays.
    answer = path("wind-table.csv");
    // The temporary file and the plain write are both refused. WriteFile below goes through QFile
    // and not through the engine's save, so the faults do not stop it from laying down the old
    // content.
    engine::InjectSaveFault(engine::SaveStep::CreateTemp, EACCES);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, EACCES);
    WriteFile(answer, "old");
    w.csvButton->click();
    // Cleared before the ASSERT, which could otherwise end the test with the faults still set for
    // the tests that follow.
    engine::ClearSaveFault();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.lastText().contains("konnte nicht geschrieben werden")) << messages_.lastText().toStdString();
    EXPECT_EQ(ReadFile(answer), "old");
}

TEST_F(Wind, TheFileDialogAddsTheSuffixItselfAndSoAsksBeforeReplacingAFile)
{
    Flugbahn_Wind& w = open();
    bool seen = false;
    QString suffix;
    bool confirms = false;
    QStringList labels;
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [&, tries, poll] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            suffix = d->defaultSuffix();
            confirms = d->acceptMode() == QFileDialog::AcceptSave &&
                       !d->testOption(QFileDialog::DontConfirmOverwrite);
            labels = {d->labelText(QFileDialog::Accept), d->labelText(QFileDialog::Reject),
                      d->labelText(QFileDialog::FileName), d->windowTitle()};
            d->reject();
            *poll = nullptr;
        } else if (++*tries < kWindowWaitMs / 10) {
            QTimer::singleShot(10, waits_.get(), *poll);
        } else {
            *poll = nullptr;
            GiveUpWaiting("the file dialog for the CSV file");
        }
    };
    QTimer::singleShot(0, waits_.get(), *poll);
    w.csvButton->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(suffix, "csv");
    EXPECT_TRUE(confirms);
    // Qt's own dialog speaks the window's German.
    EXPECT_EQ(labels, (QStringList{"&Speichern", "Abbrechen", "Dateiname:", "Als CSV speichern"}));
    EXPECT_TRUE(messages_.shown.empty());
}

// --- settings ---------------------------------------------------------------------------------

TEST_F(Wind, SettingsSurviveARestartInTheirOwnFile)
{
    {
        Flugbahn_Wind& w = open();
        w.fields->model->setCurrentIndex(2);
        Type(w.fields->coefficientG7, ".243");
        Type(w.fields->windSpeed, "6.5");
        w.fields->windFrom->setCurrentIndex(10);
        w.fields->correctionUnit->setCurrentIndex(2);
        Type(w.fields->clickValue, "0.5");
        w.exitButton->click();
    }
    // The closed window has been destroyed, so what the next one shows cannot be left over from
    // it.
    EXPECT_EQ(forms_->find<Flugbahn_Wind>(), nullptr);
    EXPECT_FALSE(QFile::exists(path("setup.bal")));
    EXPECT_TRUE(ReadFile(path("wind.bal")).startsWith("Ballisto 2 Wind 1\r\n"));

    // A new program run in the same folder.
    engine::State restarted = state_;
    forms_.reset();
    forms_ = std::make_unique<ui::Forms>(restarted, messages_);
    Flugbahn_Wind& again = forms_->get<Flugbahn_Wind>();
    EXPECT_EQ(again.fields->model->currentIndex(), 2);
    // Numbers come back in the window's own style, with a leading space and no zero before the
    // point: the click value typed as "0.5" is " .5" below.
    EXPECT_EQ(again.fields->coefficientG7->text(), " .243");
    EXPECT_EQ(again.fields->windSpeed->text(), " 6.5");
    EXPECT_EQ(again.fields->windFrom->currentIndex(), 10);
    EXPECT_EQ(again.fields->correctionUnit->currentIndex(), 2);
    EXPECT_EQ(again.fields->clickValue->text(), " .5");
    EXPECT_TRUE(again.fields->coefficientG7->isEnabled());
    EXPECT_FALSE(again.fields->coefficientG1->isEnabled());
    again.close();
    // These forms work on the local copy of the state, which ends with this test. The fixture's
    // member would outlive it, so the forms are taken down here while the copy still exists.
    forms_.reset();
}

// Twelve o'clock is the first entry of the list but the last hour of the
// clock: it comes back as itself, in the file and in the list.
TEST_F(Wind, TwelveOClockIsKeptThroughClosingAndOpening)
{
    // 0 is the entry that has to be turned into 12, 11 is the last index of the list, and 1 is the
    // hour next to twelve.
    for (int index : {0, 11, 1}) {
        Flugbahn_Wind& w = open();
        w.fields->windFrom->setCurrentIndex(index);
        const QString chosen = w.fields->windFrom->currentText();
        w.exitButton->click();
        ASSERT_EQ(forms_->find<Flugbahn_Wind>(), nullptr);
        const int clock = index == 0 ? 12 : index;
        // The line ends on both sides make the match exact: "Von=1" alone would also be found in
        // "Von=12" and "Von=11".
        EXPECT_TRUE(ReadFile(path("wind.bal")).contains(QStringLiteral("\r\nVon=%1\r\n").arg(clock).toLatin1()))
            << ReadFile(path("wind.bal")).toStdString();
        Flugbahn_Wind& again = open();
        EXPECT_EQ(again.fields->windFrom->currentIndex(), index);
        EXPECT_EQ(again.fields->windFrom->currentText(), chosen);
        EXPECT_EQ(again.inputs().settings.clock, clock);
        again.exitButton->click();
    }
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(Wind, ASettingsFileThatCannotBeWrittenIsSaidAndTheOldOneStays)
{
    WriteFile(path("wind.bal"), "Ballisto 2 Wind 1\r\nVon=9\r\n");
    Flugbahn_Wind& w = open();
    EXPECT_EQ(w.fields->windFrom->currentIndex(), 9);
    w.fields->windFrom->setCurrentIndex(2);
    engine::InjectSaveFault(engine::SaveStep::WriteTemp, ENOSPC);
    engine::InjectSaveFault(engine::SaveStep::PlainWrite, ENOSPC);
    w.exitButton->click();
    engine::ClearSaveFault();
    // The window closes although its settings could not be saved: the user is told, but not kept
    // in it.
    EXPECT_EQ(forms_->find<Flugbahn_Wind>(), nullptr);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(),
              QString::fromUtf8("wind.bal konnte nicht geschrieben werden: kein Platz mehr auf dem Datenträger"));
    EXPECT_EQ(ReadFile(path("wind.bal")), "Ballisto 2 Wind 1\r\nVon=9\r\n");
}

TEST_F(Wind, ADamagedOrForeignSettingsFileGivesTheDefaults)
{
    // Three kinds of content: the header of another file, the right header with values that are
    // unknown, no number or out of range, and four bytes that are no text. The last has its length
    // given because it contains a zero byte, which would end a plain C string.
    for (const QByteArray& bytes : {QByteArray("Version 09.01.2000 2.16\r\n[Parameter]\r\n"),
                                    QByteArray("Ballisto 2 Wind 1\r\nModell=g9\r\nWind=x\r\nVon=99\r\n"),
                                    QByteArray("\xff\xfe\x00\x01", 4)}) {
        WriteFile(path("wind.bal"), bytes);
        Flugbahn_Wind& w = forms_->get<Flugbahn_Wind>();
        EXPECT_EQ(w.fields->model->currentIndex(), 0);
        EXPECT_EQ(w.fields->windSpeed->text(), " 0");
        // "Von=99" falls back to the default, 3 o'clock, and not to the nearest hour.
        EXPECT_EQ(w.fields->windFrom->currentIndex(), 3);
        EXPECT_EQ(w.fields->correctionUnit->currentIndex(), 1);  // mil in German
        EXPECT_TRUE(w.fields->clickValue->text().isEmpty());
        EXPECT_TRUE(w.table().ok);
        w.close();
    }
}

// --- bad input ------------------------------------------------------------------------------------

// Only the heading row and one empty row; a picture without a single pixel
// that is not white.
void ExpectEmptyGridAndPicture(Flugbahn_Wind& w)
{
    // An empty table still keeps one blank row under the headings, so 2 rows mean "no results" and
    // more than 2 mean that there are some.
    EXPECT_EQ(w.results->grid->rows(), 2);
    EXPECT_EQ(w.results->grid->rowTexts(1).join(QString()), QString());
    EXPECT_FALSE(w.results->grid->text(0, 0).isEmpty()) << "the headings stay";
    // In this format each pixel reads as fully opaque, so the comparison with white does not
    // depend on the format the picture was drawn in. Axes would count as ink too: after an invalid
    // entry not even they may be left.
    const QImage image = w.results->picture->image().convertToFormat(QImage::Format_RGB32);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_EQ(inked, 0) << "pixels drawn in a picture that should be empty";
}

TEST_F(Wind, AnInvalidEntryEmptiesTheGridAndThePictureUntilItIsValidAgain)
{
    Flugbahn_Wind& w = open();
    ASSERT_TRUE(w.table().ok);
    ASSERT_GT(w.results->grid->rows(), 2);
    ClearByKeys(w.fields->rangeEnd);
    Type(w.fields->rangeEnd, "1500");  // 150 was a valid end, 1500 is not
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(), "Das Ende muss zwischen 10 und 1000 m liegen.");
    ExpectEmptyGridAndPicture(w);
    QTest::keyClick(w.fields->rangeEnd, Qt::Key_Backspace);  // 150 again
    EXPECT_TRUE(w.table().ok);
    EXPECT_GT(w.results->grid->rows(), 2);
    EXPECT_EQ(w.results->status->text(), "");
}

// One entry outside its limits. The message is expected twice with the same text: in the status
// line while the field is being edited, and in a message box when it is left.
struct BadCase {
    const char* name;
    WindField field;
    QString typed;
    QString corrected;
    QString message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class WindBadInput : public Wind, public ::testing::WithParamInterface<BadCase> {};

TEST_P(WindBadInput, LeavingTheFieldCorrectsItWithAMessageNamingTheLimits)
{
    const BadCase& c = GetParam();
    Flugbahn_Wind& w = open();
    ui::NumericField* f = w.field(c.field);
    Type(f, c.typed);
    // While the entry is out of range no old rows stay: the line above the
    // grid says why there are none.
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(), c.message);
    ExpectEmptyGridAndPicture(w);
    Leave(f);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.message);
    EXPECT_EQ(messages_.shown[0].title, "Mecker !");
    EXPECT_EQ(f->text(), c.corrected);
    EXPECT_NE(w.results->status->text(), c.message);
    for (int r = 0; r < w.results->grid->rows(); ++r)
        EXPECT_TRUE(LooksNumeric(w.results->grid->rowTexts(r).join(' ')));
}

// Left for another page by that page's access key, the field with the error
// comes to the front again with its correction and the focus.
TEST_P(WindBadInput, LeftForAnotherPageTheFieldComesBackCorrected)
{
    const BadCase& c = GetParam();
    Flugbahn_Wind& w = open();
    ui::NumericField* f = w.field(c.field);
    QTabWidget* pages = w.fields->pages;
    Type(f, c.typed);
    int own = -1;
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(f))
            own = i;
    ASSERT_GE(own, 0);
    ASSERT_EQ(pages->currentIndex(), own);
    const int other = (own + 1) % pages->count();
    QTest::keyClick(&w, Qt::Key(ui::AccessKey(pages->tabText(other))), Qt::AltModifier);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.message);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages->currentIndex() == own; }, 2000)) << pages->currentIndex();
    EXPECT_EQ(f->text(), c.corrected);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f);
}

// The correction goes to the nearer limit: a weight of 700 becomes 600, a V0 of 50 becomes 100 and
// a step of 0 becomes 1. The corrected texts begin with the space that positive numbers are shown
// with.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindBadInput,
    ::testing::Values(
        BadCase{"Weight", WindField::Weight, "700", " 600", "Das Gewicht muss zwischen 5 und 600 grain liegen."},
        BadCase{"Velocity", WindField::Velocity, "50", " 100", "V0 muss zwischen 100 und 2000 m/s liegen."},
        BadCase{"End", WindField::End, "5000", " 1000", "Das Ende muss zwischen 10 und 1000 m liegen."},
        BadCase{"Step", WindField::Step, "0", " 1", "Der Schritt muss zwischen 1 und 1000 m liegen."},
        BadCase{"Wind", WindField::WindSpeed, "99", " 50", "Der Wind muss zwischen 0 und 50 m/s liegen."},
        // The letter is dropped with a beep: 1999 grains.
        BadCase{"LetterDropped", WindField::Weight, "1e999", " 600", "Das Gewicht muss zwischen 5 und 600 grain liegen."},
        BadCase{"Click", WindField::Click, "20", " 10", "Ein Klick muss zwischen 0.01 und 10 sein (leer: keine Klicks)."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Wind, AStartMovedOntoTheEndLeavesNoOldRowsToCopyOrSave)
{
    Flugbahn_Wind& w = open();  // 0 to 300 m
    // "3" and "30" still give tables; "300" reaches the end. The start itself
    // is inside its limits, so leaving it corrects nothing.
    Type(w.fields->rangeStart, "300");
    Leave(w.fields->rangeStart);
    const QString reason = QString::fromUtf8("Das Ende muss größer als der Anfang (300 m) sein.");
    EXPECT_EQ(w.results->status->text(), reason);
    EXPECT_FALSE(w.table().ok);
    ASSERT_EQ(w.results->grid->rows(), 2);
    EXPECT_TRUE(w.results->grid->text(1, 0).isEmpty());

    ui::Clipboard::setText("before");
    w.copyButton->click();
    EXPECT_EQ(ui::Clipboard::text(), "before");
    int asked = 0;
    // Counts the calls: without a table the user has to be turned away before a file name is asked
    // for.
    w.askCsvPath = [&] { ++asked; return path("table.csv"); };
    w.csvButton->click();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(path("table.csv")));
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_EQ(messages_.shown[0].text, reason);
    EXPECT_EQ(messages_.shown[1].text, reason);
}

TEST_F(Wind, EnterAndEscapeDoNotCloseTheWindow)
{
    Flugbahn_Wind& w = open();
    Type(w.fields->windSpeed, "3");
    // By default a Qt dialog closes on Escape, and Return presses its default button; neither may
    // happen while a number is being typed.
    QTest::keyClick(w.fields->windSpeed, Qt::Key_Return);
    QTest::keyClick(w.fields->windSpeed, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(forms_->find<Flugbahn_Wind>(), &w);
}

// --- the whole way by keyboard -----------------------------------------------------------------------

TEST_F(Wind, FromTheMainWindowToACopiedWindTableByKeyboardAlone)
{
    forms_.reset();
    engine::State fresh;
    state_ = fresh;
    forms_ = std::make_unique<ui::Forms>(state_, messages_);
    Hauptfenster& main = forms_->showModeless<Hauptfenster>();
    ASSERT_TRUE(WindowActive(&main));
    // 10 g at 800 m/s, 7.82 mm, with the keys only; Tab passes the
    // unit options on the way from one field to the next.
    auto tabTo = [](QWidget* target) {
        for (int i = 0; i < 12 && QApplication::focusWidget() != target; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);
    };
    tabTo(main.Text1);
    QTest::keyClicks(main.Text1, "10");
    tabTo(main.Text2);
    QTest::keyClicks(main.Text2, "800");
    tabTo(main.Text5);
    QTest::keyClicks(main.Text5, "7.82");
    ASSERT_NEAR(state_.MainWeightGrains, 154.32, 1e-9);  // 10 g

    QString clipboard;
    QString grid;
    bool windShown = false;
    bool parametersShown = false;
    whenShown<Ballistische_Parameter>([&](Ballistische_Parameter& p) {
        ASSERT_TRUE(WindowActive(&p));
        // From the weight field three Tabs reach the coefficient.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p.Text4);
        QTest::keyClicks(QApplication::focusWidget(), ".45");
        whenShown<Flugbahn_Wind>([&](Flugbahn_Wind& w) {
            ASSERT_TRUE(WindowActive(&w));
            QTest::keyClick(&w, Qt::Key_V, Qt::AltModifier);  // the page "&Visier und Wind"
            QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);  // &Wind
            EXPECT_EQ(QApplication::focusWidget(), w.fields->windSpeed);
            QTest::keyClicks(QApplication::focusWidget(), "5");
            QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);  // &Richtung
            EXPECT_EQ(QApplication::focusWidget(), w.fields->windFrom);
            QTest::keyClick(w.fields->windFrom, Qt::Key_Down);  // 4 o'clock
            QTest::keyClick(&w, Qt::Key_K, Qt::AltModifier);  // &Kopieren
            QTest::qWait(150);
            clipboard = ui::Clipboard::text();
            grid = GridText(w.results->grid);
            QTest::keyClick(&w, Qt::Key_Z, Qt::AltModifier);  // &Zurück
            QTest::qWait(150);
        }, &windShown);
        QTest::keyClick(&p, Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(p.DatMenu, Qt::Key_W);
        QTest::keyClick(&p, Qt::Key_Z, Qt::AltModifier);
        QTest::qWait(150);
    }, &parametersShown);
    QTest::keyClick(&main, Qt::Key_B, Qt::AltModifier);
    QTest::keyClick(main.bearbeiten, Qt::Key_B);

    ASSERT_TRUE(parametersShown);
    ASSERT_TRUE(windShown);
    EXPECT_EQ(clipboard, grid);
    EXPECT_TRUE(clipboard.startsWith("Strecke (m)\t"));
    EXPECT_EQ(clipboard.count("\r\n"), 102);  // headings and 0..100 m
    EXPECT_EQ(forms_->find<Flugbahn_Wind>(), nullptr);
    EXPECT_EQ(forms_->find<Ballistische_Parameter>(), nullptr);
    EXPECT_TRUE(ReadFile(path("wind.bal")).contains("Wind=5 m/s\r\nVon=4\r\n"));
}

// --- the hit column and the velocity string ------------------------------------------------

TEST_F(Wind, SpreadAndTargetGiveTheCommandLinesHitColumn)
{
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(1);
    Type(w.fields->windSpeed, "3");
    Type(w.fields->sdVelocity, "10");
    Type(w.fields->sdCoefficient, "3");
    Type(w.fields->sdWind, "1");
    Type(w.fields->sdRange, "10");
    Type(w.fields->precision, "0.5");
    Type(w.fields->targetWidth, "20");
    // No column until the target has both sides.
    EXPECT_NE(w.results->grid->text(0, w.results->grid->cols() - 1), "Treffer (%)");
    Type(w.fields->targetHeight, "20");
    Leave(w.fields->targetHeight);
    // The hit column is the last one in the grid and in the command line's rows, so each side
    // takes its last cell instead of going through the column map.
    const int last = w.results->grid->cols() - 1;
    ASSERT_EQ(w.results->grid->text(0, last), "Treffer (%)");
    const std::vector<QStringList> cli =
        CliRows({"--weight", "150", "--velocity", "800", "--bc", "0.45", "--sight-height", "3.81", "--end", "300",
                 "--step", "25", "--model", "g1", "--wind", "3", "--corrections", "mil", "--target", "20x20",
                 "--sd-velocity", "10", "--sd-bc", "3", "--sd-wind", "1", "--sd-range", "10", "--precision-moa",
                 "0.5"});
    ASSERT_EQ(static_cast<std::size_t>(w.results->grid->rows() - 1), cli.size());
    for (std::size_t i = 0; i < cli.size(); ++i)
        EXPECT_EQ(w.results->grid->text(int(i) + 1, last), cli[i].back()) << "row " << i;
    // Guards the comparison: if each row were a sure hit, a spread ignored on both sides would go
    // unnoticed.
    EXPECT_NE(cli.back().back(), "100.0");  // the spread tells at 300 m
    // The Siacci table has no hit column.
    w.fields->model->setCurrentIndex(0);
    EXPECT_NE(w.results->grid->text(0, w.results->grid->cols() - 1), "Treffer (%)");
}

TEST_F(Wind, TheStringButtonPutsMeanAndSdIntoTheirFields)
{
    Flugbahn_Wind& w = open();
    EXPECT_EQ(w.fields->velocityString->text(), "&Reihe...");
    bool ran = false;
    whenShown<Geschwindigkeitsreihe>(
        [](Geschwindigkeitsreihe& r) {
            r.Text1->setFocus();
            QTest::keyClicks(r.Text1, "801 805 803.5");
            QTest::mouseClick(r.Command1, Qt::LeftButton);
        },
        &ran);
    QTest::mouseClick(w.fields->velocityString, Qt::LeftButton);
    EXPECT_TRUE(ran);
    // Mean 803.17, SD 2.02.
    EXPECT_EQ(w.fields->velocity->text(), " 803.17");
    EXPECT_EQ(w.fields->sdVelocity->text(), " 2.02");
    EXPECT_NEAR(w.inputs().velocityFps, 803.17 * 3.2808, 1e-9);
    EXPECT_NEAR(w.inputs().sdVelocityFps, 2.02 * 3.2808, 1e-9);
}

// The string counts in m/s; the English fields take its mean and SD in ft/s.
TEST_F(Wind, TheEnglishFieldsTakeTheStringInFeetPerSecond)
{
    SetLanguage(state_, true);
    Flugbahn_Wind& w = open();
    EXPECT_EQ(w.fields->label(WindField::Velocity)->text(), "V&0 (ft/s)");
    EXPECT_EQ(w.fields->label(WindField::SdVelocity)->text(), "SD V&0 (ft/s)");
    EXPECT_EQ(w.fields->label(WindField::Altitude)->text(), "&Altitude (ft)");
    whenShown<Geschwindigkeitsreihe>([](Geschwindigkeitsreihe& r) {
        r.Text1->setFocus();
        QTest::keyClicks(r.Text1, "801 805 803.5");
        QTest::mouseClick(r.Command1, Qt::LeftButton);
    });
    QTest::mouseClick(w.fields->velocityString, Qt::LeftButton);
    // 803.1667 m/s and 2.0207 m/s, each in ft/s to the hundredth.
    EXPECT_EQ(w.fields->velocity->text(), " 2635.03");
    EXPECT_EQ(w.fields->sdVelocity->text(), " 6.63");
    EXPECT_DOUBLE_EQ(w.inputs().velocityFps, 2635.03);
    EXPECT_DOUBLE_EQ(w.inputs().sdVelocityFps, 6.63);
}

TEST_F(Wind, ProfilesKeepTheSpreadAndTheTarget)
{
    engine::WindInputs in;
    in.sdVelocityFps = 30;
    in.sdCoefficientPercent = 2.5;
    in.sdWindMs = 1.25;
    in.sdRangeM = 7;
    in.precisionMoa = 0.75;
    in.targetWidthInch = 10;
    in.targetHeightInch = 12;
    const engine::Profile p = engine::MakeProfile("a", in);
    // Applied to fresh inputs, so the numbers compared below can only have come through the
    // profile.
    const engine::WindInputs back = engine::ApplyProfile(engine::WindInputs{}, p);
    EXPECT_EQ(back.sdVelocityFps, 30);
    EXPECT_EQ(back.sdCoefficientPercent, 2.5);
    EXPECT_EQ(back.sdWindMs, 1.25);
    EXPECT_EQ(back.sdRangeM, 7);
    EXPECT_EQ(back.precisionMoa, 0.75);
    EXPECT_EQ(back.targetWidthInch, 10);
    EXPECT_EQ(back.targetHeightInch, 12);
    // Not entered is written empty and read back as not entered.
    const engine::WindInputs none = engine::ApplyProfile(in, engine::MakeProfile("b", engine::WindInputs{}));
    // The inputs the profile was applied to had a width of 10 and a velocity spread of 30. An
    // empty entry has to set them back to 0; if it were skipped, picking a profile would leave
    // values of the one before.
    EXPECT_EQ(none.targetWidthInch, 0);
    EXPECT_EQ(none.sdVelocityFps, 0);
}

// The Siacci table at the smallest coefficient the window takes: once the
// rows went on below the drag table to 0 m/s, the bullet rose again and the
// correction changed its sign.
TEST_F(Wind, SiacciAtTheSmallestCoefficientEndsWhereTheVelocityLeavesTheTable)
{
    state_.DecimalSeparator = ',';
    Flugbahn_Wind& w = open();
    w.fields->model->setCurrentIndex(0);
    ClearByKeys(w.fields->coefficientG1);
    Type(w.fields->coefficientG1, "0,01");
    ClearByKeys(w.fields->rangeEnd);
    Type(w.fields->rangeEnd, "1000");
    ClearByKeys(w.fields->rangeStep);
    Type(w.fields->rangeStep, "10");
    Leave(w.fields->rangeStep);
    ASSERT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    ASSERT_TRUE(w.table().ok) << w.table().message;
    EXPECT_EQ(w.results->status->text(), QString::fromUtf8("Die Geschwindigkeit fällt vor der Endentfernung unter "
                                                           "die G1-Tabelle (300 ft/s); die Tabelle endet dort."));
    const auto number = [&](int row, int column) {
        return w.results->grid->text(row, column).replace(',', '.').toDouble();
    };
    const int rows = w.results->grid->rows() - 1;
    ASSERT_GE(rows, 5);
    EXPECT_LT(rows, 101);
    int zeroRow = 0;
    for (int r = 1; r <= rows; ++r) {
        SCOPED_TRACE(w.results->grid->rowTexts(r).join(' ').toStdString());
        EXPECT_GT(number(r, 1), 88) << "m/s: 300 ft/s less the climate's few percent";
        if (number(r, 0) == 100)
            zeroRow = r;
        if (r > 1) {
            EXPECT_LT(number(r, 1), number(r - 1, 1));
            EXPECT_GT(number(r, 5), number(r - 1, 5)) << "time";
        }
    }
    ASSERT_GT(zeroRow, 0);
    // Beyond the zero the bullet only falls, and the correction only grows upwards.
    for (int r = zeroRow + 1; r <= rows; ++r) {
        EXPECT_LT(number(r, 3), number(r - 1, 3)) << "height at " << number(r, 0) << " m";
        EXPECT_GT(number(r, 7), number(r - 1, 7)) << "correction at " << number(r, 0) << " m";
    }
    for (const double v : w.table().plot.height)
        EXPECT_TRUE(std::isfinite(v));

    // A zero range beyond where the velocity leaves the table: no table.
    ClearByKeys(w.fields->zeroRange);
    Type(w.fields->zeroRange, "300");
    Leave(w.fields->zeroRange);
    EXPECT_FALSE(w.table().ok);
    EXPECT_EQ(w.results->status->text(),
              QString::fromUtf8("Die Geschwindigkeit fällt vor der Fleckschussentfernung unter die G1-Tabelle "
                                "(300 ft/s); keine Tabelle lässt sich einschießen."));
    // No row is left to be read as the answer; the picture keeps its axes.
    EXPECT_EQ(w.results->grid->rows(), 2);
    EXPECT_EQ(w.results->grid->rowTexts(1).join(QString()), QString());
}

} // namespace
