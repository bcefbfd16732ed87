// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh program for every test: shared state, window registry, recorded
// message boxes and its own working directory (the program's files live there).
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "engine/state.h"
#include "ui/forms.h"
#include "ui/messages.h"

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
