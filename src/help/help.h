// SPDX-License-Identifier: GPL-3.0-or-later
// The help and about windows, as every other window opens them.
#pragma once

namespace ui {
class Forms;
}

namespace help {

// One help window each, named as the windows are named.
enum class Topic {
    Info1,   // general information (main window: help button and menu)
    Info2,   // steel penetration
    Info3,   // mass
    info4,   // velocity
    info5,   // energy
    info6,   // diameter
    Info7,   // MIP and IPSC factor
    Info8,   // load data (load-data dialog)
    Info9,   // trajectory calculations (parameters dialog)
    Info10,  // coefficient estimate
    Info11,  // clear button
    Info12,  // save button
    Info13,  // ballistics button
    info14,  // reloading log (German only)
    info15,  // sketch board and controller
};

// Shows the help window of `topic`. Modal: returns when it has closed.
// Modeless: a window that is open already is brought to the front.
void Open(ui::Forms& forms, Topic topic, bool modal);

// The about window `info`, modeless.
void OpenAbout(ui::Forms& forms);

} // namespace help
