// SPDX-License-Identifier: GPL-3.0-or-later
#include "usda_sources.h"

#include <QFile>
#include <QXmlStreamReader>

#include <charconv>
#include <fstream>
#include <sstream>

namespace {

// Copies the viewed text into a string of its own, encoded as UTF-8, so the result stays valid
// after the attribute list it came from is gone.
std::string Utf8(QStringView s)
{
    return s.toString().toStdString();
}

QByteArray ReadWholeFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw CSourceError("cannot open " + path + ": " + file.errorString().toStdString());
    return file.readAll();
}

// Reports the line the reader stands on at the call, so callers invoke it before moving on. Being
// noreturn, it lets them carry on below a failed check without an else branch.
[[noreturn]] void XmlFail(const QXmlStreamReader& xml, const std::string& path, const std::string& problem)
{
    throw CSourceError(path + ":" + std::to_string(xml.lineNumber()) + ": " + problem);
}

// Only a missing attribute fails here. One that is present but empty comes back as "", and the
// number parsers reject that themselves.
std::string RequiredAttribute(const QXmlStreamReader& xml, const std::string& path, const char* name)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    if (!attrs.hasAttribute(QLatin1String(name)))
        XmlFail(xml, path, std::string("<") + xml.name().toString().toStdString() + "> has no " + name);
    return Utf8(attrs.value(QLatin1String(name)));
}

// Keeps "not stated" apart from zero: an absent attribute gives nullopt, "0" gives 0, and an
// attribute that is present but not a number throws.
std::optional<float> OptionalNumber(const QXmlStreamReader& xml, const std::string& path, const char* name)
{
    const QXmlStreamAttributes attrs = xml.attributes();
    if (!attrs.hasAttribute(QLatin1String(name)))
        return std::nullopt;
    return ParseFloat(Utf8(attrs.value(QLatin1String(name))), path + ":" + std::to_string(xml.lineNumber()));
}

// Removes one tilde at each end and only as a pair: "~0100~" gives "0100", while a lone "~" stays
// as it is.
std::string StripTildes(const std::string& field)
{
    if (field.size() >= 2 && field.front() == '~' && field.back() == '~')
        return field.substr(1, field.size() - 2);
    return field;
}

// The whole text has to be a decimal number that fits. Leading zeros are dropped, so "01001" gives
// 1001, while "12a" stops short of the end and throws, as does a value beyond 32 bits.
int32_t ParseInt(const std::string& text, const std::string& where)
{
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || ptr != end || text.empty())
        throw CSourceError(where + ": not a whole number: \"" + text + "\"");
    return v;
}

// Calls onLine with each non-empty line of a text file (line ends LF or CRLF)
// and "path:number" for its messages.
template <typename OnLine>
void ForEachLine(const std::string& path, OnLine onLine)
{
    // Binary mode leaves line ends untouched on every platform; the CR of a CRLF is removed below.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw CSourceError("cannot open " + path);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before empty lines are skipped, so the number in a message matches the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Tested after the CR is gone, so a blank CRLF line counts as empty too.
        if (!line.empty())
            onLine(line, path + ":" + std::to_string(lineNumber));
    }
}

}  // namespace

float ParseFloat(const std::string& text, const std::string& where)
{
    float v = 0;
    const char* end = text.data() + text.size();
    // The general format takes both "0.5" and "5e-1". Trailing text such as a unit leaves ptr
    // before end and is refused.
    auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
    if (ec != std::errc() || ptr != end || text.empty())
        throw CSourceError(where + ": not a number: \"" + text + "\"");
    return v;
}

std::vector<std::string> ReadFoodIndex(const std::string& path)
{
    std::vector<std::string> ids;
    ForEachLine(path, [&](const std::string& line, const std::string& where) {
        // Without a '|', find gives npos and the whole line is taken as the number.
        const std::string id = line.substr(0, line.find('|'));
        // The number stays text because main builds the file name from it: "01001" has to lead to
        // 01001.xml, and an integer would lose the zero.
        if (id.size() != 5 || id.find_first_not_of("0123456789") != std::string::npos)
            throw CSourceError(where + ": bad food number \"" + id + "\"");
        ids.push_back(id);
    });
    return ids;
}

SourceFood ReadFoodFile(const std::string& path)
{
    const QByteArray bytes = ReadWholeFile(path);
    QXmlStreamReader xml(bytes);
    SourceFood food;
    // One root element; reading on after its end would report a premature end.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("food"))
        XmlFail(xml, path, "expected <food>");
    // The root's attributes are read before the loop moves the reader on to the children.
    food.ndb = ParseInt(RequiredAttribute(xml, path, "uid"), path);
    food.name = RequiredAttribute(xml, path, "name");
    while (xml.readNextStartElement()) {
        const std::string where = path + ":" + std::to_string(xml.lineNumber());
        if (xml.name() == QLatin1String("measure")) {
            SourceMeasure m;
            m.amount = RequiredAttribute(xml, path, "amount");
            m.description = RequiredAttribute(xml, path, "name");
            m.grams = ParseFloat(RequiredAttribute(xml, path, "grams"), where);
            food.measures.push_back(std::move(m));
        } else if (xml.name() == QLatin1String("nutrient")) {
            food.nutrients.emplace_back(RequiredAttribute(xml, path, "name"),
                                        ParseFloat(RequiredAttribute(xml, path, "amount"), where));
        } else {
            XmlFail(xml, path, "unexpected <" + xml.name().toString().toStdString() + ">");
        }
        // Moves to the child's end tag. Without this, the next readNextStartElement would meet
        // that end tag, return false and end the loop after the first child.
        xml.skipCurrentElement();
    }
    // The loop also stops on malformed or truncated XML, so only this check tells a complete food
    // from a partial one.
    if (xml.hasError())
        XmlFail(xml, path, xml.errorString().toStdString());
    return food;
}

std::vector<SourceNutrient> ReadNutrientsFile(const std::string& path)
{
    const QByteArray bytes = ReadWholeFile(path);
    QXmlStreamReader xml(bytes);
    std::vector<SourceNutrient> nutrients;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("nutrients"))
        XmlFail(xml, path, "expected <nutrients>");
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("nutrient"))
            XmlFail(xml, path, "expected <nutrient>");
        SourceNutrient n;
        n.name = RequiredAttribute(xml, path, "name");
        n.unit = RequiredAttribute(xml, path, "unit");
        // Unlike name and unit, this may be missing, which gives "" just as an empty attribute
        // does.
        n.usda = Utf8(xml.attributes().value(QLatin1String("usda")));
        // Ends at the closing nutrient tag, which is where the outer loop needs the reader to find
        // the next sibling, so no skip follows it.
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("rda"))
                XmlFail(xml, path, "unexpected <" + xml.name().toString().toStdString() + ">");
            const QXmlStreamAttributes a = xml.attributes();
            SourceIntake row;
            row.minAge = Utf8(a.value(QLatin1String("min_age")));
            row.maxAge = Utf8(a.value(QLatin1String("max_age")));
            row.gender = Utf8(a.value(QLatin1String("gender")));
            row.status = Utf8(a.value(QLatin1String("status")));
            row.amount = OptionalNumber(xml, path, "amount");
            row.upperLimit = OptionalNumber(xml, path, "tul");
            n.intakes.push_back(std::move(row));
            xml.skipCurrentElement();
        }
        nutrients.push_back(std::move(n));
    }
    if (xml.hasError())
        XmlFail(xml, path, xml.errorString().toStdString());
    return nutrients;
}

// Uses the first two '^' fields of each line: one starting ~01001~^~0100~^ stores 100 under 1001.
// The integer key matches SourceFood::ndb, which also loses its leading zeros. A repeated number
// keeps the last group read.
std::map<int32_t, int32_t> ReadFoodGroupCodes(const std::string& path)
{
    std::map<int32_t, int32_t> groups;
    ForEachLine(path, [&](const std::string& line, const std::string& where) {
        std::istringstream fields(line);
        std::string ndb, group;
        if (!std::getline(fields, ndb, '^') || !std::getline(fields, group, '^'))
            throw CSourceError(where + ": fewer than two fields");
        groups[ParseInt(StripTildes(ndb), where)] = ParseInt(StripTildes(group), where);
    });
    return groups;
}
