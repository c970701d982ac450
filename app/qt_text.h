#pragma once

#include <QString>
#include <string_view>

// The tables keep their names and texts as UTF-8 string views.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
