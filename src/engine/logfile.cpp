// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/logfile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/mainvalues.h"
#include "engine/numtext.h"
#include "engine/units.h"

namespace engine {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Far beyond any log a user keeps; a file that reaches it is not read as a
// whole and therefore never saved over.
constexpr std::size_t kMaxLogBytes = std::size_t(1) << 30;

// The index is the cell's place in a line of the log. TakeOverTexts, LoadRecord and
// kCopyAllHeaders rely on the same order, so moving a column would misread existing logs.
constexpr std::array<LogColumn, kLogColumnCount> kColumns = {{
    {"Datum", true, 1000},
    {"Bezeichnung", false, 1200},
    {"Stckzahl", true, 700},
    {"H\u00fclse", false, 700},
    {"Gescho\u00df", false, 700},
    {"Setztiefe", true, 700},
    {"gramm", true, 700},
    {"grain", true, 700},
    {"mm", true, 700},
    {"zoll", true, 700},
    {"m/sek", true, 700},
    {"Joule", true, 700},
    {"Pulver", false, 700},
    {"Menge", true, 700},
    {"Z\u00fcnder", false, 700},
    {"Crimp", false, 700},
    {"BC", true, 700},
    {"MIP", true, 500},
    {"IPSC", true, 1000},
    {"Bemerkung", false, 1200},
}};

// The fixed first line of "copy all"; it differs from the grid's headers.
constexpr const char* kCopyAllHeaders[kLogColumnCount] = {
    "Ladedatum", "Bezeichnung", "Stckzahl", "H\u00fclse", "Geschoss", "Setztiefe", "gramm",
    "grain",     "mm",          "zoll",     "m/sek",      "Joule",    "Pulver",    "Menge",
    "Z\u00fcnder", "Crimp",     "BC",       "MIP",        "IPSC",     "Bemerkung",
};

bool EndsWithLineEnd(std::string_view s)
{
    return !s.empty() && (s.back() == '\r' || s.back() == '\n');
}

// A typed text as one cell: the separators of cells and lines become blanks.
std::string OneCell(std::string text)
{
    // These three are single ASCII bytes that never occur inside a longer UTF-8 character, so
    // replacing bytes leaves umlauts whole.
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

// The header row ends with a TAB when the log window wrote it and without one when an append did;
// LogSaveText compares both forms through this.
std::string_view WithoutTrailingTabs(std::string_view s)
{
    while (!s.empty() && s.back() == '\t')
        s.remove_suffix(1);
    return s;
}

} // namespace

const std::array<LogColumn, kLogColumnCount>& LogColumns() { return kColumns; }

// The range is tested before the table is indexed, so a column of -1 or 20 is simply not numeric.
bool IsNumericLogColumn(int col)
{
    return col >= 0 && col < kLogColumnCount && kColumns[static_cast<std::size_t>(col)].numeric;
}

std::string LogHeaderLine()
{
    std::string out;
    for (int i = 0; i < kLogColumnCount; ++i) {
        if (i > 0)
            out += '\t';
        out += kColumns[static_cast<std::size_t>(i)].header;
    }
    return out;
}

// A missing file returns with exists false and an untouched status, which lets AppendLogRecord
// start a new log. Anything present but not readable as a regular file returns a failure and no
// bytes.
LogText ReadLog(const std::string& path)
{
    namespace fs = std::filesystem;
    LogText t;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (ec || !fs::exists(st)) {
        // A dangling link is a file that cannot be read, not a missing one.
        t.exists = fs::is_symlink(fs::symlink_status(path, ec));
        if (t.exists)
            t.status = FileError(ENOENT, path);
        return t;
    }
    t.exists = true;
    if (fs::is_directory(st)) {
        t.status = FileError(EISDIR, path);
        return t;
    }
    if (!fs::is_regular_file(st)) {
        t.status = FileError(EINVAL, path);
        return t;
    }
    // errno is cleared first so that an older error is not reported as the cause. If the read
    // fails without setting it, EACCES stands in.
    errno = 0;
    if (!ReadFileBytes(path, t.bytes, kMaxLogBytes)) {
        const int e = errno ? errno : EACCES;
        t.status = FileError(e, path);
        // Bytes from a partial read are dropped, so that no caller can take them for the whole
        // log.
        t.bytes.clear();
        return t;
    }
    if (t.bytes.size() >= kMaxLogBytes) {
        t.status = FileError(EFBIG, path);
        t.bytes.clear();
    }
    return t;
}

// Splitting happens on the raw bytes and each cell is converted by itself. "a", TAB, TAB, "b"
// gives three cells, the middle one empty; an empty line gives one empty cell. After the 20th cell
// the rest is ignored here and left to LogLineTail.
std::vector<std::string> LogCells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (static_cast<int>(cells.size()) < kLogColumnCount) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // The last cell; a line ending with a TAB has no cell after it.
            if (start < line.size() || cells.empty())
                cells.push_back(Cp1252ToUtf8(line.substr(start)));
            break;
        }
        cells.push_back(Cp1252ToUtf8(line.substr(start, tab - start)));
        start = tab + 1;
    }
    return cells;
}

// An appended line has 19 TABs and a line from the log window exactly 20; both give an empty tail.
// The result is a view into the line and must not outlive it.
std::string_view LogLineTail(std::string_view line)
{
    std::size_t pos = 0;
    for (int i = 0; i < kLogColumnCount; ++i) {
        const std::size_t tab = line.find('\t', pos);
        if (tab == std::string_view::npos)
            return {};
        pos = tab + 1;
    }
    return line.substr(pos);
}

// An empty line counts as blank too, but a cell holding just a space does not.
bool IsBlankLogLine(std::string_view line)
{
    return line.find_first_not_of('\t') == std::string_view::npos;
}

double LogCellNumber(std::string_view cell)
{
    return ParseNumber(CommaToPoint(std::string(cell)));
}

// Missing cells are written empty and cells past the 20th in the vector are ignored. The tail
// follows the 20th TAB directly, where LogLineTail finds it again on the next read. OneCell comes
// first, since a TAB inside a text would shift the cells after it.
std::string LogLineFromCells(const std::vector<std::string>& cellsUtf8, std::string_view tail)
{
    std::string out;
    for (int i = 0; i < kLogColumnCount; ++i) {
        if (static_cast<std::size_t>(i) < cellsUtf8.size())
            out += Utf8ToCp1252(OneCell(cellsUtf8[static_cast<std::size_t>(i)]));
        out += '\t';
    }
    out += tail;
    return out;
}

// The window's rows are written first; lines from the file follow only if it grew at its end since
// it was read.
std::string LogSaveText(const std::vector<std::string>& rowLines, std::string_view loaded,
                        std::string_view current)
{
    std::size_t count = rowLines.size();
    // Stopping at one row keeps row 0, the header, even if it is blank.
    while (count > 1 && IsBlankLogLine(rowLines[count - 1]))
        --count;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += rowLines[i];
        out += kCrLf;
    }

    // Lines added to the file since it was read: the old text is still its
    // beginning. A file rewritten otherwise is replaced (its backup keeps it).
    if (current.size() <= loaded.size() || current.substr(0, loaded.size()) != loaded)
        return out;
    // Here the file is known to be longer than what was loaded and to begin with it, so the rest
    // is exactly what was appended.
    std::string_view added = current.substr(loaded.size());
    // With "a" loaded and "a", CR LF, "b" in the file now, the added part starts with CR LF. Left
    // in, it would give an empty row between "a" and "b".
    if (!loaded.empty() && !EndsWithLineEnd(loaded)) {
        // The last line had no line end; the append gave it one.
        if (added.substr(0, 2) == kCrLf)
            added.remove_prefix(2);
        else if (!added.empty() && (added.front() == '\r' || added.front() == '\n'))
            added.remove_prefix(1);
    }
    std::vector<std::string_view> lines = SplitLines(added);
    std::size_t first = 0;
    // A log that did not exist when the window read it was created with the
    // header line, which the window's own header row already holds.
    if (loaded.empty() && !lines.empty() &&
        WithoutTrailingTabs(lines[0]) == Utf8ToCp1252(LogHeaderLine()))
        first = 1;
    // The added lines are already Windows-1252 like the rows, so they are copied as bytes. Each
    // gets CR LF whatever line end it had.
    for (std::size_t i = first; i < lines.size(); ++i) {
        out += lines[i];
        out += kCrLf;
    }
    return out;
}

FileStatus SaveLog(std::string_view bytes, const std::string& path, const std::string& backupPath)
{
    return SaveFile(path, bytes, SaveOptions{backupPath});
}

// The CR stands before each line, so the text does not end with one. The file's own header row is
// copied as well and follows the fixed one.
std::string CopyAllText(std::string_view fileBytes)
{
    std::string out;
    for (int i = 0; i < kLogColumnCount; ++i) {
        if (i > 0)
            out += '\t';
        out += kCopyAllHeaders[i];
    }
    for (std::string_view line : SplitLines(fileBytes)) {
        out += '\r';
        out += Cp1252ToUtf8(line);
    }
    return out;
}

// The column numbers are indexes into kColumns: 6 gramm, 7 grain, 8 mm, 9 zoll, 10 m/sek, 16 BC. A
// unit that matches none of the names leaves its text without a value, which differs from the 0 of
// an empty cell.
TakeOver TakeOverTexts(const State& s, const std::vector<std::string>& cells)
{
    const auto number = [&cells](int col) {
        const auto c = static_cast<std::size_t>(col);
        return c < cells.size() ? LogCellNumber(cells[c]) : 0.0;
    };
    TakeOver t;
    if (s.MassUnit == "gramm")
        t.mass = PlainText(number(6));
    else if (s.MassUnit == "grains")
        t.mass = PlainText(number(7));
    // The log holds the velocity in m/s only, so fps is computed: 812 m/s gives about 2664.
    if (s.VelocityUnit == "m/s")
        t.velocity = PlainText(number(10));
    else if (s.VelocityUnit == "fps")
        t.velocity = PlainText(number(10) * kFeetPerMetre);
    if (s.DiameterUnit == "mm")
        t.diameter = PlainText(number(8));
    else if (s.DiameterUnit == "zoll")
        t.diameter = CommaToPoint(PatternText(number(9), "##0.###", s.DecimalSeparator));
    t.coefficient = number(16);
    t.description = " " + (cells.size() > 1 ? cells[1] : std::string());
    return t;
}

// "kein" returns at once, so an amount chosen with it is dropped. The other types get the amount
// with its leading blank: Taper and Mittel give "Taper mittel".
std::string CrimpText(CrimpType type, CrimpAmount amount)
{
    std::string out;
    switch (type) {
    case CrimpType::None: break;
    case CrimpType::Kein: return "kein";
    case CrimpType::Factory: out = "Factory"; break;
    case CrimpType::Taper: out = "Taper"; break;
    case CrimpType::Roll: out = "Roll"; break;
    }
    switch (amount) {
    case CrimpAmount::None: break;
    case CrimpAmount::Leicht: out += " leicht"; break;
    case CrimpAmount::Mittel: out += " mittel"; break;
    case CrimpAmount::Stark: out += " stark"; break;
    }
    return out;
}

std::string LoadRecord(const State& s, const LoadEntry& e)
{
    const char sep = s.DecimalSeparator;
    const auto pattern = [sep](double x, const char* p) { return PatternText(x, p, sep); };
    const auto value = [](const std::string& field) { return LogCellNumber(field); };
    // The coefficient always has a ".": the log has always shown it so.
    // Pattern "0.000" is "0." and three digits below 1 and stays right above.
    const std::string coefficient = PatternText(s.BallisticCoefficient, "0.000", '.');
    // The fields must follow the order of kColumns. Weight and diameter are written in both units
    // whatever the main window shows, so that TakeOverTexts can later pick either: 7.82 mm also
    // goes in as 0.308 inch.
    const std::string fields[kLogColumnCount] = {
        OneCell(e.date),
        OneCell(e.name),
        pattern(value(e.pieces), "####"),
        OneCell(e.caseMaker),
        OneCell(e.bulletType),
        pattern(value(e.seatingDepth), "###.00"),
        pattern(s.MainWeightGrams, "###.00"),
        pattern(s.MainWeightGrains, "###.00"),
        pattern(s.DiameterMm, "###.00"),
        pattern(s.DiameterMm / kMmPerInch, "##0.000"),
        pattern(s.MuzzleVelocityMs, "####"),
        pattern(s.MuzzleEnergyJ, "###.00"),
        OneCell(e.propellant),
        pattern(value(e.charge), "###.00"),
        OneCell(e.primer),
        OneCell(e.crimp),
        coefficient,
        pattern(s.MipValue, "####.00"),
        pattern(s.MipValue / kIpscDivisor, "####.00"),
        OneCell(e.remark),
    };
    std::string out;
    // TABs stand between the fields only, 19 in all.
    for (int i = 0; i < kLogColumnCount; ++i) {
        if (i > 0)
            out += '\t';
        out += fields[i];
    }
    return out;
}

FileStatus AppendLogRecord(const std::string& recordUtf8, const std::string& path,
                           const std::string& backupPath)
{
    const LogText old = ReadLog(path);
    // Going on after a failed read would treat the log as empty and replace it with a header and
    // one entry.
    if (!old.status.ok)
        return old.status;
    std::string text = old.bytes;
    // A missing file and one of zero length both arrive here as empty text and get the header
    // line.
    if (text.empty())
        text = Utf8ToCp1252(LogHeaderLine()) + std::string(kCrLf);
    else if (!EndsWithLineEnd(text))
        text += kCrLf;
    std::string record = recordUtf8;
    // Only line ends are replaced, not TABs, because the record is a whole line whose TABs
    // separate its cells.
    for (char& c : record) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // Only the new record is converted; the old bytes are Windows-1252 already, and a second
    // conversion would spoil their umlauts.
    text += Utf8ToCp1252(record);
    text += kCrLf;
    return SaveFile(path, text, SaveOptions{backupPath});
}

} // namespace engine
