// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats_file.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "stats/nearest_names.h"
#include "stats/value_text.h"
#include "text_util.h"
#include "unit_names.h"

namespace qm::statsfile {
namespace {

// Turns the text of a stats file into checked assignments and a capped list of errors.
// parseStatsFile feeds a Parser one line at a time, and the last section line decides which unit
// the assignments below it belong to, so lines must arrive in file order. A line that fails a
// check is reported and left out while parsing goes on, so one pass can report many errors. The
// result is moved out once the text is used up.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The line without its comment and surrounding blanks: a line starting with ";" or "#"
// is all comment, and a ";" after a blank starts one.
std::string_view withoutComment(std::string_view line) {
    line = trimBlanks(line);
    if (line.starts_with(';') || line.starts_with('#'))
        return {};
    // Starts at 1 because the test looks at the character before. "Cost = 5 ; now 4" becomes "Cost
    // = 5", while "a;b" stays whole.
    for (std::size_t i = 1; i < line.size(); ++i)
        if (line[i] == ';' && isBlank(line[i - 1]))
            return trimBlanks(line.substr(0, i));
    return line;
}

class Parser {
public:
    explicit Parser(std::string_view fileName) : fileName_(fileName) {}

    void parseLine(std::string_view line, int number) {
        line_ = number;
        line = withoutComment(line);
        if (line.empty())
            return;
        // The bracket is tested first, so a section line may hold "=". In other lines the first
        // "=" splits, and later ones stay in the value.
        if (line.starts_with('['))
            parseSection(line);
        else if (const auto equals = line.find('='); equals != std::string_view::npos)
            parseAssignment(trimBlanks(line.substr(0, equals)),
                            trimBlanks(line.substr(equals + 1)));
        else
            error("not a [PAGE: UNIT] section, a FIELD = VALUE line or a comment");
    }

    StatsFile result() && { return std::move(result_); }

private:
    void error(const std::string& message) {
        // Counts before testing the cap: after 25 errors, errorCount is 25 and errors holds the
        // first 20.
        if (++result_.errorCount > kKeptErrors)
            return;
        result_.errors.push_back(std::string(fileName_) + ":" + std::to_string(line_) + ": " +
                                 message);
    }

    void parseSection(std::string_view line) {
        sawSection_ = true;
        // Cleared before any check, so that the fields below a bad section are skipped and never
        // land in the unit before it.
        section_.reset();
        if (!line.ends_with(']')) {
            error("a section is [PAGE: UNIT], with a closing ]");
            return;
        }
        std::string why;
        // The line starts with "[" and ends with "]", so it has at least two characters and size()
        // - 2 cannot wrap.
        const auto unit = unitNamed(line.substr(1, line.size() - 2), why);
        if (!unit) {
            error(why);
            return;
        }
        // On a repeat, try_emplace keeps the earlier entry, so the message can name the first
        // line. section_ stays empty and the repeated section's fields are skipped.
        const auto [first, added] = sectionLines_.try_emplace(key(*unit), line_);
        if (!added) {
            error("[" + unitTitle(*unit->category, unit->unit) +
                  "] is given twice (first on line " + std::to_string(first->second) + ")");
            return;
        }
        section_ = *unit;
        fieldLines_.clear();
    }

    void parseAssignment(std::string_view name, std::string_view value) {
        if (!sawSection_) {
            error("FIELD = VALUE before any [PAGE: UNIT] section");
            return;
        }
        // The section's own error has been reported; its lines cannot be checked.
        if (!section_)
            return;
        const stats::Category& category = *section_->category;
        const int unit = section_->unit;
        const auto field = fieldNamed(category, name);
        if (!field) {
            std::vector<std::string_view> names;
            for (const stats::Field& known : category.fields)
                names.push_back(known.name);
            error(quoted(name) + " is not a field of " + std::string(category.caption) +
                  stats::didYouMean(name, names));
            return;
        }
        const FieldRef ref{&category, unit, *field};
        if (!stats::isPresent(ref.definition(), unit)) {
            error(std::string(name) + ": " +
                  std::string(category.units[static_cast<std::size_t>(unit)]) +
                  " has no offset for this field");
            return;
        }
        // Recorded before the value is parsed, so a second line for a field counts as a repeat
        // even when the first had a bad value.
        const auto [first, added] = fieldLines_.try_emplace(*field, line_);
        if (!added) {
            error(std::string(name) + " is given twice in [" + unitTitle(category, unit) +
                  "] (first on line " + std::to_string(first->second) + ")");
            return;
        }
        const auto parsed = stats::parseValueText(ref.definition(), unit, value);
        if (!parsed.error.empty()) {
            error(std::string(name) + ": " + parsed.error);
            return;
        }
        result_.assignments.push_back({ref, std::string(value), parsed.stored, line_});
    }

    static std::pair<const stats::Category*, int> key(const UnitRef& unit) {
        return {unit.category, unit.unit};
    }

    // A view, not a copy: the name must outlive the parser.
    std::string_view fileName_;
    int line_ = 0;
    bool sawSection_ = false;
    std::optional<UnitRef> section_;
    std::map<std::pair<const stats::Category*, int>, int> sectionLines_;
    std::map<std::size_t, int> fieldLines_; // of the current section
    StatsFile result_;
};

} // namespace

StatsFile parseStatsFile(std::string_view content, std::string_view fileName) {
    // Left in place, the mark would stick to the first line and hide its "[" or comment sign.
    if (content.starts_with(kByteOrderMark))
        content.remove_prefix(kByteOrderMark.size());
    Parser parser(fileName);
    int number = 0;
    while (!content.empty()) {
        const auto end = content.find('\n');
        parser.parseLine(content.substr(0, end), ++number);
        // Without a final line feed, the rest is the last line and the loop ends. For "a\nb", the
        // first round drops two characters and the second takes "b".
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return std::move(parser).result();
}

std::vector<std::string> errorReport(const StatsFile& file) {
    std::vector<std::string> lines = file.errors;
    // With 25 errors counted and 20 kept, the added line reads "… and 5 more errors".
    if (file.errorCount > file.errors.size())
        lines.push_back("… and " + counted(file.errorCount - file.errors.size(), "more error"));
    return lines;
}

} // namespace qm::statsfile
