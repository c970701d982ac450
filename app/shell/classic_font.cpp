// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/classic_font.h"

#include <QStringList>

QFont classicFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(family,
                               QStringList{QStringLiteral("Liberation Sans"),
                                           QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont font(family);
    // A size in pixels does not change with the screen's DPI, as one in points would.
    font.setPixelSize(11);
    return font;
}
