// SPDX-License-Identifier: GPL-3.0-or-later
// One whole session as a user goes through it: the bullet typed into the main
// window, the ballistics button, a coefficient from the estimate, Calculate,
// a column widened, Copy, Exit everywhere, and the widths in "setup.bal".
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/HAUPT.h"
#include "dialogs/BC.h"
#include "dialogs/TABELLE.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "engine/numtext.h"
#include "engine/report.h"
#include "engine/trajectory.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/numericfield.h"
#include "ui/twips.h"

using namespace dialogs_test;

namespace {

class UserPath : public GuiTest {
protected:
    void TearDown() override
    {
        waits_.reset();
        GuiTest::TearDown();
    }
    template <class T>
    void whenShown(std::function<void(T&)> act, bool* ran)
    {
        WhenShown<T>(*waits_, *forms_, std::move(act), ran);
    }
    std::unique_ptr<QObject> waits_ = std::make_unique<QObject>();
};

TEST_F(UserPath, FromTheMainWindowToTheCopiedTableAndTheSavedWidths)
{
    Hauptfenster& main = forms_->showModeless<Hauptfenster>();
    ASSERT_TRUE(WindowActive(&main));

    // 150 grains at 800 m/s, 7.82 mm.
    main.Option2->click();
    Type(main.Text1, "150");
    Type(main.Text2, "800");
    Type(main.Text5, "7,82");  // the comma key gives a point
    ASSERT_EQ(main.Text5->text(), "7.82");
    ASSERT_EQ(state_.MainWeightGrains, 150);

    bool parametersShown = false;
    bool estimateShown = false;
    bool tableShown = false;
    std::vector<QString> gridRows;
    QString clipboard;
    QString expectedClipboard;
    int rowsAfterCopy = 0;
    int widenedPixels = 0;

    whenShown<Ballistische_Parameter>([&](Ballistische_Parameter& p) {
        EXPECT_EQ(p.Text1->text(), " 150");
        EXPECT_EQ(p.Text3->text(), " 800");
        Type(p.Text2, "4");  // sight line 4 cm above the bore
        Type(p.Text6, "200");
        Type(p.Text9, "150");
        Type(p.Text8, "Testlauf 150 gr");
        Leave(p.Text8);

        // The coefficient from the estimate: pointed.
        whenShown<BallKoeff>([&](BallKoeff& b) {
            EXPECT_EQ(b.Text1->text(), " 150");
            EXPECT_EQ(b.Text2->text(), "7.82");
            QTest::mouseClick(b.Option1, Qt::LeftButton, {}, QPoint(8, b.Option1->height() / 2));
            EXPECT_EQ(b.Label4->text(), "0.34");
            QTest::mouseClick(b.Command1, Qt::LeftButton);
        }, &estimateShown);
        QTest::mouseClick(p.Command2, Qt::LeftButton);
        EXPECT_EQ(p.Text4->text(), " .34");

        whenShown<Tabelle>([&](Tabelle& t) {
            for (int r = 1; r < t.Grid1->rows(); ++r)
                gridRows.push_back(t.Grid1->rowTexts(r).join('\t'));
            // Widen the speed column by dragging its right border.
            QHeaderView* h = t.Grid1->horizontalHeader();
            const int border = h->sectionViewportPosition(1) + h->sectionSize(1) - 1;
            const int y = h->height() / 2;
            QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(border, y));
            QTest::mouseMove(h->viewport(), QPoint(border + 40, y));
            QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(border + 40, y));
            widenedPixels = h->sectionSize(1);

            QTest::mouseClick(t.Command1, Qt::LeftButton);
            clipboard = ui::Clipboard::text();
            engine::State copy = state_;
            expectedClipboard = QString::fromStdString(engine::ClipboardText(copy));
            rowsAfterCopy = t.Grid1->rows() - 1;
            QTest::mouseClick(t.Command2, Qt::LeftButton);
        }, &tableShown);
        QTest::mouseClick(p.Command1, Qt::LeftButton);

        QTest::mouseClick(p.Command3, Qt::LeftButton);
    }, &parametersShown);
    QTest::mouseClick(main.Command5, Qt::LeftButton);

    ASSERT_TRUE(parametersShown);
    ASSERT_TRUE(estimateShown);
    ASSERT_TRUE(tableShown);
    EXPECT_EQ(forms_->find<Ballistische_Parameter>(), nullptr);
    // The main window shows the bullet the estimate dialog handed back.
    EXPECT_EQ(main.Text1->text(), " 150");
    EXPECT_EQ(main.Text5->text(), "7.82");

    // The grid held 0..200 m once each, as the engine writes them.
    ASSERT_EQ(gridRows.size(), 201u);
    EXPECT_TRUE(gridRows.front().startsWith("0.00\t"));
    EXPECT_TRUE(gridRows.back().startsWith("200.00\t"));
    EXPECT_EQ(rowsAfterCopy, 201);
    EXPECT_EQ(clipboard, expectedClipboard);
    EXPECT_TRUE(clipboard.startsWith("Schuss - Tabelle für Testlauf 150 gr\r\n"));
    for (const QString& row : gridRows)
        EXPECT_TRUE(clipboard.contains("\r\n" + row + "\r\n")) << row.toStdString();
    EXPECT_TRUE(clipboard.contains("ballistischer Koeffizient :\t\t0.34\r\n"));

    // Exit writes the settings; the widths are in them.
    ASSERT_GT(widenedPixels, ui::px(500));
    QTest::mouseClick(main.Command2, Qt::LeftButton);
    EXPECT_EQ(ended_, 1);
    QFile f(path("setup.bal"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GE(lines.size(), 41);
    EXPECT_EQ(lines[31].trimmed(), "[Spaltenbreiten Schusstafel]");
    std::vector<double> widths;
    for (int i = 33; i < 41; ++i)
        widths.push_back(engine::ParseNumber(lines[i].toStdString()));
    // No file before: 500 for columns 0 to 5 (column 1 widened), defaults after.
    EXPECT_EQ(widths, (std::vector<double>{500, double(ui::twips(widenedPixels)), 500, 500, 500,
                                            500, 1500, 900}));
}

} // namespace
