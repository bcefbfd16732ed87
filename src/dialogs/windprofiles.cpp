// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/windprofiles.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "app/language.h"
#include "engine/fieldrules.h"
#include "ui/messages.h"
#include "ui/qtext.h"

// Keeps named sets of inputs in a list and loads, saves, renames and deletes them. A choice in the
// list goes through choose(), which asks first if unsaved() finds changes, and then pick(), which
// hands the profile out by the picked signal. save(), rename() and remove() change profiles_ in
// memory, write the whole list and put a copy back if that fails. current_ names the profile in
// use, and clean_ holds the inputs as markClean() last saw them. fillList() selects by current_,
// so current_ has to be set before it is called.
QString SaveFailureText(const QString& name, const engine::FileStatus& st, bool english)
{
    const char* own = app::FileErrorText(st.error, english);
    // A null own means there is no text for this error code; the reason given in the status is
    // shown then.
    const QString reason = own ? QString::fromUtf8(own) : ui::q(st.reason);
    // Both texts go in by one arg() call, so a "%2" that is part of the name is not replaced by
    // the reason.
    return (english ? QStringLiteral("%1 could not be written: %2")
                    : QStringLiteral("%1 konnte nicht geschrieben werden: %2"))
        .arg(name, reason);
}

namespace {

// The list of profiles: the arrow keys of the closed box and the wheel only
// show another name; a profile is loaded when it is chosen, by Enter or in
// the open list.
class ProfileBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    std::function<void()> enterPressed;
    // The open list has just been closed by choosing in it: what Qt then
    // reports as activated is the user's choice, not a key or the wheel.
    bool choosingInList() const { return closedByChoice_; }

    void hidePopup() override
    {
        // The flag goes up on each closing of the list, before Qt reports a choice, and the timer
        // of 0 ms takes it down when control is back in the event loop. The activated signal of a
        // choice falls in between.
        closedByChoice_ = true;
        QComboBox::hidePopup();
        QTimer::singleShot(0, this, [this] { closedByChoice_ = false; });
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys with Alt go on to Qt, which opens the list on Alt+Down.
        const bool alt = e->modifiers() & Qt::AltModifier;
        if (!alt && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            if (enterPressed)
                enterPressed();
            e->accept();
            return;
        }
        const int step = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
        if (!alt && step != 0 && count() > 0) {
            // Without a current entry Down starts at the first and Up at the last; otherwise the
            // step stops at the ends. With 5 entries, Down on index 4 gives 5, held to 4. The test
            // for count() > 0 matters, since clamp() must not get an upper bound of -1.
            const int i = std::clamp(currentIndex() < 0 ? (step > 0 ? 0 : count() - 1) : currentIndex() + step, 0,
                                     count() - 1);
            // Stepping shows a name and nothing more, so no signal of the change may leave the
            // box.
            const QSignalBlocker block(this);
            setCurrentIndex(i);
            setEditText(itemText(i));
            e->accept();
            return;
        }
        QComboBox::keyPressEvent(e);
    }

    // An ignored wheel event goes on to the parent widget, and the name in the box stays as it is.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    bool closedByChoice_ = false;
};

QString Quoted(const std::string& name, bool en)
{
    return en ? QStringLiteral("\"%1\"").arg(ui::q(name)) : QStringLiteral("„%1“").arg(ui::q(name));
}

} // namespace

WindProfiles::WindProfiles(ui::Messages& messages, QWidget* parent) : QWidget(parent), messages_(messages)
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    profileLabel = new QLabel(this);
    auto* box = new ProfileBox(this);
    profileList = box;
    profileList->setEditable(true);
    // A name typed is a name to save under, not a new entry of the list.
    profileList->setInsertPolicy(QComboBox::NoInsert);
    // The completer exists once the box is editable. It minds case because indexOf() does: "Load"
    // and "load" are two profiles, and completion must not turn one into the other.
    profileList->completer()->setCaseSensitivity(Qt::CaseSensitive);
    profileList->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
    profileList->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    profileLabel->setBuddy(profileList);
    profileSave = new QPushButton(this);
    profileRename = new QPushButton(this);
    profileDelete = new QPushButton(this);
    l->addWidget(profileLabel);
    l->addWidget(profileList, 1);
    for (QPushButton* b : {profileSave, profileRename, profileDelete}) {
        b->setAutoDefault(false);
        l->addWidget(b);
    }
    // German; the English captions replace them.
    profileLabel->setText(QStringLiteral("Pr&ofil"));
    profileSave->setText(QStringLiteral("Speicher&n"));
    profileRename->setText(QStringLiteral("Um&benennen"));
    profileDelete->setText(QStringLiteral("L&öschen"));

    connect(profileList, &QComboBox::activated, this, [this, box](int i) {
        // Item i is profiles_[i], since fillList() adds the names in that order. An activated
        // signal that does not come from the open list is dropped.
        if (box->choosingInList() && i >= 0 && i < static_cast<int>(profiles_.size()))
            choose(profiles_[static_cast<std::size_t>(i)].name);
    });
    // Enter on a name that is not in the list does nothing, so a new name can be typed and then
    // saved.
    box->enterPressed = [this] {
        const std::string name = ui::s(typedName());
        if (indexOf(name) >= 0)
            choose(name);
    };
    connect(profileSave, &QPushButton::clicked, this, &WindProfiles::save);
    connect(profileRename, &QPushButton::clicked, this, &WindProfiles::rename);
    connect(profileDelete, &QPushButton::clicked, this, &WindProfiles::remove);
}

void WindProfiles::applyEnglish()
{
    profileLabel->setText(QStringLiteral("Pro&file"));
    profileSave->setText(QStringLiteral("Sa&ve"));
    profileRename->setText(QStringLiteral("&Rename"));
    profileDelete->setText(QStringLiteral("&Delete"));
}

QString WindProfiles::title() const { return QString::fromUtf8(engine::NagTitle(english_)); }

bool WindProfiles::ask(const QString& text)
{
    return messages_.show(text, title(), ui::Buttons::OkCancel, ui::Icon::None, window(),
                          english_ ? QString() : QStringLiteral("Abbrechen")) == ui::Answer::Ok;
}

// Records the present inputs as the state unsaved() compares with. The profile is made without a
// name, so that the comparison rests on the items alone. Without a currentInputs callback, default
// inputs are recorded.
void WindProfiles::markClean()
{
    clean_ = engine::MakeProfile(std::string(), currentInputs ? currentInputs() : engine::WindInputs{}).items;
}

bool WindProfiles::unsaved() const
{
    // Without the callback there is nothing to compare, and the inputs count as unchanged.
    return currentInputs && engine::MakeProfile(std::string(), currentInputs()).items != clean_;
}

void WindProfiles::choose(const std::string& name)
{
    if (unsaved() &&
        !ask(english_ ? QStringLiteral("The inputs have changed and are not saved. Load the profile %1 and replace them?")
                            .arg(Quoted(name, true))
                      : QStringLiteral("Die Eingaben wurden geändert und nicht gespeichert. Das Profil %1 laden und sie "
                                       "ersetzen?")
                            .arg(Quoted(name, false)))) {
        // The list shows the profile in use again.
        const QSignalBlocker block(profileList);
        // If no profile is in use, indexOf() gives -1, which deselects the list, and the empty
        // current_ clears the text.
        profileList->setCurrentIndex(indexOf(current_));
        profileList->setEditText(ui::q(current_));
        return;
    }
    pick(name);
}

void WindProfiles::say(const QString& text) { messages_.show(text, title(), ui::Buttons::Ok, ui::Icon::None, window()); }

void WindProfiles::load(bool english)
{
    english_ = english;
    engine::ProfileList l = engine::LoadProfiles(english);
    profiles_ = std::move(l.profiles);
    // The list is filled before the message below, so it already stands behind the box that
    // reports the problems.
    fillList();
    if (!l.problems.empty()) {
        // A damaged file is said once, when the window opens; the list
        // holds what could be read.
        constexpr std::size_t kShown = 8;
        QStringList lines;
        // At most 8 problems are listed and the rest counted: 11 of them give 8 lines and "... and
        // 3 more."
        for (std::size_t i = 0; i < l.problems.size() && i < kShown; ++i)
            lines << ui::q(l.problems[i]);
        if (l.problems.size() > kShown)
            lines << (english ? QStringLiteral("... and %1 more.") : QStringLiteral("... und %1 weitere."))
                         .arg(l.problems.size() - kShown);
        const QString head = english ? QStringLiteral("Not everything in profile.bal could be read:")
                                     : QStringLiteral("Nicht alles in profile.bal war lesbar:");
        say(head + QStringLiteral("\n") + lines.join(QStringLiteral("\n")));
    }
}

void WindProfiles::fillList()
{
    // The typed text is read first because clear() wipes it. It comes back when no profile is in
    // use, so a name half typed survives a refill.
    const QString typed = profileList->currentText();
    const QSignalBlocker block(profileList);
    profileList->clear();
    for (const engine::Profile& p : profiles_)
        profileList->addItem(ui::q(p.name));
    const int i = indexOf(current_);
    profileList->setCurrentIndex(i);
    profileList->setEditText(i >= 0 ? ui::q(current_) : typed);
}

int WindProfiles::indexOf(const std::string& name) const
{
    // The match is exact, case included, and the first hit counts; -1 stands for no such profile
    // and is also the index Qt uses for no selection.
    for (std::size_t i = 0; i < profiles_.size(); ++i)
        if (profiles_[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString WindProfiles::typedName() const { return profileList->currentText().trimmed(); }

// Loads the profile without asking about unsaved inputs; choose() does the asking. An unknown name
// changes nothing and gives false.
bool WindProfiles::pick(const std::string& name)
{
    const int i = indexOf(name);
    if (i < 0)
        return false;
    current_ = name;
    {
        const QSignalBlocker block(profileList);
        profileList->setCurrentIndex(i);
        profileList->setEditText(ui::q(name));
    }
    // The signal comes before markClean(), which reads the inputs back after a directly connected
    // receiver has filled them in. The other way round, the old inputs would count as clean and
    // the profile just loaded as a change.
    Q_EMIT picked(profiles_[static_cast<std::size_t>(i)]);
    markClean();
    return true;
}

// Writes the list as it stands and reports a failure itself. It does not undo the change in
// memory; each caller keeps a copy for that.
bool WindProfiles::write()
{
    const engine::FileStatus st = engine::SaveProfiles(profiles_);
    if (!st.ok) {
        messages_.show(SaveFailureText(QString::fromUtf8(engine::kProfileFileName), st, english_), title(),
                       ui::Buttons::Ok, ui::Icon::Stop, window());
        return false;
    }
    return true;
}

void WindProfiles::save()
{
    const std::string name = ui::s(typedName());
    if (const std::string fault = engine::ProfileNameFault(name, english_); !fault.empty()) {
        say(ui::q(fault));
        return;
    }
    engine::Profile p = engine::MakeProfile(name, currentInputs ? currentInputs() : engine::WindInputs{});
    const int i = indexOf(name);
    // The copy is taken before the first change, so that a failed write can restore the list.
    const std::vector<engine::Profile> before = profiles_;
    if (i >= 0) {
        if (!ask(english_ ? QStringLiteral("The profile %1 exists. Overwrite it with the inputs as they stand?")
                                .arg(Quoted(name, true))
                          : QStringLiteral("Das Profil %1 gibt es schon. Mit den Eingaben, wie sie stehen, überschreiben?")
                                .arg(Quoted(name, false))))
            return;
        profiles_[static_cast<std::size_t>(i)] = std::move(p);
    } else {
        // In the order of the names, so that the list is easy to read.
        auto at = std::find_if(profiles_.begin(), profiles_.end(), [&](const engine::Profile& q) {
            // Finds the first name that sorts after the new one: with A and C in the list, B goes
            // in before C. If there is none, the search gives end() and the profile is appended.
            return QString::localeAwareCompare(ui::q(q.name), ui::q(name)) > 0;
        });
        profiles_.insert(at, std::move(p));
    }
    if (!write()) {
        // The list must not show a profile that is not in the file. current_ and clean_ are still
        // untouched here, so the inputs keep counting as unsaved.
        profiles_ = before;
        return;
    }
    current_ = name;
    // What was just written is what the inputs hold now, so choosing another profile brings no
    // question.
    markClean();
    fillList();
}

void WindProfiles::rename()
{
    const std::string to = ui::s(typedName());
    // The old name comes from current_, since the box already holds the new one. A profile
    // therefore has to be loaded or saved before it can be renamed.
    if (current_.empty() || indexOf(current_) < 0) {
        say(english_ ? QStringLiteral("Pick the profile to rename first, then type its new name.")
                     : QStringLiteral("Erst das Profil wählen, das umbenannt werden soll, dann den neuen Namen eingeben."));
        return;
    }
    if (to == current_)
        return;
    if (const std::string fault = engine::ProfileNameFault(to, english_); !fault.empty()) {
        say(ui::q(fault));
        return;
    }
    // Case counts here as well: "load" can become "Load", as indexOf() does not take the two for
    // the same name.
    if (indexOf(to) >= 0) {
        say(english_ ? QStringLiteral("The profile %1 exists already.").arg(Quoted(to, true))
                     : QStringLiteral("Das Profil %1 gibt es schon.").arg(Quoted(to, false)));
        return;
    }
    if (!ask(english_ ? QStringLiteral("Rename the profile %1 to %2?").arg(Quoted(current_, true), Quoted(to, true))
                      : QStringLiteral("Das Profil %1 in %2 umbenennen?").arg(Quoted(current_, false), Quoted(to, false))))
        return;
    const std::vector<engine::Profile> before = profiles_;
    // The profile keeps its place in the list; the order by name is applied in save() when a
    // profile is added. Its items stay as they were saved, and changed inputs stay unsaved.
    profiles_[static_cast<std::size_t>(indexOf(current_))].name = to;
    if (!write()) {
        profiles_ = before;
        return;
    }
    current_ = to;
    fillList();
}

void WindProfiles::remove()
{
    std::string name = ui::s(typedName());
    // The name in the box decides, and it need not be the profile in use.
    if (indexOf(name) < 0) {
        say(english_ ? QStringLiteral("There is no profile of that name.")
                     : QStringLiteral("Ein Profil dieses Namens gibt es nicht."));
        return;
    }
    if (!ask(english_ ? QStringLiteral("Delete the profile %1?").arg(Quoted(name, true))
                      : QStringLiteral("Das Profil %1 löschen?").arg(Quoted(name, false))))
        return;
    const std::vector<engine::Profile> before = profiles_;
    profiles_.erase(profiles_.begin() + indexOf(name));
    if (!write()) {
        profiles_ = before;
        return;
    }
    // With its profile gone, current_ must not go on naming it. The inputs themselves stay as they
    // are.
    if (current_ == name)
        current_.clear();
    // Emptied first because fillList() puts the typed text back when no profile is in use, which
    // would show the deleted name again. If another profile is in use, fillList() shows that one.
    profileList->setEditText(QString());
    fillList();
}
