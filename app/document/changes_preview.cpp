// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/changes_preview.h"

#include <QStringList>

#include "statsfile/unit_section.h"

namespace {

// The question lists this many lines of the changes and counts the rest.
constexpr qsizetype kShownLines = 12;

} // namespace

QString changesPreview(std::span<const qm::statsfile::Change> changes) {
    QStringList shown =
        QString::fromStdString(qm::statsfile::sectionsText(qm::statsfile::previewLines(changes)))
            .split(u'\n');
    while (!shown.isEmpty() && shown.back().isEmpty())
        shown.removeLast();
    const qsizetype rest = shown.size() - kShownLines;
    if (rest > 0) {
        shown.resize(kShownLines);
        shown << QStringLiteral("... and %1 more lines").arg(rest);
    }
    return shown.join(u'\n');
}
