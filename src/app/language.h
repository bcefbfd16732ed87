// SPDX-License-Identifier: GPL-3.0-or-later
// German and English faces of the main window: its captions, its messages,
// and the output factors that go with each language (metric with German,
// imperial with English). Every other window keeps its own captions.
#pragma once

#include "engine/state.h"

namespace app {

// Captions of the main window in one language. Unit options that read the
// same in both languages are not here.
struct MainCaptions {
    const char* window;
    const char* credit;  // Label7
    const char* gramm;
    const char* Zoll;
    const char* Command1;
    const char* Command2;
    const char* Command3;
    const char* Command4;
    const char* Command5;
    const char* Label1;
    const char* Label2;
    const char* Label5;
    const char* Label3;
    const char* Label8;
    const char* Label4;
    const char* muni1;
    const char* Tabelle1;
    const char* Tabelle2;
    const char* speichern;
    const char* leermachen;
    const char* schluss;
    const char* bearbeiten;
    const char* zur_Ballistik;
    const char* koeffizient;
    const char* visicalc;
    const char* edithuels;
    const char* uebermenue;
    const char* ErsteHilfe;
    const char* Autoren;
    const char* Sprache;  // offers the other language
};

const MainCaptions& Captions(bool english);

// The captions that stay the same in both languages.
inline constexpr const char* kTitleCaption = "Ballisto II";  // Label6
inline constexpr const char* kProgramName = "Ballisto 2";

struct MessageText {
    const char* text;
    const char* title;
};

MessageText MissingInputs(bool english);       // MsgMissing
MessageText MissingCoefficient(bool english);
// "setup.bal could not be written: <reason>"; reason in the user's language
// where it is a common one, else the system's text.
const char* SaveFailedPrefix(bool english);
const char* FileErrorText(int error, bool english);  // nullptr: use the system's text
// " could not be written: " and " could not be read: ", after a file's name.
const char* CouldNotBeWritten(bool english);
const char* CouldNotBeRead(bool english);

// The language switch on the shared values: flag and factors.
void ToggleLanguage(engine::State& s);

} // namespace app
