// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/casefile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/codepage.h"
#include "engine/files.h"
#include "engine/numtext.h"

namespace engine {

namespace {

bool ReadValue(std::string_view item, double& value)
{
    std::string_view t = TrimBlanks(item);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    if (t.empty())
        return false;
    const auto res = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    return res.ec == std::errc{} && res.ptr == t.data() + t.size() && std::isfinite(value);
}

// 0 when the line is a record, else the error number.
int ParseLine(std::string_view line, CaseRecord& out)
{
    // A NUL or another control character (TAB aside) is no text line of this
    // file; it is a garbled or binary one.
    for (const char ch : line) {
        const auto u = static_cast<unsigned char>(ch);
        if (u < 0x20 && u != '\t')
            return kCaseErrorNotANumber;
    }
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos)
        return kCaseErrorShortRecord;
    out.name = Cp1252ToUtf8(TrimBlanks(line.substr(0, comma)));
    std::string_view rest = line.substr(comma + 1);
    for (int k = 0; k < kCaseValueCount; ++k) {
        comma = rest.find(',');
        if (comma == std::string_view::npos) {
            // The last value may end the line when the remark is missing.
            if (k != kCaseValueCount - 1)
                return kCaseErrorShortRecord;
            comma = rest.size();
        }
        if (!ReadValue(rest.substr(0, comma), out.dims[std::size_t(k)]))
            return TrimBlanks(rest.substr(0, comma)).empty() && comma == rest.size()
                       ? kCaseErrorShortRecord
                       : kCaseErrorNotANumber;
        rest = comma < rest.size() ? rest.substr(comma + 1) : std::string_view();
    }
    out.remark = Cp1252ToUtf8(TrimBlanks(rest));
    return 0;
}

void PutValue(std::string& out, double v)
{
    // Whole hundredths: a fraction would be written with the system's
    // decimal separator by earlier versions and could split the line.
    out += PlainTextUnsigned(std::isfinite(v) ? RoundHalfUp(v) : 0);
    out += ',';
}

} // namespace

CaseFileContents ParseCaseText(std::string_view bytes)
{
    CaseFileContents c;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    int number = 0;
    for (const std::string_view line : lines) {
        ++number;
        CaseRecord r;
        const int error = ParseLine(line, r);
        if (error == 0) {
            c.records.push_back(std::move(r));
        } else if (c.error == 0) {
            c.error = error;
            c.errorLine = number;
        }
    }
    return c;
}

CaseFileContents LoadCaseFile(const std::string& path)
{
    namespace fs = std::filesystem;
    CaseFileContents c;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        c.error = kCaseErrorFileMissing;
        return c;
    }
    // A folder, a pipe or a device is no case file, and reading a pipe could block.
    if (!fs::is_regular_file(st)) {
        c.error = kCaseErrorFileAccess;
        return c;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes, kCaseFileMaxBytes + 1) || bytes.size() > kCaseFileMaxBytes) {
        c.error = kCaseErrorFileAccess;
        return c;
    }
    return ParseCaseText(bytes);
}

std::string CaseFieldText(std::string_view utf8)
{
    std::string t(utf8);
    // Any control character, not only TAB and the line breaks: the reader
    // refuses a line holding one as garbled.
    for (char& ch : t) {
        if (ch == ',')
            ch = '.';
        else if (static_cast<unsigned char>(ch) < 0x20)
            ch = ' ';
    }
    return t;
}

std::string CaseLine(const CaseRecord& record)
{
    std::string out = Utf8ToCp1252(CaseFieldText(record.name));
    out += ',';
    for (const double v : record.dims)
        PutValue(out, v);
    out += Utf8ToCp1252(CaseFieldText(record.remark));
    out += "\r\n";
    return out;
}

FileStatus AppendCase(const CaseRecord& record, const std::string& path, const std::string& backupPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    std::string bytes;
    if (fs::exists(st)) {
        const auto refuse = [&path](int error) { return FileError(error, path); };
        if (!fs::is_regular_file(st))
            return refuse(fs::is_directory(st) ? EISDIR : EINVAL);
        if (!ReadFileBytes(path, bytes, kCaseFileMaxBytes + 1))
            return refuse(EACCES);
        if (bytes.size() > kCaseFileMaxBytes)
            return refuse(EFBIG);
        if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
            bytes += "\r\n";
    }
    bytes += CaseLine(record);
    SaveOptions options;
    options.backupPath = backupPath;
    return SaveFile(path, bytes, options);
}

std::string CaseErrorText(int error, int line)
{
    return "Fehler Nr. " + std::to_string(error) + " ist in Zeile " + std::to_string(line) + " aufgetreten.";
}

} // namespace engine
