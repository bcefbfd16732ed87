// SPDX-License-Identifier: GPL-3.0-or-later
// "setup.bal" as the main window reads and writes it, the language switch,
// and how the program ends.
#include <string>
#include <vector>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <cerrno>
#include <unistd.h>

#include "app/language.h"
#include "engine/files.h"
#include "engine/savefile.h"
#include "main_window_fixture.h"

namespace {

// The lines of a file's text, owning their characters.
std::vector<std::string> LinesOf(const std::string& text)
{
    // SplitLines returns views into the text. Callers write LinesOf(readSetup())[7], where the
    // text is a temporary, so the views have to be copied into strings before this function
    // returns.
    const auto views = engine::SplitLines(text);
    return {views.begin(), views.end()};
}

using MainWindowSettings = MainWindowTest;

std::string SetupLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// A file written in English with grains, inches, ft/s and IPSC; `count`
// keeps only its first lines.
std::string EnglishFile(std::size_t count = 41)
{
    std::vector<std::string> l = {"Version 09.01.2000 2.16", "[Parameter]", "", "grains", "zoll",
                                  "fps", "IPSC", "-1 ", "[Spaltenbreiten Ladetabelle]", ""};
    for (int i = 0; i < 21; ++i)
        l.push_back(" 640 ");
    l.insert(l.end(), {"[Spaltenbreiten Schusstafel]", ""});
    for (int i = 0; i < 8; ++i)
        l.push_back(" 720 ");
    // A count of 8 ends the file just after the language line. A count above 41 would add empty
    // lines at the end.
    l.resize(count);
    return SetupLines(l);
}

// A sample of the captions, chosen so that most differ between the languages; Zoll, for one, has
// an access key in German and none in English.
void ExpectGermanCaptions(Hauptfenster& w)
{
    EXPECT_EQ(w.windowTitle(), "Ballisto 2");
    EXPECT_EQ(w.Sprache->text(), "Engli&sh");
    EXPECT_EQ(w.Command2->text(), "&Ende");
    EXPECT_EQ(w.Command1->text(), QString::fromUtf8("&L\u00f6schen"));
    EXPECT_EQ(w.Label4->text(), "Durchschlag Blech in mm");
    EXPECT_EQ(w.muni1->title(), "&Datei");
    EXPECT_EQ(w.uebermenue->title(), QString::fromUtf8("&\u00dcber"));
    EXPECT_EQ(w.Zoll->text(), "&Zoll");
    EXPECT_EQ(w.Label6->text(), "Ballisto II");
    EXPECT_TRUE(w.Label7->text().contains("Ballisto 2"));
}

void ExpectEnglishCaptions(Hauptfenster& w)
{
    EXPECT_EQ(w.Sprache->text(), "Deut&sch");
    EXPECT_EQ(w.Command2->text(), "E&xit");
    EXPECT_EQ(w.Command5->text(), "&Ballistics");
    EXPECT_EQ(w.gramm->text(), "Gr&ams");
    EXPECT_EQ(w.Zoll->text(), "Inches");
    EXPECT_EQ(w.Label1->text(), "Mass");
    EXPECT_EQ(w.Label8->text(), "Formfactor");
    EXPECT_EQ(w.Label4->text(), "steel penetration (mm)");
    EXPECT_EQ(w.muni1->title(), "&File");
    EXPECT_EQ(w.bearbeiten->title(), "&Edit");
    EXPECT_EQ(w.koeffizient->text(), "Estimate Ball. &Coefficient");
    EXPECT_EQ(w.Autoren->text(), "&About Ballisto 2");
    EXPECT_EQ(w.Option2->text(), "Grai&n");  // the same in both languages
    EXPECT_EQ(w.Label6->text(), "Ballisto II");
    EXPECT_TRUE(w.Label7->text().contains("Ballisto 2"));
}

TEST_F(MainWindowSettings, WithoutAFileStartsGermanWithMetricUnits)
{
    Hauptfenster& w = open();
    EXPECT_TRUE(w.gramm->isChecked());
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.Millimeter->isChecked());
    EXPECT_TRUE(w.Option4->isChecked());
    EXPECT_TRUE(w.Option6->isChecked());
    EXPECT_FALSE(state_.IsEnglish);
    EXPECT_FALSE(state_.IsEnglishSet);
    // These three factors depend on the language: after a switch to English all of them are 1.
    // They therefore tell which language was really applied, apart from the captions.
    EXPECT_DOUBLE_EQ(state_.VelocityFactor, 0.3048);
    EXPECT_DOUBLE_EQ(state_.EnergyFactor, 1.3558);
    EXPECT_DOUBLE_EQ(state_.LengthFactor, 2.54);
    EXPECT_DOUBLE_EQ(state_.FactorDivisor, 1);
    // The default widths end at index 19 for the log and 5 for the table, and the columns after
    // them hold no value. A whole file fills them too, up to 20 and 7.
    EXPECT_EQ(state_.LogColumnWidths[19], 500);
    EXPECT_FALSE(state_.LogColumnWidths[20].has_value());
    EXPECT_EQ(state_.TableColumnWidths[5], 500);
    EXPECT_FALSE(state_.TableColumnWidths[6].has_value());
    ExpectGermanCaptions(w);
    EXPECT_FALSE(QFileInfo::exists(path("setup.bal"))) << "loading writes nothing";
}

TEST_F(MainWindowSettings, SwitchToEnglishWritesTheFileAndReloads)
{
    Hauptfenster& first = open();
    // A QPointer turns null when its object is destroyed, so the old window can be checked without
    // touching the dangling reference.
    QPointer<Hauptfenster> old(&first);
    first.Sprache->trigger();
    // Deferred deletions otherwise wait for the event loop, which this test does not enter here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "the German window is unloaded";
    Hauptfenster& w = current();
    EXPECT_TRUE(w.isVisible());
    ExpectEnglishCaptions(w);
    EXPECT_TRUE(state_.IsEnglish);
    EXPECT_DOUBLE_EQ(state_.VelocityFactor, 1);
    EXPECT_DOUBLE_EQ(state_.EnergyFactor, 1);
    EXPECT_DOUBLE_EQ(state_.LengthFactor, 1);

    const auto lines = LinesOf(readSetup());
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[7], "-1 ");
    EXPECT_EQ(lines[3], "gramm");

    // The next start is in English.
    forms_.reset();
    // A fresh state knows nothing of the switch, so English can come only from the file. It is
    // declared before the Forms that refer to it, so that it is destroyed after them.
    engine::State next;
    ui::Forms again(next, messages_);
    Hauptfenster& nw = again.showModeless<Hauptfenster>();
    EXPECT_TRUE(next.IsEnglish);
    ExpectEnglishCaptions(nw);
    nw.close();
}

TEST_F(MainWindowSettings, SwitchingBackWritesZero)
{
    open().Sprache->trigger();
    // Fetched anew, because the first switch replaced the window that open() returned.
    current().Sprache->trigger();
    ExpectGermanCaptions(current());
    EXPECT_FALSE(state_.IsEnglish);
    EXPECT_DOUBLE_EQ(state_.LengthFactor, 2.54);
    // The leading space takes the place of the minus sign in "-1 "; the widths, such as " 640 ",
    // are written the same way.
    EXPECT_EQ(LinesOf(readSetup())[7], " 0 ");
}

TEST_F(MainWindowSettings, LanguageSwitchKeepsTheValuesAndShowsThemAgain)
{
    Hauptfenster& w = open();
    typeWorkedExample(w);
    w.Option7->click();
    w.Sprache->trigger();
    Hauptfenster& e = current();
    EXPECT_EQ(e.Text1->text(), "8.");
    EXPECT_EQ(e.Text2->text(), " 360");
    EXPECT_EQ(e.Text5->text(), "9.");
    // The energy is 0.5 * 0.008 kg * 360 * 360 = 518.4 J, and 518.4 / 1.3558 gives 382.36 ft-lbs
    // after rounding.
    EXPECT_EQ(e.Text3->text(), "382.36");  // still in ft-lbs, and the option says so
    EXPECT_TRUE(e.Option7->isChecked());
    EXPECT_EQ(e.Text4->text(), "2.4");
    EXPECT_EQ(e.Text6->text(), " 288");
    EXPECT_TRUE(e.VScroll1->isVisible());
    EXPECT_DOUBLE_EQ(state_.MainWeightGrams, 8);
    EXPECT_DOUBLE_EQ(state_.MuzzleVelocityMs, 360);
    EXPECT_FLOAT_EQ(state_.BulletDiameter, 9);
}

TEST_F(MainWindowSettings, FileCutAfterLine8KeepsUnitsAndLanguageWithDefaultWidths)
{
    writeSetup(EnglishFile(8));
    Hauptfenster& w = open();
    EXPECT_TRUE(w.Option2->isChecked());
    EXPECT_TRUE(w.Zoll->isChecked());
    EXPECT_TRUE(w.Option3->isChecked());
    EXPECT_TRUE(w.Option5->isChecked());
    EXPECT_DOUBLE_EQ(state_.FactorDivisor, 1.976);
    EXPECT_TRUE(state_.IsEnglish);
    EXPECT_DOUBLE_EQ(state_.VelocityFactor, 1);
    ExpectEnglishCaptions(w);
    EXPECT_EQ(state_.LogColumnWidths[0], 500);
    EXPECT_EQ(state_.TableColumnWidths[0], 500);
    EXPECT_FALSE(state_.TableColumnWidths[7].has_value());
}

TEST_F(MainWindowSettings, WholeFileIsReadAndWrittenBackUnchanged)
{
    writeSetup(EnglishFile());
    Hauptfenster& w = open();
    EXPECT_EQ(state_.LogColumnWidths[20], 640);
    EXPECT_EQ(state_.TableColumnWidths[7], 720);
    // Leaving the program writes the file again, so the comparison covers the order, the spacing
    // and the line ends of all 41 lines.
    w.Command2->click();
    EXPECT_EQ(readSetup(), EnglishFile());
}

TEST_F(MainWindowSettings, MalformedFileLeavesDefaultsWhereItIsBroken)
{
    // Each line is judged by itself: "pounds" and the empty velocity unit fall back to grams and
    // m/s, "yes" does not select English, while "zoll" and "IPSC" are accepted although their
    // neighbours are broken.
    writeSetup(SetupLines({"", "\xff\xfe garbage", "", "pounds", "zoll", "", "IPSC", "yes"}) +
               std::string(200, '\0'));
    Hauptfenster& w = open();
    EXPECT_TRUE(w.gramm->isChecked());
    EXPECT_TRUE(w.Zoll->isChecked());
    EXPECT_TRUE(w.Option1->isChecked());
    EXPECT_TRUE(w.Option5->isChecked());
    ExpectGermanCaptions(w);
    typeWorkedExample(w);  // a usable window: mass in grams, diameter in inches
    EXPECT_EQ(w.Text3->text(), "518.4");
    // The 9 is taken as inches, so the state holds 9 * 25.4 = 228.6 mm. The energy of 518.4 J does
    // not depend on the diameter.
    EXPECT_DOUBLE_EQ(state_.DiameterMm, 9 * 25.4);
}

TEST_F(MainWindowSettings, ExitWritesTheFileAndEnds)
{
    Hauptfenster& w = open();
    w.Option2->click();
    w.Option3->click();
    w.Command2->click();
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(messages_.shown.empty());
    const std::string file = readSetup();
    EXPECT_EQ(file, engine::SetupText(state_));
    EXPECT_EQ(engine::SplitLines(file)[3], "grains");
    EXPECT_EQ(engine::SplitLines(file)[5], "fps");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(forms_->find<Hauptfenster>(), nullptr);
}

TEST_F(MainWindowSettings, ExitFromTheMenuDoesTheSame)
{
    open().schluss->trigger();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(readSetup(), engine::SetupText(state_));
}

// Closing the frame is not the same as Ende: the choice of grains is not saved, and the program's
// end is not requested.
TEST_F(MainWindowSettings, ClosingThroughTheFrameWritesNothing)
{
    Hauptfenster& w = open();
    w.Option2->click();
    w.close();
    EXPECT_EQ(ended_, 0);
    EXPECT_FALSE(QFileInfo::exists(path("setup.bal")));
    EXPECT_EQ(forms_->find<Hauptfenster>(), nullptr);
}

TEST_F(MainWindowSettings, UnwritableFileIsReportedAndTheProgramStillEnds)
{
    QDir(path(".")).mkdir("setup.bal");  // a folder where the file should be
    Hauptfenster& w = open();
    w.Command2->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith("setup.bal konnte nicht geschrieben werden: "))
        << messages_.shown[0].text.toStdString();
    EXPECT_TRUE(messages_.shown[0].text.contains(QDir::toNativeSeparators(QDir::currentPath())));
    EXPECT_EQ(messages_.shown[0].title, "Mecker !");
    EXPECT_EQ(messages_.shown[0].icon, ui::Icon::Stop);
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(QFileInfo(path("setup.bal")).isDir());
}

TEST_F(MainWindowSettings, ExitInAReadOnlyFolderWritesAWritableFileAndSaysNothing)
{
    writeSetup(EnglishFile());
    Hauptfenster& w = open();
    // Without a change, an exit that failed to save would leave the same bytes and go unnoticed.
    w.gramm->click();  // grams instead of the file's grains: something to save
    ASSERT_EQ(state_.MassUnit, "gramm");
    // No temporary file can be made beside the settings: the folder is
    // read-only, and for root, who may write anyway, the refusal is made up.
    const QString folder = path(".");
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // ASSERT macros return from the test early, so a destructor does the clean-up. Otherwise the
    // folder would stay read-only and the injected fault would reach later tests.
    struct Restore {
        QString folder;
        ~Restore()
        {
            engine::ClearSaveFault();
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    } restore{folder};
    // Root ignores permission bits, so the refusal has to be injected at the step that creates the
    // temporary file. The existing setup.bal can still be written, and the save must fall back to
    // it.
    if (::geteuid() == 0)
        engine::InjectSaveFault(engine::SaveStep::CreateTemp, EACCES);
    w.Command2->click();
    EXPECT_TRUE(messages_.shown.empty()) << messages_.lastText().toStdString();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(readSetup(), engine::SetupText(state_));
    EXPECT_EQ(LinesOf(readSetup())[3], "gramm");
    // Hidden files are listed too, so a leftover temporary file would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"setup.bal"});
}

TEST_F(MainWindowSettings, UnwritableFileInEnglishSaysSoInEnglish)
{
    state_.IsEnglish = true;
    state_.IsEnglishSet = true;
    QDir(path(".")).mkdir("setup.bal");
    open().Command2->click();
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_TRUE(messages_.shown[0].text.startsWith("setup.bal could not be written: "));
    EXPECT_EQ(messages_.shown[0].title, "Nag !");
    EXPECT_EQ(ended_, 1);
}

TEST_F(MainWindowSettings, UnwritableFileStillSwitchesTheLanguageAndKeepsTheUnits)
{
    QDir(path(".")).mkdir("setup.bal");
    Hauptfenster& w = open();
    type(w.Text1, "8");
    w.Option2->click();  // 123.456 grains
    w.Sprache->trigger();
    ASSERT_EQ(messages_.shown.size(), 1u);
    // Already in English although the German window was clicked: the language changes before the
    // write is tried, and a failed write does not undo it.
    EXPECT_TRUE(messages_.shown[0].text.startsWith("setup.bal could not be written: "));
    Hauptfenster& e = current();
    ExpectEnglishCaptions(e);
    EXPECT_TRUE(state_.IsEnglish);
    EXPECT_DOUBLE_EQ(state_.VelocityFactor, 1);
    // With a folder in place of the file there is nothing to read back, so the units and the mass
    // of the new window must come from the state.
    EXPECT_EQ(state_.MassUnit, "grains");
    EXPECT_TRUE(e.Option2->isChecked());
    EXPECT_EQ(e.Text1->text(), "123.456");
}

} // namespace
