// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/help.h"

#include "help/INFO.h"
#include "help/URHEBER.h"
#include "ui/forms.h"

namespace help {

namespace {

// Forms is addressed by window class, so each topic needs its own T. A modeless request goes
// straight through; a modal one first deals with a modeless window that is still visible.
template <class T>
void Show(ui::Forms& forms, bool modal)
{
    if (!modal) {
        forms.showModeless<T>();
        return;
    }
    // A window already open beside its opener cannot turn modal while it is
    // shown; it is opened again as asked.
    if (T* open = forms.find<T>(); open && open->isVisible() && !open->isModal())
        open->closeByButton();
    // Reached with no visible modeless T left, since closeByButton() comes before it.
    forms.showModal<T>();
}

} // namespace

void Open(ui::Forms& forms, Topic topic, bool modal)
{
    // Turns the run-time topic into a compile-time class. With no default label, a compiler can
    // warn when a new Topic lacks its case; a value outside the enum opens nothing.
    switch (topic) {
    case Topic::Info1: Show<Info1>(forms, modal); break;
    case Topic::Info2: Show<Info2>(forms, modal); break;
    case Topic::Info3: Show<Info3>(forms, modal); break;
    case Topic::info4: Show<info4>(forms, modal); break;
    case Topic::info5: Show<info5>(forms, modal); break;
    case Topic::info6: Show<info6>(forms, modal); break;
    case Topic::Info7: Show<Info7>(forms, modal); break;
    case Topic::Info8: Show<Info8>(forms, modal); break;
    case Topic::Info9: Show<Info9>(forms, modal); break;
    case Topic::Info10: Show<Info10>(forms, modal); break;
    case Topic::Info11: Show<Info11>(forms, modal); break;
    case Topic::Info12: Show<Info12>(forms, modal); break;
    case Topic::Info13: Show<Info13>(forms, modal); break;
    case Topic::info14: Show<info14>(forms, modal); break;
    case Topic::info15: Show<info15>(forms, modal); break;
    }
}

void OpenAbout(ui::Forms& forms) { forms.showModeless<info>(); }

} // namespace help
