#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "stats/category.h"

// What one run of the program gave.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A fresh temporary game directory holding the synthetic game file (and no backup);
// commands run in it through -C, as the real program would be started.
class GameDirTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir() const { return dir_; }
    std::filesystem::path gamePath() const { return dir_ / "vantor95.exe"; }
    std::filesystem::path backupPath() const { return dir_ / "default.dat"; }

    // Runs the program with "-C DIR" in front of `args`; `input` is its standard input.
    RunResult run(std::vector<std::string> args, const std::string& input = {});

    std::vector<std::uint8_t> gameBytes() const { return readBytes(gamePath()); }
    void setGameBytes(const std::vector<std::uint8_t>& bytes) const {
        writeBytes(gamePath(), bytes);
    }
    void setBytesAt(std::size_t offset, std::initializer_list<std::uint8_t> bytes) const;
    void writeText(const std::string& name, std::string_view text) const;
    std::string readText(const std::string& name) const;

    static std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
    static void writeBytes(const std::filesystem::path& path,
                           const std::vector<std::uint8_t>& bytes);

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The offset of a field of a unit, found in the tables by name.
std::int32_t offsetOf(const qm::stats::Category& category, std::string_view unit,
                      std::string_view field);

// The offsets at which two byte strings differ.
std::vector<std::size_t> differingOffsets(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b);

// Every byte offset that some field of the named unit occupies (both bytes of a word).
std::vector<std::size_t> unitBytes(const qm::stats::Category& category, int unit);

// Bytes from a seeded pseudo-random sequence, for files with wild values everywhere.
std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint32_t seed);
