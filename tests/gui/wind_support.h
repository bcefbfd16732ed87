// SPDX-License-Identifier: GPL-3.0-or-later
// What the wind window's tests share: the window opened on the values the
// parameters dialog leaves, typing into its fields, saving a profile, a new
// program run, and ballisto-table's rows to hold its grid against.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <utility>
#include <vector>

#include "dialogs/WIND.h"
#include "dialogs/windprofiles.h"
#include "dialogs_support.h"
#include "ui/forms.h"
#include "ui/numericfield.h"

namespace wind_test {

// What ballisto-table prints for the options: its tsv rows, each split into
// cells, and its warnings.
struct CliOutput {
    std::vector<QStringList> rows;
    QString error;
};

inline CliOutput RunCli(QStringList args)
{
    args << "--format" << "tsv" << "--decimal-separator" << ".";
    QProcess p;
    p.start(QStringLiteral(BALLISTO_TABLE_EXE), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    CliOutput out;
    out.error = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        out.rows.push_back(line.split('\t'));
    return out;
}

// The tsv rows of ballisto-table for the options, each split into cells.
inline std::vector<QStringList> CliRows(QStringList args) { return RunCli(std::move(args)).rows; }

class WindWindowTest : public dialogs_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // What the parameters dialog leaves after a user's entries.
        state_.BallisticCoefficient = 0.45;
        state_.SightHeightInch = 1.5;
        state_.ZeroRangeM = 100;
        state_.RangeStartM = 0;
        state_.RangeEndM = 300;
        state_.RangeStepM = 25;
        state_.TemperatureF = 59;
        state_.HumidityPercent = 78;
        state_.ElevationFt = 0;
    }

    Flugbahn_Wind& open()
    {
        Flugbahn_Wind& w = forms_->get<Flugbahn_Wind>();
        dialogs_test::ShowActive(w);
        return w;
    }

    // A new program run in the same folder, the shared state as it was.
    Flugbahn_Wind& restart()
    {
        forms_.reset();
        forms_ = std::make_unique<ui::Forms>(state_, messages_);
        return open();
    }

    // Replaces a field's text by typing and leaves it with Tab; the window's
    // checks run.
    static void TypeAndLeave(ui::NumericField* f, const QString& text)
    {
        dialogs_test::ShowPageOf(f);
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->selectAll();
        QTest::keyClicks(f, text);
        dialogs_test::Leave(f);
    }

    // Saves the window's inputs as a profile of that name.
    static void SaveAs(Flugbahn_Wind& w, const QString& name)
    {
        QLineEdit* e = w.profiles->profileList->lineEdit();
        e->setFocus();
        e->selectAll();
        // Typed where the test's keyboard has the letters.
        if (name.toLatin1() == name.toUtf8())
            QTest::keyClicks(e, name);
        else
            e->insert(name);
        w.profiles->profileSave->click();
    }
};

} // namespace wind_test
