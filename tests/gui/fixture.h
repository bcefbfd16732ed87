// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program for every test: shared state, window registry, recorded
// message boxes and its own working directory (the program's files live there).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/state.h"
#include "ui/forms.h"
#include "ui/messages.h"

// Every wait for a window ends after this long with a failure that names what
// did not appear, instead of waiting for the test's timeout.
inline constexpr int kWindowWaitMs = 4000;

// Reports that `what` did not appear, then closes whatever modal window is
// still running (the one a fault opened instead), so that the test goes on
// to its end rather than waiting for ever.
inline void GiveUpWaiting(const std::string& what)
{
    ADD_FAILURE() << what << " did not appear within " << kWindowWaitMs / 1000 << " s";
    for (int i = 0; i < 20; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->close();
        if (modal->isVisible())
            modal->hide();  // a window that refuses to close still ends its modal run
    }
    // A dialog run with exec() while it was already shown is no modal widget
    // to Qt, yet holds the test in its loop: hiding ends that loop too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog*>(w) && w->isVisible())
            w->hide();
}

// The window named in the failure by its class and title.
inline std::string WindowName(const QWidget* w)
{
    if (!w)
        return "no window";
    return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + "\"";
}

inline ::testing::AssertionResult WindowActive(QWidget* w)
{
    if (w && QTest::qWaitForWindowActive(w, kWindowWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << WindowName(w) << " did not become the active window within "
                                         << kWindowWaitMs / 1000 << " s";
}

inline ::testing::AssertionResult WindowExposed(QWidget* w)
{
    if (w && QTest::qWaitForWindowExposed(w, kWindowWaitMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << WindowName(w) << " was not shown within " << kWindowWaitMs / 1000
                                         << " s";
}

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        forms_ = std::make_unique<ui::Forms>(state_, messages_);
        forms_->setEndHook([this] { ++ended_; });
    }
    void TearDown() override
    {
        forms_.reset();
        QApplication::processEvents();
        QDir::setCurrent(previousDir_);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    engine::State state_;
    ui::RecordingMessages messages_;
    std::unique_ptr<ui::Forms> forms_;
    int ended_ = 0;

private:
    QTemporaryDir dir_;
    QString previousDir_;
};
