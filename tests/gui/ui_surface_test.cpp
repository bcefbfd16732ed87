// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surface: twips to pixels, 1- and 2-pixel lines, lines far
// outside the image cut rather than bent, text at the current point, and the
// clipboard copy of the persistent image.
#include <QClipboard>
#include <QGuiApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "ui/surface.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);

// A 200 x 100 pixel surface.
struct Board {
    Board() { s.setSizeTwips(3000, 1500); }
    ui::Surface s;
    QColor at(int x, int y) const { return s.image().pixelColor(x, y); }
    int coloured() const
    {
        int n = 0;
        for (int y = 0; y < s.image().height(); ++y)
            for (int x = 0; x < s.image().width(); ++x)
                n += at(x, y) != kWhite;
        return n;
    }
};

TEST(Surface, PixelLandsInTheTwipsPixelAndBecomesTheCurrentPoint)
{
    Board b;
    EXPECT_EQ(b.s.image().size(), QSize(200, 100));
    b.s.pixel(14.9, 30, kBlue);
    b.s.pixel(15, 44, kBlue);
    EXPECT_EQ(b.at(0, 2), kBlue);
    EXPECT_EQ(b.at(1, 2), kBlue);
    EXPECT_EQ(b.coloured(), 2);
    EXPECT_EQ(b.s.current(), QPointF(15, 44));
    b.s.clear();
    EXPECT_EQ(b.coloured(), 0);
    EXPECT_EQ(b.s.current(), QPointF(0, 0));
}

TEST(Surface, OneAndTwoPixelLines)
{
    Board b;
    b.s.line(150, 300, 1500, 300, kBlue, 1);  // row 20, columns 10 ... 100
    EXPECT_EQ(b.at(10, 20), kBlue);
    EXPECT_EQ(b.at(55, 20), kBlue);
    EXPECT_EQ(b.at(100, 20), kBlue);
    EXPECT_EQ(b.at(55, 19), kWhite);
    EXPECT_EQ(b.at(55, 21), kWhite);
    b.s.clear();
    b.s.line(150, 600, 1500, 600, kBlue, 2);
    int rows = 0;
    for (int y = 0; y < 100; ++y)
        rows += b.at(55, y) == kBlue;
    EXPECT_EQ(rows, 2);
    EXPECT_TRUE(b.at(55, 40) == kBlue);
}

TEST(Surface, ALineWhoseEndsShareAPixelIsThatPixel)
{
    // A reference line that collapses to its start (all ranges 0) still
    // shows where it stands.
    Board b;
    b.s.line(300, 300, 300, 300, kBlue, 1);
    EXPECT_EQ(b.at(20, 20), kBlue);
    b.s.line(600, 600, 610, 605, kBlue, 1);  // both ends in pixel (40, 40)
    EXPECT_EQ(b.at(40, 40), kBlue);
    EXPECT_EQ(b.coloured(), 2);
    b.s.clear();
    b.s.line(900, 900, 900, 900, kBlue, 2);
    EXPECT_EQ(b.at(60, 60), kBlue);
    EXPECT_GE(b.coloured(), 1);
    EXPECT_LE(b.coloured(), 4);
}

TEST(Surface, ALongShallowLineKeepsItsDirection)
{
    // From row 20 to a point a billion twips away, one twip down per thousand
    // across: across the image the line stays in row 20 (or 21 at its end).
    Board b;
    b.s.line(0, 300, 1e9, 300 + 1e6, kBlue);
    for (int x : {0, 50, 100, 199}) {
        const bool onRow = b.at(x, 20) == kBlue || b.at(x, 21) == kBlue;
        EXPECT_TRUE(onRow) << "column " << x;
    }
    EXPECT_EQ(b.at(100, 60), kWhite);
    EXPECT_EQ(b.s.current(), QPointF(1e9, 300 + 1e6));
}

TEST(Surface, ValuesNoFormulaShouldGiveDrawNothingWrong)
{
    Board b;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    b.s.line(-1e300, -1e300, -1e299, -1e299, kBlue);  // wholly outside
    b.s.line(nan, nan, nan, nan, kBlue);              // a point at 0
    b.s.line(inf, 750, -inf, 750, kBlue);             // across the whole row 50
    b.s.pixel(1e308, -1e308, kBlue);
    b.s.moveTo(1e300, 1e300);
    b.s.print(QStringLiteral("far"), kBlue);
    for (int x : {0, 100, 199})
        EXPECT_EQ(b.at(x, 50), kBlue) << "column " << x;
    EXPECT_EQ(b.at(100, 10), kWhite);
}

TEST(Surface, TextHasItsTopLeftCornerAtTheCurrentPoint)
{
    Board b;
    b.s.moveTo(600, 300);  // pixel (40, 20)
    b.s.print(QStringLiteral("88"), kBlue, false);
    int minX = 1000, minY = 1000, maxY = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (b.at(x, y) != kWhite) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    ASSERT_GE(maxY, 0) << "nothing written";
    EXPECT_GE(minX, 40);
    EXPECT_LE(minX, 43);
    EXPECT_GE(minY, 20);
    EXPECT_LE(maxY, 20 + b.s.textHeightTwips() / 15);
    EXPECT_GT(b.s.current().x(), 600);
    EXPECT_EQ(b.s.current().y(), 300);
}

TEST(Surface, CopyPutsThePersistentImageOnTheClipboard)
{
    Board b;
    b.s.line(0, 0, 2985, 1485, kBlue);
    b.s.copyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, b.s.image().convertToFormat(QImage::Format_RGB32));
}

} // namespace
