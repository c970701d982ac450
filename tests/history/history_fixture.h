// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game_dir.h"
#include "history/actions.h"
#include "history/history_entry.h"
#include "history/recorded_rewrite.h"
#include "statsfile/field_ref.h"

// A game folder made current, with the history beside the game file, and writes recorded
// through the CLI's rewrite.
class HistoryTest : public ::testing::Test {
public:
    using Values = std::vector<std::pair<qm::statsfile::FieldRef, std::uint16_t>>;
    // A field by page, unit and field name; fails the test for a name the tables lack.
    static qm::statsfile::FieldRef field(std::string_view page, std::string_view unit,
                                         std::string_view name);
    // The rewrite the CLI uses, on the folder's game file and backup.
    static qm::history::RewriteFn gameRewrite();

protected:
    void TearDown() override;

    qmtest::Bytes gameBytes() const { return game_.gameBytes(); }
    void setGameBytes(const qmtest::Bytes& bytes) const;
    void setField(const qm::statsfile::FieldRef& ref, std::uint16_t value) const;
    std::uint16_t fieldValue(const qm::statsfile::FieldRef& ref) const;

    // Records a write that sets each field to its value; returns the entry's number.
    int write(const qm::history::Action& action, const Values& values);
    // The history as the player's next reading would see it.
    qm::history::History history() const;
    std::string historyText() const;
    void setHistoryText(std::string_view text) const;

    qmtest::GameDir game_;
};

inline const std::string kHistory = "quartermaster-history.txt";
