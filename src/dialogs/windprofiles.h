// SPDX-License-Identifier: GPL-3.0-or-later
// The profiles of the trajectory with wind: a list to pick one from, a name
// typed into it, and buttons to save, rename and delete. The list is the
// content of "profile.bal"; each change is saved at once (with its backup).
// Overwriting, renaming and deleting ask first.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "engine/profiles.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class Messages;
}

// "wind.bal konnte nicht geschrieben werden: kein Platz mehr auf dem Datenträger"
QString SaveFailureText(const QString& name, const engine::FileStatus& st, bool english);

class WindProfiles : public QWidget {
    Q_OBJECT
public:
    WindProfiles(ui::Messages& messages, QWidget* parent);

    // Reads the file. What was skipped is said in one message, once.
    void load(bool english);
    void applyEnglish();

    // The inputs a save stores.
    std::function<engine::WindInputs()> currentInputs;

    // The profile in use: picked or saved last; empty for none.
    const std::string& current() const { return current_; }
    // Makes `name` the profile in use and reports it through picked();
    // false when there is none of that name.
    bool pick(const std::string& name);
    // Takes the inputs as they stand as the ones saved or loaded: a choice
    // of a profile after that asks first only when they have changed.
    void markClean();
    bool unsaved() const;
    const std::vector<engine::Profile>& profiles() const { return profiles_; }

    QLabel* profileLabel;
    QComboBox* profileList;       // the names; its text is the name a save takes
    QPushButton* profileSave;
    QPushButton* profileRename;
    QPushButton* profileDelete;

Q_SIGNALS:
    void picked(const engine::Profile& profile);

private:
    // The user's choice of a profile: asks before unsaved inputs are replaced.
    void choose(const std::string& name);
    void save();
    void rename();
    void remove();
    bool write();
    void fillList();
    QString typedName() const;
    int indexOf(const std::string& name) const;
    bool ask(const QString& text);
    void say(const QString& text);
    QString title() const;

    ui::Messages& messages_;
    bool english_ = false;
    std::vector<engine::Profile> profiles_;
    std::string current_;
    std::vector<std::pair<std::string, std::string>> clean_;
};
