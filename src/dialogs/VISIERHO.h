// SPDX-License-Identifier: GPL-3.0-or-later
// Height of metallic sights: how much higher the rear sight must stand than
// the front sight for a zeroing range in metres, from the elevations of the
// last engine run (interpolated between its rows), with a picture whose rear sight moves with the result.
#pragma once

#include "ui/window.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace ui {
class NumericField;
}

namespace dialogs {
class SightPartPicture;
class SightScene;
}

class Visierhoehe : public ui::Window {
    Q_OBJECT
public:
    explicit Visierhoehe(ui::Forms& forms);
    void load() override;

    double sightLengthMm() const { return sightLengthMm_; }
    // The zeroing range in metres and the elevation answered for it.
    double zeroingRangeM() const { return zeroingRangeM_; }
    double zeroingElevationMoa() const { return zeroingElevationMoa_; }
    // Top of the moving rear sight inside the picture, in twips.
    double picture1TopTwips() const { return picture1Top_; }

    ui::NumericField* Text1;  // sight length, cm
    ui::NumericField* Text2;  // zeroing range, m
    QScrollBar* VScroll1;
    QLabel* Label1;           // result, mm
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    dialogs::SightScene* Picture2;
    dialogs::SightPartPicture* Picture1;  // rear sight, moves
    dialogs::SightPartPicture* Picture3;  // front sight
    dialogs::SightPartPicture* Picture4;  // barrel
    QPushButton* Command1;

    static constexpr double kPictureBaseTwips = 1000;

private:
    void sightLengthChanged();
    void zeroingChanged();
    void recalculate();
    void placeRearSight(double topTwips);

    double sightLengthMm_ = 0;
    double zeroingRangeM_ = 0;
    double zeroingElevationMoa_ = 0;
    double picture1Top_ = kPictureBaseTwips;
};
