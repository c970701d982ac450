/*
 * Helps message text end in a full stop; empty text stays empty.
 */
#include "full_stop.h"

QString withFullStop(const QString& text) {
    if (!text.isEmpty() && text.back() <= QChar(u'.'))
        return text;
    return text + u'.';
}
