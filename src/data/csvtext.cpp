// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/csvtext.h"

#include <charconv>

namespace {

// Builds CSV text by appending to the caller's string: a row sends each field through the cell
// writer, which settles separately whether to guard it with an apostrophe and whether to quote it.
bool IsNumber(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && ptr == end;
}

bool RunsAsFormula(std::string_view field)
{
    if (field.empty())
        return false;
    switch (field.front()) {
    case '=':
    // "-12.5" parses to its last character and stays bare, while "-1+2" stops at the second sign
    // and is guarded.
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return !IsNumber(field);
    default: return false;
    }
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field)
{
    const bool guarded = RunsAsFormula(field);
    if (!guarded && field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    const bool quoted = field.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quoted)
        out += '"';
    if (guarded)
        out += '\'';
    for (char c : field) {
        // A quote inside the text is doubled, so a"b comes out as "a""b"; such a field is always
        // quoted as well.
        if (c == '"')
            out += '"';
        out += c;
    }
    if (quoted)
        out += '"';
}

void AppendCsvRow(std::string& out, const std::vector<std::string>& fields)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += ',';
        AppendCsvField(out, fields[i]);
    }
    out += "\r\n";
}
