// SPDX-License-Identifier: GPL-3.0-or-later
// The small drawings of the ballistics dialogs, painted in code: the five
// bullet shapes of the coefficient estimate and the parts of the open-sight
// picture of the sight-height window.
#pragma once

#include <QWidget>

namespace dialogs {

// Side view of a bullet, nose to the right. Shapes 1..5: pointed, semi
// pointed, round or flat nose, big flat nose or semi-wadcutter, wadcutter.
class BulletPicture : public QWidget {
    Q_OBJECT
public:
    BulletPicture(int shape, QWidget* parent);
    int shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int shape_;
};

enum class SightPart {
    RearSight,   // blade with a U notch; its notch is the top edge plus kNotchDepth
    FrontSight,  // post whose top is the aiming point
    Barrel,
};

class SightPartPicture : public QWidget {
    Q_OBJECT
public:
    SightPartPicture(SightPart part, QWidget* parent);

    // Notch depth of the rear sight, in pixels below its top edge.
    static constexpr int kNotchDepth = 4;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    SightPart part_;
};

// The illustration area: sky and target behind the sight parts, and the line
// of sight from the rear-sight notch over the front-sight post.
class SightScene : public QWidget {
    Q_OBJECT
public:
    explicit SightScene(QWidget* parent);
    void setParts(QWidget* rear, QWidget* front)
    {
        rear_ = rear;
        front_ = front;
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* rear_ = nullptr;
    QWidget* front_ = nullptr;
};

} // namespace dialogs
