// SPDX-License-Identifier: GPL-3.0-or-later
// Every formula, factor and limit a help window states is the one the
// program computes with: the numbers are read from the windows as a user
// sees them (German with decimal commas, English with points) and put to
// the engine and the main window.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "app/HAUPT.h"
#include "dialogs_support.h"
#include "engine/estimate.h"
#include "engine/fieldrules.h"
#include "engine/mainvalues.h"
#include "engine/numtext.h"
#include "engine/sketch.h"
#include "engine/units.h"
#include "help/INFO.h"
#include "help/help.h"
#include "main_window_fixture.h"

namespace {

using help::Topic;

// The number written right after `before`, with "," or "." as separator.
double NumberAfter(const QString& text, const QString& before)
{
    // Matches the first place where the text is followed, after optional white space, by digits,
    // so an earlier mention without a number is passed over. A sign is not read, and the full stop
    // after a whole number stays outside the capture: "100." gives 100.
    const QRegularExpression re(QRegularExpression::escape(before) +
                                QStringLiteral("\\s*([0-9]*[.,]?[0-9]+)"));
    const QRegularExpressionMatch m = re.match(text);
    EXPECT_TRUE(m.hasMatch()) << "no number after \"" << before.toStdString() << "\" in:\n"
                              << text.toStdString();
    return m.hasMatch() ? m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() : NAN;
}

// Runs each test once per language: the parameter is true for English and false for German. The
// tests take the numbers out of the window's text rather than repeating them, so a change to a
// text or to an engine constant alone makes a test fail.
class HelpFormula : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    bool english() const { return GetParam(); }
    const char* say(const char* german, const char* english) const { return GetParam() ? english : german; }

    // Everything the help window of `t` shows, in the language of the test.
    QString shown(Topic t)
    {
        // The language goes into the shared state before the window is opened, so that the text
        // read below is in the language that say() picks its search words from.
        dialogs_test::SetLanguage(state_, english());
        help::Open(*forms_, t, false);
        help::InfoForm* h = nullptr;
        // The window has to be visible and carry the wanted topic, so another open help window is
        // not read by mistake. The search relies on Open returning while the window still shows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<help::InfoForm*>(w); f && f->isVisible() && f->topic() == t)
                h = f;
        EXPECT_NE(h, nullptr);
        if (!h)
            return {};
        QStringList parts;
        for (const QLabel* l : h->Blocks)
            parts << l->text();
        // A window without a formula has a null Formula. Where there is one, it comes last, after
        // the text blocks.
        if (h->Formula)
            parts << h->Formula->text();
        // The texts are copied by now; nothing touches the window's labels after this click and
        // the event run that follows it.
        h->Command1->click();
        QApplication::processEvents();
        // Blocks are joined by line breaks, which the callers use: a search text starting with a
        // line break finds a word at the start of a line, though not on the very first line.
        return parts.join(QLatin1Char('\n'));
    }

    // A bullet put into the engine as the main window does.
    static engine::State Bullet(double grams, double ms, double diameter, const char* diameterUnit)
    {
        // The units are set before the numbers because the Store functions read a number in the
        // unit the state holds at that moment. They also fill the derived values, such as energy
        // and penetration, that the tests read afterwards.
        engine::State s;
        s.MassUnit = "gramm";
        s.VelocityUnit = "m/s";
        s.DiameterUnit = diameterUnit;
        engine::StoreMass(s, grams);
        engine::StoreVelocity(s, ms);
        engine::StoreDiameter(s, diameter, false);
        return s;
    }
};

struct Load {
    double grams, ms, diameter;
    const char* unit;
};
// Millimetre and inch diameters are mixed so that both ways to the calibre in centimetres are
// covered.
const Load kLoads[] = {
    {8, 360, 9, "mm"},            // 9 mm Luger
    {9.72, 853, 0.308, "zoll"},   // .308 Winchester, 150 grains
    {15.55, 260, 11.48, "mm"},    // .45 ACP, 240 grains
    {10.2, 440, 0.357, "zoll"},   // .357 Magnum
};

// Opens the window itself instead of using shown(), because it needs the formula and the legend as
// separate labels.
TEST_P(HelpFormula, PenetrationIsTheFormulaDrawn)
{
    open();
    dialogs_test::SetLanguage(state_, english());
    help::Open(*forms_, Topic::Info2, false);
    Info2* h = forms_->find<Info2>();
    ASSERT_NE(h, nullptr);
    ASSERT_NE(h->Formula, nullptr);
    const QString formula = h->Formula->text();
    EXPECT_TRUE(formula.startsWith(say("Eb = 0,0194 * ", "Eb = 0.0194 * "))) << formula.toStdString();
    EXPECT_TRUE(formula.contains(QStringLiteral("⁴√(E³ / k⁵)")));
    const double factor = NumberAfter(formula, QStringLiteral("Eb ="));
    const QString legend = h->Blocks.at(1)->text();
    EXPECT_TRUE(legend.contains(QStringLiteral("Joule")) && legend.contains(QStringLiteral("cm")));

    for (const Load& l : kLoads) {
        const engine::State s = Bullet(l.grams, l.ms, l.diameter, l.unit);
        // The energy is taken from the engine, so this loop tests the penetration step alone; the
        // energy has its own test below.
        const double e = s.MuzzleEnergyJ;
        // The formula wants the calibre in centimetres: 9 mm gives 0.9 and 0.308 inch gives
        // 0.78232.
        const double kCm = std::string(l.unit) == "mm" ? s.BulletDiameter / 10.0 : s.BulletDiameter * 2.54;
        const double expected = factor * std::pow(e * e * e / std::pow(kCm, 5), 0.25);
        EXPECT_NEAR(s.MainPenetrationMm, expected, 1e-12 * expected) << l.grams << " g, " << l.ms << " m/s";
    }
    // And what the main window shows for 8 g at 360 m/s of 9 mm.
    Hauptfenster& w = current();
    // By hand: 8 g at 360 m/s has 518.4 J, and 0.0194 times the fourth root of 518.4³ / 0.9⁵ is
    // about 2.404, shown as 2.4.
    typeWorkedExample(w);
    EXPECT_EQ(w.Text4->text(), "2.4");
}

TEST_P(HelpFormula, EnergyIsHalfTheMassTimesTheVelocitySquared)
{
    const QString text = shown(Topic::info5);
    EXPECT_TRUE(text.contains(QStringLiteral("E = m × v² / 2\nm in kg, v in m/s"))) << text.toStdString();
    for (const Load& l : kLoads) {
        const engine::State s = Bullet(l.grams, l.ms, l.diameter, l.unit);
        // Grams are divided by 1000 to get the kilograms the text asks for: 0.008 × 360 × 360 / 2
        // = 518.4 J.
        EXPECT_DOUBLE_EQ(s.MuzzleEnergyJ, l.grams / 1000 * l.ms * l.ms / 2);
    }
    // The foot-pound display uses the factor the text gives.
    const double ftlbs = NumberAfter(text, QStringLiteral("1 J ="));
    // Compared exactly: the text has to give the constant with all its digits, not a rounded form.
    EXPECT_EQ(ftlbs, engine::kFootPoundsPerJoule);
    Hauptfenster& w = open();
    typeWorkedExample(w);
    QTest::mouseClick(w.Option7, Qt::LeftButton);
    EXPECT_NEAR(engine::ParseNumber(w.Text3->text().toStdString()), 518.4 * ftlbs, 1e-9);
}

TEST_P(HelpFormula, MipAndIpscAreComputedAsStated)
{
    const QString text = shown(Topic::Info7);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Picks out one line, so that a factor is read from the formula it belongs to. If no line
    // fits, the failure is recorded and the empty result makes the number searches on it fail too.
    const auto line = [&](const char* start) {
        for (const QString& l : lines)
            if (l.startsWith(QString::fromUtf8(start)))
                return l;
        ADD_FAILURE() << "no line starting with " << start;
        return QString();
    };
    const QString mipLine = line("MIP =");
    const QString ipscLine = line(say("IPSC-Faktor = Gewicht", "IPSC factor = weight"));
    EXPECT_TRUE(mipLine.contains(say("Gramm", "grams")) && mipLine.contains(QStringLiteral("m/s")));
    EXPECT_TRUE(ipscLine.contains(say("Grain", "grains")) && ipscLine.contains(QStringLiteral("ft/s")));
    const double mipFactor = NumberAfter(mipLine, QStringLiteral("m/s ×"));
    const double ipscFactor = NumberAfter(ipscLine, QStringLiteral("ft/s ×"));
    const double divisor = NumberAfter(text, QStringLiteral("MIP /"));
    const double multiplier = NumberAfter(text, say("IPSC-Faktor ×", "IPSC factor ×"));
    EXPECT_EQ(divisor, engine::kIpscDivisor);
    EXPECT_EQ(multiplier, divisor);

    for (const Load& l : kLoads) {
        const engine::State s = Bullet(l.grams, l.ms, l.diameter, l.unit);
        EXPECT_NEAR(s.MipValue, l.grams * l.ms * mipFactor, 1e-9 * s.MipValue);
        // The fixed ratio holds for the program's own conversions.
        const double ipsc = s.MainWeightGrains * s.MainVelocityFps * ipscFactor;
        // The stated factors and the unit conversions are rounded independently of one another, so
        // the two ways to the IPSC value agree to about a thousandth, not exactly.
        EXPECT_NEAR(ipsc, s.MipValue / divisor, 1e-3 * ipsc);
    }

    // The main window divides by the stated divisor: 288 / 1.976.
    Hauptfenster& w = open();
    typeWorkedExample(w);
    // 8 g times 360 m/s is 2880, and the window shows a tenth of it. After the switch to IPSC the
    // same load shows 288 / 1.976, about 145.75.
    EXPECT_EQ(w.Text6->text(), "288.");
    QTest::mouseClick(w.Option5, Qt::LeftButton);
    EXPECT_NEAR(engine::ParseNumber(w.Text6->text().toStdString()), 288 / divisor, 1e-9);
}

TEST_P(HelpFormula, MassConversionUsesTheStatedFactors)
{
    const QString text = shown(Topic::Info3);
    const double grains = NumberAfter(text, say("1 Gramm =", "1 gram ="));
    const double grams = NumberAfter(text, say("1 Grain =", "1 grain ="));
    // Allows half a unit in the fourth decimal, as the two printed factors are rounded reciprocals
    // of each other.
    EXPECT_NEAR(grams, 1 / grains, 5e-5) << "the two factors belong together";

    engine::State s;
    s.MassUnit = "gramm";
    engine::StoreMass(s, 10.2);
    EXPECT_DOUBLE_EQ(s.MainWeightGrains, 10.2 * grains);
    s.MassUnit = "grains";
    engine::StoreMass(s, 150);
    EXPECT_DOUBLE_EQ(s.MainWeightGrams, 150 / grains);
    // For 150 grains this tolerance lets the printed gram factor be off by less than 0.0000067,
    // which is stricter than the reciprocal check above.
    EXPECT_NEAR(s.MainWeightGrams, 150 * grams, 1e-3);
}

TEST_P(HelpFormula, VelocityConversionAndLimitsAreTheProgramsOwn)
{
    const QString text = shown(Topic::info4);
    const double feet = NumberAfter(text, say("1 Meter =", "1 metre ="));
    const double cm = NumberAfter(text, say("1 Fuß =", "1 foot ="));
    // A foot in centimetres turns into feet per metre as 100 / cm; with 30.48 that is about
    // 3.2808.
    EXPECT_NEAR(100 / cm, feet, 1e-3) << "the two factors belong together";

    engine::State s;
    s.VelocityUnit = "m/s";
    engine::StoreVelocity(s, 853);
    EXPECT_DOUBLE_EQ(s.MainVelocityFps, 853 * feet);
    s.VelocityUnit = "fps";
    engine::StoreVelocity(s, 2800);
    EXPECT_DOUBLE_EQ(s.MuzzleVelocityMs, 2800 / feet);

    const double limitMs = NumberAfter(text, say("bis", "Up to"));
    const double limitFps = NumberAfter(text, say("m/s oder", "m/s or"));
    EXPECT_EQ(limitMs, engine::kMaxVelocityMs);
    EXPECT_EQ(limitFps, engine::kMaxVelocityFps);
    // The step before left the unit at feet per second. Without this line the metric limit would
    // be stored as a much lower speed and the value above it would not be refused.
    s.VelocityUnit = "m/s";
    EXPECT_EQ(engine::StoreVelocity(s, limitMs), engine::VelocityCheck::Accepted);
    EXPECT_EQ(engine::StoreVelocity(s, limitMs + 1), engine::VelocityCheck::AboveLimit);
}

TEST_P(HelpFormula, DiameterConversionIsTheStatedInch)
{
    const QString text = shown(Topic::info6);
    const double cmPerInch = NumberAfter(text, say("1 Zoll =", "1 inch ="));
    EXPECT_EQ(cmPerInch, engine::kCmPerInch);
    EXPECT_EQ(10 * cmPerInch, engine::kMmPerInch);

    // An inch diameter gives the penetration of the same diameter in mm.
    const engine::State inch = Bullet(9.72, 853, 0.308, "zoll");
    // The same bullet in millimetres: 0.308 × 10 × 2.54 = 7.8232.
    const engine::State mm = Bullet(9.72, 853, 0.308 * 10 * cmPerInch, "mm");
    EXPECT_NEAR(inch.MainPenetrationMm, mm.MainPenetrationMm, 1e-6 * mm.MainPenetrationMm);

    // The example: .308 inch shown as millimetres.
    const double example = NumberAfter(text, say(".308 Zoll =", ".308 inch ="));
    engine::State s = inch;
    ASSERT_TRUE(engine::SwitchDiameterToMm(s));
    // The switch converts the stored diameter in place; the tolerance is half a unit in the second
    // decimal of the printed example.
    EXPECT_NEAR(s.BulletDiameter, example, 0.005);
}

TEST_P(HelpFormula, CoefficientEstimateUsesTheStatedFormFactors)
{
    const QString text = shown(Topic::Info10);
    const double sdDivisor = NumberAfter(text, say("Gewicht in Grain / (", "weight in grains / ("));
    // One shape a line, its factor after its name.
    const char* const shapesGerman[] = {"\nSpitz", "\nHalbspitz", "\nRund- oder Flachkopf",
                                        "Semiwadcutter", "\nWadcutter"};
    // The order has to follow the engine's shape numbers 1 to 5. The leading line break keeps
    // "pointed" from matching inside "semi pointed" and "wadcutter" inside "semi-wadcutter".
    const char* const shapesEnglish[] = {"\npointed", "\nsemi pointed", "truncated cone", "semi-wadcutter",
                                         "\nwadcutter"};
    // Inside this test the name hides the fixture's Bullet function.
    struct Bullet {
        double grains, inch;
    };
    for (const Bullet b : {Bullet{150, 0.308}, Bullet{240, 0.429}, Bullet{55, 0.224}}) {
        const double sd = b.grains / (sdDivisor * b.inch * b.inch);
        EXPECT_DOUBLE_EQ(engine::SectionalDensity(b.grains, b.inch), sd);
        for (int shape = 1; shape <= 5; ++shape) {
            const char* name = english() ? shapesEnglish[shape - 1] : shapesGerman[shape - 1];
            const double factor = NumberAfter(text, QString::fromUtf8(name));
            engine::State s;
            // The estimate is cut, not rounded, to two decimals: 0.2289 gives 0.22. The 1e-9 keeps
            // a quotient that is 0.23 but computes as 0.22999999999999 from falling to 0.22.
            EXPECT_DOUBLE_EQ(engine::EstimateBC(s, b.grains, b.inch, shape),
                             std::floor(100 * sd / factor + 1e-9) / 100)
                << name << ", " << b.grains << " grains";
        }
    }
}

// "(5 bis 600)" after `before`: the two limits.
std::pair<double, double> RangeAfter(const QString& text, const QString& before)
{
    // Takes whole numbers with "bis" or "to" between them and an optional " m" after the first.
    // The closing bracket is not required, so a unit may follow the second number.
    const QRegularExpression re(QRegularExpression::escape(before) +
                                QStringLiteral("\\s*\\(([0-9]+)(?: m)? (?:bis|to) ([0-9]+)"));
    const QRegularExpressionMatch m = re.match(text);
    EXPECT_TRUE(m.hasMatch()) << "no range after \"" << before.toStdString() << "\"";
    return m.hasMatch() ? std::pair{m.captured(1).toDouble(), m.captured(2).toDouble()}
                        : std::pair{double(NAN), double(NAN)};
}

TEST_P(HelpFormula, TrajectoryInputLimitsAreTheDialogsOwn)
{
    const QString text = shown(Topic::Info9);
    using Check = std::function<std::optional<engine::Correction>(double)>;
    // A check returns nothing for an accepted value, otherwise a correction holding the value to
    // use instead.
    struct Limit {
        const char* german;
        const char* english;
        Check check;
    };
    const Limit limits[] = {
        {"Grain", "grains", [](double v) { return engine::CheckWeight(v); }},
        {"V0 in m/s", "V0 in m/s",
         [](double v) { return engine::CheckVelocity(v * engine::kFeetPerMetre); }},
        {"Anfang", "start", [](double v) { return engine::CheckRangeStart(v); }},
        {"Ende", "end", [](double v) { return engine::CheckRangeEnd(v, 0); }},
        {"Fleckschussentfernung", "zeroing distance", [](double v) { return engine::CheckZeroRange(v); }},
    };
    for (const Limit& l : limits) {
        const auto [low, high] = RangeAfter(text, QString::fromUtf8(say(l.german, l.english)));
        EXPECT_FALSE(l.check(low)) << l.english << " " << low;
        EXPECT_FALSE(l.check(high)) << l.english << " " << high;
        // Both limits belong to the range; half a unit beyond is corrected back to the limit. The
        // ASSERT stops the test before an empty result would be dereferenced.
        ASSERT_TRUE(l.check(high + 0.5)) << l.english;
        EXPECT_EQ(l.check(high + 0.5)->value, high) << l.english;
        // A lower limit of 0 is not tried from below, which would need a negative input.
        if (low > 0) {
            ASSERT_TRUE(l.check(low - 0.5)) << l.english;
            EXPECT_EQ(l.check(low - 0.5)->value, low) << l.english;
        }
    }
    const double step = NumberAfter(text, say("Schrittweite (ab", "step ("));
    EXPECT_FALSE(engine::CheckRangeStep(step));
    ASSERT_TRUE(engine::CheckRangeStep(step - 0.5));
    EXPECT_EQ(engine::CheckRangeStep(step - 0.5)->value, step);

    // The standard climate the dialog sets.
    const double temperature = NumberAfter(text, say("Standardatmosphäre (", "standard climate holds ("));
    EXPECT_NEAR(engine::TemperatureShown(engine::kStandardTemperatureF, english()), temperature, 0.05);
    EXPECT_EQ(NumberAfter(text, say("°C,", "°F,")), engine::kStandardHumidityPercent);
}

// The sentence of `text` that names `control`, up to its full stop.
QString SentenceOn(const QString& text, const QString& control)
{
    const qsizetype at = text.indexOf(control);
    EXPECT_GE(at, 0) << control.toStdString() << " is not named";
    if (at < 0)
        return {};
    // Without a full stop the rest of the text is taken, as mid() reads a length of -1 as "to the
    // end".
    const qsizetype end = text.indexOf(QLatin1Char('.'), at);
    return text.mid(at, end < 0 ? -1 : end - at);
}

TEST_P(HelpFormula, SketchOffsetsMoveTheDrawingWhereTheGraphicsHelpSays)
{
    const QString text = shown(Topic::info15);
    // The clause on each offset, up to the next offset or the full stop.
    QString x = SentenceOn(text, QStringLiteral("X-Offset"));
    // If one sentence covers both offsets, the words for Y must not count for X. If Y is not in
    // it, indexOf gives -1 and left() keeps the whole sentence.
    x = x.left(x.indexOf(QStringLiteral("Y-Offset")));
    const QString y = SentenceOn(text, QStringLiteral("Y-Offset"));
    EXPECT_TRUE(x.contains(say("rechts", "right"))) << x.toStdString();
    EXPECT_TRUE(y.contains(say("oben", " up"))) << y.toStdString();
    EXPECT_FALSE(y.contains(say("unten", "down"))) << y.toStdString();

    // What the drawing does with a larger offset: y grows downwards, so a
    // smaller y stands higher.
    engine::State s;
    s.LengthFactor = english() ? 1 : 2.54;
    s.TableRowCount = 2;
    s.Rows.RangeFt = {0, 328.08};
    s.Rows.HeightOverSightInch = {-1.5, 2};
    s.Rows.DropInch = {0, 3};
    s.SketchXStretch = 90;
    s.SketchYStretch = 500;
    s.SketchXOffset = 200;
    s.SketchYOffset = 3000;
    // All three positions are taken before the offsets change, for row 1, the second of the two
    // rows.
    const double x0 = engine::SketchX(s, 1), y0 = engine::SketchY(s, 1), drop0 = engine::DropY(s, 1);
    s.SketchXOffset += 1000;
    s.SketchYOffset += 1000;
    EXPECT_EQ(engine::SketchX(s, 1), x0 + 1000) << "further right";
    // Raising the Y offset from 3000 to 4000 lowers y by 1000.
    EXPECT_EQ(engine::SketchY(s, 1), y0 - 1000) << "the trajectory higher";
    EXPECT_EQ(engine::DropY(s, 1), drop0) << "the drop drawing does not move up or down";
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFormula, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "English" : "German"; });

} // namespace
