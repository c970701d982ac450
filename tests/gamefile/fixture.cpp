/*
 * Makes repeatable file contents from a seed, writes and reads whole files through Qt, and lists
 * the temporary files left in a folder.
 */
#include "fixture.h"

#include <QDir>

namespace qmtest {

QByteArray makeContent(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    quint32 state = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        bytes[i] = static_cast<char>(state >> 24);
    }
    if (size > 0)
        bytes[0] = 77;
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList tempLeftovers(const QString& dir) {
    return QDir(dir).entryList({QStringLiteral("*.tmp-*")},
                               QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace qmtest
