// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/rangecardpages.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace print {

namespace {

QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Sizes in points; the card itself in millimetres.
constexpr double kTitlePt = 14;
// Size of the inputs and the date; the table title and input values use its bold face.
constexpr double kTextPt = 8.5;
constexpr double kCellPt = 8;
constexpr double kSmallPt = 7;   // the least anything is printed at
constexpr double kCardWidthMm = 90;
// A minimum: the card becomes taller when its contents need it.
constexpr double kCardHeightMm = 60;
constexpr double kPictureHeightMm = 85;
// With less than this left under the last rows, the picture moves to a page of its own.
constexpr double kLeastPictureHeightMm = 55;

// The rows of the table and the dope card below the minimum energy.
const QColor kLowEnergyColour(190, 0, 0);

// Colours for the trajectory picture's lines, curves and texts alike; a value outside the
// enumerators comes out black.
QColor RoleColour(engine::PlotRole r)
{
    switch (r) {
    case engine::PlotRole::Frame: return QColor(0, 0, 0);
    case engine::PlotRole::Grid: return QColor(200, 200, 200);
    case engine::PlotRole::Zero: return QColor(110, 110, 110);
    case engine::PlotRole::Height: return QColor(0, 60, 200);
    case engine::PlotRole::Drift: return QColor(200, 30, 30);
    case engine::PlotRole::Text: return QColor(0, 0, 0);
    }
    return QColor(0, 0, 0);
}

// Everything about the page that the painting needs, in device pixels.
class Pages {
public:
    // Only reads the device's measures and makes the fonts. Resolution and page layout must be set
    // on the device before this, because everything later is computed from these numbers.
    Pages(QPagedPaintDevice& device, const engine::RangeCard& card) : device_(device), card_(card)
    {
        dpi_ = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
        width_ = device.width();
        height_ = device.height();
        text_ = PageFont(kTextPt, false);
        bold_ = PageFont(kTextPt, true);
        title_ = PageFont(kTitlePt, true);
        small_ = PageFont(kSmallPt, false);
        smallBold_ = PageFont(kSmallPt, true);
        cell_ = PageFont(kCellPt, false);
        heading_ = PageFont(kSmallPt + 0.5, true);
    }

    // Measures first, paints second. The inputs' height and the table's row and heading heights
    // must be known before plan() can share out the rows, and plan() must have counted the pages
    // before the first footer prints "1 of n". Returns the page count, or 0 if the painter cannot
    // start.
    int paint()
    {
        layoutInputs();
        layoutTable();
        plan();
        if (!painter_.begin(&device_))
            return 0;
        page_ = 1;
        paintFirstHead();
        // Neighbouring entries bound a page: starts of 0, 30, 75 give rows 0 to 29 on the first
        // page and 30 to 74 on the second.
        for (std::size_t p = 0; p + 1 < pageStarts_.size(); ++p) {
            if (p > 0) {
                nextPage();
                paintRunningHead();
            }
            paintTableRows(pageStarts_[p], pageStarts_[p + 1]);
        }
        if (pictureOwnPage_) {
            nextPage();
            paintRunningHead();
        }
        paintPicture();
        // The dope card has a page to itself. nextPage() writes the footer of the page being left,
        // so the last page needs its own paintFooter() call.
        nextPage();
        paintDopeCard();
        paintFooter();
        painter_.end();
        return page_;
    }

private:
    double pt(double x) const { return x * dpi_ / 72.0; }
    double mm(double x) const { return x * dpi_ / 25.4; }
    // The plot geometry is in twips, 1440 to the inch; px() is the way back. At 600 dpi, 600 px
    // are 1440 twips.
    double twips(double px) const { return px * 1440.0 / dpi_; }
    double px(double tw) const { return tw * dpi_ / 1440.0; }
    double bottom() const { return height_ - footerHeight(); }
    // A strip two small lines high is kept free at the foot; bottom() is where the contents must
    // end.
    double footerHeight() const { return QFontMetricsF(small_, &device_).height() * 2; }
    // 85 mm, or 45 % of the height above the footer on a low page. The share takes over when that
    // height is under about 189 mm.
    double pictureHeight() const { return std::min(mm(kPictureHeightMm), (height_ - footerHeight()) * 0.45); }
    // Under the last rows the picture may be a little lower than on a page
    // of its own, but not below this.
    double leastPictureHeight() const { return std::min(mm(kLeastPictureHeightMm), pictureHeight()); }

    double lineHeight(const QFont& f) const { return QFontMetricsF(f, &device_).height(); }

    // Words broken onto lines no wider than `width`; a single word wider
    // than that stays whole on its line.
    QStringList wrap(const QString& text, const QFont& f, double width) const
    {
        const QFontMetricsF m(f, &device_);
        QStringList lines;
        QString line;
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // The test for an empty line keeps a too wide first word from leaving a blank line
            // before it.
            if (!line.isEmpty() && m.horizontalAdvance(tried) > width) {
                lines << line;
                line = word;
            } else {
                line = tried;
            }
        }
        // Even an empty text gives one line, possibly blank, so callers can count on a height of
        // at least one.
        if (!line.isEmpty() || lines.isEmpty())
            lines << line;
        return lines;
    }

    // Takes the top of the line, as all the layout here does, and adds the ascent because drawText
    // places the baseline.
    void text(const QFont& f, double x, double top, const QString& t, const QColor& c = Qt::black)
    {
        painter_.setFont(f);
        painter_.setPen(c);
        painter_.drawText(QPointF(x, top + QFontMetricsF(f, &device_).ascent()), t);
    }

    void textRight(const QFont& f, double right, double top, const QString& t, const QColor& c)
    {
        painter_.setPen(c);
        textRight(f, right, top, t);
    }

    // Draws with whatever pen is current; the overload above sets the colour and then calls this
    // one.
    void textRight(const QFont& f, double right, double top, const QString& t)
    {
        const QFontMetricsF m(f, &device_);
        painter_.setFont(f);
        painter_.drawText(QPointF(right - m.horizontalAdvance(t), top + m.ascent()), t);
    }

    // --- the table's columns -------------------------------------------------------

    // The columns' widths for the cell and heading fonts: the widest cell
    // or heading word of each.
    std::vector<double> columnWidths(const QFont& cellFont, const QFont& headingFont) const
    {
        const std::size_t n = card_.headings.size();
        const QFontMetricsF cm(cellFont, &device_);
        const QFontMetricsF hm(headingFont, &device_);
        std::vector<double> widths(n, 0);
        for (std::size_t c = 0; c < n; ++c) {
            // Headings may wrap between words, so only their widest single word sets a lower limit
            // here.
            for (const QString& w : q(card_.headings[c]).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widths[c] = std::max(widths[c], hm.horizontalAdvance(w));
        }
        // The widest cell of a column is one of its longest texts: measuring
        // only those keeps a 3000-row table fast.
        std::vector<std::size_t> longest(n, 0);
        for (const auto& row : card_.cells)
            for (std::size_t c = 0; c < n && c < row.size(); ++c)
                longest[c] = std::max(longest[c], row[c].size());
        std::vector<QString> seen(n);
        for (const auto& row : card_.cells)
            for (std::size_t c = 0; c < n && c < row.size(); ++c)
                if (row[c].size() == longest[c]) {
                    const QString t = q(row[c]);
                    // A text equal to the last one measured in this column is skipped, which saves
                    // work where values repeat from row to row.
                    if (t != seen[c]) {
                        seen[c] = t;
                        widths[c] = std::max(widths[c], cm.horizontalAdvance(t));
                    }
                }
        return widths;
    }

    // Settles fonts, column widths, gap and heights for the whole table, so that its columns stand
    // alike on each page. plan() relies on headingHeight_ and rowHeight_ from here.
    void layoutTable()
    {
        const std::size_t n = card_.headings.size();
        gap_ = pt(7);
        double sum = 0;
        // A table too wide for the page is set a little smaller, down to
        // the 7 pt below which nothing is printed.
        for (double size : {kCellPt, kCellPt - 0.5, kSmallPt}) {
            cell_ = PageFont(size, false);
            // Headings are at most 7.5 pt and never larger than the cells: cell sizes 8, 7.5 and 7
            // go with headings of 7.5, 7.5 and 7.
            heading_ = PageFont(std::min(size, kSmallPt + 0.5), true);
            widths_ = columnWidths(cell_, heading_);
            sum = 0;
            for (double w : widths_)
                sum += w + gap_;
            // Leaving here keeps the first size that fits. If none does, the 7 pt fonts and widths
            // of the last round stay.
            if (sum <= width_)
                break;
        }
        // Room left over widens every column alike, so the headings wrap less.
        if (n > 0 && sum < width_) {
            // With 6 columns needing 400 pt on a page of 460 pt, each column gains 10 pt.
            const double extra = (width_ - sum) / static_cast<double>(n);
            for (double& w : widths_)
                w += extra;
        } else if (n > 0) {
            // Still too wide at the smallest size, so the gaps give way: 10 columns that are 20 pt
            // over go from 7 pt gaps to 5 pt. They stop at 3 pt.
            gap_ = std::max(pt(3), gap_ - (sum - width_) / static_cast<double>(n));
        }
        headingLines_.clear();
        int most = 1;
        for (std::size_t c = 0; c < n; ++c) {
            // Wrapped only now, when the final widths are known. The column with the most lines
            // sets the height of all headings.
            headingLines_.push_back(wrap(q(card_.headings[c]), heading_, widths_[c]));
            most = std::max(most, static_cast<int>(headingLines_.back().size()));
        }
        // The 4 pt hold the rule that paintHeadings() draws 2 pt above the first row.
        headingHeight_ = most * lineHeight(heading_) + pt(4);
        rowHeight_ = lineHeight(cell_) * 1.12;
    }

    // Where each input goes: half of them on each side, every value broken
    // onto as many lines as it needs.
    void layoutInputs()
    {
        inputLines_.clear();
        const std::size_t n = card_.inputs.size();
        // Rounded up, so the left side takes the odd one: 7 inputs go 4 left and 3 right.
        const std::size_t half = (n + 1) / 2;
        const QFontMetricsF m(text_, &device_);
        const double column = width_ / 2;
        int most = 0;
        for (int side = 0; side < 2; ++side) {
            const std::size_t from = side == 0 ? 0 : half;
            const std::size_t to = side == 0 ? half : n;
            double labelWidth = 0;
            for (std::size_t i = from; i < to; ++i)
                labelWidth = std::max(labelWidth, m.horizontalAdvance(q(card_.inputs[i].first) + QStringLiteral(": ")));
            // Labels may take at most 60 % of their column, so a long one cannot squeeze out the
            // values; paintFirstHead() shortens it instead.
            labelWidth = std::min(labelWidth, column * 0.6);
            const double valueWidth = column - labelWidth - pt(8);
            int line = 0;
            for (std::size_t i = from; i < to; ++i) {
                InputLine l;
                l.side = side;
                l.line = line;
                l.label = q(card_.inputs[i].first);
                l.labelWidth = labelWidth;
                l.valueWidth = valueWidth;
                // Wrapped in the bold face because the values are printed in it.
                l.value = wrap(q(card_.inputs[i].second), bold_, valueWidth);
                // The next input starts below all lines of this value, so the two sides run
                // independently and the longer one sets the height.
                line += static_cast<int>(l.value.size());
                inputLines_.push_back(std::move(l));
            }
            most = std::max(most, line);
        }
        // The factor 1.1 must stay the same as the line pitch in paintFirstHead(), or the inputs
        // would not fill exactly the height planned for them.
        inputsHeight_ = most * lineHeight(text_) * 1.1;
    }

    // Has to add up to the steps of paintFirstHead(): its 3 pt and 7 pt around the rule are the 10
    // pt here. A change in one needs the same in the other, or the planned rows no longer fit the
    // page.
    double firstHeadHeight() const
    {
        return lineHeight(title_) + pt(10) + inputsHeight_ + pt(8) +
               lineHeight(bold_) + pt(4);
    }

    double runningHeadHeight() const { return lineHeight(small_) + pt(6); }

    // Which rows go on which page, and whether the picture needs a page of
    // its own; the footers count the pages before they are painted.
    void plan()
    {
        const std::size_t rows = card_.cells.size();
        const auto fit = [this](double top) {
            // Whole rows only: 750 px left after the headings and rows of 20 px give 37. At least
            // 1 is returned even when there is no space, which lets the loop below finish.
            return static_cast<std::size_t>(std::max(1.0, std::floor((bottom() - top - headingHeight_) / rowHeight_)));
        };
        pageStarts_.assign(1, 0);
        // A card without rows gives the starts 0 and 0, which is still one page, with headings but
        // no rows.
        std::size_t next = std::min(rows, fit(firstHeadHeight()));
        double used = firstHeadHeight() + headingHeight_ + static_cast<double>(next) * rowHeight_;
        pageStarts_.push_back(next);
        // The loop ends: each page takes at least one row.
        while (next < rows) {
            const std::size_t take = std::min(rows - next, fit(runningHeadHeight()));
            next += take;
            pageStarts_.push_back(next);
            // After the loop this is where the rows end on the last table page, the place where
            // the picture would begin.
            used = runningHeadHeight() + headingHeight_ + static_cast<double>(take) * rowHeight_;
        }
        // The 10 pt are the space paintPicture() leaves above the picture.
        pictureOwnPage_ = used + pt(10) + leastPictureHeight() > bottom();
        // Table pages, the picture's page if it has one, and the dope card's page: starts of 0,
        // 30, 75 and a separate picture make 2 + 1 + 1 = 4.
        total_ = static_cast<int>(pageStarts_.size() - 1) + (pictureOwnPage_ ? 1 : 0) + 1;
    }

    // --- the heads -------------------------------------------------------------------------

    QString title() const
    {
        if (!card_.title.empty())
            return q(card_.title);
        return card_.english ? QStringLiteral("Trajectory table") : QStringLiteral("Schusstafel");
    }

    void paintFirstHead()
    {
        y_ = 0;
        // The date's width and 12 pt are kept free at the right, and the title is shortened to
        // what remains.
        const double dateWidth = QFontMetricsF(text_, &device_).horizontalAdvance(q(card_.date)) + pt(12);
        text(title_, 0, y_, QFontMetricsF(title_, &device_).elidedText(title(), Qt::ElideRight, width_ - dateWidth));
        // The smaller date is lowered by the difference in line height, so both lines end at the
        // same level.
        textRight(text_, width_, y_ + lineHeight(title_) - lineHeight(text_), q(card_.date));
        y_ += lineHeight(title_) + pt(3);
        painter_.setPen(QPen(Qt::black, pt(0.6)));
        painter_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += pt(7);
        // The inputs in two columns of label and value; a long value takes
        // more lines.
        const QFontMetricsF m(text_, &device_);
        const QFontMetricsF bm(bold_, &device_);
        const double lh = lineHeight(text_) * 1.1;
        for (const InputLine& l : inputLines_) {
            const double x = l.side * (width_ / 2);
            const double y = y_ + l.line * lh;
            if (!l.label.isEmpty())
                text(text_, x, y, m.elidedText(l.label + QLatin1Char(':'), Qt::ElideMiddle, l.labelWidth - pt(2)));
            double vy = y;
            for (const QString& v : l.value) {
                // wrap() leaves a single overlong word whole; here it is cut with an ellipsis so
                // that it stays in its column.
                text(bold_, x + l.labelWidth, vy, bm.elidedText(v, Qt::ElideRight, l.valueWidth));
                vy += lh;
            }
        }
        y_ += inputsHeight_ + pt(8);
        text(bold_, 0, y_, q(card_.tableTitle));
        y_ += lineHeight(bold_) + pt(4);
    }

    void paintRunningHead()
    {
        y_ = 0;
        const QFontMetricsF m(small_, &device_);
        const double dateWidth = m.horizontalAdvance(q(card_.date)) + pt(12);
        text(small_, 0, y_,
             m.elidedText(title() + QStringLiteral(" · ") + q(card_.tableTitle), Qt::ElideRight, width_ - dateWidth));
        textRight(small_, width_, y_, q(card_.date));
        y_ += runningHeadHeight();
    }

    void paintFooter()
    {
        const QString t = card_.english ? QStringLiteral("Ballisto 2 · page %1 of %2")
                                        : QStringLiteral("Ballisto 2 · Seite %1 von %2");
        // Needs total_ from plan(); page_ is the page being finished.
        const QString s = t.arg(page_).arg(total_);
        const QFontMetricsF m(small_, &device_);
        painter_.setFont(small_);
        painter_.setPen(Qt::black);
        painter_.drawText(QPointF((width_ - m.horizontalAdvance(s)) / 2, height_ - m.descent()), s);
    }

    // The footer must come before newPage(), as a page cannot be painted on once it has been left.
    // The caller draws the new page's head.
    void nextPage()
    {
        paintFooter();
        device_.newPage();
        ++page_;
        y_ = 0;
    }

    // --- the table ----------------------------------------------------------------------------

    void paintHeadings()
    {
        const double lh = lineHeight(heading_);
        double x = 0;
        painter_.setPen(Qt::black);
        for (std::size_t c = 0; c < widths_.size(); ++c) {
            const QFontMetricsF m(heading_, &device_);
            double y = y_;
            for (const QString& l : headingLines_[c]) {
                painter_.setFont(heading_);
                // Each line is centred over its column. Half the gap lies on either side of a
                // column, and paintTableRows() uses the same offsets.
                painter_.drawText(QPointF(x + gap_ / 2 + (widths_[c] - m.horizontalAdvance(l)) / 2, y + m.ascent()), l);
                y += lh;
            }
            x += widths_[c] + gap_;
        }
        y_ += headingHeight_;
        painter_.setPen(QPen(Qt::black, pt(0.5)));
        painter_.drawLine(QPointF(0, y_ - pt(2)), QPointF(width_, y_ - pt(2)));
    }

    void paintTableRows(std::size_t first, std::size_t last)
    {
        paintHeadings();
        const QFontMetricsF m(cell_, &device_);
        // Set after the headings, which leave their own font in the painter.
        painter_.setFont(cell_);
        const QColor shade(238, 238, 238);
        // Stripes count from the page's first row, so each page begins unshaded. A row without an
        // entry in lowEnergy is drawn in black.
        for (std::size_t r = first; r < last && r < card_.cells.size(); ++r) {
            if ((r - first) % 2 == 1)
                painter_.fillRect(QRectF(0, y_, width_, rowHeight_), shade);
            // Rows below the minimum energy in their own colour.
            painter_.setPen(r < card_.lowEnergy.size() && card_.lowEnergy[r] ? kLowEnergyColour : QColor(Qt::black));
            double x = 0;
            const auto& row = card_.cells[r];
            for (std::size_t c = 0; c < widths_.size(); ++c) {
                // Cells are set flush right. Short rows and empty cells keep their column free,
                // since x moves on either way.
                if (c < row.size() && !row[c].empty()) {
                    const QString t = q(row[c]);
                    painter_.drawText(QPointF(x + gap_ / 2 + widths_[c] - m.horizontalAdvance(t), y_ + m.ascent()), t);
                }
                x += widths_[c] + gap_;
            }
            y_ += rowHeight_;
        }
    }

    // --- the picture -----------------------------------------------------------------------------

    void paintPicture()
    {
        y_ += pt(10);
        // Takes what is left above the footer, up to the full height. When the picture shares the
        // last table page, plan() has made sure that this is at least leastPictureHeight().
        const double h = std::min(pictureHeight(), bottom() - y_);
        const QFontMetricsF m(small_, &device_);
        // The engine gets the area and a text measure in twips and returns lines, curves and
        // texts; at() turns its points into page pixels below the picture's top.
        const engine::PlotGeometry g = engine::TrajectoryPlot(
            card_.plot, twips(width_), twips(h),
            [this, &m](const std::string& t) { return twips(m.horizontalAdvance(q(t))); }, twips(m.height()));
        const double top = y_;
        auto at = [this, top](const engine::PlotPoint& p) { return QPointF(px(p.x), top + px(p.y)); };
        for (const engine::PlotLine& l : g.lines) {
            painter_.setPen(QPen(RoleColour(l.role), pt(0.5) * l.widthPx));
            painter_.drawLine(at(l.a), at(l.b));
        }
        for (const engine::PlotCurve& c : g.curves) {
            // A single point makes no line.
            if (c.points.size() < 2)
                continue;
            QPolygonF poly;
            poly.reserve(static_cast<qsizetype>(c.points.size()));
            for (const engine::PlotPoint& p : c.points)
                poly << at(p);
            painter_.setPen(QPen(RoleColour(c.role), pt(1.2)));
            painter_.drawPolyline(poly);
        }
        for (const engine::PlotText& t : g.texts) {
            // Texts come last, over grid and curves.
            const QPointF p = at(t.topLeft);
            text(small_, p.x(), p.y(), q(t.text), RoleColour(t.role));
        }
        y_ += h;
    }

    // --- the dope card ---------------------------------------------------------------------------

    void paintDopeCard()
    {
        const engine::DopeCard& d = card_.dope;
        y_ = 0;
        text(bold_, 0, y_, card_.english ? QStringLiteral("Dope card – cut along the marks and tape it to the stock")
                                         : QStringLiteral("Dope-Karte – an den Marken ausschneiden und an den Schaft kleben"));
        // The 8 mm here and at the left leave room for the cut marks, which reach 1.5 + 5 = 6.5 mm
        // beyond the card.
        y_ += lineHeight(bold_) + mm(8);
        const double pad = mm(2.2);
        const double cardW = mm(kCardWidthMm);
        // 90 mm less twice 2.2 mm leaves 85.6 mm for the columns.
        const double innerW = cardW - 2 * pad;
        const double left = mm(8);
        // Heights inside the card; it grows beyond 6 cm rather than print
        // below 7 pt.
        const QFontMetricsF nm(small_, &device_);
        // wrap() gives one line even for an empty text, so the zero and note lines each take at
        // least one line's height.
        const QStringList zero = wrap(q(d.zero), small_, innerW);
        const QStringList note = wrap(q(d.note), small_, innerW);
        const std::size_t cols = d.headings.size();
        // Each heading on one line where the card is wide enough for all of
        // them, else broken between its words.
        const QFontMetricsF hm(smallBold_, &device_);
        // Column widths with each heading in one piece, plus 2 pt, or with only its longest word.
        // The cells count in both cases.
        const auto widths = [&](bool whole) {
            std::vector<double> w(cols, 0);
            for (std::size_t c = 0; c < cols; ++c) {
                if (whole)
                    w[c] = hm.horizontalAdvance(q(d.headings[c])) + pt(2);
                else
                    for (const QString& word : q(d.headings[c]).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        w[c] = std::max(w[c], hm.horizontalAdvance(word));
                for (const auto& row : d.rows)
                    if (c < row.size())
                        w[c] = std::max(w[c], nm.horizontalAdvance(q(row[c])));
            }
            return w;
        };
        const auto total = [](const std::vector<double>& w) {
            double sum = 0;
            for (double x : w)
                sum += x;
            return sum;
        };
        std::vector<double> w = widths(true);
        if (total(w) > innerW)
            w = widths(false);
        const double sum = total(w);
        // Spare width goes to the gaps: 240 pt inside, columns of 190 pt and 5 columns give 10 pt
        // each. 2 pt is the least.
        const double cgap = cols > 0 ? std::max(pt(2), (innerW - sum) / static_cast<double>(cols)) : 0;
        std::vector<QStringList> heads;
        int most = 1;
        for (std::size_t c = 0; c < cols; ++c) {
            heads.push_back(wrap(q(d.headings[c]), smallBold_, w[c] + cgap));
            most = std::max(most, static_cast<int>(heads.back().size()));
        }
        const double lh = nm.height();
        const double rowH = lh;
        // The sum of all vertical steps taken below; a new step there has to be added here, or the
        // contents would run past the border. Without rows one line is still counted, for the
        // message printed in their place.
        const double content = lineHeight(bold_) + zero.size() * lh + pt(3) + most * lh + pt(2) +
                               static_cast<double>(std::max<std::size_t>(d.rows.size(), 1)) * rowH + pt(3) +
                               note.size() * lh;
        // The contents may push the card beyond 60 mm, but a short list does not make it smaller.
        const double cardH = std::max(mm(kCardHeightMm), content + 2 * pad);
        const QRectF card(left, y_, cardW, cardH);
        painter_.setPen(QPen(QColor(120, 120, 120), pt(0.4), Qt::DotLine));
        painter_.drawRect(card);
        // Cut marks just outside each corner.
        painter_.setPen(QPen(Qt::black, pt(0.5)));
        const double gapMark = mm(1.5), len = mm(5);
        for (const QPointF& c : {card.topLeft(), card.topRight(), card.bottomLeft(), card.bottomRight()}) {
            // The sign points away from the card: left and top corners draw towards smaller
            // coordinates, the others towards larger ones.
            const double sx = c.x() == card.left() ? -1 : 1;
            const double sy = c.y() == card.top() ? -1 : 1;
            painter_.drawLine(QPointF(c.x() + sx * gapMark, c.y()), QPointF(c.x() + sx * (gapMark + len), c.y()));
            painter_.drawLine(QPointF(c.x(), c.y() + sy * gapMark), QPointF(c.x(), c.y() + sy * (gapMark + len)));
        }
        double y = card.top() + pad;
        const double x0 = card.left() + pad;
        const QString name = d.title.empty() ? title() : q(d.title);
        text(bold_, x0, y, QFontMetricsF(bold_, &device_).elidedText(name, Qt::ElideRight, innerW));
        y += lineHeight(bold_);
        for (const QString& l : zero) {
            text(small_, x0, y, l);
            y += lh;
        }
        y += pt(3);
        double x = x0;
        for (std::size_t c = 0; c < cols; ++c) {
            double hy = y;
            for (const QString& l : heads[c]) {
                const double lw = QFontMetricsF(smallBold_, &device_).horizontalAdvance(l);
                // Headings end where the figures below them end. One wider than that space starts
                // at the column's left edge instead, so it does not run into the column before.
                text(smallBold_, x + w[c] + cgap / 2 - std::min(lw, w[c] + cgap / 2), hy, l);
                hy += lh;
            }
            x += w[c] + cgap;
        }
        // 1 pt above the rule and 1 pt below make the 2 pt counted in the card's height.
        y += most * lh + pt(1);
        painter_.setPen(QPen(Qt::black, pt(0.4)));
        painter_.drawLine(QPointF(x0, y), QPointF(x0 + innerW, y));
        y += pt(1);
        // With no rows the message explains the card from inside; with rows it goes below the
        // card, past the lower cut marks.
        if (d.rows.empty()) {
            text(small_, x0, y, q(d.message));
            y += rowH;
        }
        for (std::size_t r = 0; r < d.rows.size(); ++r) {
            if (r % 2 == 1)
                painter_.fillRect(QRectF(x0, y, innerW, rowH), QColor(238, 238, 238));
            const QColor colour = r < d.lowEnergy.size() && d.lowEnergy[r] ? kLowEnergyColour : QColor(Qt::black);
            x = x0;
            for (std::size_t c = 0; c < cols; ++c) {
                if (c < d.rows[r].size())
                    textRight(small_, x + w[c] + cgap / 2, y, q(d.rows[r][c]), colour);
                x += w[c] + cgap;
            }
            y += rowH;
        }
        y += pt(3);
        for (const QString& l : note) {
            text(small_, x0, y, l);
            y += lh;
        }
        if (!d.rows.empty() && !d.message.empty())
            text(small_, left, card.bottom() + mm(8), q(d.message));
    }

    // Device and card are only referenced, so both must outlive this object.
    QPagedPaintDevice& device_;
    const engine::RangeCard& card_;
    QPainter painter_;
    double dpi_ = 72;
    double width_ = 0, height_ = 0;
    QFont text_, bold_, title_, small_, smallBold_, cell_, heading_;
    std::vector<double> widths_;
    std::vector<QStringList> headingLines_;
    // One input as placed by layoutInputs(): side is 0 for left and 1 for right, and line counts
    // text lines from the top of that side, not inputs.
    struct InputLine {
        int side = 0, line = 0;
        QString label;
        QStringList value;
        double labelWidth = 0, valueWidth = 0;
    };
    std::vector<InputLine> inputLines_;
    double inputsHeight_ = 0;
    std::vector<std::size_t> pageStarts_;  // first row of each table page, then the end
    bool pictureOwnPage_ = false;
    double gap_ = 0, headingHeight_ = 0, rowHeight_ = 0;
    // Top of the next thing to draw, in device pixels from the top of the current page.
    double y_ = 0;
    int page_ = 1, total_ = 1;
};

} // namespace

Paper LocalePaper()
{
    // Letter goes with the US system alone; a locale with the British imperial system gets A4 like
    // the metric ones.
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? Paper::Letter : Paper::A4;
}

QPageSize PageSize(Paper paper)
{
    return QPageSize(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
}

// Works on any paged device already set up by the caller, and returns the number of pages or 0 if
// painting could not start.
int PaintRangeCard(QPagedPaintDevice& device, const engine::RangeCard& card)
{
    Pages pages(device, card);
    return pages.paint();
}

QFont PageFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    // The hint asks for another sans serif face where this family is not installed. Since the
    // metrics may then differ, the layout measures its text instead of assuming widths.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Shared by the range card and the load sheet: sets up the PDF and leaves the pages to paint,
// which must return the page count. A result of 0, like a buffer that will not open, gives an
// empty array.
QByteArray PagesPdf(const std::string& title, Paper paper, const std::function<int(QPagedPaintDevice&)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        // The writer lives in a block of its own, so it is gone before the buffer is closed and
        // the bytes are returned.
        QPdfWriter writer(&buffer);
        // Set before paint runs, because the painting classes read resolution and page size once,
        // when they are made.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("Ballisto 2"));
        writer.setTitle(q(title));
        // Margins of 15 mm on each side leave 180 by 267 mm on A4, and the device's width and
        // height cover only that area.
        writer.setPageLayout(QPageLayout(PageSize(paper), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        if (paint(writer) == 0)
            return {};
    }
    buffer.close();
    return bytes;
}

QByteArray RangeCardPdf(const engine::RangeCard& card, Paper paper)
{
    return PagesPdf(card.title, paper, [&card](QPagedPaintDevice& d) { return PaintRangeCard(d, card); });
}

} // namespace print
