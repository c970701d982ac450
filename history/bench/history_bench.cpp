// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Times, side by side in one process, a SAVE of one unit's fields and its undo with no
// history, with an empty history and with one of 10,000 entries, each on both paths of the
// rewrite (a new file renamed over the game file, and the bytes written in place, as for a
// game file with a second name), and beside them the floor: one flush of a small append.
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
#include <span>
#include <string>
#include <vector>

#include "gamefile/file_error.h"
#include "gamefile/game_files.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "gamefile/whole_file.h"
#include "history/entry_text.h"
#include "history/history_reading.h"
#include "history/local_time.h"
#include "history/recorded_rewrite.h"
#include "history/undo.h"
#include "stats/categories.h"
#include "statsfile/field_ref.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntries = 10000;
constexpr int kUnit = 3; // the Light Tank
// About one SAVE entry of a unit's fields.
constexpr std::size_t kFloorAppend = 500;

const qm::history::Action kSave =
    qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, kUnit);

// The bytes with every field of the unit set to `value` (wrapped to each field's width).
qm::ComputeNewBytes setUnit(std::uint16_t value) {
    return [value](const std::vector<std::uint8_t>& current) {
        auto bytes = current;
        for (const auto& ref : qm::statsfile::fieldsOf(qm::stats::kVehicles, kUnit))
            qm::statsfile::setStoredValue(bytes, ref, value);
        return std::optional(bytes);
    };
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

void writeText(const fs::path& path, const std::string& text) {
    qm::replaceFileContents(
        path.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A history of one-field SAVEs, as a player's long use of the pages leaves it.
std::string longHistoryText() {
    const auto cost = qm::statsfile::fieldsOf(qm::stats::kVehicles, kUnit).back();
    std::string text = qm::history::fileHeadingText();
    const std::string time = qm::history::localTimeText(std::time(nullptr));
    for (int number = 1; number <= kEntries; ++number) {
        const auto before = static_cast<std::uint16_t>(number);
        text += qm::history::entryText(number, time, kSave,
                                       std::vector{qm::statsfile::Change{
                                           cost, before, static_cast<std::uint16_t>(before + 1)}});
        text += qm::history::outcomeLine(number, true);
    }
    return text;
}

// One game folder: its game file and backup, an empty history and a long one.
struct Folder {
    fs::path dir;
    bool inPlace; // the game file has a second name, so its bytes are written in place
    std::string game() const { return (dir / qm::kGameFileName).string(); }
    std::string backup() const { return (dir / qm::kBackupFileName).string(); }
    std::string emptyHistory() const { return (dir / "empty-history.txt").string(); }
    std::string longHistory() const { return (dir / qm::kHistoryFileName).string(); }

    qm::history::RewriteFn rewrite() const {
        return [this](const qm::ComputeNewBytes& compute, const qm::RewriteHooks& hooks) {
            const auto outcome = qm::rewriteGameFile(game(), backup(), compute, hooks);
            if (outcome.result != qm::RewriteResult::Written || outcome.inPlace != inPlace) {
                std::cerr << dir << ": a write did not take the path it was meant to\n";
                std::exit(1);
            }
            return outcome;
        };
    }
};

// What is timed, in the order of the table's columns.
enum Kind { kNone, kEmpty, kLong, kKinds };
const char* const kKindNames[kKinds] = {"no history", "empty history", "long history"};

// One run's times on one path, in ms.
struct Sample {
    double save[kKinds];
    double undo[kKinds];
    double floor;
};

// A SAVE and its undo with the history of `kind`. Without a history, the undo is the write
// of the same bytes back, alone.
void timeKind(const Folder& folder, Kind kind, std::uint16_t value, Sample& sample) {
    const auto rewrite = folder.rewrite();
    if (kind == kNone) {
        sample.save[kind] = millisecondsOf([&] { rewrite(setUnit(value), {}); });
        sample.undo[kind] = millisecondsOf([&] { rewrite(setUnit(2), {}); });
        return;
    }
    const std::string history = kind == kEmpty ? folder.emptyHistory() : folder.longHistory();
    // The empty history is made again, on disk, before each SAVE.
    if (kind == kEmpty)
        writeText(history, qm::history::fileHeadingText());
    sample.save[kind] = millisecondsOf(
        [&] { qm::history::recordedRewrite(history, kSave, setUnit(value), {}, rewrite); });
    sample.undo[kind] = millisecondsOf(
        [&] { qm::history::undo(history, qm::history::kEditorProgram, {}, {}, rewrite); });
}

// The least a history entry written ahead can cost: one small append to a file on the same
// disk, flushed.
double flushOnce(const fs::path& path) {
    qm::os::Handle handle = qm::os::kNoHandle;
    std::int64_t size = 0;
    qm::throwIfFailed(qm::os::openExisting(path.string(), handle));
    qm::throwIfFailed(qm::os::fileSize(handle, size));
    qm::throwIfFailed(qm::os::seek(handle, size));
    const std::string text(kFloorAppend, 'x');
    const double ms = millisecondsOf([&] {
        std::size_t done = 0;
        qm::throwIfFailed(qm::os::write(handle, text.data(), text.size(), done));
        qm::throwIfFailed(qm::os::flushToDisk(handle));
    });
    qm::os::close(handle);
    return ms;
}

// The median and the middle half (first to third quartile) of each run's ratio.
std::string ratioText(const std::vector<Sample>& samples,
                      const std::function<double(const Sample&)>& ratio) {
    std::vector<double> ratios;
    for (const Sample& sample : samples)
        ratios.push_back(ratio(sample));
    std::sort(ratios.begin(), ratios.end());
    char text[48];
    std::snprintf(text, sizeof text, "%4.2f [%4.2f-%4.2f]", ratios[ratios.size() / 2],
                  ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]);
    return text;
}

double medianOf(const std::vector<Sample>& samples,
                const std::function<double(const Sample&)>& value) {
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(value(sample));
    return median(values);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: history_bench DIR [RUNS]\n";
        return 2;
    }
    const int runs = argc > 2 ? std::atoi(argv[2]) : 40;
    const fs::path root = argv[1];
    const Folder folders[] = {{root / "renamed", false}, {root / "in-place", true}};
    const std::string longText = longHistoryText();
    for (const Folder& folder : folders) {
        fs::create_directories(folder.dir);
        fs::copy_file(root / qm::kGameFileName, folder.game(),
                      fs::copy_options::overwrite_existing);
        fs::copy_file(root / qm::kBackupFileName, folder.backup(),
                      fs::copy_options::overwrite_existing);
        if (folder.inPlace)
            fs::create_hard_link(folder.game(), folder.dir / "second-name.exe");
        writeText(folder.longHistory(), longText);
    }
    for (const Folder& folder : folders)
        writeText(folder.dir / "floor.txt", "");
    const fs::path floorFile = folders[0].dir / "floor.txt";

    // The first write into the long history cuts it to its cap: timed once, apart.
    double cutMs[2] = {};
    for (int at = 0; at < 2; ++at)
        cutMs[at] = millisecondsOf([&] {
            qm::history::recordedRewrite(folders[at].longHistory(), kSave, setUnit(1), {},
                                         folders[at].rewrite());
        });
    const auto kept =
        qm::history::readHistory(folders[0].longHistory(), qm::readWholeFile(folders[0].game()));
    const auto keptBytes = fs::file_size(folders[0].longHistory());
    // Warm-up of everything else.
    for (const Folder& folder : folders) {
        Sample sample{};
        for (int kind = 0; kind < kKinds; ++kind)
            timeKind(folder, Kind(kind), 9, sample);
        flushOnce(floorFile);
    }

    // Each run takes every kind in turn, starting with another each time, so that drift of
    // the disk hits all alike; each ratio is taken within one run.
    std::vector<Sample> samples[2];
    for (int run = 0; run < runs; ++run) {
        const auto value = static_cast<std::uint16_t>(10 + run);
        for (int at = 0; at < 2; ++at) {
            Sample sample{};
            for (int step = 0; step < kKinds; ++step)
                timeKind(folders[at], Kind((run + step) % kKinds), value, sample);
            sample.floor = flushOnce(folders[at].dir / "floor.txt");
            samples[at].push_back(sample);
        }
    }

    std::printf("game file: %ju bytes\n",
                static_cast<std::uintmax_t>(fs::file_size(folders[0].game())));
    std::printf("long history: %d entries written (%zu bytes); its first write cut it to %zu "
                "entries (%ju bytes) under the cap, in %.2f ms renamed, %.2f ms in place\n",
                kEntries, longText.size(), kept.entries.size(),
                static_cast<std::uintmax_t>(keptBytes), cutMs[0], cutMs[1]);
    std::printf("median of %d runs in ms; x: the median of each run's ratio to no history, "
                "[its middle half]\n",
                runs);
    std::printf("%-16s %10s %28s %28s\n", "", kKindNames[kNone], kKindNames[kEmpty],
                kKindNames[kLong]);
    for (int at = 0; at < 2; ++at) {
        const char* path = folders[at].inPlace ? "in place" : "renamed";
        for (const bool undo : {false, true}) {
            const auto ms = [undo](Kind kind) {
                return [undo, kind](const Sample& s) { return undo ? s.undo[kind] : s.save[kind]; };
            };
            std::string line = std::string(undo ? "undo, " : "SAVE, ") + path;
            char text[160];
            std::snprintf(text, sizeof text, "%-16s %10.2f", line.c_str(),
                          medianOf(samples[at], ms(kNone)));
            line = text;
            for (const Kind kind : {kEmpty, kLong}) {
                std::snprintf(text, sizeof text, " %8.2f x%s", medianOf(samples[at], ms(kind)),
                              ratioText(samples[at], [&](const Sample& s) {
                                  return ms(kind)(s) / ms(kNone)(s);
                              }).c_str());
                line += text;
            }
            std::printf("%s\n", line.c_str());
        }
    }
    std::printf("floor: one flush of a %zu-byte append to a file beside the game; and no "
                "history plus that flush, as a write that waits for its entry's flush first\n",
                kFloorAppend);
    for (int at = 0; at < 2; ++at) {
        const auto plus = [](bool undo) {
            return [undo](const Sample& s) {
                const double plain = undo ? s.undo[kNone] : s.save[kNone];
                return (plain + s.floor) / plain;
            };
        };
        std::printf("  %-9s floor %5.2f ms   SAVE x%s   undo x%s\n",
                    folders[at].inPlace ? "in place" : "renamed",
                    medianOf(samples[at], [](const Sample& s) { return s.floor; }),
                    ratioText(samples[at], plus(false)).c_str(),
                    ratioText(samples[at], plus(true)).c_str());
    }
    return 0;
}
