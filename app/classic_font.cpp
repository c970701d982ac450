/*
 * Builds an 11-pixel font, with substitutes registered for a missing family; pixels, unlike
 * points, do not follow the screen's DPI.
 */
#include "classic_font.h"

#include <QStringList>

QFont classicFont() {
    const QString family = QStringLiteral("MS Sans Serif");
    QFont::insertSubstitutions(family,
                               QStringList{QStringLiteral("Liberation Sans"),
                                           QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont font(family);
    font.setPixelSize(11);
    return font;
}
