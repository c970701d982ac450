#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>

// A temporary game directory holding the synthetic game file, made the current
// directory for the fixture's lifetime (the editor finds its files there).
class GameDir {
public:
    explicit GameDir(bool withGameFile = true);
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    QString path() const { return dir_.path(); }
    QString gamePath() const;
    QString backupPath() const;

    QByteArray gameBytes() const;
    // Bytes of the game file at an offset, as unsigned numbers.
    QList<int> bytesAt(std::int64_t offset, int count) const;
    void setBytesAt(std::int64_t offset, std::initializer_list<int> bytes);
    void setBytesAt(std::int64_t offset, const QList<int>& bytes);
    int wordAt(std::int64_t offset) const; // signed, little-endian

private:
    QTemporaryDir dir_;
    QString previous_;
};
