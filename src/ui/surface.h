// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing surface with a persistent image. Drawing goes into a QImage, so
// covering the window never loses it and Copy takes exactly what was drawn;
// paintEvent only shows the image. Coordinates are twips from the top-left
// corner, y downwards (15 twips = 1 pixel).
//
// Coordinates are clamped to a band a little wider than the image before they
// reach the painter, so any value a formula produces (huge, negative, NaN)
// draws without integer overflow; a line keeps its direction where it crosses
// the visible area.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace ui {

class Surface : public QWidget {
    Q_OBJECT
public:
    explicit Surface(QWidget* parent = nullptr);

    // Size of the widget and of the image, in twips. The image is cleared.
    void setSizeTwips(int width, int height);

    // Fills the image with the background colour; the current point returns
    // to the top-left corner.
    void clear();
    void setBackground(const QColor& c) { background_ = c; }
    QColor background() const { return background_; }

    void setFont(const QFont& f) { font_ = f; }
    QFont font() const { return font_; }

    // Sets one pixel; the point becomes the current point.
    void pixel(double x, double y, const QColor& c);
    // A line from (x1, y1) to (x2, y2), width 1 or 2 pixels; (x2, y2) becomes
    // the current point.
    void line(double x1, double y1, double x2, double y2, const QColor& c, int widthPx = 1);
    // A line from the current point.
    void lineTo(double x, double y, const QColor& c, int widthPx = 1);
    void moveTo(double x, double y) { current_ = QPointF(x, y); }
    QPointF current() const { return current_; }

    // Writes the text with its top-left corner at the current point, on a
    // transparent background. Afterwards the current point stands at the left
    // edge one text line lower (newline) or right after the text.
    void print(const QString& text, const QColor& c, bool newline = true);
    // Height of one text line, in twips.
    double textHeightTwips() const;
    double textWidthTwips(const QString& text) const;

    const QImage& image() const { return image_; }
    // Empties the clipboard and puts the image on it as a bitmap.
    void copyToClipboard() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage image_;
    QColor background_ = Qt::white;
    QFont font_;
    QPointF current_;
};

// A twip coordinate as a pixel coordinate, held inside +-limitPx so that it
// fits an int and the painter; NaN becomes 0.
double ClampedPixel(double twips, double limitPx);

} // namespace ui
