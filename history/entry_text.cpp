// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry_text.h"

#include <algorithm>
#include <charconv>

#include "gamefile/game_files.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"
#include "statsfile/unit_names.h"
#include "statsfile/unit_section.h"

namespace qm::history {

using statsfile::Change;
using statsfile::FieldRef;

namespace {

constexpr std::string_view kWasComment = " ; was ";
constexpr std::string_view kDroppedBefore = "; Entries before #";
// What ends a line that a crash cut inside, once more is written after it; no field's value
// ends so, so the line reads as cut off.
constexpr std::string_view kCutOffMark = " <cut off>";
// "2026-12-17 22:03:11 +01:00"
constexpr std::size_t kTimeLength = 26;

const std::vector<FieldRef>& everyField() {
    static const std::vector<FieldRef> fields = statsfile::allFields();
    return fields;
}

bool fitsIn(std::span<const std::uint8_t> bytes, const FieldRef& ref) {
    return ref.offset() >= 0 &&
           static_cast<std::size_t>(ref.offset()) + ref.width() <= bytes.size();
}

// One line's action of the player's, kept on one line whatever a file name holds.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    if (!statsfile::isUtf8(line))
        for (char& c : line)
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
    return line;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at the start of `text` as a positive number; moves past them.
std::optional<int> leadingNumber(std::string_view& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data() || value <= 0)
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool isHeadingLine(std::string_view line) {
    if (line.size() < 4 || line[0] != '#' || !isDigit(line[1]))
        return false;
    std::size_t at = 1;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    return at + 1 < line.size() && line[at] == ' ' && isDigit(line[at + 1]);
}

struct Heading {
    int number = 0;
    std::string time;
    std::string program;
    std::string what;
    std::size_t fields = 0;
};

// "#12 TIME PROGRAM: WHAT (N fields)"
std::optional<Heading> readHeading(std::string_view line) {
    Heading heading;
    line.remove_prefix(1);
    const auto number = leadingNumber(line);
    if (!number || line.size() < 1 + kTimeLength || line[0] != ' ')
        return std::nullopt;
    heading.number = *number;
    heading.time = std::string(line.substr(1, kTimeLength));
    line.remove_prefix(1 + kTimeLength);
    if (!line.starts_with(' '))
        return std::nullopt;
    line.remove_prefix(1);
    const auto colon = line.find(": ");
    const auto open = line.rfind(" (");
    if (colon == std::string_view::npos || open == std::string_view::npos || open < colon ||
        !line.ends_with(')'))
        return std::nullopt;
    heading.program = std::string(line.substr(0, colon));
    heading.what = std::string(line.substr(colon + 2, open - colon - 2));
    std::string_view count = line.substr(open + 2, line.size() - open - 3);
    const auto space = count.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::string_view noun = count.substr(space);
    if (count.substr(0, space) == "0") {
        heading.fields = 0;
        count = noun;
    } else {
        const auto fields = leadingNumber(count);
        if (!fields)
            return std::nullopt;
        heading.fields = static_cast<std::size_t>(*fields);
    }
    if (noun != (heading.fields == 1 ? " field" : " fields") || count != noun)
        return std::nullopt;
    return heading;
}

// The lines after an entry that say what became of it.
enum class Outcome { Written, NotWritten, Finishing, RollingBack, Finished, RolledBack };

constexpr std::pair<std::string_view, Outcome> kOutcomeWords[] = {
    {" written", Outcome::Written},
    {" not written", Outcome::NotWritten},
    {" cut short; finishing it", Outcome::Finishing},
    {" cut short; rolling it back", Outcome::RollingBack},
    {" finished", Outcome::Finished},
    {" rolled back", Outcome::RolledBack},
};

// "#12 written", "#12 rolled back" ...: the entry's number and what it says.
std::optional<std::pair<int, Outcome>> readOutcome(std::string_view line) {
    line.remove_prefix(1);
    const auto number = leadingNumber(line);
    if (!number)
        return std::nullopt;
    for (const auto& [words, outcome] : kOutcomeWords)
        if (line == words)
            return std::pair{*number, outcome};
    return std::nullopt;
}

std::string outcomeText(int number, Outcome outcome) {
    for (const auto& [words, which] : kOutcomeWords)
        if (which == outcome)
            return "#" + std::to_string(number) + std::string(words) + "\n";
    return {};
}

// "undo of #12" names the entry undone.
void readKind(Entry& entry) {
    for (auto [prefix, kind] : {std::pair{std::string_view("undo of #"), EntryKind::Undo},
                                std::pair{std::string_view("redo of #"), EntryKind::Redo}}) {
        if (!entry.what.starts_with(prefix))
            continue;
        std::string_view rest = std::string_view(entry.what).substr(prefix.size());
        const auto target = leadingNumber(rest);
        if (target && rest.empty()) {
            entry.kind = kind;
            entry.target = *target;
        }
    }
}

// A "FIELD = NEW ; was OLD" line of the unit's section; on failure, says why.
std::optional<Change> readFieldLine(std::string_view line, const stats::Category& category,
                                    int unit, std::string& why) {
    const auto equals = line.find(" = ");
    const auto was = line.rfind(kWasComment);
    if (equals == std::string_view::npos || was == std::string_view::npos || was < equals) {
        why = "not FIELD = NEW ; was OLD";
        return std::nullopt;
    }
    const std::string_view name = line.substr(0, equals);
    const auto field = statsfile::fieldNamed(category, name);
    if (!field || !stats::isPresent(category.fields[*field], unit)) {
        why =
            statsfile::quoted(name) + " is not a field of " + statsfile::unitTitle(category, unit);
        return std::nullopt;
    }
    const stats::Field& definition = category.fields[*field];
    const auto after =
        stats::parseValueText(definition, unit, line.substr(equals + 3, was - equals - 3));
    const auto before =
        stats::parseValueText(definition, unit, line.substr(was + kWasComment.size()));
    if (!after.error.empty() || !before.error.empty()) {
        why = std::string(name) + ": " + (after.error.empty() ? before.error : after.error);
        return std::nullopt;
    }
    return Change{{&category, unit, *field}, before.stored, after.stored};
}

std::string linesText(int first, int last) {
    return first == last
               ? "line " + std::to_string(first) + " belongs"
               : "lines " + std::to_string(first) + " to " + std::to_string(last) + " belong";
}

// Reads the lines in order, keeping what it can. A line that cannot be read inside an
// entry damages it, unless it is where a crash cut the entry off: at the entry's end, with
// nothing after it to the file's end, or marked as cut off by the writer that came next.
// After all of the entry's fields such lines are bytes that belong to no entry.
class Parser {
public:
    explicit Parser(int firstLine) : lineNumber_(firstLine - 1) {}

    // `ended`: the line has its line break; the file's last line may not.
    void line(std::string_view text, bool ended) {
        ++lineNumber_;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (statsfile::trimBlanks(text).empty())
            return;
        if (text.starts_with(';')) {
            comment(text);
        } else if (isHeadingLine(text)) {
            heading(text);
        } else if (text.starts_with('#')) {
            const auto outcome = readOutcome(text);
            if (outcome)
                settle(outcome->first, outcome->second);
            else
                stray(); // a heading cut off, or changed by hand
        } else if (current_ == nullptr) {
            stray();
        } else {
            entryLine(text, ended);
        }
    }

    ParsedHistory finish() {
        endEntry(true);
        endStray();
        for (auto& [number, problem] : damaged_) {
            // Cut off while it was written ahead, and settled since as never written: there
            // is nothing left to say about it.
            const auto entry = std::find_if(parsed_.entries.begin(), parsed_.entries.end(),
                                            [&](const Entry& e) { return e.number == number; });
            if (!(entry->confirmed && !entry->written))
                parsed_.problems.push_back(std::move(problem));
        }
        std::stable_sort(
            parsed_.problems.begin(), parsed_.problems.end(),
            [](const HistoryProblem& a, const HistoryProblem& b) { return a.line < b.line; });
        return std::move(parsed_);
    }

private:
    void comment(std::string_view text) {
        if (!text.starts_with(kDroppedBefore))
            return;
        text.remove_prefix(kDroppedBefore.size());
        if (const auto first = leadingNumber(text))
            parsed_.firstKept = *first;
    }

    void heading(std::string_view text) {
        endEntry();
        const auto read = readHeading(text);
        const int last = parsed_.entries.empty() ? 0 : parsed_.entries.back().number;
        if (!read || read->number <= last) {
            stray();
            return;
        }
        endStray();
        Entry entry;
        entry.number = read->number;
        entry.time = read->time;
        entry.program = read->program;
        entry.what = read->what;
        entry.fieldCount = read->fields;
        entry.line = lineNumber_;
        readKind(entry);
        parsed_.entries.push_back(std::move(entry));
        current_ = &parsed_.entries.back();
    }

    // A section or field line of the current entry.
    void entryLine(std::string_view text, bool ended) {
        // The file's last line without its line break was cut inside, as far as anyone can
        // tell: "Cost = 700 ; was 60" may have been "was 600".
        if (!ended || text.ends_with(kCutOffMark)) {
            unreadable("cut off inside the line");
            unreadCut_ = true;
            return;
        }
        std::string why;
        if (text.starts_with('[') && text.ends_with(']')) {
            const auto unit = statsfile::unitNamed(text.substr(1, text.size() - 2), why);
            unit_ = unit.value_or(statsfile::UnitRef{});
            if (!unit)
                unreadable(why);
            return;
        }
        if (unit_.category == nullptr) {
            unreadable(statsfile::quoted(text) + " is in no [PAGE: UNIT] section");
            return;
        }
        const auto change = readFieldLine(text, *unit_.category, unit_.unit, why);
        if (!change) {
            unreadable(statsfile::quoted(text) + ": " + why);
            return;
        }
        // A line that could not be read, with fields after it: changed by hand.
        if (unreadFrom_ != 0 && damagedAt_ == 0) {
            damagedAt_ = unreadFrom_;
            damagedWhy_ = unreadWhy_;
        }
        unreadFrom_ = 0;
        current_->changes.push_back(*change);
    }

    void unreadable(std::string why) {
        if (unreadFrom_ == 0) {
            unreadFrom_ = lineNumber_;
            unreadWhy_ = std::move(why);
        }
        unreadTo_ = lineNumber_;
        unreadCut_ = false;
    }

    void settle(int number, Outcome outcome) {
        endEntry();
        for (auto it = parsed_.entries.rbegin(); it != parsed_.entries.rend(); ++it) {
            if (it->number != number)
                continue;
            // The first word on it stands: it was said under the game file's lock.
            if (it->confirmed)
                return;
            switch (outcome) {
            case Outcome::Finishing:
            case Outcome::RollingBack:
                if (it->settling == Settling::None)
                    it->settling =
                        outcome == Outcome::Finishing ? Settling::Finishing : Settling::RollingBack;
                return;
            case Outcome::Finished:
            case Outcome::RolledBack:
                it->settling =
                    outcome == Outcome::Finished ? Settling::Finished : Settling::RolledBack;
                break;
            case Outcome::Written:
            case Outcome::NotWritten:
                break;
            }
            it->confirmed = true;
            it->written = outcome == Outcome::Written || outcome == Outcome::Finished;
            return;
        }
    }

    // `atEnd`: nothing follows in the file.
    void endEntry(bool atEnd = false) {
        if (current_ == nullptr)
            return;
        Entry& entry = *current_;
        const std::string name = "entry #" + std::to_string(entry.number);
        const std::size_t read = entry.changes.size();
        // Lines that could not be read at its end, but not where it was cut: changed by hand.
        if (damagedAt_ == 0 && unreadFrom_ != 0 && read < entry.fieldCount && !atEnd &&
            !unreadCut_) {
            damagedAt_ = unreadFrom_;
            damagedWhy_ = unreadWhy_;
        }
        if (damagedAt_ != 0) {
            entry.damaged = true;
            damaged_.push_back(
                {entry.number, {damagedAt_, name + ": " + damagedWhy_ + "; it cannot be undone"}});
        } else if (read > entry.fieldCount) {
            entry.damaged = true;
            damaged_.push_back({entry.number,
                                {entry.line, name + " names " + statsfile::counted(read, "field") +
                                                 ", not the " + std::to_string(entry.fieldCount) +
                                                 " its heading counts; it cannot be undone"}});
        } else if (read < entry.fieldCount) {
            // What could not be read at its end is where it was cut.
            entry.cutOff = true;
            damaged_.push_back(
                {entry.number,
                 {entry.line, name + " is cut off after " + std::to_string(read) + " of its " +
                                  statsfile::counted(entry.fieldCount, "field")}});
        } else if (unreadFrom_ != 0) {
            // Whole, and followed by bytes of no entry's (zeros a power cut left, text pasted
            // in): named, and the entry is read as it is.
            strayFrom_ = strayFrom_ == 0 ? unreadFrom_ : strayFrom_;
            strayTo_ = std::max(strayTo_, unreadTo_);
        }
        current_ = nullptr;
        unit_ = {};
        damagedAt_ = 0;
        damagedWhy_.clear();
        unreadFrom_ = unreadTo_ = 0;
        unreadWhy_.clear();
        unreadCut_ = false;
    }

    void stray() {
        endEntry();
        if (strayFrom_ == 0)
            strayFrom_ = lineNumber_;
        strayTo_ = lineNumber_;
    }

    void endStray() {
        if (strayFrom_ == 0)
            return;
        parsed_.problems.push_back(
            {strayFrom_, linesText(strayFrom_, strayTo_) + " to no entry; skipped"});
        strayFrom_ = strayTo_ = 0;
    }

    ParsedHistory parsed_;
    // Each damaged or cut-off entry's problem, named once it is known whether it was ever
    // written.
    std::vector<std::pair<int, HistoryProblem>> damaged_;
    int lineNumber_;
    Entry* current_ = nullptr;
    statsfile::UnitRef unit_;
    int damagedAt_ = 0;
    std::string damagedWhy_;
    // The lines of the current entry that could not be read since its last field line.
    int unreadFrom_ = 0;
    int unreadTo_ = 0;
    std::string unreadWhy_;
    // The last of them was cut inside, by a crash.
    bool unreadCut_ = false;
    int strayFrom_ = 0;
    int strayTo_ = 0;
};

} // namespace

std::string fileHeadingText() {
    return "; The history of " + kGameFileName +
           ": every write of quartermaster and quartermaster-cli, newest last.\n"
           "; Each entry is written before its write; \"#N written\" follows once " +
           kGameFileName + " holds it.\n";
}

std::string droppedNote(int firstKept) {
    return std::string(kDroppedBefore) + std::to_string(firstKept) +
           " were dropped to keep this file under 1 MiB.\n";
}

std::vector<Change> fieldChanges(std::span<const std::uint8_t> before,
                                 std::span<const std::uint8_t> after) {
    std::vector<Change> changes;
    for (const FieldRef& ref : everyField()) {
        if (!fitsIn(before, ref) || !fitsIn(after, ref))
            continue;
        const auto old = statsfile::storedValue(before, ref);
        const auto now = statsfile::storedValue(after, ref);
        if (old != now)
            changes.push_back({ref, old, now});
    }
    return changes;
}

std::string entryText(int number, std::string_view time, const Action& action,
                      std::span<const Change> changes) {
    std::vector<statsfile::FieldLine> lines;
    for (const Change& change : changes) {
        const stats::Field& field = change.ref.definition();
        lines.push_back({change.ref, stats::exactValueText(field, change.ref.unit, change.after),
                         "was " + stats::exactValueText(field, change.ref.unit, change.before)});
    }
    return "\n#" + std::to_string(number) + " " + std::string(time) + " " +
           oneLine(action.program) + ": " + oneLine(action.what) + " (" +
           statsfile::counted(changes.size(), "field") + ")\n" + statsfile::sectionsText(lines);
}

std::string outcomeLine(int number, bool written) {
    return outcomeText(number, written ? Outcome::Written : Outcome::NotWritten);
}

std::string settlingLine(int number, Settling settling) {
    switch (settling) {
    case Settling::Finishing:
        return outcomeText(number, Outcome::Finishing);
    case Settling::RollingBack:
        return outcomeText(number, Outcome::RollingBack);
    case Settling::Finished:
        return outcomeText(number, Outcome::Finished);
    case Settling::RolledBack:
        return outcomeText(number, Outcome::RolledBack);
    case Settling::None:
        break;
    }
    return {};
}

std::string endOfLastLine(std::string_view lastByte) {
    if (lastByte.empty() || lastByte == "\n")
        return {};
    // The line the file ends in was cut inside by a crash (or is what a power cut left):
    // marked as such, so that no later reading takes "was 60" for all of "was 600".
    return std::string(kCutOffMark) + "\n";
}

ParsedHistory parseHistoryText(std::string_view text, int firstLine) {
    Parser parser(firstLine);
    while (!text.empty()) {
        const auto end = text.find('\n');
        parser.line(text.substr(0, end), end != std::string_view::npos);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return parser.finish();
}

std::optional<std::size_t> lastHeadingAt(std::string_view text) {
    for (std::size_t end = text.size(); end > 0;) {
        const auto start = text.rfind('\n', end - 1);
        const std::size_t at = start == std::string_view::npos ? 0 : start + 1;
        if (isHeadingLine(text.substr(at, end - at)))
            return at;
        if (start == std::string_view::npos)
            break;
        end = start;
    }
    return std::nullopt;
}

std::optional<std::size_t> firstHeadingAt(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find('\n', at);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (isHeadingLine(text.substr(at, stop - at)))
            return at;
        at = stop + 1;
    }
    return std::nullopt;
}

} // namespace qm::history
