// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/surface.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/clipboard.h"
#include "ui/twips.h"
#include "ui/window.h"

namespace ui {

namespace {

// Far enough outside any image that a clamped end point never shows, small
// enough that the painter's fixed-point arithmetic cannot overflow.
constexpr double kMarginPx = 4096;

// A twip coordinate as a pixel coordinate, finite and far inside the double
// range, so that the clipping below cannot meet an infinity.
double FinitePixel(double twips)
{
    constexpr double kFar = 1e12;
    if (std::isnan(twips))
        return 0;
    return std::clamp(twips / kTwipsPerPixel, -kFar, kFar);
}

// Cuts the segment a-b to the square [-lim, lim] on both axes (Liang-Barsky),
// keeping its direction; false when no part of it lies inside.
bool ClipSegment(QPointF& a, QPointF& b, double lim)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() + lim, lim - a.x(), a.y() + lim, lim - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

} // namespace

double ClampedPixel(double twips, double limitPx)
{
    if (std::isnan(twips))
        return 0;
    return std::clamp(twips / kTwipsPerPixel, -limitPx, limitPx);
}

Surface::Surface(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_ = ProgramFont();
}

void Surface::setSizeTwips(int width, int height)
{
    const int w = std::max(1, px(width));
    const int h = std::max(1, px(height));
    resize(w, h);
    image_ = QImage(w, h, QImage::Format_RGB32);
    clear();
}

void Surface::clear()
{
    image_.fill(background_);
    current_ = QPointF(0, 0);
    update();
}

void Surface::pixel(double x, double y, const QColor& c)
{
    current_ = QPointF(x, y);
    const double lim = std::max(image_.width(), image_.height()) + kMarginPx;
    const double px = std::floor(ClampedPixel(x, lim));
    const double py = std::floor(ClampedPixel(y, lim));
    if (px >= 0 && py >= 0 && px < image_.width() && py < image_.height())
        image_.setPixelColor(int(px), int(py), c);
    update();
}

void Surface::line(double x1, double y1, double x2, double y2, const QColor& c, int widthPx)
{
    current_ = QPointF(x2, y2);
    const double lim = std::max(image_.width(), image_.height()) + kMarginPx;
    QPointF a(FinitePixel(x1), FinitePixel(y1));
    QPointF b(FinitePixel(x2), FinitePixel(y2));
    // Clamping each end on its own would turn a long shallow line steep; the
    // line is cut where it leaves the band instead.
    if (!ClipSegment(a, b, lim))
        return;
    QPainter p(&image_);
    QPen pen(c);
    pen.setWidth(std::clamp(widthPx, 1, 2));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // Pixel centres, so that a 1-pixel line lands on the pixel row its twips
    // name rather than smeared across two.
    const QPointF from(std::floor(a.x()) + 0.5, std::floor(a.y()) + 0.5);
    const QPointF to(std::floor(b.x()) + 0.5, std::floor(b.y()) + 0.5);
    // The painter draws nothing for a line of no length; it is a point.
    if (from == to) {
        const int w = pen.width();
        p.fillRect(QRectF(from.x() - 0.5, from.y() - 0.5, w, w), c);
    } else {
        p.drawLine(from, to);
    }
    update();
}

void Surface::lineTo(double x, double y, const QColor& c, int widthPx)
{
    line(current_.x(), current_.y(), x, y, c, widthPx);
}

double Surface::textHeightTwips() const
{
    return QFontMetricsF(font_).height() * kTwipsPerPixel;
}

double Surface::textWidthTwips(const QString& text) const
{
    return QFontMetricsF(font_).horizontalAdvance(text) * kTwipsPerPixel;
}

void Surface::print(const QString& text, const QColor& c, bool newline)
{
    const double lim = std::max(image_.width(), image_.height()) + kMarginPx;
    const double x = ClampedPixel(current_.x(), lim);
    const double y = ClampedPixel(current_.y(), lim);
    QPainter p(&image_);
    p.setFont(font_);
    p.setPen(c);
    const QFontMetricsF fm(font_);
    p.drawText(QPointF(std::floor(x), std::floor(y) + fm.ascent()), text);
    if (newline)
        current_ = QPointF(0, current_.y() + fm.height() * kTwipsPerPixel);
    else
        current_ = QPointF(current_.x() + fm.horizontalAdvance(text) * kTwipsPerPixel, current_.y());
    update();
}

void Surface::copyToClipboard() const
{
    Clipboard::clear();
    Clipboard::setImage(image_);
}

void Surface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), background_);
    p.drawImage(e->rect().topLeft(), image_, e->rect());
}

} // namespace ui
