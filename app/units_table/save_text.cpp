#include "save_text.h"

#include <QStringList>
#include <stdexcept>

#include "gamefile/file_error.h"
#include "gamefile/game_files.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"
#include "statsfile/unit_section.h"

using namespace qm::statsfile;

namespace {

// The box lists this many lines of the changes and counts the rest.
constexpr qsizetype kShownLines = 12;

QString countText(std::span<const Change> changes) {
    return QString::fromStdString(changeCount(changes));
}

} // namespace

QString saveConfirmationText(std::span<const Change> changes) {
    std::vector<FieldLine> lines;
    for (const Change& change : changes) {
        const auto& field = change.ref.definition();
        lines.push_back(
            {change.ref, qm::stats::exactValueText(field, change.ref.unit, change.after),
             "now " + qm::stats::exactValueText(field, change.ref.unit, change.before)});
    }
    QStringList shown = QString::fromStdString(sectionsText(lines)).split(u'\n');
    while (!shown.isEmpty() && shown.back().isEmpty())
        shown.removeLast();
    const qsizetype rest = shown.size() - kShownLines;
    if (rest > 0) {
        shown.resize(kShownLines);
        shown << QStringLiteral("... and %1 more lines").arg(rest);
    }
    return QStringLiteral("Saving the table changes %1 in %2:\n\n%3\n\nDo you wish to continue?")
        .arg(countText(changes), QString::fromStdString(qm::kGameFileName), shown.join(u'\n'));
}

QString savedText(std::span<const Change> changes) {
    return QStringLiteral("Changed %1.").arg(countText(changes));
}

void checkUnchangedSince(std::span<const Change> changes,
                         const std::vector<std::uint8_t>& current) {
    for (const Change& change : changes)
        if (storedValue(current, change.ref) != change.before)
            throw std::runtime_error(
                "Another program changed the game file since the table read it; nothing "
                "was written");
}
