// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windfields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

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
    // The minus has to bypass NumericField's key handling, so it goes straight to QLineEdit, which
    // treats it as plain typing. Every other key still takes the base class's path, so its rules
    // for digits and editing keys hold here too.
    void keyPressEvent(QKeyEvent* e) override
    {
        // The typed text is compared rather than a key code, so the minus of the main keys and
        // that of the keypad both match.
        if (e->text() == QStringLiteral("-")) {
            QLineEdit::keyPressEvent(e);
            return;
        }
        ui::NumericField::keyPressEvent(e);
    }
};

// The groups: what stands together on one page of the window's tabs.
enum Group { Bullet, Drag, Sight, WindGroup, Range, Earth, Air, Powder, Spread, Target, Hunting, Zeroing, Fired };
constexpr int kGroups = 13;
constexpr int kPages = 6;
// The groups of each page side by side, left to right. The hunting inputs
// aim at the target; the rifle as it was zeroed has a page of its own, its
// zero air beside the cant and the jump of the shot.
const std::vector<Group> kPageGroups[kPages] = {
    {Bullet, Drag}, {Sight, WindGroup}, {Range, Earth}, {Air, Powder}, {Spread, Target, Hunting}, {Zeroing, Fired},
};

// One numeric input: where it stands and what it is called. Only one page
// is shown at a time, so a letter is the window's own among the controls
// outside the pages, the page titles and the page it stands on; the same
// letter may serve a field on another page. Range fields take no letter of
// their unit, which changes with m or yd.
struct FieldSpec {
    WindField field;
    ui::NumericField* WindFields::*member;
    Group group;
    const char* german;
    const char* english;
    bool signedEntry;
    // On the row of the field before, to its right with a caption of its own.
    bool beside = false;
};

const FieldSpec kFields[] = {
    {WindField::Weight, &WindFields::weight, Bullet, "G&ewicht (grain)", "&Weight (grains)", false},
    {WindField::Velocity, &WindFields::velocity, Bullet, "V&0 (m/s)", "V&0 (ft/s)", false},
    {WindField::CoefficientG1, &WindFields::coefficientG1, Bullet, "ball. Koeff. G&1", "ball. coeff. G&1", false},
    {WindField::CoefficientG7, &WindFields::coefficientG7, Bullet, "ball. Koeff. G&7", "ball. coeff. G&7", false},
    {WindField::Diameter, &WindFields::diameter, Bullet, "Durc&hmesser (mm)", "Diameter (i&nch)", false},
    {WindField::Length, &WindFields::bulletLength, Bullet, "Geschossl&änge (Zoll)", "B&ullet length (inch)", false},
    {WindField::SightHeight, &WindFields::sightHeight, Sight, "Visier&höhe (cm)", "Sigh&t height (inch)", false},
    {WindField::ZeroRange, &WindFields::zeroRange, Sight, "&Fleckschuss (m)", "&Zero range (m)", false},
    {WindField::Twist, &WindFields::twist, Sight, "Drall (Zoll &je Umdr.)", "Twist (inch per t&urn)", true},
    {WindField::Click, &WindFields::clickValue, Sight, "Wert je Kl&ick", "Clic&k value", false},
    {WindField::Start, &WindFields::rangeStart, Range, "An&fang (m)", "St&art (m)", false},
    {WindField::End, &WindFields::rangeEnd, Range, "&Ende (m)", "E&nd (m)", false},
    {WindField::Step, &WindFields::rangeStep, Range, "Schr&itt (m)", "S&tep (m)", false},
    {WindField::LookAngle, &WindFields::lookAngle, Range, "Gel&ändewinkel (Grad)", "Loo&k angle (degrees)", true},
    {WindField::Temperature, &WindFields::temperature, Air, "T&emperatur (°C)", "Temperat&ure (°F)", true},
    {WindField::Humidity, &WindFields::humidity, Air, "Luft&feuchte (%)", "Humidit&y (%)", false},
    {WindField::Altitude, &WindFields::altitude, Air, "Höhe &ü. NN (m)", "&Altitude (ft)", false},
    {WindField::Pressure, &WindFields::pressure, Air, "Luftdruck (&hPa)", "Statio&n pressure (inHg)", false},
    {WindField::PowderTemperature, &WindFields::powderTemperature, Powder, "Pulve&rtemperatur (°C)",
     "Powder &temperature (°F)", true},
    {WindField::VelocityTemperature, &WindFields::velocityTemperature, Powder, "V&0 gemessen bei (°C)",
     "V&0 measured at (°F)", true},
    {WindField::PowderSensitivity, &WindFields::powderSensitivity, Powder, "Temp.-Empf&indl. (% je 15 °C)",
     "Powder sensitivity (% per 1&5 °C)", false},
    {WindField::WindSpeed, &WindFields::windSpeed, WindGroup, "&Wind (m/s)", "&Wind (mph)", false},
    {WindField::Latitude, &WindFields::latitude, Earth, "Breitengr&ad (Grad)", "Lat&itude (degrees)", true},
    {WindField::Azimuth, &WindFields::azimuth, Earth, "Schuss&richtung (Grad)", "A&zimuth (degrees)", false},
    {WindField::SdVelocity, &WindFields::sdVelocity, Spread, "SD V&0 (m/s)", "SD V&0 (ft/s)", false},
    {WindField::SdCoefficient, &WindFields::sdCoefficient, Spread, "SD Ko&effizient (%)", "SD coefficient (&%)",
     false},
    {WindField::SdWind, &WindFields::sdWind, Spread, "SD Seiten&wind (m/s)", "SD crossw&ind (mph)", false},
    {WindField::SdRange, &WindFields::sdRange, Spread, "SD Ent&fernung (m)", "SD r&ange (m)", false},
    {WindField::Precision, &WindFields::precision, Spread, "Pr&äzision (MOA)", "Precisio&n (MOA)", false},
    {WindField::TargetWidth, &WindFields::targetWidth, Target, "Zielb&reite (cm)", "Target &width (inch)", false},
    {WindField::TargetHeight, &WindFields::targetHeight, Target, "Ziel&höhe (cm)", "&Target height (inch)", false},
    // The hunting group's check boxes stand before the vital zone and the
    // target's speed.
    {WindField::PointBlankZone, &WindFields::pointBlankZone, Hunting, "Z&ielbereich (cm)", "Vital &zone (inch)", false},
    {WindField::MinEnergy, &WindFields::minEnergy, Hunting, "Mindestenergie (&J)", "Min. energ&y (ft-lb)", false},
    {WindField::TargetSpeed, &WindFields::targetSpeed, Hunting, "Zielgeschwindigkeit &quer (m/s)",
     "Speed of &quarry (mph)", true},
    // Only the page shown counts: the zero's air takes letters of its own,
    // the day's fields stand on another page.
    {WindField::ZeroTemperature, &WindFields::zeroTemperature, Zeroing, "Temper&atur (°C)", "Temperat&ure (°F)", true},
    {WindField::ZeroPressure, &WindFields::zeroPressure, Zeroing, "Luftdruck (&hPa)", "Statio&n pressure (inHg)",
     false},
    {WindField::ZeroHumidity, &WindFields::zeroHumidity, Zeroing, "Luftfeuchte (&%)", "Humidity (&%)", false},
    {WindField::ZeroAltitude, &WindFields::zeroAltitude, Zeroing, "Höhe &ü. NN (m)", "&Altitude (ft)", false},
    {WindField::ZeroPowderTemperature, &WindFields::zeroPowderTemperature, Zeroing, "Pulvert&emperatur (°C)",
     "Po&wder temperature (°F)", true},
    {WindField::ZeroOffsetUp, &WindFields::zeroOffsetUp, Zeroing, "Tre&ffpunkt hoch (cm)", "&Zero offset up (inch)",
     true},
    {WindField::ZeroOffsetRight, &WindFields::zeroOffsetRight, Zeroing, "&rechts", "r&ight", true, true},
    {WindField::Cant, &WindFields::cant, Fired, "Verkantung der &Waffe (Grad)", "Can&t (degrees)", true},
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
    // The hours between the main directions get no addition: 4 gives just "4 Uhr" or "4 o'clock".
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
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pages = new QTabWidget(this);
    pages->setDocumentMode(false);
    outer->addWidget(pages);
    QGroupBox** groups[kGroups] = {&bulletGroup, &dragGroup,   &sightGroup,  &windGroup,    &rangeGroup,
                                   &earthGroup,  &airGroup,    &powderGroup, &spreadGroup,  &targetGroup,
                                   &huntingGroup, &zeroGroup,  &firedGroup};
    std::vector<QGridLayout*> inner(kGroups);
    // The groups side by side on each page, so that the inputs stay low and
    // grid and picture keep the room.
    for (const std::vector<Group>& onPage : kPageGroups) {
        auto* page = new QWidget(pages);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(6, 6, 6, 6);
        row->setSpacing(12);
        for (Group i : onPage) {
            auto* g = new QGroupBox(page);
            *groups[i] = g;
            auto* l = new QGridLayout(g);
            l->setColumnStretch(0, 1);
            l->setHorizontalSpacing(16);
            l->setVerticalSpacing(2);
            l->setContentsMargins(8, 4, 8, 4);
            inner[static_cast<std::size_t>(i)] = l;
            row->addWidget(g, 0, Qt::AlignTop);
        }
        row->addStretch(1);
        pages->addTab(page, QString());
    }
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
    // A switch across the row: its caption is its own.
    auto check = [&](Group g, QCheckBox** out) {
        *out = new QCheckBox(this);
        QGridLayout* l = inner[static_cast<std::size_t>(g)];
        l->addWidget(*out, l->rowCount(), 0, 1, 2);
    };

    // The model stands outside the pages (the window places it): it decides
    // which fields of every page take an entry.
    modelLabel = new QLabel(this);
    model = new QComboBox(this);
    modelLabel->setBuddy(model);
    combo(Range, &rangeUnit, &rangeUnitLabel);
    for (const FieldSpec& s : kFields) {
        auto* e = s.signedEntry ? new SignedField(messages_, this) : new ui::NumericField(messages_, this);
        e->setFixedWidth(fieldWidth);
        auto* l = new QLabel(QString::fromUtf8(s.german), this);
        this->*(s.member) = e;
        if (s.field == WindField::Click)
            combo(Sight, &correctionUnit, &correctionUnitLabel);
        if (s.field == WindField::PointBlankZone)
            check(Hunting, &pointBlank);
        if (s.field == WindField::TargetSpeed)
            check(Hunting, &huntingLaw);
        if (s.field == WindField::Velocity) {
            // The velocity string's button beside V0.
            velocityString = new QPushButton(QStringLiteral("&Reihe..."), this);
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
        } else if (s.beside) {
            // Two columns more on the row of the field before.
            QGridLayout* g = inner[static_cast<std::size_t>(s.group)];
            const int row = g->rowCount() - 1;
            g->addWidget(l, row, 2);
            g->addWidget(e, row, 3, Qt::AlignRight);
            l->setBuddy(e);
        } else {
            addRow(s.group, l, e);
        }
        rows_.push_back({s.field, e, l});
        if (s.field == WindField::Cant)
            check(Fired, &aerodynamicJump);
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
    text(Drag, &coefficientBands, &coefficientBandsLabel);
    dragTableBrowse = new QPushButton(QStringLiteral("D&atei..."), this);
    dragTableBrowse->setAutoDefault(false);
    text(Drag, &dragTable, &dragTableLabel, dragTableBrowse);
    text(WindGroup, &windZones, &windZonesLabel);
    for (QGridLayout* l : inner)
        l->setRowStretch(l->rowCount(), 1);

    // Page titles and group captions; no letter of a title serves a field.
    pages->setTabText(0, QStringLiteral("&Geschoss"));
    pages->setTabText(1, QStringLiteral("&Visier und Wind"));
    pages->setTabText(2, QStringLiteral("&Strecke und Erde"));
    pages->setTabText(3, QStringLiteral("&Luft und Pulver"));
    pages->setTabText(4, QStringLiteral("S&treuung und Ziel"));
    // ß: the one letter the other pages leave, a key of its own on a German keyboard.
    pages->setTabText(5, QStringLiteral("Einschie&ßen, Verkantung"));
    bulletGroup->setTitle(QStringLiteral("Geschoss"));
    dragGroup->setTitle(QStringLiteral("Luftwiderstand"));
    sightGroup->setTitle(QStringLiteral("Waffe und Visier"));
    windGroup->setTitle(QStringLiteral("Wind"));
    rangeGroup->setTitle(QStringLiteral("Strecke und Gelände"));
    earthGroup->setTitle(QStringLiteral("Erde"));
    airGroup->setTitle(QStringLiteral("Luft"));
    powderGroup->setTitle(QStringLiteral("Pulver"));
    spreadGroup->setTitle(QStringLiteral("Streuung (SD)"));
    targetGroup->setTitle(QStringLiteral("Ziel"));
    huntingGroup->setTitle(QStringLiteral("Jagd"));
    zeroGroup->setTitle(QStringLiteral("Einschießen (leer: wie heute)"));
    firedGroup->setTitle(QStringLiteral("Beim Schuss"));
    pointBlank->setText(QStringLiteral("GEE (g&ünstigste Einschießentfernung)"));
    huntingLaw->setText(QStringLiteral("§ 19 BJ&agdG (Reh-, übriges Schalenwild)"));
    aerodynamicJump->setText(QStringLiteral("Aerod&ynamischer Sprung"));
    modelLabel->setText(QStringLiteral("&Modell"));
    rangeUnitLabel->setText(QStringLiteral("Ein&heit"));
    rangeUnit->addItems({QStringLiteral("m"), QStringLiteral("yd")});
    windFromLabel->setText(QStringLiteral("&Richtung"));
    correctionUnitLabel->setText(QStringLiteral("Korr&ektur in"));
    model->addItems({QStringLiteral("Siacci G1 (Tabelle)"), QStringLiteral("Punktmasse G1"),
                     QStringLiteral("Punktmasse G7"), QStringLiteral("Punktmasse, eigene Kurve")});
    coefficientBandsLabel->setText(QStringLiteral("BC&-Bänder (BC@V0,...)"));
    dragTableLabel->setText(QStringLiteral("&Widerstandskurve"));
    windZonesLabel->setText(QStringLiteral("Windzonen (bis&:Wind:Uhr)"));
    for (int i = 0; i < 12; ++i)
        windFrom->addItem(ClockText(i == 0 ? 12 : i, false));
    correctionUnit->addItems({QStringLiteral("MOA"), QStringLiteral("mil"), QStringLiteral("cm/100 m")});
}

void WindFields::applyEnglish()
{
    pages->setTabText(0, QStringLiteral("&Bullet"));
    pages->setTabText(1, QStringLiteral("Sig&ht and wind"));
    pages->setTabText(2, QStringLiteral("Ran&ge and Earth"));
    pages->setTabText(3, QStringLiteral("Air and p&owder"));
    pages->setTabText(4, QStringLiteral("Spr&ead and target"));
    pages->setTabText(5, QStringLiteral("Zeroing, cant, &jump"));
    bulletGroup->setTitle(QStringLiteral("Bullet"));
    dragGroup->setTitle(QStringLiteral("Drag"));
    sightGroup->setTitle(QStringLiteral("Rifle and sight"));
    windGroup->setTitle(QStringLiteral("Wind"));
    rangeGroup->setTitle(QStringLiteral("Range and incline"));
    earthGroup->setTitle(QStringLiteral("Earth"));
    airGroup->setTitle(QStringLiteral("Air"));
    powderGroup->setTitle(QStringLiteral("Powder"));
    spreadGroup->setTitle(QStringLiteral("Spread (SD)"));
    targetGroup->setTitle(QStringLiteral("Target"));
    huntingGroup->setTitle(QStringLiteral("Hunting"));
    zeroGroup->setTitle(QStringLiteral("Zeroing (empty: as today)"));
    firedGroup->setTitle(QStringLiteral("When fired"));
    pointBlank->setText(QStringLiteral("Point-blan&k zero"));
    huntingLaw->setText(QStringLiteral("German h&unting law (§ 19 BJagdG)"));
    aerodynamicJump->setText(QStringLiteral("Aerod&ynamic jump"));
    velocityString->setText(QStringLiteral("S&tring..."));
    dragTableBrowse->setText(QStringLiteral("F&ile..."));
    rangeUnitLabel->setText(QStringLiteral("&Unit"));
    modelLabel->setText(QStringLiteral("&Model"));
    windFromLabel->setText(QStringLiteral("Wi&nd from"));
    correctionUnitLabel->setText(QStringLiteral("Correct&ions in"));
    english_ = true;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].label->setText(QString::fromUtf8(kFields[i].english));
    const QString models[] = {QStringLiteral("Siacci G1 (table)"), QStringLiteral("point mass G1"),
                              QStringLiteral("point mass G7"), QStringLiteral("point mass, own curve")};
    coefficientBandsLabel->setText(QStringLiteral("BC bands (BC@V&,...)"));
    dragTableLabel->setText(QStringLiteral("Dr&ag curve file"));
    windZonesLabel->setText(QStringLiteral("Wind zones (until&:speed:clock)"));
    for (int i = 0; i < 4; ++i)
        model->setItemText(i, models[i]);
    for (int i = 0; i < 12; ++i)
        windFrom->setItemText(i, ClockText(i == 0 ? 12 : i, true));
    correctionUnit->setItemText(2, QStringLiteral("inch/100 yd"));
}

// Changes the captions and leaves the numbers in the fields alone.
void WindFields::showRangeUnit(bool yards)
{
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!RangeField(kFields[i].field))
            continue;
        // Starts from the table's caption and not from the label's present text, so switching back
        // to metres restores "(m)" and repeated calls give the same result.
        QString t = QString::fromUtf8(english_ ? kFields[i].english : kFields[i].german);
        // For example "Sta&rt (m)" becomes "Sta&rt (yd)"; the access key is untouched.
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
    // Reached for a value without a row in kFields, so a caller using such a value must check for
    // null.
    return nullptr;
}

QLabel* WindFields::label(WindField f) const
{
    for (const Row& r : rows_)
        if (r.field == f)
            return r.label;
    return nullptr;
}

int WindFields::pageOf(const QWidget* w) const
{
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(w))
            return i;
    return -1;
}

void WindFields::showPageOf(const QWidget* w)
{
    if (const int i = pageOf(w); i >= 0)
        pages->setCurrentIndex(i);
}

std::vector<QWidget*> WindFields::tabOrder() const
{
    // Page by page, each column by column as it stands: bullet, then drag;
    // rifle, then wind; range, then Earth; air, then powder; spread, then
    // target.
    return {weight,        velocityString, velocity,       coefficientG1,  coefficientG7,
            diameter,      bulletLength,   coefficientBands, dragTable,    dragTableBrowse,
            sightHeight,   zeroRange,      twist,          correctionUnit, clickValue,
            windSpeed,     windFrom,       windZones,
            rangeUnit,     rangeStart,     rangeEnd,       rangeStep,      lookAngle,
            latitude,      azimuth,
            temperature,   humidity,       altitude,       pressure,
            powderTemperature, velocityTemperature, powderSensitivity,
            sdVelocity,    sdCoefficient,  sdWind,         sdRange,        precision,
            targetWidth,   targetHeight,
            pointBlank,    pointBlankZone, minEnergy,      huntingLaw,     targetSpeed,
            zeroTemperature, zeroPressure, zeroHumidity,   zeroAltitude,   zeroPowderTemperature,
            zeroOffsetUp,  zeroOffsetRight,
            cant,          aerodynamicJump};
}

bool WindFields::focusNextPrevChild(bool next)
{
    // Tab goes on from the last input of a page to the first of the next
    // one (Shift+Tab back), bringing it to the front: the keyboard walks
    // every input as the columns stand. Before the first page and after the
    // last the window's own order goes on.
    // A page being hidden with the focus in it asks here too; the page
    // shown instead takes the focus, so nothing turns the page again.
    QWidget* from = QApplication::focusWidget();
    const std::vector<QWidget*> order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end() || !from->isVisible())
        return QWidget::focusNextPrevChild(next);
    const auto takes = [](const QWidget* w) { return w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); };
    const int page = pages->currentIndex();
    QWidget* target = nullptr;
    if (next) {
        for (auto i = at + 1; i != order.end() && !target; ++i)
            if (takes(*i))
                target = *i;
    } else {
        for (auto i = std::make_reverse_iterator(at); i != order.rend() && !target; ++i)
            if (takes(*i))
                target = *i;
    }
    if (!target || pageOf(target) == page)
        return QWidget::focusNextPrevChild(next);
    pages->setCurrentIndex(pageOf(target));
    target->setFocus(Qt::TabFocusReason);
    return true;
}
