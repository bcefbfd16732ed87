// SPDX-License-Identifier: GPL-3.0-or-later
// What a written PDF holds, read back with poppler's tools (pdftotext
// -layout, pdfinfo): its text page by page, its page count and paper size,
// and the lines of the text as blank-separated words.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace pdfsupport {

inline std::string Quoted(const std::string& path)
{
    std::string q = "'";
    for (char c : path)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[65536];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The text of each page (pdftotext ends a page with a form feed).
inline std::vector<std::string> Pages(const std::string& path)
{
    const std::string text = Run("pdftotext -layout " + Quoted(path) + " - 2>/dev/null");
    std::vector<std::string> pages;
    std::string page;
    for (char c : text) {
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    if (!page.empty())
        pages.push_back(page);
    return pages;
}

// A line of pdfinfo, e.g. "Pages" -> "3", "Page size" -> "595 x 842 pts (A4)".
inline std::string Info(const std::string& path, const std::string& key)
{
    std::istringstream in(Run("pdfinfo " + Quoted(path) + " 2>/dev/null"));
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + ":", 0) == 0) {
            const std::size_t v = line.find_first_not_of(' ', key.size() + 1);
            return v == std::string::npos ? std::string() : line.substr(v);
        }
    return {};
}

inline std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string t;
    while (in >> t)
        w.push_back(t);
    return w;
}

// Every line of the text as its words joined by one blank.
inline std::vector<std::string> WordLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string joined;
        for (const std::string& w : Words(line))
            joined += (joined.empty() ? "" : " ") + w;
        lines.push_back(joined);
    }
    return lines;
}

// The cells that are not empty, joined by one blank: a row as it reads in
// the PDF's text.
inline std::string RowWords(const std::vector<std::string>& cells)
{
    std::string joined;
    for (const std::string& c : cells)
        if (!c.empty())
            joined += (joined.empty() ? "" : " ") + c;
    return joined;
}

} // namespace pdfsupport
