// SPDX-License-Identifier: GPL-3.0-or-later
// What the wind window's tests share: the window opened on the values the
// parameters dialog leaves, and ballisto-table's rows to hold its grid against.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <vector>

#include "dialogs/WIND.h"
#include "dialogs_support.h"

namespace wind_test {

// The tsv rows of ballisto-table for the options, each split into cells.
inline std::vector<QStringList> CliRows(QStringList args)
{
    args << "--format" << "tsv" << "--decimal-separator" << ".";
    QProcess p;
    p.start(QStringLiteral(BALLISTO_TABLE_EXE), args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<QStringList> rows;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        rows.push_back(line.split('\t'));
    return rows;
}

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
};

} // namespace wind_test
