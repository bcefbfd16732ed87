// SPDX-License-Identifier: GPL-3.0-or-later
// The case-data editor and the case drawing window, driven as a user does:
// typing dimensions, choosing the case form, drawing, zooming, saving, and
// stepping through the stored cases.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "dialogs_support.h"
#include "engine/casefile.h"
#include "engine/files.h"
#include "graphics/MALEN.h"
#include "reloadlog/HUELSE.h"
#include "ui/numericfield.h"
#include "ui/surface.h"

using namespace dialogs_test;

namespace {

// Opens the two case windows through the form registry, clicks and types into their controls, and
// checks the labels, the drawing's lines and pixels, the saved bytes and the recorded messages.
// Both windows work on the file muni3: the editor appends records to it, while the drawing window
// reads it on opening, so a test has to write the file before it opens that window. The current
// record and its zoom live in state_ and outlast the drawing window. Messages collect in
// messages_, including those raised during opening, so tests clear it before they count.
const char* const kBottleneckLine =
    ".308 Win,860,798,870,360,1150,3680,1190,1190,1090,75,75,1200,1200,130,Lapua\r\n";
// A record is a name, fourteen figures in hundredths of a millimetre and a remark, closed by CR
// LF. A straight case has zeros in the first four places, those of the mouth, neck and shoulder;
// the 1200 that follows is 12 mm.
const char* const kStraightLine = ".45 ACP,0,0,0,0,1200,2010,1210,1210,1110,75,75,1220,1220,120,gerade\r\n";

class CaseTest : public DialogTest {
protected:
    // The bytes go out unchanged, with no text mode to touch the line ends. The file closes when
    // the function returns, so a window opened afterwards finds it complete.
    void writeCases(const std::string& bytes)
    {
        QFile f(path("muni3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    // Returns the raw bytes, so comparisons also cover the CR LF at the end of each record.
    std::string readFile(const char* name)
    {
        std::string bytes;
        engine::ReadFileBytes(path(name).toStdString(), bytes);
        return bytes;
    }
    // Pixels of the drawing that are neither background nor white.
    static int Inked(const ui::Surface& s)
    {
        const QImage& img = s.image();
        // QColor::rgb and qRgb both give full alpha, so whole pixel values can be compared. White
        // is left out along with the background, which keeps the ruler's white marks from counting
        // as drawing.
        const QRgb bg = s.background().rgb();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != bg && img.pixel(x, y) != qRgb(255, 255, 255))
                    ++n;
        return n;
    }
};

// --- the case-data editor -------------------------------------------------------

class Cartridge : public CaseTest {
protected:
    // Getting the form already raises the opening warning, which stays in messages_. A test that
    // counts later messages has to clear it first or allow for it.
    cartridge& open()
    {
        cartridge& c = forms_->get<cartridge>();
        ShowActive(c);
        return c;
    }
    // The worked bottleneck case, typed key by key.
    static void typeBottleneck(cartridge& c)
    {
        // The comma is deliberate: the profile test checks that it turns into a point. The other
        // fields use points.
        Type(c.Text1, "51,18");
        Type(c.Text2, "43.2");
        Type(c.Text3, "39.6");
        Type(c.Text4, "1.3");
        Type(c.Text5, "8.6");
        Type(c.Text6, "8.7");
        Type(c.Text7, "11.5");
        Type(c.Text8, "11.9");
        Type(c.Text9, "12.0");
    }
};

struct Language {
    const char* name;
    bool english;
    const char* text;
    const char* title;
    const char* oal;
};

// googletest prints the parameter with this on a failure, instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Language& c) { return os << c.name; }

// Adds the parameter through WithParamInterface, because Cartridge already brings the test base
// class; TestWithParam would bring in a second one.
class CartridgeOpening : public Cartridge, public ::testing::WithParamInterface<Language> {};

TEST_P(CartridgeOpening, WarnsFirstWithAStopIconAndLabelsTheFields)
{
    // The language has to be set before the form is made, since the warning is raised and the
    // labels are filled while it is being made.
    SetLanguage(state_, GetParam().english);
    messages_.clear();
    // Fetches the form without showing it, unlike open(), so that the test can see the warning
    // come before the window.
    cartridge& c = forms_->get<cartridge>();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(messages_.shown[0].title, QString::fromUtf8(GetParam().title));
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(messages_.shown[0].buttons, ui::Buttons::Ok);
    EXPECT_FALSE(c.isVisible()) << "the warning comes before the window";
    EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Eingabe der Hülsen-Daten"));
    EXPECT_EQ(c.Label1->text(), QString::fromUtf8(GetParam().oal));
    EXPECT_EQ(c.Label4->text(), QString::fromUtf8("Dicke des Hülsenbodens"));  // German in both
    EXPECT_TRUE(c.Option1->isChecked());
    EXPECT_FALSE(c.Command4->isEnabled());
    EXPECT_EQ(c.Label14->text(), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Case, CartridgeOpening,
    ::testing::Values(Language{"German", false, "Dieser Programmteil ist noch unvollständig und funktioniert fehlerhaft !",
                               "WARNUNG über 'Eingabe der Hülsendaten' !", "Gesamtlänge"},
                      Language{"English", true, "This part of the program is under construction. It still contains bugs !",
                               "WARNING about 'Edit Case Data' !", "OAL"}),
    [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

TEST_F(Cartridge, TypedBottleneckCaseGivesItsProfile)
{
    cartridge& c = open();
    typeBottleneck(c);
    EXPECT_EQ(c.Text1->text(), "51.18");  // the comma became a point
    c.Check1->click();
    // Lengths typed from the base become lengths of parts, in hundredths: neck 5118 - 4320 = 798,
    // shoulder 4320 - 3960 = 360, body 3960 - 130 - 75 - 75 = 3680. The two 75s belong to the
    // groove and are there because Check1 was clicked.
    const engine::CaseProfile expected = {860, 798, 870, 360, 1150, 3680, 1190, 1190, 1090, 75, 75, 1200, 1200, 130};
    for (std::size_t k = 0; k < 14; ++k)
        EXPECT_NEAR(c.profile()[k], expected[k], 1e-9) << "value " << k + 1;
    EXPECT_GT(Inked(*c.surface), 500) << "the groove click draws";
}

TEST_F(Cartridge, KeyFilterDropsLettersWithABeep)
{
    cartridge& c = open();
    messages_.clear();
    Type(c.Text4, "1a,3 x");
    EXPECT_EQ(c.Text4->text(), "1.3");
    // Of the six keys the a, the space and the x are refused, one beep each. The comma is accepted
    // and becomes the point.
    EXPECT_EQ(messages_.beeps, 3);
    Type(c.Text10, "7,62 x 51");  // the name takes any text
    EXPECT_EQ(c.Text10->text(), "7,62 x 51");
}

TEST_F(Cartridge, ShoulderLongerThanTheCaseIsNamedOnLeaving)
{
    cartridge& c = open();
    // The overall length of 40 mm is less than the 43.2 typed next, so the second field is the one
    // at fault when it is left. With 39 it fits and leaving it is silent.
    Type(c.Text1, "40");
    Type(c.Text2, "43.2");
    messages_.clear();
    Leave(c.Text2);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(), "Dieser Wert muss kleiner");
    EXPECT_EQ(messages_.shown[0].title, "Ballisto 2");
    messages_.clear();
    Type(c.Text2, "39");
    Leave(c.Text2);
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(Cartridge, StraightCaseHidesTheShoulderFieldsAndRenames)
{
    cartridge& c = open();
    Type(c.Text5, "8.6");
    Type(c.Text6, "8.7");
    c.Option2->click();
    // The element type is written out because the list mixes text fields and labels, and no common
    // type could be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{c.Text1, c.Text2, c.Text5, c.Text6, c.Label1, c.Label2,
                                                      c.Label5, c.Label6})
        EXPECT_FALSE(w->isVisible());
    // The switch empties the shoulder fields as well as hiding them, so old figures cannot slip
    // into a straight case's profile.
    EXPECT_EQ(c.Text5->text(), "");
    EXPECT_EQ(c.Label3->text(), QString::fromUtf8("Gesamtlänge"));
    EXPECT_EQ(c.Label7->text(), QString::fromUtf8("Ø Hülsenmund"));
    Type(c.Text3, "22.8");
    Type(c.Text4, "1.2");
    Type(c.Text7, "12");
    EXPECT_EQ(c.profile()[engine::CaseMouthDia], 0);
    EXPECT_EQ(c.profile()[engine::CaseNeckLen], 0);
    EXPECT_EQ(c.profile()[engine::CaseShoulderBotDia], 1200);
    // 22.8 mm less a base of 1.2 mm is 2280 - 120 = 2160; no groove is chosen, so nothing more
    // comes off. No button is clicked after typing, so profile() follows the fields without a
    // redraw.
    EXPECT_NEAR(c.profile()[engine::CaseBodyLen], 2160, 1e-9);

    c.Option1->click();
    EXPECT_TRUE(c.Text1->isVisible());
    EXPECT_TRUE(c.Label6->isVisible());
    EXPECT_EQ(c.Label3->text(), QString::fromUtf8("Länge bis Schulter unten"));
    EXPECT_EQ(c.Label7->text(), QString::fromUtf8("Ø Schulter unten"));
}

TEST_F(Cartridge, ZoomStopsAtAboutFivePointOneAndPointFour)
{
    cartridge& c = open();
    typeBottleneck(c);
    // Sixty clicks are more than the range needs, so what is read afterwards is the stop and not a
    // value on the way.
    for (int i = 0; i < 60; ++i)
        c.Command8->click();
    EXPECT_NEAR(c.zoom(), 5.1, 1e-9);
    EXPECT_EQ(c.Label14->text(), "5.1");
    for (int i = 0; i < 60; ++i)
        c.Command7->click();
    // The zoom is reached by many small steps and compared with a tolerance, while the reset below
    // sets it outright and must be exactly 1. The label leaves out the zero before the point.
    EXPECT_NEAR(c.zoom(), 0.4, 1e-9);
    EXPECT_EQ(c.Label14->text(), ".4");
    c.Command6->click();
    EXPECT_EQ(c.zoom(), 1);
    EXPECT_EQ(c.Label14->text(), "1");
}

TEST_F(Cartridge, HatchingAddsTheInnerWallLines)
{
    cartridge& c = open();
    typeBottleneck(c);
    c.Command1->click();
    // Counted before hatching is switched on; the button redraws by itself, so the later counts
    // need no further click on Command1.
    const std::size_t plain = c.drawing().lines.size();
    const int plainInk = Inked(*c.surface);
    c.Command5->click();
    EXPECT_TRUE(c.hatching());
    // No groove: five mirrored wall lines in each of the nine passes.
    EXPECT_EQ(c.drawing().lines.size(), plain + 9 * 10);
    EXPECT_GT(Inked(*c.surface), plainInk);
    c.Command5->click();
    EXPECT_EQ(c.drawing().lines.size(), plain);
}

TEST_F(Cartridge, HugeAndNegativeDimensionsDrawWithoutHanging)
{
    cartridge& c = open();
    Type(c.Text3, "999999999");
    Type(c.Text8, "999999999");
    Type(c.Text9, "999999999");
    Type(c.Text4, "0");
    c.Command5->click();
    // Zooming in makes the coordinates of the huge case larger still. The test would show a
    // drawing loop that runs with the size of the figures by not coming back.
    for (int i = 0; i < 45; ++i)
        c.Command8->click();
    EXPECT_FALSE(c.drawing().lines.empty());
    // Set directly and not followed by Leave, so the correction made on leaving a field has not
    // run and the drawing receives the negative length.
    c.Text3->setText("-500");
    c.Command1->click();
    EXPECT_FALSE(c.drawing().lines.empty());
}

// Values beyond the doubles once drew nan coordinates and a figure without
// its number; each is named on leaving its field and put to the nearer limit.
TEST_F(Cartridge, AValueOutsideTheLimitsIsNamedOnLeavingAndPutRight)
{
    struct Row {
        const char* name;
        QString pasted;
        QString corrected;
    };
    // A 1 with 320 zeros is more than a double can hold. 1e306 still fits but overflows when
    // multiplied by about 180, and lengths are scaled by 100 before the drawing scales them
    // further.
    const Row rows[] = {
        {"AboveTheLimit", "1000.01", "1000"},
        {"BeyondTheDoubles", "1" + QString(320, '0'), "1000"},
        {"Negative", "-2", "0"},
        {"ExponentAbove", "1e306", "1000"},
    };
    cartridge& c = open();
    typeBottleneck(c);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Type(c.Text3, "");
        c.Text3->setText(r.pasted);  // pasted, past the typing filter
        messages_.clear();
        Leave(c.Text3);
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.lastText(), "Bitte einen Wert von 0 bis 1000 mm eingeben.");
        EXPECT_EQ(c.Text3->text(), r.corrected);
        // Draws after the correction, so the finite checks cover the profile and the coordinates
        // made from the corrected value.
        c.Command1->click();
        for (double v : c.profile())
            EXPECT_TRUE(std::isfinite(v));
        for (const engine::CaseLine2D& l : c.drawing().lines)
            ASSERT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2));
        for (const engine::CaseText& t : c.drawing().texts)
            ASSERT_TRUE(std::isfinite(t.x) && std::isfinite(t.y)) << t.text;
    }
    // The limit itself is a value like any other.
    Type(c.Text3, "");
    c.Text3->setText("1000");
    messages_.clear();
    Leave(c.Text3);
    EXPECT_TRUE(messages_.shown.empty());
    // 43.2 mm less 1000 mm gives -95680 hundredths. A value at the limit passes even though the
    // shoulder length comes out negative, and no message is raised.
    EXPECT_EQ(c.profile()[engine::CaseShoulderLen], 4320 - 100000);
}

TEST_F(Cartridge, AValueOutsideTheLimitsIsNamedInEnglish)
{
    SetLanguage(state_, true);
    cartridge& c = open();
    c.Text9->setFocus();
    // Set as text, so the editor's typing filter has no part in it; the check on leaving is what
    // puts 5000 down to 1000.
    c.Text9->setText("5000");
    messages_.clear();
    Leave(c.Text9);
    EXPECT_EQ(messages_.lastText(), "Please enter a value from 0 to 1000 mm.");
    EXPECT_EQ(c.Text9->text(), "1000");
}

TEST_F(Cartridge, FirstSaveWritesOneLineAndEachSaveAddsOne)
{
    cartridge& c = open();
    typeBottleneck(c);
    c.Check1->click();
    Type(c.Text10, ".308 Win");
    Type(c.Text11, "Lapua");
    c.Command3->click();
    // Check1 and the two texts are needed for this match: the groove gives the 75s, Text10 the
    // name and Text11 the remark.
    EXPECT_EQ(readFile("muni3"), kBottleneckLine);
    // There was no file to keep a copy of. The second save does have one, and the backup then
    // holds the single record from before it.
    EXPECT_FALSE(QFile::exists(path("muni3.bak")));
    c.Command3->click();
    EXPECT_EQ(readFile("muni3"), std::string(kBottleneckLine) + kBottleneckLine);
    EXPECT_EQ(readFile("muni3.bak"), kBottleneckLine);
    EXPECT_EQ(messages_.shown.size(), 1u) << "only the opening warning";
}

TEST_F(Cartridge, FailedSaveNamesTheFileAndKeepsBoth)
{
    writeCases(kStraightLine);
    {
        QFile bak(path("muni3.bak"));
        ASSERT_TRUE(bak.open(QIODevice::WriteOnly));
        bak.write("older\r\n");
    }
    cartridge& c = open();
    typeBottleneck(c);
    messages_.clear();
    // The fault is set right before the click and cleared right after it, ahead of the first
    // ASSERT. A failed ASSERT leaves the test at once and would otherwise carry the fault into the
    // next one.
    engine::InjectSaveFault(engine::SaveStep::Rename, ENOSPC);
    c.Command3->click();
    engine::ClearSaveFault();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].title, "Meldung");
    // 28 is the value of ENOSPC on Linux, so the message carries the system's error number; its
    // text is checked separately through strerror.
    EXPECT_TRUE(messages_.lastText().startsWith("Fehler Nr. 28 ist in Zeile 0 aufgetreten."));
    EXPECT_TRUE(messages_.lastText().contains("\"muni3\"")) << messages_.lastText().toStdString();
    EXPECT_TRUE(messages_.lastText().contains(QString::fromUtf8(std::strerror(ENOSPC))));
    EXPECT_EQ(readFile("muni3"), kStraightLine);
    // The older backup has to survive too, since a failed save must not cost the user the previous
    // copy.
    EXPECT_EQ(readFile("muni3.bak"), "older\r\n");
}

TEST_F(Cartridge, ABackupThatCannotBeReplacedDoesNotStopTheSaveAndIsNamed)
{
    writeCases(kStraightLine);
    // A directory with a file in it stands where the backup should go. A file cannot be renamed
    // over it, and it cannot be removed as an empty directory could.
    QDir().mkpath(path("muni3.bak"));
    {
        QFile inside(path("muni3.bak/inside"));
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    }
    cartridge& c = open();
    typeBottleneck(c);
    messages_.clear();
    c.Command3->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.lastText().startsWith("muni3 wurde gespeichert, aber keine Sicherungskopie behalten."))
        << messages_.lastText().toStdString();
    EXPECT_TRUE(messages_.lastText().contains("muni3.bak konnte nicht geschrieben werden: "));
    // The old record must still be at the front and more bytes must follow it, which shows that
    // the new case was appended although the backup failed.
    EXPECT_EQ(readFile("muni3").substr(0, std::string(kStraightLine).size()), kStraightLine);
    EXPECT_GT(readFile("muni3").size(), std::string(kStraightLine).size());
    EXPECT_TRUE(QFileInfo(path("muni3.bak")).isDir());
}

// --- the case drawing window ----------------------------------------------------

class CaseDrawing : public CaseTest {
protected:
    Schaufenster& open()
    {
        Schaufenster& s = forms_->get<Schaufenster>();
        ShowActive(s);
        return s;
    }
};

TEST_F(CaseDrawing, WithoutAFileTellsOnceAndStaysEmpty)
{
    // Cleared before opening, because here the message under test is raised by opening the window
    // without a file.
    messages_.clear();
    Schaufenster& s = open();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(), "Fehler Nr. 53 ist in Zeile 0 aufgetreten.");
    EXPECT_EQ(messages_.shown[0].title, "Meldung");
    EXPECT_EQ(s.Combo1->count(), 0);
    // Next, previous, plus and shading are all tried with an empty list. None may draw or raise a
    // message, but the zoom and the shading setting still change.
    s.Command7->click();
    s.Command8->click();
    s.Command1->click();  // only the setting changes
    s.Command5->click();
    EXPECT_TRUE(s.drawing().lines.empty());
    EXPECT_EQ(Inked(*s.surface), 0);
    EXPECT_EQ(state_.CaseZoom, 0.1);
    EXPECT_FALSE(s.hatching());
    EXPECT_EQ(s.windowTitle(), "Abbildung");
}

TEST_F(CaseDrawing, ListIsSortedAndNextWrapsToTheFirstEntry)
{
    // Reverse alphabetical order in the file.
    writeCases(std::string(kStraightLine) + kBottleneckLine);
    Schaufenster& s = open();
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(s.Combo1->count(), 2);
    EXPECT_EQ(s.Combo1->itemText(0), ".308 Win");
    // The item's data is the record's place in the file, not in the list. Sorting puts .308 Win
    // first although it is record 1, and state_.CaseCurrent holds that record number.
    EXPECT_EQ(s.Combo1->itemData(0).toInt(), 1);
    EXPECT_EQ(s.Combo1->itemText(1), ".45 ACP");
    EXPECT_TRUE(s.drawing().lines.empty()) << "nothing is drawn on opening";

    s.Command7->click();  // from no entry to the first
    // The list goes entry 0, entry 1, entry 0, which in record numbers is 1, 0, 1. Comparing with
    // the record number catches a list index stored by mistake.
    EXPECT_EQ(state_.CaseCurrent, 1);
    s.Command7->click();  // the last entry
    EXPECT_EQ(state_.CaseCurrent, 0);
    EXPECT_EQ(s.windowTitle(), "Abbildung .45 ACP");
    s.Command7->click();  // wraps: the first entry, the file's second record
    EXPECT_EQ(s.Combo1->currentIndex(), 0);
    EXPECT_EQ(state_.CaseCurrent, 1);
    EXPECT_EQ(s.windowTitle(), "Abbildung .308 Win");
    EXPECT_EQ(s.Text1->toPlainText(), "Lapua");
    s.Command8->click();  // and back before the first to the last
    EXPECT_EQ(s.Combo1->currentIndex(), 1);
    EXPECT_EQ(state_.CaseCurrent, 0);
    EXPECT_EQ(s.Text1->toPlainText(), "gerade");
    EXPECT_GT(Inked(*s.surface), 500);
}

// As a user reads the names: small and capital letters alike, not all
// capitals before the first small letter.
TEST_F(CaseDrawing, TheListIgnoresTheCaseOfTheLetters)
{
    // The fourteen figures and an empty remark are the same for all four names, so nothing but the
    // name can decide the order.
    const std::string dims = ",0,0,0,0,1200,2010,1210,1210,1110,75,75,1220,1220,120,";
    writeCases("charlie" + dims + "\r\nBravo" + dims + "\r\nalpha" + dims + "\r\nDelta" + dims + "\r\n");
    Schaufenster& s = open();
    ASSERT_EQ(s.Combo1->count(), 4);
    const QStringList expected = {"alpha", "Bravo", "charlie", "Delta"};
    // In the file charlie is 0, Bravo 1, alpha 2 and Delta 3. Sorting by character code would give
    // Bravo, Delta, alpha, charlie.
    const int records[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.Combo1->itemText(i), expected[i]) << i;
        EXPECT_EQ(s.Combo1->itemData(i).toInt(), records[i]) << i;
    }
}

// The inks of the drawing as the window paints them: the dimension lines
// grey (100, 100, 100), the outline in the window's text colour, the marks
// of the editor's ruler white.
TEST_F(CaseDrawing, DimensionLinesAreGreyAndTheRulersMarksWhite)
{
    writeCases(kBottleneckLine);
    Schaufenster& s = open();
    s.Command7->click();
    int greyLines = 0;
    for (const engine::CaseLine2D& l : s.drawing().lines)
        greyLines += l.ink == engine::Ink::Grey;
    EXPECT_GT(greyLines, 4);
    // Converted to RGB32 so that the alpha is full and a pixel can equal qRgb(100, 100, 100)
    // exactly.
    const QImage image = s.surface->image().convertToFormat(QImage::Format_RGB32);
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            grey += image.pixel(x, y) == qRgb(100, 100, 100);
    // Asks for more than 20 pixels of the exact grey per line on average, so a few stray grey
    // pixels do not pass for painted lines.
    EXPECT_GT(grey, 20 * greyLines) << "the dimension lines are not grey";

    cartridge& c = forms_->get<cartridge>();
    ShowActive(c);
    Type(c.Text1, "51.18");
    Type(c.Text2, "43.2");
    c.Command1->click();  // draw
    int whites = 0;
    const QImage editor = c.surface->image().convertToFormat(QImage::Format_RGB32);
    for (const engine::CasePixel& p : c.drawing().pixels) {
        if (p.ink != engine::Ink::White)
            continue;
        // Drawing coordinates are in twips, 15 to a pixel. Rounding down matters left of and above
        // the edge: -0.5 becomes -1 and is skipped, where cutting off the fraction would give
        // pixel 0.
        const int x = int(std::floor(p.x / 15)), y = int(std::floor(p.y / 15));
        if (x < 0 || y < 0 || x >= editor.width() || y >= editor.height())
            continue;
        ++whites;
        EXPECT_EQ(QColor(editor.pixel(x, y)), QColor(Qt::white)) << "ruler mark at " << x << ", " << y;
    }
    // Marks outside the image are skipped, so this makes sure that some were really compared.
    EXPECT_GT(whites, 2);
    EXPECT_NE(c.surface->background(), QColor(Qt::white)) << "white marks must show on the background";
}

// The two diameter texts under a long case at the largest zoom stay above
// the buttons and the remark field along the window's bottom edge.
TEST_F(CaseDrawing, TheTextsUnderTheCaseStayClearOfTheControls)
{
    writeCases(".50 BMG,1422,2345,1422,1013,1999,6812,2040,2040,1940,75,75,2040,1990,210,\r\n");
    Schaufenster& s = open();
    s.Command7->click();
    for (int i = 0; i < 50; ++i)
        s.Command1->click();
    // Confirms that fifty clicks reached the largest zoom, where the texts stand furthest down.
    ASSERT_DOUBLE_EQ(state_.CaseZoom, 5.1);
    // Starts at the surface's bottom and moves up to the highest visible button, combo box or
    // remark field.
    int controlsTop = s.surface->height();
    for (QWidget* w : s.findChildren<QWidget*>()) {
        if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w)) &&
            w->isVisible())
            controlsTop = std::min(controlsTop, w->mapTo(s.surface->parentWidget(), QPoint(0, 0)).y());
    }
    // Without any control found the value would still be the surface's height, and the comparison
    // below would prove little.
    ASSERT_LT(controlsTop, s.surface->height()) << "no controls found";
    int under = 0;
    for (const engine::CaseText& t : s.drawing().texts) {
        const QString text = QString::fromStdString(t.text);
        // The upper "Ø Hülse" stands above the case.
        if (!(text.startsWith(QString::fromUtf8("Ø Hülse")) || text.startsWith(QString::fromUtf8("Ø Fuß"))) ||
            t.y < s.surface->height() * 15 / 2)
            continue;
        ++under;
        // Top of the text plus its height, both turned from twips into pixels, gives the text's
        // lower edge.
        EXPECT_LE(t.y / 15 + s.surface->textHeightTwips() / 15, controlsTop) << text.toStdString();
    }
    // One text for the case diameter and one for the foot. The count keeps the loop from passing
    // because no text matched.
    EXPECT_EQ(under, 2);
}

TEST_F(CaseDrawing, ChoosingFromTheListDrawsThatCase)
{
    writeCases(std::string(kStraightLine) + kBottleneckLine);
    Schaufenster& s = open();
    s.Combo1->showPopup();
    QApplication::processEvents();
    s.Combo1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    Q_EMIT s.Combo1->activated(1);
    EXPECT_EQ(state_.CaseCurrent, 0);
    EXPECT_EQ(s.windowTitle(), "Abbildung .45 ACP");
    s.Combo1->hidePopup();
}

TEST_F(CaseDrawing, FirstPlusOfARunGivesTheSmallestDrawingAndXOneReturns)
{
    writeCases(kBottleneckLine);
    Schaufenster& s = open();
    // Pressed before anything is drawn, plus starts from nothing and gives 0.1, and the first
    // drawing keeps that. Without this click the first drawing would be at 1, as the test of
    // reopening shows.
    s.Command1->click();
    EXPECT_DOUBLE_EQ(state_.CaseZoom, 0.1);
    s.Command7->click();
    EXPECT_DOUBLE_EQ(state_.CaseZoom, 0.1);
    EXPECT_EQ(s.Label2->text(), ".1");
    s.Command4->click();
    EXPECT_EQ(state_.CaseZoom, 1);
    EXPECT_EQ(s.Label2->text(), "1");
    for (int i = 0; i < 50; ++i)
        s.Command1->click();
    // From 1 to 5.1 takes 41 steps of 0.1 and from there down to 0.5 takes 46, so fifty clicks
    // reach either stop. The lower stop is 0.5 here and 0.4 in the editor.
    EXPECT_DOUBLE_EQ(state_.CaseZoom, 5.1);
    EXPECT_EQ(s.Label2->text(), "5.1");
    for (int i = 0; i < 50; ++i)
        s.Command2->click();
    EXPECT_DOUBLE_EQ(state_.CaseZoom, 0.5);
    EXPECT_EQ(s.Label2->text(), ".5");
}

TEST_F(CaseDrawing, ZoomAndRecordAreKeptBetweenOpeningsButShadingReturns)
{
    writeCases(std::string(kStraightLine) + kBottleneckLine);
    {
        Schaufenster& s = open();
        s.Command7->click();
        s.Command1->click();
        s.Command5->click();
        EXPECT_FALSE(s.hatching());
        s.Command3->click();
        // Lets Qt work off what closing the window has queued before the registry is asked whether
        // it is still open.
        QApplication::processEvents();
    }
    EXPECT_FALSE(forms_->isOpen<Schaufenster>());
    Schaufenster& again = open();
    // Shading belongs to the window and starts switched on, while zoom and record come back from
    // state_. Drawing set the zoom to 1 and one plus made it 1.1.
    EXPECT_TRUE(again.hatching());
    EXPECT_DOUBLE_EQ(state_.CaseZoom, 1.1);
    EXPECT_EQ(state_.CaseCurrent, 1);
    again.Command4->click();  // draws the kept record
    EXPECT_EQ(again.windowTitle(), "Abbildung .308 Win");
}

TEST_F(CaseDrawing, ShadingTogglesTheInnerLinesOnly)
{
    writeCases(kBottleneckLine);
    Schaufenster& s = open();
    s.Command7->click();
    const std::size_t shaded = s.drawing().lines.size();
    s.Command5->click();
    // Taken as a copy, because the next click replaces the window's drawing while the comparison
    // still needs the plain one.
    const engine::CaseDrawing plain = s.drawing();
    // 108 lines more: nine passes of twelve. The editor's test has ten to a pass, as its case has
    // no groove; this record has one, which adds a mirrored pair.
    EXPECT_EQ(shaded, plain.lines.size() + 9 * 12);
    s.Command5->click();
    EXPECT_EQ(s.drawing().lines.size(), shaded);
    // The outline of the plain drawing comes first in the shaded one too.
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_EQ(s.drawing().lines[i].x1, plain.lines[i].x1) << i;
}

TEST_F(CaseDrawing, ShoulderLabelsOnlyForACaseWithShoulder)
{
    writeCases(std::string(kStraightLine) + kBottleneckLine);
    Schaufenster& s = open();
    // Previous from no entry goes to the last one, which is record 0 in the file because the list
    // is sorted.
    s.Command8->click();  // the last entry: .45 ACP, no shoulder
    EXPECT_EQ(state_.CaseCurrent, 0);
    for (QLabel* l : {s.Label3, s.Label4, s.Label5, s.Label6})
        EXPECT_FALSE(l->isVisible());
    s.Command7->click();  // .308 Win
    for (QLabel* l : {s.Label3, s.Label4, s.Label5, s.Label6})
        EXPECT_TRUE(l->isVisible());
    // Stored figures are shown in millimetres without trailing zeros: 860 reads 8.6, 798 reads
    // 7.98 and 360 reads 3.6.
    EXPECT_EQ(s.Label3->text(), QString::fromUtf8("Ø Mund 8.6 mm"));
    EXPECT_EQ(s.Label4->text(), "Hals 7.98 mm");
    EXPECT_EQ(s.Label6->text(), "Schulter 3.6 mm");
    s.Command7->click();  // back to .45 ACP: the figures of .308 Win go
    EXPECT_EQ(state_.CaseCurrent, 0);
    for (QLabel* l : {s.Label3, s.Label4, s.Label5, s.Label6})
        EXPECT_FALSE(l->isVisible());
}

TEST_F(CaseDrawing, ShoulderLabelsOfALargeCaseAreReadWhole)
{
    writeCases(".50 BMG,1422,2345,1422,1013,1999,6812,2040,2040,1940,75,75,2040,1990,210,\r\n");
    Schaufenster& s = open();
    s.Command7->click();
    EXPECT_EQ(s.Label5->text(), QString::fromUtf8("Ø Schulter 14.22 mm"));
    for (QLabel* l : {s.Label3, s.Label4, s.Label5, s.Label6}) {
        // Measured with the label's own font, so the check holds for the size in which the text is
        // really painted.
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
            << l->text().toStdString();
        EXPECT_EQ(l->width(), 105);  // the box keeps its size
    }
}

TEST_F(CaseDrawing, MalformedLinesAreReportedOnceAndTheRestIsShown)
{
    // Three bad lines stand between two good ones: an empty one, one with too few values and one
    // of control bytes. The explicit length of 4 is needed because a C string would end at the
    // first zero byte.
    writeCases(std::string(kStraightLine) + "\r\nkaputt,1,2\r\n" + std::string("\0\0\0\x01", 4) + "\r\n" +
               kBottleneckLine);
    messages_.clear();
    Schaufenster& s = open();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.lastText(), "Fehler Nr. 62 ist in Zeile 2 aufgetreten.");
    EXPECT_EQ(s.Combo1->count(), 2);
    // Bad lines take up no record number, so the case from the fifth line is record 1.
    EXPECT_EQ(s.records().at(1).name, ".308 Win");
}

TEST_F(CaseDrawing, HugeStoredValuesDrawWithoutHanging)
{
    writeCases("Riese,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,1E+15,\r\n"
               "Minus,-1E+12,-5,-5,-5,-5,-1E+12,-5,-5,-5,-5,-5,-5,-5,-5,\r\n");
    Schaufenster& s = open();
    // The zoom is run up before anything is drawn, so both records are drawn large from the start.
    for (int i = 0; i < 50; ++i)
        s.Command1->click();
    s.Command7->click();
    s.Command7->click();
    // Sorted, Minus comes before Riese, so two steps draw the negative figures first and then the
    // huge ones.
    EXPECT_EQ(s.Combo1->currentIndex(), 1);
    EXPECT_FALSE(s.drawing().lines.empty());
}

TEST_F(CaseDrawing, CopyPutsTheDrawingOnTheClipboardAndEnterDoesNothing)
{
    writeCases(kBottleneckLine);
    Schaufenster& s = open();
    s.Command7->click();
    // Puts text on the clipboard first, so the check for empty text proves that the copy replaced
    // the old contents and did not add to them.
    QApplication::clipboard()->setText("old");
    s.Command6->click();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), s.surface->image().size());
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), s.surface->image());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());

    const std::size_t lines = s.drawing().lines.size();
    // In a Qt dialog Return can press a default button, and in an editable combo box it can add an
    // entry. The window must stay open, the drawing unchanged and the list at one entry.
    QTest::keyClick(&s, Qt::Key_Return);
    QTest::keyClick(s.Combo1, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.drawing().lines.size(), lines);
    EXPECT_EQ(s.Combo1->count(), 1);
}

// --- opened from the main window ------------------------------------------------

TEST_F(CaseTest, MainWindowMenuOpensBothModally)
{
    main_->show();
    bool editor = false;
    bool drawing = false;
    // Set up before the trigger, because a modal window holds the call until it closes. The flag
    // shows that the callback ran; without it a window that did not open would leave the isModal
    // check unmade and the test passing.
    whenShown<cartridge>([](cartridge& c) { EXPECT_TRUE(c.isModal()); }, &editor);
    main_->edithuels->trigger();
    EXPECT_TRUE(editor);
    whenShown<Schaufenster>([](Schaufenster& s) { EXPECT_TRUE(s.isModal()); }, &drawing);
    main_->Tabelle1->trigger();
    EXPECT_TRUE(drawing);
}

} // namespace
