#include "cli_fixture.h"

#include <algorithm>
#include <sstream>

#include "cli/commands.h"
#include "cli/run.h"
#include "tools/sample_game.h"

namespace fs = std::filesystem;

void GameDirTest::SetUp() {
    previous_ = fs::current_path();
    dir_ = std::make_unique<qmtest::TempDir>();
    qm::sample::writeSampleGame(qmtest::apiPath(gamePath()));
}

void GameDirTest::TearDown() {
    fs::current_path(previous_);
    dir_.reset();
}

RunResult GameDirTest::run(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), {"-C", qmtest::apiPath(dir())});
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    qm::cli::Streams io{in, out, err};
    RunResult result;
    result.status = qm::cli::run(args, io);
    fs::current_path(previous_);
    result.out = out.str();
    result.err = err.str();
    return result;
}

void GameDirTest::setBytesAt(std::size_t offset, std::initializer_list<std::uint8_t> bytes) const {
    auto all = gameBytes();
    std::copy(bytes.begin(), bytes.end(), all.begin() + static_cast<std::ptrdiff_t>(offset));
    setGameBytes(all);
}

void GameDirTest::writeText(const std::string& name, std::string_view text) const {
    ASSERT_TRUE(qmtest::writeFile(dir() / name, qmtest::Bytes(text.begin(), text.end())));
}

std::string GameDirTest::readText(const std::string& name) const {
    const auto bytes = qmtest::readFile(dir() / name);
    return std::string(bytes.begin(), bytes.end());
}
