// SPDX-License-Identifier: GPL-3.0-or-later
// The about window `info`: the product name in large letters, the cartridge
// picture, the credit line, the version, the licence and where the source
// and its README are. Its second button and the picture lead to Urheber2.
#pragma once

#include <QString>

#include "help/INFO.h"

class QLabel;
class QPushButton;

namespace help {

// The program's version, as the build names it ("2.16").
QString ProgramVersion();

// Where the README stands on this computer: the source folder the program
// was built from (with the source beside it) or the installed documentation.
struct ReadmePlace {
    QString folder;       // empty: neither was found
    bool withSource = false;
};
ReadmePlace FindReadme();

// The licence text (LICENSE) beside that README; empty if it is not there.
QString LicenceFile(const ReadmePlace& readme);

} // namespace help

class info : public help::ButtonClosedWindow {
    Q_OBJECT
public:
    explicit info(ui::Forms& forms);
    void load() override;

    QLabel* Label1;          // "Ballisto II"
    QLabel* Image1;          // the cartridge (clickable)
    QLabel* Label2;          // the credit line
    QLabel* Label3;          // the version
    QLabel* Label4;          // licence, source and README
    QPushButton* Command2;   // "über den Autor"
    QPushButton* Command1;   // "OK"

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openAuthor();
};
