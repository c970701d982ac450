// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/save_text.h"

#include <QStringList>

#include "app/document/changes_preview.h"
#include "gamefile/file_error.h"
#include "gamefile/game_files.h"
#include "statsfile/field_ref.h"

using namespace qm::statsfile;

namespace {

// Shared by both texts, so that the question before the save and the report after it word the
// count alike.
QString countText(std::span<const Change> changes) {
    return QString::fromStdString(changeCount(changes));
}

} // namespace

QString saveConfirmationText(std::span<const Change> changes) {
    // The three texts go in through one arg() call, which fills the places in a single pass: a
    // percent sign followed by a digit inside the preview is not taken for another place to fill.
    return QStringLiteral("Saving the table changes %1 in %2:\n\n%3\n\nDo you wish to continue?")
        .arg(countText(changes), QString::fromStdString(qm::kGameFileName),
             changesPreview(changes));
}

QString savedText(std::span<const Change> changes) {
    return QStringLiteral("Changed %1.").arg(countText(changes));
}
