#include "game_dir.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

#include "tools/sample_game.h"

GameDir::GameDir(bool withGameFile) : previous_(QDir::currentPath()) {
    if (!dir_.isValid())
        throw std::runtime_error("no temporary directory");
    if (withGameFile)
        qm::sample::writeSampleGame(gamePath().toStdString());
    QDir::setCurrent(dir_.path());
}

GameDir::~GameDir() {
    QDir::setCurrent(previous_);
}

QString GameDir::gamePath() const {
    return dir_.filePath(QStringLiteral("vantor95.exe"));
}
QString GameDir::backupPath() const {
    return dir_.filePath(QStringLiteral("default.dat"));
}

QByteArray GameDir::gameBytes() const {
    QFile file(gamePath());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the game file");
    return file.readAll();
}

QList<int> GameDir::bytesAt(std::int64_t offset, int count) const {
    const QByteArray all = gameBytes();
    QList<int> result;
    for (int i = 0; i < count; ++i)
        result << static_cast<std::uint8_t>(all.at(offset + i));
    return result;
}

void GameDir::setBytesAt(std::int64_t offset, std::initializer_list<int> bytes) {
    setBytesAt(offset, QList<int>(bytes));
}

void GameDir::setBytesAt(std::int64_t offset, const QList<int>& bytes) {
    QFile file(gamePath());
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset))
        throw std::runtime_error("cannot write the game file");
    QByteArray data;
    for (int byte : bytes)
        data.append(static_cast<char>(byte));
    if (file.write(data) != data.size())
        throw std::runtime_error("short write to the game file");
}

int GameDir::wordAt(std::int64_t offset) const {
    const QList<int> pair = bytesAt(offset, 2);
    return static_cast<std::int16_t>(pair[0] | (pair[1] << 8));
}
