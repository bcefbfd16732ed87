// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/loadpages.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace print {

namespace {

// The engine's texts are taken as UTF-8, with the length from the string itself.
QString q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Paints one LoadSheet from top to bottom. y_ is the shared cursor in device pixels: each helper
// draws at y_ and moves it down, so the calls in paint() are the layout. The cursor and page count
// are not reset, so one object serves one paint() call.
class Sheet {
public:
    Sheet(QPagedPaintDevice& device, const LoadSheet& s) : device_(device), s_(s) {
        dpi_ = device.logicalDpiY() > 0 ? device.logicalDpiY() : 72;
        width_ = device.width();
        height_ = device.height();
    }

    // Returns the number of pages, or 0 when the painter cannot start on the device; PagesPdf
    // takes that 0 as failure.
    int paint() {
        if (!p_.begin(&device_)) return 0;
        const QFont title = PageFont(14, true), text = PageFont(8.5, false), bold = PageFont(8.5, true),
                    cell = PageFont(8, false);
        const QString heading = q(s_.title).isEmpty() ? (s_.english ? QStringLiteral("Load development")
                                                                    : QStringLiteral("Ladungsentwicklung"))
                                                      : q(s_.title);
        line(title, heading);
        p_.setFont(text);
        const QFontMetricsF tm(text, &device_);
        // line() has already moved y_ past the title, so the title's height is taken off again to
        // set the date at the right end of the same line.
        p_.drawText(QPointF(width_ - tm.horizontalAdvance(q(s_.date)), y_ - lh(title) + tm.ascent()), q(s_.date));
        p_.setPen(QPen(Qt::black, pt(0.6)));
        p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
        y_ += pt(6);
        table(bold, cell);
        y_ += pt(4);
        line(bold, q(s_.nodeLine));
        y_ += pt(6);
        // The engine lays the picture out in twips, so page width, height and text measures all go
        // through tw(). picture() turns the result back into pixels.
        picture(engine::VelocityPlot(s_.ladder, s_.units, s_.text, tw(width_), tw(mm(70)), widthOf(cell), tw(lh(cell))),
                mm(70), cell);
        picture(engine::GroupSizePlot(s_.ladder, s_.units, s_.text, tw(width_), tw(mm(55)), widthOf(cell), tw(lh(cell))),
                mm(55), cell);
        // Without a group title there is no second part, and the shots and figures are not drawn.
        if (!s_.groupTitle.empty()) {
            device_.newPage();
            ++pages_;
            y_ = 0;
            line(title, q(s_.groupTitle));
            y_ += pt(4);
            // The target is square: 110 mm, or the page width where that is less.
            const double side = std::min(width_, mm(110));
            const engine::LoadPicture target =
                engine::TargetPlot(s_.shots, s_.group, s_.units.unit, s_.text, tw(side), tw(side), widthOf(cell), tw(lh(cell)));
            PaintLoadPicture(p_, target, QPointF(0, y_), 1 / tw(1), cell);
            y_ += side + pt(8);
            // The figures stand in columns of blanks: a face of one width keeps them.
            QFont fixed(QStringLiteral("DejaVu Sans Mono"));
            fixed.setStyleHint(QFont::Monospace);
            fixed.setPointSizeF(8);
            // Each figure line goes through line() and so through room(); a long list runs on to
            // further pages.
            for (const std::string& l : s_.groupLines) line(fixed, q(l));
        }
        p_.end();
        return pages_;
    }

private:
    double pt(double x) const { return x * dpi_ / 72.0; }
    double mm(double x) const { return x * dpi_ / 25.4; }
    // Twips are 1/1440 inch: at 600 dpi, 600 px give 1440 twips. 1 / tw(1) is therefore the pixels
    // per twip that PaintLoadPicture wants, here about 0.417.
    double tw(double px) const { return px * 1440.0 / dpi_; }
    double lh(const QFont& f) const { return QFontMetricsF(f, &device_).height(); }

    // The measuring function handed to the engine, answering in twips. It holds its own copy of
    // the font but points to this Sheet, so it must not outlive it.
    engine::TextWidth widthOf(const QFont& f) const {
        return [this, f](const std::string& t) { return tw(QFontMetricsF(f, &device_).horizontalAdvance(q(t))); };
    }

    // Starts a new page when a block of height h no longer fits. At the top of a page it does
    // nothing, since a block taller than the page would gain nothing from another empty one.
    void room(double h) {
        if (y_ + h <= height_ || y_ == 0) return;
        device_.newPage();
        ++pages_;
        y_ = 0;
    }

    // One line, never wrapped: text wider than the page ends in an ellipsis. Font and pen are set
    // after room(), on the page that takes the text.
    void line(const QFont& f, const QString& t) {
        room(lh(f));
        p_.setFont(f);
        p_.setPen(Qt::black);
        p_.drawText(QPointF(0, y_ + QFontMetricsF(f, &device_).ascent()),
                    QFontMetricsF(f, &device_).elidedText(t, Qt::ElideRight, width_));
        y_ += lh(f) * 1.1;
    }

    void table(const QFont& headFont, const QFont& cellFont) {
        const std::size_t n = s_.headings.size();
        if (n == 0) return;
        const QFontMetricsF hm(headFont, &device_), cm(cellFont, &device_);
        std::vector<double> widths(n, 0);
        std::vector<QStringList> heads(n);
        for (std::size_t c = 0; c < n; ++c) {
            // Headings are stacked one word per line, so a column need only be as wide as its
            // widest heading word or cell.
            heads[c] = q(s_.headings[c]).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString& w : heads[c]) widths[c] = std::max(widths[c], hm.horizontalAdvance(w));
            for (const auto& row : s_.cells)
                if (c < row.size()) widths[c] = std::max(widths[c], cm.horizontalAdvance(q(row[c])));
        }
        double sum = 0;
        for (double w : widths) sum += w;
        // Spare width is shared among the columns: 400 pt of page, 280 pt of columns and 4 columns
        // give gaps of 30 pt. The gap is never under 3 pt.
        const double gap = n > 1 ? std::max(pt(3), (width_ - sum) / static_cast<double>(n)) : pt(3);
        std::size_t most = 1;
        for (const QStringList& h : heads) most = std::max<std::size_t>(most, static_cast<std::size_t>(h.size()));
        auto header = [&] {
            // Asks for the headings plus one row, so that headings do not stand alone at the foot
            // of a page.
            room(lh(headFont) * static_cast<double>(most) + lh(cellFont));
            p_.setFont(headFont);
            double x = 0;
            for (std::size_t c = 0; c < n; ++c) {
                for (qsizetype k = 0; k < heads[c].size(); ++k)
                    p_.drawText(QPointF(x, y_ + lh(headFont) * static_cast<double>(k) + hm.ascent()), heads[c][k]);
                x += widths[c] + gap;
            }
            y_ += lh(headFont) * static_cast<double>(most) + pt(2);
            p_.setPen(QPen(Qt::black, pt(0.4)));
            p_.drawLine(QPointF(0, y_), QPointF(width_, y_));
            y_ += pt(2);
        };
        header();
        for (const auto& row : s_.cells) {
            if (y_ + lh(cellFont) > height_) {
                // Asking for a whole page height forces the break, as y_ is above zero here. The
                // headings are then repeated, and the cell font is set again below because
                // header() leaves its own.
                room(height_);
                header();
            }
            p_.setFont(cellFont);
            double x = 0;
            for (std::size_t c = 0; c < n && c < row.size(); ++c) {
                p_.drawText(QPointF(x, y_ + cm.ascent()), q(row[c]));
                x += widths[c] + gap;
            }
            y_ += lh(cellFont) * 1.1;
        }
    }

    void picture(const engine::LoadPicture& pic, double h, const QFont& f) {
        room(h);
        PaintLoadPicture(p_, pic, QPointF(0, y_), 1 / tw(1), f);
        y_ += h + pt(6);
    }

    QPagedPaintDevice& device_;
    const LoadSheet& s_;
    QPainter p_;
    double dpi_ = 72, width_ = 0, height_ = 0, y_ = 0;
    int pages_ = 1;
};

} // namespace

QColor LoadRoleColour(engine::LoadRole r) {
    switch (r) {
    case engine::LoadRole::Frame: return QColor(0, 0, 0);
    case engine::LoadRole::Grid: return QColor(205, 205, 205);
    case engine::LoadRole::Text: return QColor(0, 0, 0);
    case engine::LoadRole::Velocity: return QColor(0, 60, 200);
    case engine::LoadRole::Spread: return QColor(90, 120, 210);
    case engine::LoadRole::Node: return QColor(0, 130, 60);
    case engine::LoadRole::GroupSize: return QColor(200, 30, 30);
    case engine::LoadRole::MeanRadius: return QColor(220, 120, 0);
    case engine::LoadRole::Impact: return QColor(30, 30, 30);
    case engine::LoadRole::Centre: return QColor(200, 30, 30);
    case engine::LoadRole::Aim: return QColor(120, 120, 120);
    }
    // Reached only by a value outside the enumerators.
    return QColor(0, 0, 0);
}

// Draws in layers: translucent areas first, then lines, circles and texts, so that later ones stay
// readable on top. The painter's state is saved and restored, so the caller's pen, brush and font
// survive.
void PaintLoadPicture(QPainter& painter, const engine::LoadPicture& picture, const QPointF& origin, double pxPerTwip,
                      const QFont& font) {
    auto at = [&](double x, double y) { return origin + QPointF(x * pxPerTwip, y * pxPerTwip); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // A line of one pixel on the screen; about 0.25 mm on paper.
    const double pen = std::max(1.0, 15 * pxPerTwip);
    for (const engine::LoadRect& r : picture.rects) {
        QColor c = LoadRoleColour(r.role);
        // About 18 % opaque (45 of 255), so overlapping areas show through each other.
        c.setAlpha(45);
        painter.fillRect(QRectF(at(r.x, r.y), at(r.x + r.w, r.y + r.h)), c);
    }
    for (const engine::LoadLine& l : picture.lines) {
        painter.setPen(QPen(LoadRoleColour(l.role), pen * l.widthPx));
        painter.drawLine(at(l.x1, l.y1), at(l.x2, l.y2));
    }
    for (const engine::LoadCircle& c : picture.circles) {
        const QColor colour = LoadRoleColour(c.role);
        painter.setPen(QPen(colour, pen * (c.filled ? 1 : 1.5)));
        painter.setBrush(c.filled ? QBrush(colour) : Qt::NoBrush);
        painter.drawEllipse(at(c.x, c.y), c.r * pxPerTwip, c.r * pxPerTwip);
    }
    // A filled circle leaves its brush set; it is cleared before the texts.
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font);
    // Measured for the painter's own device, so that the ascent matches its resolution. Text
    // positions are top left corners, while drawText wants the baseline.
    const QFontMetricsF m(font, painter.device());
    for (const engine::LoadText& t : picture.texts) {
        painter.setPen(LoadRoleColour(t.role));
        painter.drawText(at(t.x, t.y) + QPointF(0, m.ascent()), q(t.text));
    }
    painter.restore();
}

int PaintLoadSheet(QPagedPaintDevice& device, const LoadSheet& sheet) {
    Sheet s(device, sheet);
    return s.paint();
}

QByteArray LoadSheetPdf(const LoadSheet& sheet, Paper paper) {
    // An empty array comes back when nothing could be painted.
    return PagesPdf(sheet.title, paper, [&sheet](QPagedPaintDevice& d) { return PaintLoadSheet(d, sheet); });
}

} // namespace print
