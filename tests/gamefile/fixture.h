#pragma once

#include <QByteArray>
#include <QFile>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

#include "gamefile/file_error.h"
#include "gamefile/platform.h"

Q_DECLARE_METATYPE(qm::os::Step)

namespace qmtest {

// Deterministic pseudo-random bytes; the first is always 77 so a reopened file can be
// recognised by its first byte.
QByteArray makeContent(qsizetype size, quint32 seed);

bool writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Temporary files left behind in `dir` by the backup code.
QStringList tempLeftovers(const QString& dir);

inline std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// The FileError `action` throws, if any.
template <typename Action> std::optional<qm::FileError> failureOf(Action&& action) {
    try {
        action();
    } catch (const qm::FileError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace qmtest
