// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "history_fixture.h"

#include "gamefile/game_files.h"
#include "gamefile/platform.h"
#include "history/history_reading.h"
#include "statsfile/unit_names.h"

// Stages and reads back the game file and its history for the tests built on HistoryTest. A
// recorded write goes through recordedRewrite and gameRewrite, while the setters put bytes on disk
// directly, so a test can build a state that no finished write would leave. Clearing the faults
// here keeps one test's injected failure from reaching the next, even when an assertion ended it
// early.
void HistoryTest::TearDown() {
    qm::os::clearFaults();
}

qm::statsfile::FieldRef HistoryTest::field(std::string_view page, std::string_view unit,
                                           std::string_view name) {
    std::string why;
    const auto found = qm::statsfile::unitNamed(std::string(page) + ": " + std::string(unit), why);
    EXPECT_TRUE(found) << why;
    const auto index = qm::statsfile::fieldNamed(*found->category, name);
    EXPECT_TRUE(index) << name;
    return {found->category, found->unit, *index};
}

qm::history::RewriteFn HistoryTest::gameRewrite() {
    return [](const qm::ComputeNewBytes& compute, const qm::RewriteHooks& hooks) {
        return qm::rewriteGameFile(qm::kGameFileName, qm::kBackupFileName, compute, hooks);
    };
}

void HistoryTest::setGameBytes(const qmtest::Bytes& bytes) const {
    ASSERT_TRUE(qmtest::writeFile(game_.gamePath(), bytes));
}

// Changes the file without an entry, so a test can fix starting values and still get #1 from its
// first recorded write.
void HistoryTest::setField(const qm::statsfile::FieldRef& ref, std::uint16_t value) const {
    auto bytes = gameBytes();
    qm::statsfile::setStoredValue(bytes, ref, value);
    setGameBytes(bytes);
}

std::uint16_t HistoryTest::fieldValue(const qm::statsfile::FieldRef& ref) const {
    return qm::statsfile::storedValue(gameBytes(), ref);
}

// Gives 0 when nothing was recorded, because the number stays as it starts. Exceptions from the
// rewrite pass through to the caller.
int HistoryTest::write(const qm::history::Action& action, const Values& values) {
    int entry = 0;
    qm::history::recordedRewrite(
        kHistory, action,
        [&](const std::vector<std::uint8_t>& current) {
            auto bytes = current;
            for (const auto& [ref, value] : values)
                qm::statsfile::setStoredValue(bytes, ref, value);
            return std::optional(bytes);
        },
        {}, gameRewrite(), &entry);
    return entry;
}

// The current game bytes go along because an entry without an outcome line is judged by what the
// file now holds.
qm::history::History HistoryTest::history() const {
    return qm::history::readHistory(kHistory, gameBytes());
}

std::string HistoryTest::historyText() const {
    const auto bytes = qmtest::readFile(game_.path() / kHistory);
    return {bytes.begin(), bytes.end()};
}

void HistoryTest::setHistoryText(std::string_view text) const {
    ASSERT_TRUE(
        qmtest::writeFile(game_.path() / kHistory, qmtest::Bytes(text.begin(), text.end())));
}
