// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/dragfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

// Enough for every line the file may have at full length, and one byte more.
constexpr std::size_t kReadLimit =
    static_cast<std::size_t>(kMaxDragFileLines) * (kMaxDragLineLength + 2) + 1;

// Parses the whole field or nothing: "0.5x" leaves characters unread and gives no value, and so
// does a number too large for a double. std::from_chars reads "." as the decimal point whatever
// the locale is.
std::optional<double> Number(std::string_view t) {
    // std::from_chars takes no leading plus sign, so "+0.5" would fail without this.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    // The first character must be a digit, a point or a minus, which turns away "nan" and "inf";
    // "-inf" gets through here and is stopped by the isfinite test below.
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '.' || t[0] == '-'))
        return std::nullopt;
    double x = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), x, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(x)) return std::nullopt;
    return x;
}

std::string Shortest(double x) { return ExactText(x); }

// The comma separates fields and is no decimal sign: "0,5 0,3" splits into four fields, which
// ParseDragText refuses as four values.
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// Runs of separators count as one, so "0.5, 0.3" gives two fields and no field is ever empty. The
// fields are views into `line` and hold only as long as its text does.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

bool HasLetter(std::string_view line) {
    for (char c : line) {
        // The cast matters: std::isalpha is undefined for negative values, which bytes above 0x7F
        // become where char is signed.
        if (std::isalpha(static_cast<unsigned char>(c))) return true;
    }
    return false;
}

// Shows at most 40 bytes of the field, since a line, and with it a single field, may be up to 200
// long.
std::string Quoted(std::string_view t, bool german) {
    constexpr std::size_t kShown = 40;
    const std::string shown = std::string(t.substr(0, kShown)) + (t.size() > kShown ? "..." : "");
    return german ? "„" + shown + "“" : "'" + shown + "'";
}

// Why a file could not be opened, in German where the reason is a common one.
std::string OpenReason(int error, bool german) {
    // Reasons other than these fall through to the system's own wording, in a German message too.
    if (german) {
        if (error == ENOENT) return "nicht vorhanden";
        if (error == EACCES || error == EPERM) return "keine Berechtigung";
    }
    return std::strerror(error);
}

} // namespace

// Stops at the first bad line and returns its message. Points are added one by one as lines pass
// every check, so each new line needs comparing only with the last point kept.
DragFile ParseDragText(const std::string& text, const std::string& fileName, bool german) {
    DragFile out;
    out.name = fileName;
    const bool de = german;
    // Drops the points gathered so far, so a refused text never hands back half a curve. A line
    // number of 0 would leave the line out of the message.
    auto fail = [&](int line, const std::string& what) {
        out.ok = false;
        out.points.clear();
        out.error = fileName + (line > 0 ? (de ? ", Zeile " : ", line ") + std::to_string(line) : std::string{}) +
                    ": " + what;
        return out;
    };
    const std::string lines = std::to_string(kMaxDragFileLines);
    std::string_view rest = WithoutByteOrderMark(text);
    int lineNo = 0;
    bool headerAllowed = true;
    while (!rest.empty()) {
        ++lineNo;
        // Blank and comment lines count here as well. A newline at the very end adds no line,
        // because nothing is left in `rest` after it.
        if (lineNo > kMaxDragFileLines)
            return fail(lineNo, de ? "mehr als " + lines + " Zeilen (eine Widerstandstabelle hat höchstens " + lines + ")"
                                   : "more than " + lines + " lines (a drag table has at most " + lines + ")");
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Must come before the control byte test, which would otherwise refuse every line of a
        // file with CR LF endings as binary (0x0D).
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        for (char ch : line) {
            const auto c = static_cast<unsigned char>(ch);
            // TAB passes as a separator, and bytes from 0x80 up pass too, so UTF-8 text may stand
            // in comments and headers. Comment lines are tested like the others.
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "0x%02X", c);
                return fail(lineNo, de ? std::string("binäre Daten (Byte ") + hex + "), kein Text aus Zeilen mit Mach und Cd"
                                       : std::string("binary data (byte ") + hex + "), not a text of Mach and Cd lines");
            }
        }
        if (line.size() > static_cast<std::size_t>(kMaxDragLineLength))
            return fail(lineNo, (de ? "länger als " : "longer than ") + std::to_string(kMaxDragLineLength) +
                                    (de ? " Zeichen" : " characters"));
        const std::vector<std::string_view> fields = Fields(line);
        // Leading blanks are already gone, so an indented "#" also starts a comment. Skipping
        // leaves `headerAllowed` alone: comments may precede the header.
        if (fields.empty() || fields[0][0] == '#') continue;
        const std::optional<double> mach = Number(fields[0]);
        const bool cdNumber = fields.size() > 1 && Number(fields[1]).has_value();
        // Only a line with no number in either of its first two fields passes as the header. "abc
        // 0.3" looks like a mistyped point and goes on to the Mach error instead.
        if (headerAllowed && HasLetter(line) && !mach && !cdNumber) {
            headerAllowed = false; // the column names
            continue;
        }
        headerAllowed = false;
        const std::string decimals = de ? " ist keine Zahl („.“ als Dezimalpunkt)" : " is not a number (\".\" decimals)";
        if (!mach) return fail(lineNo, "Mach " + Quoted(fields[0], de) + decimals);
        if (fields.size() < 2)
            return fail(lineNo, de ? "nur eine Zahl; eine Zeile hält Mach und Cd" : "only one number; a line holds Mach and Cd");
        if (!cdNumber) return fail(lineNo, "Cd " + Quoted(fields[1], de) + decimals);
        const double cd = Number(fields[1]).value_or(0);
        if (fields.size() > 2)
            return fail(lineNo, std::to_string(fields.size()) + (de ? " Werte; eine Zeile hält zwei, Mach und Cd"
                                                                    : " values; a line holds two, Mach and Cd"));
        if (*mach < 0) return fail(lineNo, "Mach " + Shortest(*mach) + (de ? " ist negativ" : " is negative"));
        if (*mach > kMaxCurveMach)
            return fail(lineNo, "Mach " + Shortest(*mach) + (de ? " liegt über " : " is above ") + Shortest(kMaxCurveMach));
        // Equal Mach values fail here as well, so the spacing test below sees only positive gaps.
        if (!out.points.empty() && !(*mach > out.points.back().mach))
            return fail(lineNo, "Mach " + Shortest(*mach) + (de ? " liegt nicht über der Zeile davor (" : " is not above the line before (") +
                                    Shortest(out.points.back().mach) + (de ? "); Mach muss steigen" : "); Mach must increase"));
        if (!out.points.empty() && !(*mach - out.points.back().mach >= kMinMachSpacing))
            return fail(lineNo, "Mach " + Shortest(*mach) + (de ? " liegt weniger als " : " is less than ") +
                                    Shortest(kMinMachSpacing) + (de ? " über der Zeile davor (" : " above the line before (") +
                                    Shortest(out.points.back().mach) + ")");
        if (!(cd > 0)) return fail(lineNo, "Cd " + Shortest(cd) + (de ? " liegt nicht über 0" : " is not above 0"));
        if (cd > kMaxCurveCd)
            return fail(lineNo, "Cd " + Shortest(cd) + (de ? " liegt über " : " is above ") + Shortest(kMaxCurveCd) +
                                    (de ? " (so groß ist kein Widerstandsbeiwert)" : " (no drag coefficient is that large)"));
        out.points.push_back({*mach, cd});
    }
    if (out.points.size() < 2) {
        const std::string n = std::to_string(out.points.size());
        return fail(std::max(lineNo, 1),
                    de ? "die Datei endet nach " + n + (out.points.size() == 1 ? " Punkt" : " Punkten") +
                             "; eine Widerstandstabelle braucht mindestens 2"
                       : "the file ends after " + n + (out.points.size() == 1 ? " point" : " points") +
                             "; a drag table needs at least 2");
    }
    out.ok = true;
    return out;
}

// Messages carry the full path, while `name` keeps only the last part: "curves/g7.txt" gives
// "g7.txt".
DragFile ReadDragFile(const std::string& path, bool german) {
    const std::string name = std::filesystem::path(path).filename().string();
    const bool de = german;
    DragFile out;
    out.name = name;
    auto fail = [&](const std::string& what) {
        out.error = path + ": " + what;
        return out;
    };
    // The bracket opened here is closed by each caller after its reason.
    const std::string unreadable = de ? "kann nicht gelesen werden (" : "cannot be read (";
    // Not opened unless it is a plain file: a pipe or a device could block
    // or never end.
    struct stat st {};
    // stat follows symbolic links, so a link to a plain file is accepted.
    if (::stat(path.c_str(), &st) != 0) return fail(unreadable + OpenReason(errno, de) + ")");
    if (S_ISDIR(st.st_mode)) return fail(de ? "ist ein Ordner, keine Datei" : "is a folder, not a file");
    if (!S_ISREG(st.st_mode)) return fail(de ? "ist keine gewöhnliche Datei" : "is not a plain file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(unreadable + OpenReason(errno, de) + ")");
    // Room for 10000 lines of 200 bytes plus CR and LF, and one byte: 2,020,001 bytes, however
    // large the file is.
    std::string text(kReadLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the normal case; only
    // badbit means a read error.
    if (in.bad()) return fail(unreadable + (de ? "Lesefehler)" : "read error)"));
    // Without this cut the unused zero bytes of the buffer would be refused as binary data.
    text.resize(static_cast<std::size_t>(in.gcount()));
    DragFile parsed = ParseDragText(text, path, german);
    // The parser was given the path for its messages and stored it as the name, so the short name
    // is put back.
    parsed.name = name;
    return parsed;
}

} // namespace engine
