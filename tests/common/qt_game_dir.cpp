// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_game_dir.h"

#include <vector>

// Converts between the Qt types of the app tests and the standard types of qmtest::GameDir, which
// does the file work; the methods here only forward to dir_.
QString GameDir::toQString(const std::filesystem::path& path) {
    return QString::fromStdString(qmtest::apiPath(path));
}

QByteArray GameDir::gameBytes() const {
    const qmtest::Bytes bytes = dir_.gameBytes();
    // This QByteArray constructor copies the data, so the result outlives the local vector it is
    // made from.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

QList<int> GameDir::bytesAt(std::int64_t offset, int count) const {
    const std::vector<int> bytes = dir_.bytesAt(offset, count);
    return QList<int>(bytes.begin(), bytes.end());
}

void GameDir::setBytesAt(std::int64_t offset, std::initializer_list<int> bytes) {
    dir_.setBytesAt(offset, std::vector<int>(bytes));
}

void GameDir::setBytesAt(std::int64_t offset, const QList<int>& bytes) {
    dir_.setBytesAt(offset, std::vector<int>(bytes.begin(), bytes.end()));
}
