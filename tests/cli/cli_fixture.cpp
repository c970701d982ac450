// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli/commands.h"
#include "cli/run.h"
#include "tools/sample_game.h"

namespace fs = std::filesystem;

// Runs the command line program inside the test process, on a sample game file in a temporary
// folder, and hands back its status and output. SetUp notes the working directory before the
// folder is made; each run enters the folder through -C and then returns to the noted directory.
// The child variants go through the same run after a fork and pass the error text back in a file.
// The other helpers read and change files in the folder or arm failures for a later run.
void GameDirTest::SetUp() {
    previous_ = fs::current_path();
    dir_ = std::make_unique<qmtest::TempDir>();
    qm::sample::writeSampleGame(qmtest::apiPath(gamePath()));
}

// The working directory is put back first, since some systems refuse to remove a folder that is a
// process's current one.
void GameDirTest::TearDown() {
    fs::current_path(previous_);
    dir_.reset();
}

RunResult GameDirTest::run(std::vector<std::string> args, const std::string& input) {
    // Placed in front, so that a test's own -C comes second and is taken from the game folder:
    // {"export"} becomes {"-C", DIR, "export"}.
    args.insert(args.begin(), {"-C", qmtest::apiPath(dir())});
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    qm::cli::Streams io{in, out, err};
    RunResult result;
    result.status = qm::cli::run(args, io);
    // The program runs in this process, so a directory it changed to would otherwise stay in force
    // for the next run.
    fs::current_path(previous_);
    result.out = out.str();
    result.err = err.str();
    return result;
}

void GameDirTest::setBytesAt(std::size_t offset, std::initializer_list<std::uint8_t> bytes) const {
    // Replaces bytes in place and never lengthens the file, so offset plus the number of bytes
    // must not exceed its size.
    auto all = gameBytes();
    std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
    setGameBytes(all);
}

void GameDirTest::writeText(const std::string& name, std::string_view text) const {
    ASSERT_TRUE(qmtest::writeFile(dir() / name, qmtest::Bytes(text.begin(), text.end())));
}

void GameDirTest::injectRewriteFault(qm::os::Step step, int code) const {
    using qm::os::Step;
    if (!fs::exists(dir() / "quartermaster-history.txt"))
        writeText("quartermaster-history.txt", "");
    // The steps the history's entry takes before the rewrite first takes them itself.
    if (step != Step::Seek && step != Step::Write && step != Step::FlushToDisk) {
        qm::os::injectFault(step, code);
        return;
    }
    // The entry's flush to disk is the first flush of a write whose backup is in place.
    qm::os::injectAction(Step::FlushToDisk, [step, code] {
        // The history's own flush is still under way here, so FlushToDisk has to fail at its
        // second call, while Seek and Write fail at their next one.
        qm::os::injectFault(step, code, step == Step::FlushToDisk ? 2 : 1);
    });
}

std::string GameDirTest::readText(const std::string& name) const {
    const auto bytes = qmtest::readFile(dir() / name);
    return std::string(bytes.begin(), bytes.end());
}

#ifndef _WIN32

RunResult GameDirTest::runInChild(const std::vector<std::string>& args,
                                  const std::function<bool()>& prepare) {
    // Outside the game folder, which the child may not be allowed to write.
    const fs::path errFile = fs::path(::testing::TempDir()) / "qm_cli_child.err";
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        // The child leaves through _exit, so it neither runs the test program's exit handlers nor
        // flushes buffers copied from the parent.
        if (!prepare())
            ::_exit(kChildNotPrepared);
        const RunResult result = run(args);
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before _exit, which flushes no streams. Standard output is not passed to the parent.
        std::ofstream(errFile) << result.err;
        ::_exit(result.status);
    }
    int status = -1;
    RunResult result;
    // A child ended by a signal has no exit status, so the result keeps its -1.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return result;
    result.status = WEXITSTATUS(status);
    std::ifstream in(errFile);
    result.err.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    fs::remove(errFile);
    return result;
}

RunResult GameDirTest::runAsPlayer(const std::vector<std::string>& args) {
    const bool asRoot = ::geteuid() == 0;
    // The group is changed before the user, because after setuid the process no longer has the
    // right to change its group.
    return runInChild(
        args, [asRoot] { return !asRoot || (::setgid(65534) == 0 && ::setuid(65534) == 0); });
}

#endif
