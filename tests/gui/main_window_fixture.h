// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program with its main window shown, and small helpers to drive it
// as a user would.
#pragma once

#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "app/HAUPT.h"
#include "ui/widgets.h"
#include "engine/files.h"
#include "fixture.h"
#include "ui/numericfield.h"

class MainWindowTest : public GuiTest {
protected:
    // Shows the main window as main() does and waits until it is active.
    Hauptfenster& open()
    {
        Hauptfenster& w = forms_->showModeless<Hauptfenster>();
        EXPECT_TRUE(WindowActive(&w));
        return w;
    }

    // The main window that is open now (a language switch replaces it).
    Hauptfenster& current()
    {
        Hauptfenster* w = forms_->find<Hauptfenster>();
        EXPECT_NE(w, nullptr);
        return *w;
    }

    static void type(QLineEdit* field, const QString& keys) { QTest::keyClicks(field, keys); }

    static void erase(QLineEdit* field)
    {
        while (!field->text().isEmpty()) {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Backspace);
        }
    }

    void writeSetup(const std::string& bytes)
    {
        QFile f(path("setup.bal"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string readSetup()
    {
        std::string bytes;
        EXPECT_TRUE(engine::ReadFileBytes(path("setup.bal").toStdString(), bytes));
        return bytes;
    }

    // Every access-key path runs through the window's shortcut map; a button's
    // key clicks it after a short animation.
    static void altKey(QWidget* w, Qt::Key key)
    {
        QTest::keyClick(w, key, Qt::AltModifier);
        QTest::qWait(150);
    }

    // "8 g, 360 m/s, 9 mm", typed key by key.
    static void typeWorkedExample(Hauptfenster& w)
    {
        type(w.Text1, "8");
        type(w.Text2, "360");
        type(w.Text5, "9");
    }
};
