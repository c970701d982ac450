// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "file_bytes.h"
#include "gamefile/platform.h"
#include "table_bytes.h"
#include "temp_dir.h"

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

    std::filesystem::path dir() const { return dir_->path(); }
    std::filesystem::path gamePath() const { return dir() / "vantor95.exe"; }
    std::filesystem::path backupPath() const { return dir() / "default.dat"; }

    // Runs the program with "-C DIR" in front of `args`; `input` is its standard input.
    RunResult run(std::vector<std::string> args, const std::string& input = {});

#ifndef _WIN32
    // Status of a child whose `prepare` failed.
    static constexpr int kChildNotPrepared = 10;
    // As run(), in a forked child, after `prepare` has set the child up (another user, a
    // limit), so that nothing of it stays with the test. Status -1 when the child did not
    // finish.
    RunResult runInChild(const std::vector<std::string>& args,
                         const std::function<bool()>& prepare);
    // As run(), in a child bound by the files' permissions as a player is: root may write
    // anywhere, so as root the child is the user nobody.
    RunResult runAsPlayer(const std::vector<std::string>& args);
#endif

    qmtest::Bytes gameBytes() const {
        return qmtest::readFile(gamePath());
    }
    void setGameBytes(const qmtest::Bytes& bytes) const {
        ASSERT_TRUE(qmtest::writeFile(gamePath(), bytes));
    }
    void setBytesAt(std::size_t offset, std::initializer_list<std::uint8_t> bytes) const;
    void writeText(const std::string& name, std::string_view text) const;
    // Makes the game file's rewrite fail with `code` at its first call of `step`: past the
    // calls the history makes of that step when it writes its entry ahead (a history file
    // is made here when there is none, so that it is not made during the run). Needs the
    // backup in place, as making it flushes too.
    void injectRewriteFault(qm::os::Step step, int code) const;
    std::string readText(const std::string& name) const;

private:
    std::unique_ptr<qmtest::TempDir> dir_;
    std::filesystem::path previous_;
};

using qmtest::differingOffsets;
using qmtest::offsetOf;
using qmtest::readFile;
using qmtest::unitBytes;
using qmtest::writeFile;
