// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "game_dir.h"

// The core tests' game folder (qmtest::GameDir) in Qt types, for the app tests.
class GameDir {
public:
    explicit GameDir(bool withGameFile = true) : dir_(withGameFile) {}

    QString path() const { return toQString(dir_.path()); }
    QString gamePath() const { return toQString(dir_.gamePath()); }
    QString backupPath() const { return toQString(dir_.backupPath()); }

    QByteArray gameBytes() const;
    // Bytes of the game file at an offset, as unsigned numbers.
    QList<int> bytesAt(std::int64_t offset, int count) const;
    void setBytesAt(std::int64_t offset, std::initializer_list<int> bytes);
    void setBytesAt(std::int64_t offset, const QList<int>& bytes);
    int wordAt(std::int64_t offset) const { return dir_.wordAt(offset); }

private:
    static QString toQString(const std::filesystem::path& path);

    qmtest::GameDir dir_;
};
