// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace dialogs {

namespace {

const QColor kCopper(196, 118, 62);
const QColor kOutline(60, 40, 20);
const QColor kSteel(70, 70, 78);

// The nose of each shape from the end of the cylindrical body (x0) to the
// tip, on a bullet of radius r around the centre line y = c.
QPainterPath BulletOutline(int shape, double left, double right, double c, double r)
{
    const double len = right - left;
    QPainterPath p;
    p.moveTo(left, c - r);
    switch (shape) {
    case 1: {  // long ogive to a sharp point
        const double x0 = left + len * 0.42;
        p.lineTo(x0, c - r);
        p.quadTo(right - len * 0.12, c - r, right, c);
        p.quadTo(right - len * 0.12, c + r, x0, c + r);
        break;
    }
    case 2: {  // shorter ogive with a small flat tip
        const double x0 = left + len * 0.5;
        const double tip = r * 0.25;
        p.lineTo(x0, c - r);
        p.quadTo(right - len * 0.08, c - r, right, c - tip);
        p.lineTo(right, c + tip);
        p.quadTo(right - len * 0.08, c + r, x0, c + r);
        break;
    }
    case 3: {  // round nose
        const double x0 = right - r * 1.1;
        p.lineTo(x0, c - r);
        p.cubicTo(right, c - r, right, c + r, x0, c + r);
        break;
    }
    case 4: {  // truncated cone with a big flat meplat
        const double x0 = left + len * 0.62;
        const double flat = r * 0.7;
        p.lineTo(x0, c - r);
        p.lineTo(right, c - flat);
        p.lineTo(right, c + flat);
        p.lineTo(x0, c + r);
        break;
    }
    default: {  // wadcutter: full diameter to a flat front
        p.lineTo(right, c - r);
        p.lineTo(right, c + r);
        break;
    }
    }
    p.lineTo(left, c + r);
    p.closeSubpath();
    return p;
}

} // namespace

BulletPicture::BulletPicture(int shape, QWidget* parent) : QWidget(parent), shape_(shape) {}

void BulletPicture::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double r = h * 0.3;
    const double left = w * 0.06;
    const double right = shape_ == 5 ? w * 0.6 : w * 0.94;
    const QPainterPath outline = BulletOutline(shape_, left, right, h / 2, r);
    g.setPen(QPen(kOutline, 1.2));
    g.setBrush(kCopper);
    g.drawPath(outline);
    // A highlight along the body gives the picture some roundness.
    g.setPen(QPen(QColor(240, 190, 140), 1.5));
    g.drawLine(QPointF(left + 3, h / 2 - r * 0.55), QPointF(left + (right - left) * 0.45, h / 2 - r * 0.55));
}

SightPartPicture::SightPartPicture(SightPart part, QWidget* parent) : QWidget(parent), part_(part) {}

void SightPartPicture::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    switch (part_) {
    case SightPart::RearSight: {
        // Blade with a U notch in the middle of its top edge.
        const double notchHalf = w * 0.14;
        QPainterPath p;
        p.moveTo(0, 0);
        p.lineTo(w / 2 - notchHalf, 0);
        p.lineTo(w / 2 - notchHalf, kNotchDepth - notchHalf / 2);
        p.quadTo(w / 2 - notchHalf, kNotchDepth, w / 2, kNotchDepth);
        p.quadTo(w / 2 + notchHalf, kNotchDepth, w / 2 + notchHalf, kNotchDepth - notchHalf / 2);
        p.lineTo(w / 2 + notchHalf, 0);
        p.lineTo(w, 0);
        p.lineTo(w, h);
        p.lineTo(0, h);
        p.closeSubpath();
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(kSteel);
        g.drawPath(p);
        break;
    }
    case SightPart::FrontSight: {
        QPainterPath p;
        p.moveTo(w * 0.3, 0);
        p.lineTo(w * 0.7, 0);
        p.lineTo(w, h);
        p.lineTo(0, h);
        p.closeSubpath();
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(kSteel);
        g.drawPath(p);
        break;
    }
    case SightPart::Barrel: {
        QLinearGradient shade(0, 0, 0, h);
        shade.setColorAt(0, QColor(120, 120, 130));
        shade.setColorAt(0.4, QColor(60, 60, 68));
        shade.setColorAt(1, QColor(25, 25, 30));
        g.setPen(QPen(Qt::black, 1));
        g.setBrush(shade);
        g.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
        break;
    }
    }
}

SightScene::SightScene(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(225, 238, 250));
    setPalette(p);
}

void SightScene::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    if (!rear_ || !front_)
        return;
    const QPointF notch(rear_->x() + rear_->width() / 2.0,
                        rear_->y() + SightPartPicture::kNotchDepth);
    const QPointF post(front_->x() + front_->width() / 2.0, front_->y());
    // The line of sight runs from the notch over the post to the edge.
    QPointF end = post;
    if (post.x() > notch.x()) {
        const double slope = (post.y() - notch.y()) / (post.x() - notch.x());
        end = QPointF(width(), post.y() + slope * (width() - post.x()));
    }
    QPen sight(QColor(200, 0, 0), 1, Qt::DashLine);
    g.setPen(sight);
    g.drawLine(notch, end);
}

} // namespace dialogs
