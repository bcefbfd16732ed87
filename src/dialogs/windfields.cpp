// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windfields.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/numtext.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"

namespace {

using engine::WindField;

// A temperature field also takes a minus sign: winter is below 0 °C.
class SignedField : public ui::NumericField {
public:
    using ui::NumericField::NumericField;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->text() == QStringLiteral("-")) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        ui::NumericField::keyPressEvent(e);
    }
};

enum Group { Bullet, Sight, Range, Air, WindGroup, Earth, Spread };

// One numeric input: where it stands and what it is called. The access keys
// are the window's own in each language; Alt+P and Alt+D stay free in German.
// Where the first letters are taken, a label takes a letter, digit or sign
// from anywhere in its caption.
struct FieldSpec {
    WindField field;
    ui::NumericField* WindFields::*member;
    Group group;
    const char* german;
    const char* english;
    bool signedEntry;
};

const FieldSpec kFields[] = {
    {WindField::Weight, &WindFields::weight, Bullet, "&Gewicht (grain)", "Wei&ght (grains)", false},
    {WindField::Velocity, &WindFields::velocity, Bullet, "&V0 (m/s)", "&V0 (ft/s)", false},
    {WindField::CoefficientG1, &WindFields::coefficientG1, Bullet, "ball. Koeff. G&1", "ball. coeff. G&1", false},
    {WindField::CoefficientG7, &WindFields::coefficientG7, Bullet, "ball. Koeff. G&7", "ball. coeff. G&7", false},
    {WindField::Diameter, &WindFields::diameter, Bullet, "Durchmesser (mm&)", "Diameter &(inch)", false},
    {WindField::Length, &WindFields::bulletLength, Bullet, "Geschosslänge (Zoll)", "&Bullet length (inch)", false},
    {WindField::SightHeight, &WindFields::sightHeight, Sight, "Visier&höhe (cm)", "Sight &height (inch)", false},
    {WindField::ZeroRange, &WindFields::zeroRange, Sight, "&Fleckschuss (m)", "&Zero range (m)", false},
    {WindField::Twist, &WindFields::twist, Sight, "Drall (Zoll &je Umdr.)", "Twist (inch per turn&)", true},
    {WindField::Click, &WindFields::clickValue, Sight, "Wert je Kl&ick", "Click va&lue", false},
    {WindField::Start, &WindFields::rangeStart, Range, "&Anfang (m)", "Sta&rt (m)", false},
    {WindField::End, &WindFields::rangeEnd, Range, "&Ende (m)", "&End (m)", false},
    {WindField::Step, &WindFields::rangeStep, Range, "&Schritt (m)", "S&tep (m)", false},
    {WindField::LookAngle, &WindFields::lookAngle, Range, "Gel&ändewinkel (Grad)", "Loo&k angle (degrees)", true},
    {WindField::Temperature, &WindFields::temperature, Air, "&Temperatur (°C)", "Temperat&ure (°F)", true},
    {WindField::Humidity, &WindFields::humidity, Air, "&Luftfeuchte (%)", "Humidit&y (%)", false},
    {WindField::Altitude, &WindFields::altitude, Air, "Höhe &ü. NN (m)", "&Altitude (ft)", false},
    {WindField::Pressure, &WindFields::pressure, Air, "Luftdruck &(hPa)", "Statio&n pressure (inHg)", false},
    {WindField::PowderTemperature, &WindFields::powderTemperature, Air, "Pulvertemperatur (°C)",
     "Powder temperature (°F)", true},
    {WindField::VelocityTemperature, &WindFields::velocityTemperature, Air, "V&0 gemessen bei (°C)",
     "V&0 measured at (°F)", true},
    {WindField::PowderSensitivity, &WindFields::powderSensitivity, Air, "Temp.-Empfindl. (% je 1&5 °C)",
     "Powder sensitivity (% per 1&5 °C)", false},
    {WindField::WindSpeed, &WindFields::windSpeed, WindGroup, "&Wind (m/s)", "&Wind (mph)", false},
    {WindField::Latitude, &WindFields::latitude, Earth, "Breitengrad (Grad)", "Latitude (degrees)", true},
    {WindField::Azimuth, &WindFields::azimuth, Earth, "Schussrichtung (Grad)", "Azimuth (degrees)", false},
    {WindField::SdVelocity, &WindFields::sdVelocity, Spread, "SD V0 (m&/s)", "SD V0 (ft&/s)", false},
    {WindField::SdCoefficient, &WindFields::sdCoefficient, Spread, "SD Koeffizient (&%)", "SD coefficient (&%)", false},
    {WindField::SdWind, &WindFields::sdWind, Spread, "SD Seitenwind (m/s)", "SD crosswind (mph)", false},
    {WindField::SdRange, &WindFields::sdRange, Spread, "SD Entfernung (m)", "SD range (m)", false},
    {WindField::Precision, &WindFields::precision, Spread, "Präzision (MOA)", "Precision (MOA)", false},
    {WindField::TargetWidth, &WindFields::targetWidth, Spread, "Zielbreite (cm)", "Target width (inch)", false},
    {WindField::TargetHeight, &WindFields::targetHeight, Spread, "Zielhöhe (cm)", "Target height (inch)", false},
};

bool RangeField(WindField f)
{
    return f == WindField::ZeroRange || f == WindField::Start || f == WindField::End || f == WindField::Step ||
           f == WindField::SdRange;
}

// "3 Uhr (von rechts)", "3 o'clock (right)": the four main directions say
// where the wind comes from.
QString ClockText(int h, bool en)
{
    QString t = ui::q(engine::PatternText(h, "#0", '.')) + (en ? QStringLiteral(" o'clock") : QStringLiteral(" Uhr"));
    switch (h) {
    case 12: return t + (en ? QStringLiteral(" (head)") : QStringLiteral(" (von vorn)"));
    case 3: return t + (en ? QStringLiteral(" (right)") : QStringLiteral(" (von rechts)"));
    case 6: return t + (en ? QStringLiteral(" (tail)") : QStringLiteral(" (von hinten)"));
    case 9: return t + (en ? QStringLiteral(" (left)") : QStringLiteral(" (von links)"));
    default: return t;
    }
}

} // namespace

WindFields::WindFields(ui::Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    QGroupBox** groups[] = {&bulletGroup, &sightGroup, &rangeGroup, &airGroup, &windGroup, &earthGroup,
                            &spreadGroup};
    std::vector<QGridLayout*> inner;
    for (int i = 0; i < 7; ++i) {
        auto* g = new QGroupBox(this);
        *groups[i] = g;
        auto* l = new QGridLayout(g);
        l->setColumnStretch(0, 1);
        l->setVerticalSpacing(2);
        l->setContentsMargins(8, 4, 8, 4);
        inner.push_back(l);
    }
    // Four columns, so that the inputs stay low and grid and picture keep the
    // room: bullet | rifle over wind | range over Earth | air and powder.
    grid->setVerticalSpacing(4);
    grid->addWidget(bulletGroup, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(sightGroup, 0, 1);
    grid->addWidget(windGroup, 1, 1, Qt::AlignTop);
    grid->addWidget(rangeGroup, 0, 2);
    grid->addWidget(earthGroup, 1, 2, Qt::AlignTop);
    grid->addWidget(airGroup, 0, 3, 2, 1, Qt::AlignTop);
    grid->addWidget(spreadGroup, 0, 4, 2, 1, Qt::AlignTop);
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowStretch(2, 1);
    const int fieldWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000.000")) + 12;
    auto addRow = [&](Group g, QLabel* label, QWidget* w) {
        QGridLayout* l = inner[static_cast<std::size_t>(g)];
        const int row = l->rowCount();
        l->addWidget(label, row, 0);
        l->addWidget(w, row, 1, Qt::AlignRight);
        label->setBuddy(w);
    };
    auto combo = [&](Group g, QComboBox** out, QLabel** label) {
        *label = new QLabel(this);
        *out = new QComboBox(this);
        addRow(g, *label, *out);
    };

    combo(Bullet, &model, &modelLabel);
    combo(Range, &rangeUnit, &rangeUnitLabel);
    for (const FieldSpec& s : kFields) {
        auto* e = s.signedEntry ? new SignedField(messages_, this) : new ui::NumericField(messages_, this);
        e->setFixedWidth(fieldWidth);
        auto* l = new QLabel(QString::fromUtf8(s.german), this);
        this->*(s.member) = e;
        if (s.field == WindField::Click)
            combo(Sight, &correctionUnit, &correctionUnitLabel);
        if (s.field == WindField::Velocity) {
            // The velocity string's button beside V0; its access key is the
            // ellipsis, as every letter of its caption is taken.
            velocityString = new QPushButton(QStringLiteral("Reihe&..."), this);
            velocityString->setAutoDefault(false);
            auto* h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(velocityString);
            h->addWidget(e);
            QGridLayout* g = inner[static_cast<std::size_t>(s.group)];
            const int row = g->rowCount();
            g->addWidget(l, row, 0);
            g->addLayout(h, row, 1, Qt::AlignRight);
            l->setBuddy(e);
        } else {
            addRow(s.group, l, e);
        }
        rows_.push_back({s.field, e, l});
        if (s.field == WindField::WindSpeed)
            combo(WindGroup, &windFrom, &windFromLabel);
    }
    // The lists typed as the command line takes them, wider than a number.
    auto text = [&](Group g, QLineEdit** out, QLabel** label, QWidget* beside = nullptr) {
        *label = new QLabel(this);
        *out = new QLineEdit(this);
        (*out)->setMinimumWidth(fieldWidth * 2);
        QGridLayout* l = inner[static_cast<std::size_t>(g)];
        const int row = l->rowCount();
        l->addWidget(*label, row, 0);
        if (beside) {
            auto* h = new QHBoxLayout;
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(*out, 1);
            h->addWidget(beside);
            l->addLayout(h, row, 1);
        } else {
            l->addWidget(*out, row, 1);
        }
        (*label)->setBuddy(*out);
    };
    text(Bullet, &coefficientBands, &coefficientBandsLabel);
    dragTableBrowse = new QPushButton(QStringLiteral("..."), this);
    dragTableBrowse->setAutoDefault(false);
    dragTableBrowse->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    text(Bullet, &dragTable, &dragTableLabel, dragTableBrowse);
    text(WindGroup, &windZones, &windZonesLabel);
    for (QGridLayout* l : inner)
        l->setRowStretch(l->rowCount(), 1);

    bulletGroup->setTitle(QStringLiteral("Geschoss und Luftwiderstand"));
    sightGroup->setTitle(QStringLiteral("Waffe und Visier"));
    rangeGroup->setTitle(QStringLiteral("Strecke und Gelände"));
    airGroup->setTitle(QStringLiteral("Luft und Pulver"));
    windGroup->setTitle(QStringLiteral("Wind"));
    earthGroup->setTitle(QStringLiteral("Erde"));
    spreadGroup->setTitle(QStringLiteral("Streuung (SD) und Ziel"));
    modelLabel->setText(QStringLiteral("&Modell"));
    rangeUnitLabel->setText(QStringLiteral("Einheit"));
    rangeUnit->addItems({QStringLiteral("m"), QStringLiteral("yd")});
    windFromLabel->setText(QStringLiteral("&Richtung"));
    correctionUnitLabel->setText(QStringLiteral("K&orrektur in"));
    model->addItems({QStringLiteral("Siacci G1 (Tabelle)"), QStringLiteral("Punktmasse G1"),
                     QStringLiteral("Punktmasse G7"), QStringLiteral("Punktmasse, eigene Kurve")});
    coefficientBandsLabel->setText(QStringLiteral("BC&-Bänder (BC@V0,...)"));
    dragTableLabel->setText(QStringLiteral("Widerstandskurve"));
    windZonesLabel->setText(QStringLiteral("Windzonen (bis&:Wind:Uhr)"));
    for (int i = 0; i < 12; ++i)
        windFrom->addItem(ClockText(i == 0 ? 12 : i, false));
    correctionUnit->addItems({QStringLiteral("MOA"), QStringLiteral("mil"), QStringLiteral("cm/100 m")});
}

void WindFields::applyEnglish()
{
    bulletGroup->setTitle(QStringLiteral("Bullet and drag"));
    sightGroup->setTitle(QStringLiteral("Rifle and sight"));
    rangeGroup->setTitle(QStringLiteral("Range and incline"));
    airGroup->setTitle(QStringLiteral("Air and powder"));
    windGroup->setTitle(QStringLiteral("Wind"));
    earthGroup->setTitle(QStringLiteral("Earth"));
    spreadGroup->setTitle(QStringLiteral("Spread (SD) and target"));
    velocityString->setText(QStringLiteral("String&..."));
    rangeUnitLabel->setText(QStringLiteral("Unit"));
    modelLabel->setText(QStringLiteral("&Model"));
    windFromLabel->setText(QStringLiteral("Wind &from"));
    correctionUnitLabel->setText(QStringLiteral("Corrections &in"));
    english_ = true;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].label->setText(QString::fromUtf8(kFields[i].english));
    const QString models[] = {QStringLiteral("Siacci G1 (table)"), QStringLiteral("point mass G1"),
                              QStringLiteral("point mass G7"), QStringLiteral("point mass, own curve")};
    coefficientBandsLabel->setText(QStringLiteral("BC bands (BC@V&,...)"));
    dragTableLabel->setText(QStringLiteral("Drag curve file"));
    windZonesLabel->setText(QStringLiteral("Wind zones (until&:speed:clock)"));
    for (int i = 0; i < 4; ++i)
        model->setItemText(i, models[i]);
    for (int i = 0; i < 12; ++i)
        windFrom->setItemText(i, ClockText(i == 0 ? 12 : i, true));
    correctionUnit->setItemText(2, QStringLiteral("inch/100 yd"));
}

void WindFields::showRangeUnit(bool yards)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!RangeField(kFields[i].field))
            continue;
        QString t = QString::fromUtf8(english_ ? kFields[i].english : kFields[i].german);
        if (yards)
            t.replace(QStringLiteral("(m)"), QStringLiteral("(yd)"));
        rows_[i].label->setText(t);
    }
}

ui::NumericField* WindFields::field(WindField f) const
{
    for (const Row& r : rows_)
        if (r.field == f)
            return r.edit;
    return nullptr;
}

QLabel* WindFields::label(WindField f) const
{
    for (const Row& r : rows_)
        if (r.field == f)
            return r.label;
    return nullptr;
}

std::vector<QWidget*> WindFields::tabOrder() const
{
    // Column by column as they stand: bullet; rifle, then wind below it;
    // range, then Earth; air and powder; spread and target.
    return {model,         weight,         velocityString, velocity,         coefficientG1,     coefficientG7,
            diameter,      bulletLength,   coefficientBands, dragTable,      dragTableBrowse,
            sightHeight,   zeroRange,      twist,          correctionUnit,   clickValue,
            windSpeed,     windFrom,       windZones,
            rangeUnit,     rangeStart,     rangeEnd,       rangeStep,        lookAngle,
            latitude,      azimuth,
            temperature,   humidity,       altitude,       pressure,         powderTemperature,
            velocityTemperature, powderSensitivity,
            sdVelocity,    sdCoefficient,  sdWind,         sdRange,          precision,
            targetWidth,   targetHeight};
}
