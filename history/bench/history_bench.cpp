// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times, side by side in one process, a write of one unit's fields and its undo with a
// history of 10,000 entries beside the game file, against the same writes with no history.
// Usage: history_bench DIR [RUNS]   (DIR holds vantor95.exe and default.dat)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "gamefile/game_files.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/whole_file.h"
#include "history/entry_text.h"
#include "history/history_reading.h"
#include "history/local_time.h"
#include "history/recorded_rewrite.h"
#include "history/undo.h"
#include "stats/categories.h"
#include "statsfile/field_ref.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntries = 10000;
constexpr int kUnit = 3; // the Light Tank

// The bytes with every field of the unit set to `value` (wrapped to each field's width).
std::vector<std::uint8_t> withUnit(std::vector<std::uint8_t> bytes, std::uint16_t value) {
    for (const auto& ref : qm::statsfile::fieldsOf(qm::stats::kVehicles, kUnit))
        qm::statsfile::setStoredValue(bytes, ref, value);
    return bytes;
}

qm::ComputeNewBytes setUnit(std::uint16_t value) {
    return [value](const std::vector<std::uint8_t>& current) {
        return std::optional(withUnit(current, value));
    };
}

qm::RewriteOutcome plainRewrite(const qm::ComputeNewBytes& compute, const qm::RewriteHooks& hooks) {
    return qm::rewriteGameFile(qm::kGameFileName, qm::kBackupFileName, compute, hooks);
}

double millisecondsOf(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A history of one-field SAVEs, as a player's long use of the pages leaves it.
void writeLongHistory() {
    const auto cost = qm::statsfile::fieldsOf(qm::stats::kVehicles, kUnit).back();
    std::string text = qm::history::fileHeadingText();
    const std::string time = qm::history::localTimeText(std::time(nullptr));
    const auto save = qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, kUnit);
    for (int number = 1; number <= kEntries; ++number) {
        const auto before = static_cast<std::uint16_t>(number);
        text += qm::history::entryText(number, time, save,
                                       std::vector{qm::statsfile::Change{
                                           cost, before, static_cast<std::uint16_t>(before + 1)}});
        text += qm::history::outcomeLine(number, true);
    }
    std::ofstream(qm::kHistoryFileName, std::ios::binary) << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: history_bench DIR [RUNS]\n";
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;
    std::filesystem::current_path(argv[1]);
    std::filesystem::remove(qm::kHistoryFileName);
    writeLongHistory();
    const auto longSize = std::filesystem::file_size(qm::kHistoryFileName);

    // Warm-up, which also cuts the history to its cap the once it is over it.
    qm::history::recordedRewrite(
        qm::kHistoryFileName,
        qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, kUnit), setUnit(1),
        {}, plainRewrite);
    plainRewrite(setUnit(2), {});
    const auto kept =
        qm::history::readHistory(qm::kHistoryFileName, qm::readWholeFile(qm::kGameFileName));

    std::vector<double> plainWrite, plainBack, recordedWrite, undo;
    const auto save = qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, kUnit);
    for (int run = 0; run < runs; ++run) {
        const auto value = static_cast<std::uint16_t>(10 + run);
        plainWrite.push_back(millisecondsOf([&] { plainRewrite(setUnit(value), {}); }));
        plainBack.push_back(millisecondsOf([&] { plainRewrite(setUnit(2), {}); }));
        recordedWrite.push_back(millisecondsOf([&] {
            qm::history::recordedRewrite(qm::kHistoryFileName, save, setUnit(value), {},
                                         plainRewrite);
        }));
        undo.push_back(millisecondsOf([&] {
            qm::history::undo(qm::kHistoryFileName, qm::history::kEditorProgram, {}, {},
                              plainRewrite);
        }));
    }
    const double write = median(recordedWrite) / median(plainWrite);
    const double back = median(undo) / median(plainBack);
    std::printf("history: %d entries written (%ju bytes); %zu kept under the cap (%ju bytes)\n",
                kEntries, static_cast<std::uintmax_t>(longSize), kept.entries.size(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(qm::kHistoryFileName)));
    std::printf("%-34s %9s\n", ("median of " + std::to_string(runs) + " runs").c_str(), "ms");
    std::printf("%-34s %9.2f\n", "write of one unit, no history", median(plainWrite));
    std::printf("%-34s %9.2f  (%.2f times)\n", "write of one unit, recorded", median(recordedWrite),
                write);
    std::printf("%-34s %9.2f\n", "the same write back, no history", median(plainBack));
    std::printf("%-34s %9.2f  (%.2f times)\n", "undo of that write, recorded", median(undo), back);
    return 0;
}
