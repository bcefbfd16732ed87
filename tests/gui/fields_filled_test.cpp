// SPDX-License-Identifier: GPL-3.0-or-later
// Fields the program fills show the start of their text: a long number in a
// narrow field shows its first digits. Typing leaves the cursor where it is.
#include <QLineEdit>

#include "app/HAUPT.h"
#include "dialogs/VISIERHO.h"
#include "dialogs/WIND.h"
#include "dialogs/windfields.h"
#include "dialogs/parameters.h"
#include "dialogs_support.h"
#include "reloadlog/DATEN.h"
#include "ui/numericfield.h"

using namespace dialogs_test;

namespace {

class FilledFields : public DialogTest {
protected:
    template <class T>
    T& open()
    {
        T& w = forms_->get<T>();
        ShowActive(w);
        return w;
    }
};

// A line edit scrolls so that its cursor is visible: with the cursor at 0
// the field shows the first characters of its text.
void ExpectStartShown(QLineEdit* f, const QString& start, const char* what)
{
    EXPECT_TRUE(f->text().startsWith(start)) << what << ": " << f->text().toStdString();
    EXPECT_EQ(f->cursorPosition(), 0) << what << ": " << f->text().toStdString();
}

TEST_F(FilledFields, TheEnglishParametersDialogShowsTheStartOfTheSightHeight)
{
    SetLanguage(state_, true);
    state_.SightHeightInch = 1.5748031496063;
    Ballistische_Parameter& p = open<Ballistische_Parameter>();
    ExpectStartShown(p.Text2, " 1.5748031496063", "sight height");
    EXPECT_EQ(p.Text1->selectedText(), " 150") << "the focused field keeps its focus selection";
}

TEST_F(FilledFields, TheWindWindowShowsTheStartOfTheWeight)
{
    state_.MainWeightGrains = 149.99904;
    state_.BulletWeightGrains = 149.99904;
    Flugbahn_Wind& w = open<Flugbahn_Wind>();
    ExpectStartShown(w.fields->weight, w.fields->weight->text().left(4), "weight");
    EXPECT_TRUE(w.fields->weight->text().contains("149.99")) << w.fields->weight->text().toStdString();
    for (QLineEdit* f : {w.fields->velocity, w.fields->sightHeight, w.fields->zeroRange, w.fields->temperature,
                         w.fields->humidity})
        EXPECT_EQ(f->cursorPosition(), 0) << f->text().toStdString();
}

TEST_F(FilledFields, TheMainWindowsOutputsAndTheLoadDialogsNameShowTheirStart)
{
    Hauptfenster& m = *main_;
    ShowActive(m);
    Type(m.Text1, "168.123456");
    for (QLineEdit* f : {m.Text3, m.Text4}) {
        EXPECT_FALSE(f->text().isEmpty());
        EXPECT_EQ(f->cursorPosition(), 0) << f->text().toStdString();
    }
    state_.BulletDescription = " .308 Winchester Match 168 grains Sierra MatchKing HPBT";
    Ladedaten& d = open<Ladedaten>();
    ExpectStartShown(d.Text7, " .308 Win", "name");
}

// Typing goes on where it stands, also through a correction made while a
// key is handled; a text set from outside the keys goes to the start.
TEST_F(FilledFields, TypingIsUnchanged)
{
    state_.TableRowCount = 101;
    state_.Rows.RowsComputed = 0;
    Visierhoehe& v = open<Visierhoehe>();
    Type(v.Text1, "60.5");
    EXPECT_EQ(v.Text1->cursorPosition(), 4);
    Type(v.Text1, "0");  // 60.50 stays below the limit
    EXPECT_EQ(v.Text1->text(), "60.50");
    EXPECT_EQ(v.Text1->cursorPosition(), 5);
    Type(v.Text1, "0");  // 60.500: still typing at the end
    EXPECT_EQ(v.Text1->cursorPosition(), 6);
    ClearByKeys(v.Text1);
    Type(v.Text1, "999");  // corrected to " 110" while the 9 is handled
    EXPECT_EQ(v.Text1->text(), " 110");
    EXPECT_EQ(v.Text1->cursorPosition(), 4);
    v.Text1->setText("12.3456");
    EXPECT_EQ(v.Text1->cursorPosition(), 0);
}

} // namespace
