// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/files.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/codepage.h"
#include "engine/numtext.h"

namespace engine {

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

namespace {

constexpr const char* kCrLf = "\r\n";

// A free-form item that is a number: the whole item, blanks around it allowed.
std::optional<double> NumberItem(std::string_view line)
{
    std::string_view t = TrimBlanks(line);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
    if (res.ec != std::errc{} || res.ptr != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// A free-form item read as a string: blanks around it dropped, and the quotes
// of a quoted string too.
std::string StringItem(std::string_view line)
{
    std::string_view t = TrimBlanks(line);
    if (t.size() >= 2 && t.front() == '"') {
        t.remove_prefix(1);
        t = t.substr(0, t.find('"'));
    }
    return Cp1252ToUtf8(t);
}

// The known spelling of a unit, matched without regard to case.
std::optional<std::string> KnownWord(const std::string& item, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        const std::string_view word(w);
        if (item.size() != word.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < word.size() && same; ++i) {
            const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
            same = lower(item[i]) == lower(word[i]);
        }
        if (same)
            return std::string(word);
    }
    return std::nullopt;
}

// A width line: empty means never set; a number that fits becomes whole twips;
// anything else is not read.
void ReadWidth(std::optional<int>& width, std::string_view line)
{
    if (TrimBlanks(line).empty()) {
        width.reset();
        return;
    }
    const auto v = NumberItem(line);
    if (!v)
        return;
    const double whole = RoundHalfUp(*v);
    if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
        return;
    width = static_cast<int>(whole);
}

void PutLine(std::string& out, std::string_view text)
{
    out += text;
    out += kCrLf;
}

void PutString(std::string& out, const std::string& utf8)
{
    std::string one;
    for (char c : utf8) {
        if (c != '\r' && c != '\n')
            one += c;
    }
    PutLine(out, Utf8ToCp1252(one));
}

void PutNumber(std::string& out, double x) { PutLine(out, PlainText(x) + ' '); }

void PutWidth(std::string& out, const std::optional<int>& w)
{
    if (w)
        PutNumber(out, *w);
    else
        PutLine(out, "");
}

} // namespace

void SetSetupDefaults(State& s)
{
    s.MassUnit = "gramm";
    s.DiameterUnit = "mm";
    s.VelocityUnit = "m/s";
    s.FactorMode = "MIP";
    s.FactorDivisor = 1;
    for (std::size_t i = 0; i < 20; ++i)
        s.LogColumnWidths[i] = kDefaultColumnWidth;
    for (std::size_t i = 0; i < 6; ++i)
        s.TableColumnWidths[i] = kDefaultColumnWidth;
}

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

void ApplySetupText(State& s, std::string_view fileBytes)
{
    const std::vector<std::string_view> lines = SplitLines(fileBytes);
    // Lines are counted from 1 as in the layout above; a missing one is not read.
    const auto line = [&](int n) -> std::optional<std::string_view> {
        if (n < 1 || static_cast<std::size_t>(n) > lines.size())
            return std::nullopt;
        return lines[static_cast<std::size_t>(n - 1)];
    };
    const auto unit = [&](int n, std::string& value, std::initializer_list<const char*> words) {
        if (const auto l = line(n)) {
            if (auto known = KnownWord(StringItem(*l), words))
                value = std::move(*known);
        }
    };
    unit(4, s.MassUnit, {"gramm", "grains"});
    unit(5, s.DiameterUnit, {"mm", "zoll"});
    unit(6, s.VelocityUnit, {"m/s", "fps"});
    unit(7, s.FactorMode, {"MIP", "IPSC"});

    if (const auto l = line(8)) {
        if (TrimBlanks(*l).empty()) {
            s.IsEnglish = false;
            s.IsEnglishSet = false;
        } else if (const auto v = NumberItem(*l)) {
            s.IsEnglish = *v != 0;
            s.IsEnglishSet = true;
        }
    }
    for (std::size_t i = 0; i < s.LogColumnWidths.size(); ++i) {
        if (const auto l = line(11 + static_cast<int>(i)))
            ReadWidth(s.LogColumnWidths[i], *l);
    }
    for (std::size_t i = 0; i < s.TableColumnWidths.size(); ++i) {
        if (const auto l = line(34 + static_cast<int>(i)))
            ReadWidth(s.TableColumnWidths[i], *l);
    }
}

namespace {

// Closes the descriptor when the read is over, whichever way it ends.
class ReadHandle {
public:
    // Regular files only, opened without waiting: a named pipe or a device
    // under the file's name would block the program before any window shows.
    explicit ReadHandle(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
        struct stat st {};
        if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~ReadHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;

    bool open() const { return fd_ >= 0; }

    // Up to `size` bytes; 0 at the end of the file or on a read error.
    std::size_t read(char* buf, std::size_t size)
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buf, size);
            if (n >= 0)
                return static_cast<std::size_t>(n);
            if (errno != EINTR)
                return 0;
        }
    }

private:
    int fd_;
};

// Stands for a line too long to be any item: no reader takes it, so the value
// it would have set keeps what it held.
constexpr char kUnreadableLine = '\x7f';

// The first `maxLines` lines of a file joined by LF, whatever its line ends.
// A line longer than `maxLineBytes` is skipped by position, so that one huge
// line never hides the lines after it.
bool ReadLeadingLines(const std::string& path, std::size_t maxLines, std::size_t maxLineBytes,
                      std::string& text)
{
    text.clear();
    ReadHandle in(path);
    if (!in.open())
        return false;
    // A file far beyond any settings file is read no further than this.
    constexpr std::size_t kMaxScan = std::size_t(64) << 20;
    std::array<char, 4096> buf{};
    std::size_t lines = 0;
    std::size_t lineBytes = 0;
    std::size_t scanned = 0;
    bool afterCr = false;
    while (lines < maxLines && scanned < kMaxScan) {
        const std::size_t n = in.read(buf.data(), buf.size());
        if (n == 0)
            break;
        scanned += n;
        for (std::size_t i = 0; i < n && lines < maxLines; ++i) {
            const char c = buf[i];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                text += '\n';
                ++lines;
                lineBytes = 0;
            } else if (lineBytes < maxLineBytes) {
                text += c;
                ++lineBytes;
            } else if (lineBytes == maxLineBytes) {
                text.resize(text.size() - lineBytes);
                text += kUnreadableLine;
                ++lineBytes;
            }
        }
    }
    return true;
}

} // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes)
{
    bytes.clear();
    ReadHandle in(path);
    if (!in.open())
        return false;
    std::array<char, 4096> buf{};
    while (bytes.size() < maxBytes) {
        const std::size_t n = in.read(buf.data(), std::min(buf.size(), maxBytes - bytes.size()));
        if (n == 0)
            break;
        bytes.append(buf.data(), n);
    }
    return true;
}

bool LoadSetup(State& s, const std::string& path)
{
    SetSetupDefaults(s);
    std::string text;
    // A settings line is a few characters; 4 KiB is more than any item needs.
    if (!ReadLeadingLines(path, kSetupLineCount, 4096, text))
        return false;
    ApplySetupText(s, text);
    return true;
}

std::string SetupText(const State& s)
{
    std::string out;
    PutLine(out, std::string("Version ") + kSetupVersion);
    PutLine(out, "[Parameter]");
    PutLine(out, "");
    PutString(out, s.MassUnit);
    PutString(out, s.DiameterUnit);
    PutString(out, s.VelocityUnit);
    PutString(out, s.FactorMode);
    if (s.IsEnglishSet)
        PutNumber(out, s.IsEnglish ? -1 : 0);
    else
        PutLine(out, "");
    PutLine(out, "[Spaltenbreiten Ladetabelle]");
    PutLine(out, "");
    for (const auto& w : s.LogColumnWidths)
        PutWidth(out, w);
    PutLine(out, "[Spaltenbreiten Schusstafel]");
    PutLine(out, "");
    for (const auto& w : s.TableColumnWidths)
        PutWidth(out, w);
    return out;
}

FileStatus SaveSetup(const State& s, const std::string& path)
{
    return SaveFile(path, SetupText(s));
}

} // namespace engine
