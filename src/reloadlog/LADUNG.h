// SPDX-License-Identifier: GPL-3.0-or-later
// Load development ("Ladungsentwicklung"): the chosen rows of the reloading
// log as a charge ladder. Each row gets its velocity string (typed, or read
// from a chronograph's file) and its group (typed, or clicked onto the drawn
// target); the window shows each charge's figures and the node, draws the
// velocity against the charge, the group size against the charge and the
// chosen row's group on its target, copies, prints and writes a PDF, and
// hands a group's spread and a string's SD to the hit probability of the
// wind window. What is entered is kept in "ladung.bal", keyed to the log's
// rows; the log itself is only read.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/chargeladder.h"
#include "engine/loadfile.h"
#include "engine/loadplot.h"
#include "ui/window.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;

namespace print {
struct LoadSheet;
} // namespace print

namespace ui {
class Field;
class Grid;
class NumericField;
} // namespace ui

// A picture drawn from the engine's geometry at the widget's size; a click
// and the Delete key are handed on.
class LoadPictureView : public QWidget {
    Q_OBJECT
public:
    using Maker = std::function<engine::LoadPicture(double width, double height, const engine::TextWidth& textWidth,
                                                    double textHeight)>;
    explicit LoadPictureView(QWidget* parent);
    void setMaker(Maker maker);
    // The geometry as painted now (twips of the widget's size).
    engine::LoadPicture picture() const;
    double widthTwips() const;
    double heightTwips() const;

Q_SIGNALS:
    void clickedAt(double xTwips, double yTwips);
    void deletePressed();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Maker maker_;
};

class Ladungsentwicklung : public ui::Window {
    Q_OBJECT
public:
    explicit Ladungsentwicklung(ui::Forms& forms);
    void load() override;

    // The log's rows (their cells, UTF-8) and the rows chosen (0-based).
    void setLogRows(std::vector<std::vector<std::string>> rows, std::vector<std::size_t> chosen);

    // The system's dialogs unless a test sets its own; empty or false: cancelled.
    std::function<QString()> askPdfPath;
    std::function<bool(QPrinter&)> askPrinter;
    std::function<QString()> askStringFile;

    const engine::Ladder& ladder() const { return ladder_; }
    // Writes "ladung.bal"; false (and the user is told) when it failed.
    bool Save();
    // The text Copy puts on the clipboard.
    std::string CopyText() const;

    ui::Grid* Grid1;
    ui::NumericField* rangeField;
    QComboBox* unitBox;
    ui::Field* velocityField;
    QPushButton* readButton;
    ui::Field* shotsField;
    QLabel* problemLabel;    // what cannot be read in the fields
    QLabel* nodeLabel;
    QLabel* groupLabel;
    LoadPictureView* velocityView;
    LoadPictureView* groupView;
    LoadPictureView* targetView;
    QPushButton* copyButton;
    QPushButton* printButton;
    QPushButton* pdfButton;
    QPushButton* hitButton;
    QPushButton* saveButton;
    QPushButton* closeButton;

protected:
    void unloading() override;

private:
    struct Row {
        engine::LadderEntry entry;
        bool gone = false;           // its log row is no longer there
        std::string logText;         // date and name of the log row
        std::optional<std::size_t> fileIndex; // where it stood in the file
    };

    void buildControls();
    void applyEnglish();
    void refresh();
    void showRow(int index);
    void rowChosen();
    void velocitiesTyped();
    void shotsTyped();
    void rangeTyped();
    void unitChosen();
    void targetClicked(double x, double y);
    void removeLastShot();
    void readStringFile();
    void copy();
    void printSheet();
    void savePdf();
    void toHitProbability();
    print::LoadSheet sheet() const;              // what Print and PDF lay out
    bool gridKey(QKeyEvent* e);
    engine::LoadTextOptions textOptions() const;
    engine::LadderPlotUnits plotUnits() const;
    engine::GroupStats currentGroup() const;
    std::vector<std::vector<std::string>> gridCells() const;
    std::vector<std::string> headings() const;
    std::string groupTitle(int index) const;
    std::vector<std::string> groupLines(int index) const;
    int current() const;
    void say(const QString& text);
    char fieldSeparator() const;
    double rangeMetres() const;                  // range_ in metres

    std::vector<Row> rows_;
    std::vector<engine::LadderEntry> untouched_; // the file's entries of rows not shown here
    engine::Ladder ladder_;                      // of the rows whose log row is there
    std::vector<int> stepOf_;                    // row -> its step in ladder_, or -1
    double range_ = 100;                         // in m, or yd in English
    engine::LengthUnit unit_ = engine::LengthUnit::Mm;
    bool filling_ = false;
    bool changed_ = false;
    std::string loadProblem_;                    // a damaged file, said once on opening
};
