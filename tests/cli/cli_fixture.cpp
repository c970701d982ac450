#include "cli_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <stdexcept>

#include "cli/commands.h"
#include "cli/run.h"
#include "tools/sample_game.h"

namespace fs = std::filesystem;

void GameDirTest::SetUp() {
    previous_ = fs::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '-');
    dir_ = fs::temp_directory_path() /
           ("qm-cli-test-" + std::to_string(std::random_device{}()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    writeBytes(gamePath(), qm::sample::sampleGameBytes());
}

void GameDirTest::TearDown() {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

RunResult GameDirTest::run(std::vector<std::string> args, const std::string& input) {
    args.insert(args.begin(), {"-C", dir_.string()});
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
    writeBytes(dir_ / name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string GameDirTest::readText(const std::string& name) const {
    const auto bytes = readBytes(dir_ / name);
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> GameDirTest::readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void GameDirTest::writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

std::int32_t offsetOf(const qm::stats::Category& category, std::string_view unit,
                      std::string_view field) {
    const auto u = std::find(category.units.begin(), category.units.end(), unit);
    const auto f =
        std::find_if(category.fields.begin(), category.fields.end(),
                     [&](const qm::stats::Field& candidate) { return candidate.name == field; });
    if (u == category.units.end() || f == category.fields.end())
        throw std::logic_error("no such unit or field");
    return category.row(static_cast<int>(
        u - category.units.begin()))[static_cast<std::size_t>(f - category.fields.begin())];
}

std::vector<std::size_t> differingOffsets(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            offsets.push_back(i);
    return offsets;
}

std::vector<std::size_t> unitBytes(const qm::stats::Category& category, int unit) {
    std::vector<std::size_t> offsets;
    const auto row = category.row(unit);
    for (std::size_t f = 0; f < category.fields.size(); ++f) {
        if (!qm::stats::isPresent(category.fields[f], unit))
            continue;
        offsets.push_back(static_cast<std::size_t>(row[f]));
        if (qm::stats::isWord(category.fields[f], unit))
            offsets.push_back(static_cast<std::size_t>(row[f]) + 1);
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

std::vector<std::uint8_t> randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 engine(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(engine() >> 24);
    return bytes;
}
