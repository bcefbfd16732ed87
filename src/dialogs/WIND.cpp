// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/WIND.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "dialogs/REIHE.h"
#include "dialogs/windfields.h"
#include "dialogs/windprint.h"
#include "dialogs/windhelp.h"
#include "dialogs/windlog.h"
#include "dialogs/windprofiles.h"
#include "dialogs/windresults.h"
#include "engine/logentries.h"
#include "engine/numtext.h"
#include "engine/profiles.h"
#include "engine/savefile.h"
#include "engine/windowunits.h"
#include "ui/clipboard.h"
#include "ui/grid.h"
#include "ui/messages.h"
#include "ui/numericfield.h"
#include "ui/qtext.h"
#include "ui/twips.h"

namespace {

using engine::WindField;

// The size it opens with, in twips; never more than the screen has.
constexpr int kOpenWidth = 21000;
constexpr int kOpenHeight = 13500;

QString plain(double x) { return ui::q(engine::PlainText(x)); }

} // namespace

// The widgets must exist before connectControls() runs, since it dereferences them straight away.
// Nothing is filled here: inputs_ gets its values in load(), which is also where the language is
// settled.
Flugbahn_Wind::Flugbahn_Wind(ui::Forms& forms) : ui::Window(forms)
{
    setWindowTitle(QStringLiteral("Flugbahn mit Wind"));
    setFrame(ui::Frame::Resizable);
    buildControls();
    connectControls();
    // The prompts for files and the printer are kept in members, so the methods that use them
    // don't depend on a particular dialog. Each lambda reads inputs_ and the card title when it is
    // called, not now, which is why language, weight and profile are current at the click.
    askCsvPath = [this] { return defaultCsvPath(); };
    askDragFile = [this] { return defaultDragFile(); };
    askPdfPath = [this] {
        const std::string name = engine::PdfFileName(cardTitle(), inputs_.weightGrains, inputs_.english);
        return windprint::AskPdfPath(this, ui::q(name), inputs_.english);
    };
    askPrinter = [this](QPrinter& p) { return windprint::AskPrinter(this, p, inputs_.english); };
}

void Flugbahn_Wind::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(client());
    QWidget* c = client();
    auto* l = new QVBoxLayout(c);
    l->setContentsMargins(6, 6, 6, 6);
    l->setSpacing(4);

    inputArea = new QScrollArea(c);
    inputArea->setWidgetResizable(true);
    inputArea->setFrameShape(QFrame::NoFrame);
    inputArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    fields = new WindFields(messages(), inputArea);
    inputArea->setWidget(fields);
    inputArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Always in view: the profiles, the model (it decides which fields of
    // every page take an entry) and the log; then the pages of inputs.
    auto* top = new QHBoxLayout;
    profiles = new WindProfiles(messages(), c);
    fromLog = new QPushButton(c);
    fromLog->setAutoDefault(false);
    top->addWidget(profiles, 1);
    top->addSpacing(12);
    top->addWidget(fields->modelLabel);
    top->addWidget(fields->model);
    top->addSpacing(12);
    top->addWidget(fromLog);
    l->addLayout(top);
    l->addWidget(inputArea);

    results = new WindResults(c);
    l->addWidget(results, 1);

    auto* buttons = new QHBoxLayout;
    copyButton = new QPushButton(c);
    csvButton = new QPushButton(c);
    printButton = new QPushButton(c);
    pdfButton = new QPushButton(c);
    exitButton = new QPushButton(c);
    buttons->addWidget(copyButton);
    buttons->addWidget(csvButton);
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch(1);
    buttons->addWidget(exitButton);
    for (QPushButton* b : {copyButton, csvButton, printButton, pdfButton, exitButton}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(ui::px(2400));
    }
    l->addLayout(buttons);

    // German captions; English ones replace them in load().
    fromLog->setText(QStringLiteral("A&us Ladeliste..."));
    copyButton->setText(QStringLiteral("&Kopieren"));
    csvButton->setText(QStringLiteral("Als &CSV speichern..."));
    printButton->setText(QStringLiteral("&Drucken..."));
    pdfButton->setText(QStringLiteral("&PDF..."));
    exitButton->setText(QStringLiteral("&Zurück"));

    // Tab order: the profiles, the model and the log, the page titles, the
    // inputs of the page shown group by group, then the grid and the buttons.
    std::vector<QWidget*> order = {profiles->profileList, profiles->profileSave, profiles->profileRename,
                                   profiles->profileDelete, fields->model, fromLog, fields->pages->tabBar()};
    for (QWidget* w : fields->tabOrder())
        order.push_back(w);
    for (QWidget* w : {static_cast<QWidget*>(results->grid), static_cast<QWidget*>(copyButton),
                       static_cast<QWidget*>(csvButton), static_cast<QWidget*>(printButton),
                       static_cast<QWidget*>(pdfButton), static_cast<QWidget*>(exitButton)})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void Flugbahn_Wind::connectControls()
{
    for (const WindFields::Row& r : fields->rows()) {
        const WindField f = r.field;
        connect(r.edit, &QLineEdit::textChanged, this, [this, f] { fieldChanged(f); });
        connect(r.edit, &ui::NumericField::focusLost, this, [this, f] {
            if (isActiveWindow() && !QApplication::activePopupWidget())
                leave(f);
        });
    }
    connect(fields->model, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.model = static_cast<engine::WindModel>(i);
        updateModelFields();
        recompute();
    });
    // The switches of the hunting group and of the shot.
    connect(fields->pointBlank, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        if (on) {
            // The zone as it stands in the field, else the proposal.
            const std::string text = ui::s(fields->pointBlankZone->text());
            if (text.find_first_not_of(' ') == std::string::npos) {
                filling_ = true;
                fields->pointBlankZone->setText(plain(engine::ProposedZoneInField(inputs_.english)));
                filling_ = false;
            }
            engine::SetFieldValue(inputs_, WindField::PointBlankZone,
                                  engine::ParseNumber(ui::s(fields->pointBlankZone->text())));
        } else {
            inputs_.pointBlankZoneInch.reset();
        }
        updateModelFields();
        recompute();
    });
    connect(fields->huntingLaw, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        inputs_.huntingLaw = on;
        recompute();
    });
    connect(fields->aerodynamicJump, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_)
            return;
        inputs_.aerodynamicJump = on;
        recompute();
    });
    for (QLineEdit* e : {fields->coefficientBands, fields->windZones})
        connect(e, &QLineEdit::textChanged, this, &Flugbahn_Wind::textsChanged);
    connect(fields->dragTable, &QLineEdit::textChanged, this, [this] {
        if (filling_)
            return;
        inputs_.dragFile = ui::s(fields->dragTable->text());
        engine::LoadDragCurve(inputs_);
        recompute();
    });
    connect(fields->dragTableBrowse, &QPushButton::clicked, this, [this] {
        const QString path = askDragFile ? askDragFile() : QString();
        if (!path.isEmpty())
            fields->dragTable->setText(path);  // read by its change handling
    });
    connect(fields->rangeUnit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        // The numbers typed stay; they count in the new unit.
        engine::SetYards(inputs_, i == 1);
        fields->showRangeUnit(inputs_.yards);
        recompute();
    });
    connect(fields->windFrom, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.clock = i == 0 ? 12 : i;
        recompute();
    });
    connect(fields->correctionUnit, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_ || i < 0)
            return;
        inputs_.settings.unit = static_cast<engine::DialUnit>(i);
        // The click field's number now counts in the new unit.
        engine::SetClickShown(inputs_.settings, engine::ParseClickEntry(ui::s(fields->clickValue->text())),
                              inputs_.english);
        recompute();
    });
    profiles->currentInputs = [this] { return inputs_; };
    connect(profiles, &WindProfiles::picked, this, &Flugbahn_Wind::profilePicked);
    connect(fromLog, &QPushButton::clicked, this, &Flugbahn_Wind::takeFromLog);
    connect(fields->velocityString, &QPushButton::clicked, this, &Flugbahn_Wind::openVelocityString);
    // F1: what a field means. The window is opened modally from the
    // parameters dialog, so its help is modal too.
    const auto help = [this](std::initializer_list<QWidget*> controls, WindHelpTopic t) {
        for (QWidget* w : controls)
            ui::onF1(w, this, [this, t] {
                Wind_Hilfe& h = forms().get<Wind_Hilfe>();
                h.showTopic(t);
                ui::centreOnScreen(&h);
                h.exec();
            });
    };
    help({fields->pressure}, WindHelpTopic::Pressure);
    help({profiles->profileList, profiles->profileSave, profiles->profileRename, profiles->profileDelete},
         WindHelpTopic::Profiles);
    help({fromLog}, WindHelpTopic::FromLog);
    help({fields->coefficientBands}, WindHelpTopic::Bands);
    help({fields->dragTable, fields->dragTableBrowse}, WindHelpTopic::DragCurve);
    help({fields->windZones}, WindHelpTopic::WindZones);
    help({fields->rangeUnit}, WindHelpTopic::RangeUnit);
    help({fields->lookAngle}, WindHelpTopic::LookAngle);
    help({fields->twist, fields->bulletLength, fields->diameter}, WindHelpTopic::SpinDrift);
    help({fields->powderTemperature, fields->velocityTemperature, fields->powderSensitivity}, WindHelpTopic::Powder);
    help({fields->latitude, fields->azimuth}, WindHelpTopic::Earth);
    help({fields->zeroTemperature, fields->zeroPressure, fields->zeroHumidity, fields->zeroAltitude,
          fields->zeroPowderTemperature},
         WindHelpTopic::ZeroConditions);
    help({fields->zeroOffsetUp, fields->zeroOffsetRight}, WindHelpTopic::ZeroOffset);
    help({fields->cant, fields->aerodynamicJump}, WindHelpTopic::CantAndJump);
    help({fields->pointBlank, fields->pointBlankZone}, WindHelpTopic::PointBlank);
    help({fields->minEnergy, fields->huntingLaw}, WindHelpTopic::Energy);
    help({fields->targetSpeed}, WindHelpTopic::Lead);
    connect(copyButton, &QPushButton::clicked, this, &Flugbahn_Wind::copy);
    connect(csvButton, &QPushButton::clicked, this, &Flugbahn_Wind::saveCsv);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(printButton, &QPushButton::clicked, this, &Flugbahn_Wind::printCard);
    connect(pdfButton, &QPushButton::clicked, this, &Flugbahn_Wind::savePdf);
}

void Flugbahn_Wind::load()
{
    const engine::State& s = state();
    inputs_ = engine::WindInputsFromState(s, engine::LoadWindSettings(s.IsEnglish));
    if (s.IsEnglish) {
        applyEnglish();
        // Ranges in yards where shooters count in yards.
        engine::SetYards(inputs_, true);
    }
    fillFields();
    recompute();
    profiles->load(s.IsEnglish);
    // The profile in use when the window closed last opens again.
    if (!inputs_.settings.profile.empty())
        profiles->pick(inputs_.settings.profile);
    profiles->markClean();

    // As large as it was laid out for, where the screen has the room.
    QSize size(ui::px(kOpenWidth), ui::px(kOpenHeight));
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect avail = sc->availableGeometry();
        size = size.boundedTo(QSize(avail.width() - ui::kFrameWidthPx, avail.height() - ui::kFrameHeightPx));
    }
    resize(size);
    fitInputArea();
    ui::centreOnScreen(this);
}

// The inputs are fitted a second time because a scroll bar counts as invisible while its window is
// hidden. The call in load() therefore can't allow for the height of the horizontal bar.
void Flugbahn_Wind::showEvent(QShowEvent* e)
{
    ui::Window::showEvent(e);
    fitInputArea();
}

void Flugbahn_Wind::resizeEvent(QResizeEvent* e)
{
    ui::Window::resizeEvent(e);
    fitInputArea();
}

void Flugbahn_Wind::fitInputArea()
{
    // All the inputs where there is room; on a small screen they scroll and
    // the grid and the picture keep at least half the window.
    // The scroll bar across is asked for by the window's width: the scroll
    // area's own may not be laid out yet.
    const QMargins m = client()->layout()->contentsMargins();
    const bool across = fields->minimumSizeHint().width() > width() - m.left() - m.right();
    const int wanted = fields->sizeHint().height() + (across ? inputArea->horizontalScrollBar()->sizeHint().height() : 0);
    const int room = std::max(120, height() / 2);
    inputArea->setFixedHeight(std::min(wanted, room));
}

void Flugbahn_Wind::applyEnglish()
{
    setWindowTitle(QStringLiteral("Trajectory with Wind"));
    fields->applyEnglish();
    profiles->applyEnglish();
    fromLog->setText(QStringLiteral("From &log..."));
    copyButton->setText(QStringLiteral("&Copy"));
    csvButton->setText(QStringLiteral("&Save as CSV..."));
    exitButton->setText(QStringLiteral("E&xit"));
    // Every letter of "PDF" serves a control of the window in English.
    printButton->setText(QStringLiteral("&Print..."));
    pdfButton->setText(QStringLiteral("PDF&..."));
}

ui::NumericField* Flugbahn_Wind::field(WindField f) const { return fields->field(f); }

// --- fields -------------------------------------------------------------------

void Flugbahn_Wind::showField(WindField f)
{
    ui::NumericField* e = field(f);
    // The vital zone not switched on shows the proposal, ready for the tick.
    if (f == WindField::PointBlankZone && !inputs_.pointBlankZoneInch) {
        e->setText(plain(engine::ProposedZoneInField(inputs_.english)));
        return;
    }
    // An entry not made shows as an empty field, as in the parameters dialog.
    if (!engine::FieldSet(inputs_, f)) {
        e->clear();
        return;
    }
    // A conversion's many digits (15.0077 °C) are shown as the field's unit
    // is typed, and the window then computes with what it shows, as if the
    // user had typed it: retyping the text leaves the table as it is.
    const double shown = engine::FieldShown(inputs_, f);
    if (shown != engine::FieldValue(inputs_, f))
        engine::SetFieldValue(inputs_, f, shown);
    e->setText(plain(shown));
}

void Flugbahn_Wind::fillFields()
{
    filling_ = true;
    for (const WindFields::Row& r : fields->rows())
        showField(r.field);
    const engine::WindSettings& w = inputs_.settings;
    fields->model->setCurrentIndex(static_cast<int>(w.model));
    fields->windFrom->setCurrentIndex(w.clock == 12 ? 0 : w.clock);
    fields->correctionUnit->setCurrentIndex(static_cast<int>(w.unit));
    fields->coefficientBands->setText(ui::q(inputs_.bandsText));
    fields->windZones->setText(ui::q(inputs_.zonesText));
    fields->dragTable->setText(ui::q(inputs_.dragFile));
    engine::LoadDragCurve(inputs_);
    fields->rangeUnit->setCurrentIndex(inputs_.yards ? 1 : 0);
    fields->showRangeUnit(inputs_.yards);
    fields->pointBlank->setChecked(inputs_.pointBlankZoneInch.has_value());
    fields->huntingLaw->setChecked(inputs_.huntingLaw);
    fields->aerodynamicJump->setChecked(inputs_.aerodynamicJump);
    filling_ = false;
    updateModelFields();
}

void Flugbahn_Wind::fieldChanged(WindField f)
{
    if (filling_)
        return;
    // The zone counts only with its tick.
    if (f == WindField::PointBlankZone && !fields->pointBlank->isChecked())
        return;
    const std::string text = ui::s(field(f)->text());
    if (engine::OptionalField(f) && text.find_first_not_of(' ') == std::string::npos) {
        engine::ClearField(inputs_, f);
    } else {
        const double v = f == WindField::Click ? engine::ParseClickEntry(text) : engine::ParseNumber(text);
        engine::SetFieldValue(inputs_, f, v);
    }
    recompute();
}

void Flugbahn_Wind::leave(WindField f)
{
    if (validating_ || closing_ || forms().ending())
        return;
    validating_ = true;
    ui::NumericField* e = field(f);
    const std::string text = ui::s(e->text());
    const double v = f == WindField::Click ? engine::ParseClickEntry(text) : engine::ParseNumber(text);
    const bool empty = engine::OptionalField(f) && text.find_first_not_of(' ') == std::string::npos;
    if (auto c = empty ? std::nullopt : engine::CheckWindField(inputs_, f, v)) {
        // Left for another page, the field comes to the front again with its
        // correction once the page has changed.
        QTimer::singleShot(0, this, [this, e] { fields->showPageOf(e); });
        messages().show(ui::q(c->message), QString::fromUtf8(engine::NagTitle(inputs_.english)),
                        ui::Buttons::Ok, ui::Icon::None, this);
        e->setText(plain(c->value));
    }
    validating_ = false;
}

void Flugbahn_Wind::textsChanged()
{
    if (filling_)
        return;
    // Both texts are read whichever of them changed. The enabled state is updated before the
    // calculation because typing the first zone switches off the single wind, and clearing the
    // zones brings it back.
    inputs_.bandsText = ui::s(fields->coefficientBands->text());
    inputs_.zonesText = ui::s(fields->windZones->text());
    updateModelFields();
    recompute();
}

void Flugbahn_Wind::updateModelFields()
{
    const engine::WindModel m = inputs_.settings.model;
    const bool g7 = m == engine::WindModel::PointMassG7;
    const bool custom = m == engine::WindModel::PointMassCustom;
    fields->coefficientG1->setEnabled(!g7);
    fields->coefficientG7->setEnabled(g7);
    // Bands for the standard tables; a curve of its own for the model of its
    // own; zones in place of the one wind.
    fields->coefficientBands->setEnabled(m == engine::WindModel::PointMassG1 || g7);
    fields->dragTable->setEnabled(custom);
    fields->dragTableBrowse->setEnabled(custom);
    fields->windZones->setEnabled(m != engine::WindModel::Siacci);
    const bool zoned = fields->windZones->isEnabled() && !fields->windZones->text().trimmed().isEmpty();
    fields->windSpeed->setEnabled(!zoned);
    fields->windFrom->setEnabled(!zoned);
    // The Siacci table has its own climate from the altitude, and none of
    // the long-range effects.
    const bool pointMass = inputs_.settings.model != engine::WindModel::Siacci;
    for (const WindFields::Row& r : fields->rows())
        if (engine::PointMassOnlyField(r.field))
            r.edit->setEnabled(pointMass);
    fields->aerodynamicJump->setEnabled(pointMass);
    // The point-blank search finds the zero: the zeroing range waits.
    const bool pointBlank = fields->pointBlank->isChecked();
    fields->pointBlankZone->setEnabled(pointBlank);
    fields->zeroRange->setEnabled(!pointBlank);
}

// --- profiles and the log ---------------------------------------------------------

void Flugbahn_Wind::profilePicked(const engine::Profile& p)
{
    // The profile is applied on top of the present inputs. Filling is muted, so the whole change
    // costs one calculation here.
    inputs_ = engine::ApplyProfile(inputs_, p);
    fillFields();
    recompute();
}

void Flugbahn_Wind::openVelocityString()
{
    std::optional<engine::VelocityStats> used;
    Geschwindigkeitsreihe& w = forms().get<Geschwindigkeitsreihe>();
    w.onUse = [&used](const engine::VelocityStats& s) { used = s; };
    w.exec();
    if (!used)
        return;
    // Each text runs the field's change handling, as typing does. The
    // string counts in m/s; the English fields in ft/s.
    fields->velocity->setText(plain(engine::VelocityInFieldHundredths(used->mean, inputs_.english)));
    fields->sdVelocity->setText(plain(engine::VelocityInFieldHundredths(used->sd, inputs_.english)));
}

void Flugbahn_Wind::takeFromLog()
{
    std::optional<engine::LogEntry> chosen;
    Ladeliste_Wahl& pick = forms().get<Ladeliste_Wahl>();
    connect(&pick, &Ladeliste_Wahl::taken, this, [&chosen](const engine::LogEntry& e) { chosen = e; });
    pick.exec();
    if (!chosen)
        return;
    const engine::LogLoad load = engine::LogLoadOf(*chosen, inputs_.english, inputs_.decimalSeparator);
    // Each text runs the field's change handling, as typing does.
    if (load.weightGrains)
        fields->weight->setText(ui::q(*load.weightGrains));
    if (load.velocityMs) {
        // The log holds m/s; the English field counts in ft/s.
        if (inputs_.english)
            fields->velocity->setText(plain(engine::VelocityInField(engine::ParseNumber(*load.velocityMs), true)));
        else
            fields->velocity->setText(ui::q(*load.velocityMs));
    }
    if (load.diameter)
        fields->diameter->setText(ui::q(*load.diameter));
    if (load.coefficient > 0)
        fields->coefficientG1->setText(plain(load.coefficient));
}

// --- table and picture ------------------------------------------------------------

void Flugbahn_Wind::recompute()
{
    engine::WindTable t = engine::ComputeWindTable(inputs_);
    // Invalid inputs leave no old rows beside the message: none that could
    // be read as the answer, copied or saved.
    table_ = std::move(t);
    // Without rows the axes of the ranges asked for stay, empty.
    engine::PlotInput axes;
    axes.english = inputs_.english;
    axes.yards = inputs_.yards;
    axes.decimalSeparator = inputs_.decimalSeparator;
    const double start = engine::FieldValue(inputs_, WindField::Start);
    const double end = engine::FieldValue(inputs_, WindField::End);
    if (std::isfinite(start) && std::isfinite(end) && end > start) {
        axes.rangeM = {start, end};
        axes.height = axes.drift = {NAN, NAN};
    }
    // A field out of its limits leaves the picture blank beside its message.
    results->showTable(table_, axes, engine::FirstFieldOutside(inputs_).has_value());
    results->setWarning(ui::q(table_.warning));
    results->setHunting(ui::q(table_.energyText), ui::q(table_.aimText));
}

// --- copy and CSV -------------------------------------------------------------------

bool Flugbahn_Wind::tableOrSay()
{
    if (!table_.ok) {
        messages().show(ui::q(table_.message), QString::fromUtf8(engine::NagTitle(inputs_.english)),
                        ui::Buttons::Ok, ui::Icon::Stop, this);
        showFieldOutside();
    }
    return table_.ok;
}

void Flugbahn_Wind::showFieldOutside()
{
    // The field the message names may stand on a page not shown.
    if (const std::optional<WindField> f = engine::FirstFieldOutside(inputs_)) {
        fields->showPageOf(field(*f));
        field(*f)->setFocus(Qt::OtherFocusReason);
    }
}

void Flugbahn_Wind::copy()
{
    if (!tableOrSay())
        return;
    ui::Clipboard::clear();
    ui::Clipboard::setText(ui::q(engine::WindTableText(table_)));
}

QString Flugbahn_Wind::defaultDragFile()
{
    const bool en = inputs_.english;
    QFileDialog d(this, en ? QStringLiteral("Drag curve") : QStringLiteral("Widerstandskurve"), QDir::currentPath(),
                  en ? QStringLiteral("Text files (*.txt *.csv);;All files (*)")
                     : QStringLiteral("Textdateien (*.txt *.csv);;Alle Dateien (*)"));
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    return windprint::AskFile(d, en);
}

QString Flugbahn_Wind::defaultCsvPath()
{
    const bool en = inputs_.english;
    return windprint::AskSavePath(
        this, en ? QStringLiteral("Save as CSV") : QStringLiteral("Als CSV speichern"),
        QDir::current().filePath(en ? QStringLiteral("trajectory.csv") : QStringLiteral("flugbahn.csv")),
        en ? QStringLiteral("CSV files (*.csv)") : QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("csv"), en);
}

void Flugbahn_Wind::saveCsv()
{
    const bool en = inputs_.english;
    if (!tableOrSay())
        return;
    QString path = askCsvPath ? askCsvPath() : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    const engine::FileStatus st = engine::SaveFile(ui::s(path), engine::WindTableCsv(inputs_));
    if (!st.ok)
        messages().show(SaveFailureText(QDir::toNativeSeparators(path), st, en),
                        QString::fromUtf8(engine::NagTitle(en)), ui::Buttons::Ok, ui::Icon::Stop, this);
}

// --- print and PDF ------------------------------------------------------------------

std::string Flugbahn_Wind::cardTitle() const
{
    // The profile in use names the card; without one the bullet description from the shared state
    // does. The proposed PDF file name is built from the same title.
    return profiles->current().empty() ? state().BulletDescription : profiles->current();
}

void Flugbahn_Wind::printCard()
{
    if (!tableOrSay())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Prepared before the user is asked, so that the choices made in the printer dialog come last
    // and hold.
    windprint::PreparePrinter(printer);
    if (!askPrinter || !askPrinter(printer))
        return;
    if (!windprint::Print(printer, windprint::Card(inputs_, table_, cardTitle())))
        messages().show(inputs_.english ? QStringLiteral("The pages could not be printed.")
                                        : QStringLiteral("Die Seiten konnten nicht gedruckt werden."),
                        QString::fromUtf8(engine::NagTitle(inputs_.english)), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Flugbahn_Wind::savePdf()
{
    if (!tableOrSay())
        return;
    QString path = askPdfPath ? askPdfPath() : QString();
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // Takes the same card as printing, so the PDF and the printed pages are built from the same
    // inputs, table and title.
    const engine::FileStatus st = windprint::SavePdf(ui::s(path), windprint::Card(inputs_, table_, cardTitle()));
    if (!st.ok)
        messages().show(SaveFailureText(QDir::toNativeSeparators(path), st, inputs_.english),
                        QString::fromUtf8(engine::NagTitle(inputs_.english)), ui::Buttons::Ok, ui::Icon::Stop, this);
}

void Flugbahn_Wind::unloading()
{
    // Set first, because closing and the message below can move the focus, and leave() must not
    // then complain about a field.
    closing_ = true;
    // Kept with the settings so that load() can pick the same profile next time.
    inputs_.settings.profile = profiles->current();
    const engine::FileStatus st = engine::SaveWindSettings(inputs_.settings);
    // A failed save is reported but doesn't keep the window open.
    if (!st.ok) {
        const bool en = inputs_.english;
        messages().show(SaveFailureText(QString::fromUtf8(engine::kWindFileName), st, en),
                        QString::fromUtf8(engine::NagTitle(en)), ui::Buttons::Ok, ui::Icon::Stop, this);
    }
}
