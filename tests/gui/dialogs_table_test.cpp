// SPDX-License-Identifier: GPL-3.0-or-later
// The trajectory table and the curve information: rows, column widths that
// survive closing and restarting, and the two copy actions.
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

#include "app/settings.h"
#include "dialogs/TABELLE.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "engine/files.h"
#include "engine/report.h"
#include "engine/trajectory.h"
#include "graphics/KURVENIN.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/twips.h"

using namespace dialogs_test;

namespace {

class Table : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        SetTableInputs(state_);
        state_.BulletDescription = "Testlauf";
    }

    // The table as Calculate leaves it, shown modeless so the test can act.
    Tabelle& calculated()
    {
        Ballistische_Parameter& p = forms_->get<Ballistische_Parameter>();
        EXPECT_TRUE(p.prepareTable());
        Tabelle& t = forms_->get<Tabelle>();
        ShowActive(t);
        return t;
    }

    std::vector<int> widths(Tabelle& t)
    {
        std::vector<int> w;
        for (int c = 0; c < 8; ++c)
            w.push_back(t.Grid1->colWidth(c));
        return w;
    }
};

TEST_F(Table, WithoutSettingsFileTheColumnsOpenAtTheMainWindowsDefaults)
{
    // The main window read no "setup.bal": 500 for columns 0 to 5, 0 after.
    Tabelle& t = calculated();
    EXPECT_EQ(widths(t), (std::vector<int>{500, 500, 500, 500, 500, 500, 1500, 900}));
}

TEST_F(Table, StoredWidthsAndDefaultsForZeroEmptyOrRefused)
{
    struct Case {
        std::array<std::optional<int>, 8> stored;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, {900, 1100, 900, 1300, 700, 1500, 1500, 900}},
        {{}, {900, 1100, 900, 1300, 700, 1500, 1500, 900}},
        {{1307, 7, 0, -5, 2000000, 1001, 0, 2222}, {1307, 7, 900, 1300, 700, 1001, 1500, 2222}},
    };
    for (const Case& c : cases) {
        state_.TableColumnWidths = c.stored;
        Tabelle& t = calculated();
        EXPECT_EQ(widths(t), c.shown);
        t.Command2->click();
    }
}

TEST_F(Table, WidthsAreStoredOnCloseExactlyUnlessDragged)
{
    state_.TableColumnWidths = {1307, 512, 0, 0, 0, 0, 0, 0};
    Tabelle& t = calculated();
    t.Grid1->horizontalHeader()->resizeSection(2, 123);  // the user drags a border
    t.Command2->click();
    ASSERT_EQ(forms_->find<Tabelle>(), nullptr);
    EXPECT_EQ(state_.TableColumnWidths[0], 1307);
    EXPECT_EQ(state_.TableColumnWidths[1], 512);
    EXPECT_EQ(state_.TableColumnWidths[2], ui::twips(123));
    EXPECT_EQ(state_.TableColumnWidths[3], 1300);  // the default, now as a number
    // Shown again after the next calculation, with the same widths.
    Tabelle& again = calculated();
    EXPECT_EQ(widths(again), (std::vector<int>{1307, 512, 1845, 1300, 700, 1500, 1500, 900}));
}

TEST_F(Table, WidthsSurviveARestartThroughTheSettingsFile)
{
    state_.TableColumnWidths = {1307, 0, 0, 0, 0, 0, 0, 0};
    Tabelle& t = calculated();
    t.Grid1->horizontalHeader()->resizeSection(7, 77);
    t.Command2->click();
    ASSERT_TRUE(app::SaveSettings(state_).ok);

    engine::State restarted;
    app::ReadSettings(restarted);
    EXPECT_EQ(restarted.TableColumnWidths[0], 1307);
    EXPECT_EQ(restarted.TableColumnWidths[1], 1100);
    EXPECT_EQ(restarted.TableColumnWidths[7], ui::twips(77));
}

// Whether column `c` shows every cell text and its heading whole: the
// texts with the item margins, the heading's lines within the section and
// broken only at blanks, and the heading row high enough for its lines.
void ExpectColumnShowsItsTextsWhole(ui::Grid& g, int c)
{
    const QFontMetrics fm = g.fontMetrics();
    const int textMargin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    for (int r = 1; r < g.rows(); ++r) {
        const QString t = g.text(r, c);
        ASSERT_LE(fm.horizontalAdvance(t) + 2 * textMargin, g.columnWidth(c))
            << "column " << c << " cuts '" << t.toStdString() << "' of row " << r;
    }
    QHeaderView* h = g.horizontalHeader();
    const QFontMetrics hm = h->fontMetrics();
    const int headerMargin = g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &g);
    const QString shown = g.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(QString(shown).replace('\n', ' '), g.text(0, c));
    const QStringList lines = shown.split('\n');
    EXPECT_LE(lines.size(), 2) << shown.toStdString();
    for (const QString& line : lines)
        EXPECT_LE(hm.horizontalAdvance(line) + 2 * headerMargin, g.columnWidth(c))
            << "heading '" << line.toStdString() << "' cut in column " << c;
    EXPECT_GE(h->height(), static_cast<int>(lines.size()) * hm.height()) << shown.toStdString();
}

TEST_F(Table, FirstTableShowsEveryNumberAndHeadingWholeInItsNarrowColumns)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        state_.RangeEndM = 1000;
        state_.RangeStepM = 10;
        state_.MuzzleVelocityFps = 1200 * 3.2808;  // four-digit speeds and energies
        Tabelle& t = calculated();
        // No "setup.bal": what is stored stays 500, the columns show wider.
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(t.Grid1->colWidth(c), 500) << c;
        EXPECT_GT(t.Grid1->columnWidth(1), ui::px(500));
        for (int c = 0; c < 8; ++c)
            ExpectColumnShowsItsTextsWhole(*t.Grid1, c);
        t.Command2->click();
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(state_.TableColumnWidths[std::size_t(c)], 500) << c;
        EXPECT_EQ(state_.TableColumnWidths[6], 1500);
    }
    // The settings file holds the widths as before, in twips.
    ASSERT_TRUE(app::SaveSettings(state_).ok);
    std::string bytes;
    ASSERT_TRUE(engine::ReadFileBytes("setup.bal", bytes));
    const auto lines = engine::SplitLines(bytes);
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[33], " 500 ");
    EXPECT_EQ(lines[39], " 1500 ");
}

TEST_F(Table, DraggedColumnIsNotWidenedAgain)
{
    Tabelle& t = calculated();
    t.Grid1->horizontalHeader()->resizeSection(1, 20);  // narrower than its numbers
    t.fillGrid();                                        // as the next engine run does
    EXPECT_EQ(t.Grid1->columnWidth(1), 20);
    EXPECT_EQ(t.Grid1->colWidth(1), ui::twips(20));
    t.Command2->click();
    EXPECT_EQ(state_.TableColumnWidths[1], ui::twips(20));
}

TEST_F(Table, GridShowsTheHeadingsAndEveryRowOnce)
{
    Tabelle& t = calculated();
    const auto headings = engine::TableHeadings(false);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(t.Grid1->text(0, c), QString::fromStdString(headings[std::size_t(c)]));
    ASSERT_EQ(t.Grid1->rows(), 102);
    EXPECT_EQ(t.Grid1->text(1, 0), "0.00");
    EXPECT_EQ(t.Grid1->text(101, 0), "100.00");
    EXPECT_EQ(t.Grid1->palette().color(QPalette::Base), QColor(255, 255, 224));
    // A second fill (Calculate after a sight-height run) does not double them.
    t.fillGrid();
    EXPECT_EQ(t.Grid1->rows(), 102);
}

TEST_F(Table, CopyPutsTheTextOnceAndTheTableShowsEveryRangeOnce)
{
    Tabelle& t = calculated();
    ui::Clipboard::setText("something else");
    t.Command1->click();
    engine::State expected = state_;
    EXPECT_EQ(ui::Clipboard::text(), QString::fromStdString(engine::ClipboardText(expected)));
    EXPECT_FALSE(state_.CopyTableToClipboard);
    EXPECT_EQ(t.Grid1->rows(), 102);
    for (int r = 1; r < t.Grid1->rows(); ++r)
        ASSERT_EQ(t.Grid1->rowTexts(r).join('\t'), QString::fromStdString(engine::RowText(state_, r - 1)));
    // One table in the text: the column line once, the last range once.
    const QString text = ui::Clipboard::text();
    EXPECT_EQ(text.count("m\tV\tE\tBlech\tWinkel"), 1);
    EXPECT_EQ(text.count(QLatin1String("\r\n100.00\t")), 1);
    EXPECT_TRUE(text.startsWith("Schuss - Tabelle für Testlauf\r\n"));

    // A later Calculate leaves the clipboard alone.
    t.Command2->click();
    ui::Clipboard::setText("kept");
    calculated();
    EXPECT_EQ(ui::Clipboard::text(), "kept");
}

TEST_F(Table, EnglishCaptionsAndHeadings)
{
    SetLanguage(state_, true);
    Tabelle& t = calculated();
    EXPECT_EQ(t.windowTitle(), "Trajectory Table");
    EXPECT_EQ(t.Command1->text(), "&Copy");
    EXPECT_EQ(t.Command2->text(), "E&xit");
    EXPECT_EQ(t.Command3->text(), "Show &graphics");
    EXPECT_EQ(t.Command4->text(), "Show &Info");
    EXPECT_EQ(t.Grid1->text(0, 1), "speed. (ft/s)");
    t.Command1->click();
    engine::State expected = state_;
    EXPECT_EQ(ui::Clipboard::text(), QString::fromStdString(engine::ClipboardText(expected)));
}

TEST_F(Table, ShowInfoOpensTheCurveInformation)
{
    Tabelle& t = calculated();
    EXPECT_TRUE(t.Command3->isEnabled());
    EXPECT_EQ(t.Command2->text(), "&Zurück...");
    int rows = 0;
    bool shown = false;
    whenShown<KurvenInfo>([&rows](KurvenInfo& k) {
        rows = k.Grid1->rows();
        k.Command2->click();
    }, &shown);
    t.Command4->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(rows, static_cast<int>(engine::BuildReportRows(state_).size()));
}

class CurveInfo : public Table {
protected:
    KurvenInfo& open()
    {
        EXPECT_EQ(engine::ComputeTrajectory(state_).status, engine::TrajectoryStatus::Ok);
        KurvenInfo& k = forms_->get<KurvenInfo>();
        ShowActive(k);
        return k;
    }
};

TEST_F(CurveInfo, ShowsTheSummaryRowsOnceOnEveryOpening)
{
    for (int opening = 0; opening < 2; ++opening) {
        KurvenInfo& k = open();
        const auto expected = engine::BuildReportRows(state_);
        ASSERT_EQ(k.Grid1->rows(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(k.Grid1->text(int(i), 0), QString::fromStdString(expected[i].first));
            EXPECT_EQ(k.Grid1->text(int(i), 1), QString::fromStdString(expected[i].second));
        }
        EXPECT_EQ(k.Grid1->text(0, 0), "Flugbahn-Info für ");
        EXPECT_FALSE(k.Grid1->isEnabled());
        EXPECT_EQ(k.Grid1->colWidth(0), 2000);
        EXPECT_EQ(k.Grid1->colWidth(1), 2000);
        EXPECT_EQ(k.Grid1->palette().color(QPalette::Base), QColor(255, 255, 224));
        EXPECT_EQ(k.Grid1->palette().color(QPalette::Text), QColor(128, 128, 128));
        EXPECT_TRUE(k.Grid1->selectionModel()->selectedIndexes().isEmpty());
        // Every row is in view: nothing hides below the grid's edge.
        EXPECT_LE(k.Grid1->rowViewportPosition(k.Grid1->rows() - 1) +
                      k.Grid1->rowHeight(k.Grid1->rows() - 1),
                  k.Grid1->viewport()->height());
        EXPECT_EQ(k.windowTitle(), "Allgemeine Informationen über die Flugbahn");
        EXPECT_EQ(k.Command1->text(), "kopieren");
        EXPECT_EQ(k.Command2->text(), "&Zurück");
        k.Command2->click();
        EXPECT_EQ(forms_->find<KurvenInfo>(), nullptr);
    }
}

TEST_F(CurveInfo, EveryLabelAndValueShowsWhole)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        KurvenInfo& k = open();
        ui::Grid& g = *k.Grid1;
        const QFontMetrics fm = g.fontMetrics();
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        for (int r = 0; r < g.rows(); ++r) {
            const QString label = g.text(r, 0), value = g.text(r, 1);
            EXPECT_LE(fm.horizontalAdvance(label) + margin, g.columnWidth(0)) << label.toStdString();
            if (value.startsWith('_'))
                continue;  // the rule line under the title may run past the edge
            EXPECT_LE(g.columnWidth(0) + fm.horizontalAdvance(value) + margin, g.viewport()->width())
                << value.toStdString();
        }
        EXPECT_EQ(g.colWidth(1), 2000);
        k.Command2->click();
    }
}

TEST_F(CurveInfo, CopyPutsTheSummaryTextThatTheTableCopyStartsWith)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        KurvenInfo& k = open();
        EXPECT_EQ(k.Command1->text(), english ? "&copy" : "kopieren");
        ui::Clipboard::setText("old");
        k.Command1->click();
        engine::State expected = state_;
        const QString report = QString::fromStdString(engine::BuildReportText(expected));
        EXPECT_EQ(ui::Clipboard::text(), report);
        EXPECT_TRUE(QString::fromStdString(engine::ClipboardText(expected)).startsWith(report));
        EXPECT_EQ(QString::fromStdString(state_.ReportText), report);
        k.Command2->click();
    }
}

// A window manager draws the title in a bold font beside an icon and its
// buttons, all of which it may draw whatever the window asks for: the window
// is wide enough for the whole title, the grid stays in the middle with its
// colours, the buttons keep their distance from the sides.
TEST_F(CurveInfo, TheWholeTitleFitsItsTitleBar)
{
    for (bool english : {false, true}) {
        SetLanguage(state_, english);
        KurvenInfo& k = open();
        QFont bold = ui::ProgramFont();
        bold.setPointSizeF(9);
        bold.setBold(true);
        const int title = QFontMetrics(bold).horizontalAdvance(k.windowTitle());
        EXPECT_GE(k.width(), title + 4 * 20 + 16) << k.windowTitle().toStdString();
        EXPECT_GE(k.width(), ui::px(4920) - 10) << "never narrower than its design";
        // Centred as the outer width counts it, the frame included.
        const int outer = k.client()->width() + ui::kFrameWidthPx;
        EXPECT_LE(std::abs(k.Grid1->x() * 2 + k.Grid1->width() - outer), 2);
        EXPECT_EQ(k.Grid1->width(), ui::px(4000));
        EXPECT_LE(std::abs(k.Command2->x() - (outer - k.Command1->x() - k.Command1->width())), 2);
        EXPECT_EQ(k.Grid1->palette().color(QPalette::Base), QColor(255, 255, 224));
        EXPECT_EQ(k.Grid1->palette().color(QPalette::Text), QColor(128, 128, 128));
        k.Command2->click();
    }
}

TEST_F(CurveInfo, EnglishTitleAndRows)
{
    SetLanguage(state_, true);
    KurvenInfo& k = open();
    EXPECT_EQ(k.windowTitle(), "General Trajectory Info");
    EXPECT_EQ(k.Command2->text(), "E&xit");
    EXPECT_EQ(k.Grid1->text(0, 0), "Trajectory-Info for ");
}

} // namespace
