// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: bullet mass, muzzle velocity and diameter in, muzzle
// energy, steel penetration and impulse factor out, recomputed with every
// keystroke; the menus and buttons that lead to every other window; the
// settings file and the language switch.
//
// Built in steps (controls, menus, connections); the handlers read fields,
// call app/mainvalues and the engine, and write fields. Assigning a field's
// text runs its change handling exactly as typing does (textChanged).
#pragma once

#include <functional>
#include <string>

#include "ui/window.h"

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace ui { class NumericField; }

class Hauptfenster : public ui::Window {
    Q_OBJECT
public:
    explicit Hauptfenster(ui::Forms& forms);

    // Opening sequence: centre, defaults, "setup.bal", slider ranges, captions.
    void load() override;

    // The activation step: the unit options are set from the shared units
    // (running their click behaviour), and an empty window is tidied up.
    // It runs when the window is first shown and whenever it becomes this
    // program's active window again after another of its windows (not a
    // message box, not another application); tests may call it directly.
    void runActivationStep();

    // The help windows that F1 and the help items open.
    enum class Help { Info1, Info2, Info3, info4, info5, info6, Info7, Info11, Info12, Info13 };

    // How the windows of the other parts of the program are opened. A menu
    // item, button, F1 key or click whose window has no opener is disabled
    // (or does nothing); setOpeners enables what it brings. Openers of modal
    // windows return when the window has closed.
    struct Openers {
        std::function<void()> parameters;            // Ballistische_Parameter, modal
        std::function<void()> estimate;              // BallKoeff, modal
        std::function<void(Help, bool modal)> help;  // Info1 ... Info13
        std::function<void()> about;                 // info, modeless
        std::function<void(bool modal)> reloadLog;   // Munitionstabelle2
        std::function<void()> loadData;              // Ladedaten, modeless
        std::function<void()> caseData;              // cartridge, modal
        std::function<void()> caseDrawing;           // Schaufenster, modal
    };
    void setOpeners(Openers openers);
    const Openers& openers() const { return openers_; }

    // --- controls, named as in the window's design ---------------------------
    ui::NumericField* Text1;  // mass in MassUnit
    ui::NumericField* Text2;  // muzzle velocity in VelocityUnit
    ui::NumericField* Text5;  // diameter in DiameterUnit
    QLineEdit* Text3;         // energy (read-only)
    QLineEdit* Text4;         // steel penetration, mm (read-only)
    QLineEdit* Text6;         // MIP or IPSC factor (read-only)
    QRadioButton* gramm;
    QRadioButton* Option2;    // grains
    QRadioButton* Option1;    // m/s
    QRadioButton* Option3;    // ft/s
    QRadioButton* Millimeter;
    QRadioButton* Zoll;
    QRadioButton* Option6;    // Joule
    QRadioButton* Option7;    // Ft-lbs
    QRadioButton* Option4;    // MIP
    QRadioButton* Option5;    // IPSC
    // Top end = high value: value() is the position, maximum() the top.
    QScrollBar* VScroll1;     // mass
    QScrollBar* VScroll2;     // velocity
    QPushButton* Command1;    // clear
    QPushButton* Command2;    // exit
    QPushButton* Command3;    // help
    QPushButton* Command4;    // save current data
    QPushButton* Command5;    // ballistics
    QLabel* Label1;           // "Masse"
    QLabel* Label2;           // "V in"
    QLabel* Label3;           // "Energie"
    QLabel* Label4;           // "Durchschlag Blech in mm"
    QLabel* Label5;           // "Kaliber"
    QLabel* Label6;           // "Ballisto II" (clickable)
    QLabel* Label7;           // credit line (clickable)
    QLabel* Label8;           // "Impuls"
    QLabel* Image2;           // the cartridge picture (clickable)

    QMenu* muni1;             // "&Datei"
    QAction* Tabelle1;
    QAction* Tabelle2;
    QAction* speichern;
    QAction* leermachen;
    QAction* schluss;
    QMenu* bearbeiten;        // "&Bearbeiten"
    QAction* zur_Ballistik;
    QAction* koeffizient;
    QAction* visicalc;
    QAction* edithuels;
    QMenu* uebermenue;        // "&Über"
    QAction* ErsteHilfe;
    QAction* Autoren;
    QAction* Sprache;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void createControls();
    void createMenus();
    void createConnections();
    void createHelpKeys();
    void applyCaptions();
    void resolveAccessKeyClashes();
    void updateEnabled();
    // The second half of the opening sequence; `setupText` instead of the
    // file when the file could not be written before a reload.
    void loadSettings(const std::string* setupText);

    // change handling
    void massChanged();
    void velocityChanged();
    void diameterChanged();
    void outputChanged(QLineEdit* field, double value);
    void massKeyReleased();
    void velocityKeyReleased();
    void writeOutputs();
    void positionSlider(QScrollBar* bar, double value);
    void sliderMoved(QScrollBar* bar, int position);

    // unit options
    void clickGramm();
    void clickGrains();
    void clickMetresPerSecond();
    void clickFeetPerSecond();
    void clickMillimeter();
    void clickZoll();
    void clickJoule();
    void clickFootPounds();
    void clickMip();
    void clickIpsc();

    // menus and buttons
    void clearDisplay();
    void exitProgram();
    void ballistics();
    void sightHeight();
    void switchLanguage();
    void showMissing();

    // the windows of the other parts
    void openParameters();
    void openEstimate();
    void openHelp(Help which, bool modal);
    void openAbout();
    void openReloadLog(bool modal);
    void openLoadData();
    void openCaseData();
    void openCaseDrawing();
    // Shows a modal window of this program through `open`; its closing makes
    // this window active again, which runs the activation step once.
    void runModal(const std::function<void()>& open);

    bool english() const;
    QString diameterText() const;

    Openers openers_;
    QButtonGroup* massUnits_;
    QButtonGroup* velocityUnits_;
    QButtonGroup* diameterUnits_;
    QButtonGroup* energyUnits_;
    QButtonGroup* factorModes_;
    bool positioningSlider_ = false;
    bool shownBefore_ = false;
    bool backFromOwnWindow_ = false;
    int activationRuns_ = 0;
};
