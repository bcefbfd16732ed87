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
    QPointF a(ClampedPixel(x1, lim), ClampedPixel(y1, lim));
    QPointF b(ClampedPixel(x2, lim), ClampedPixel(y2, lim));
    QPainter p(&image_);
    QPen pen(c);
    pen.setWidth(std::clamp(widthPx, 1, 2));
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // Pixel centres, so that a 1-pixel line lands on the pixel row its twips
    // name rather than smeared across two.
    p.drawLine(QPointF(std::floor(a.x()) + 0.5, std::floor(a.y()) + 0.5),
               QPointF(std::floor(b.x()) + 0.5, std::floor(b.y()) + 0.5));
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
