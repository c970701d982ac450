// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/game_file.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::GameFile;
using qm::os::Step;
using namespace qmtest;

namespace {

using qmtest::PrintTo;

using Primitive = std::function<void(GameFile&)>;

// Turns a row's name into the call to make, so one test body can serve all five primitives. A name
// that matches none of the tests below ends up as writeWord, so a misspelt row would silently test
// that one.
Primitive primitive(const std::string& name) {
    if (name == "seek")
        return [](GameFile& f) { f.seek(4); };
    if (name == "readByte")
        return [](GameFile& f) { f.readByte(); };
    if (name == "writeByte")
        return [](GameFile& f) { f.writeByte(9); };
    if (name == "readWord")
        return [](GameFile& f) { f.readWord(); };
    return [](GameFile& f) { f.writeWord(0x0909); };
}

// Gives each test a fresh 64-byte file with known contents, at offsets 0 to 63. The offsets and
// sizes in the tables below are chosen around that length.
class GameFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(path_, content_)); }
    // Injected faults are not tied to a GameFile object, so one left unused could otherwise strike
    // in the next test.
    void TearDown() override { qm::os::clearFaults(); }

    std::string path() const { return apiPath(path_); }

    TempDir dir_;
    // Built from dir_, which must therefore stay declared above it.
    std::filesystem::path path_ = dir_ / "vantor95.exe";
    Bytes content_ = makeContent(64, 7);
};

// Joins the file fixture with a table's row type, so each table needs only a row struct and an
// alias.
template <typename Row>
class GameFileTable : public GameFileTest, public testing::WithParamInterface<Row> {};

struct WriteThenReadRow {
    const char* name;
    std::int64_t offset;
    bool word;
    int value;
    // The bytes expected from offset onwards, in file order.
    Bytes onDisk;
};
using WriteThenRead = GameFileTable<WriteThenReadRow>;

TEST_P(WriteThenRead, landsAtTheOffsetAndReadsBack) {
    const WriteThenReadRow& row = GetParam();
    {
        // The block ends this object's life before the file is read back, so the check sees what
        // reached the disk.
        GameFile file(path());
        file.open();
        file.seek(row.offset);
        if (row.word)
            file.writeWord(static_cast<std::uint16_t>(row.value));
        else
            file.writeByte(static_cast<std::uint8_t>(row.value));
    }
    Bytes expected = content_;
    // Lays the expected bytes over the original content, so a stray write elsewhere fails too. For
    // the word at 10, bytes 10 and 11 become 2C 01 and the other 62 stay.
    std::copy(row.onDisk.begin(), row.onDisk.end(), expected.begin() + row.offset);
    EXPECT_EQ(readFile(path_), expected);

    GameFile again(path());
    again.open();
    again.seek(row.offset);
    // Both branches become int, which gives the conditional one type and compares bytes and words
    // with the row's value alike.
    EXPECT_EQ(row.word ? int(again.readWord()) : int(again.readByte()), row.value);
}

// 0x012C must land as 2C 01, low byte first. The offsets 63 and 62 are the last at which a byte
// and a word fit without lengthening the file.
INSTANTIATE_TEST_SUITE_P(
    GameFile, WriteThenRead,
    testing::Values(WriteThenReadRow{"byte at start", 0, false, 0xAB, {0xAB}},
                    WriteThenReadRow{"byte at last", 63, false, 0x00, {0x00}},
                    WriteThenReadRow{"word low byte first", 10, true, 0x012C, {0x2C, 0x01}},
                    WriteThenReadRow{"word high byte set", 20, true, 0xFF00, {0x00, 0xFF}},
                    WriteThenReadRow{"word in last two bytes", 62, true, 0xBEEF, {0xEF, 0xBE}}),
    RowName());

TEST_F(GameFileTest, readWordTakesLowByteFirst) {
    // Three bytes leave the second word half present. The first is 0x2C + 0x01 * 256 = 300, the
    // second finds only 0xFF and gives 255.
    ASSERT_TRUE(writeFile(path_, {0x2C, 0x01, 0xFF}));
    GameFile file(path());
    file.open();
    EXPECT_EQ(file.readWord(), std::uint16_t(300));
    // Past the last byte the missing high byte reads as 0, without a failure.
    EXPECT_EQ(file.readWord(), std::uint16_t(0xFF));
    // With no byte left at all a word reads as 0, whereas readByte fails at the same place.
    EXPECT_EQ(file.readWord(), std::uint16_t(0));
}

struct ReadPastEndRow {
    const char* name;
    Bytes content;
    std::int64_t offset;
};
using ReadByteAtOrPastEnd = GameFileTable<ReadPastEndRow>;

// Seeking to or past the end is allowed, and only the read fails. The failure leaves the file
// open, so a caller can seek back and go on.
TEST_P(ReadByteAtOrPastEnd, failsWithCode100AndStaysOpen) {
    ASSERT_TRUE(writeFile(path_, GetParam().content));
    GameFile file(path());
    file.open();
    file.seek(GetParam().offset);
    const auto error = failureOf([&] { file.readByte(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 100);
    EXPECT_TRUE(file.isOpen());
}

// 64 is the first offset without a byte, since the last one is at 63. In an empty file offset 0 is
// already the end.
INSTANTIATE_TEST_SUITE_P(GameFile, ReadByteAtOrPastEnd,
                         testing::Values(ReadPastEndRow{"at end", makeContent(64, 7), 64},
                                         ReadPastEndRow{"beyond end", makeContent(64, 7), 1000},
                                         ReadPastEndRow{"empty file", {}, 0}),
                         RowName());

struct WritePastEndRow {
    const char* name;
    std::int64_t offset;
    bool word;
    // The offset plus the bytes written: a word at 63 gives 63 + 2 = 65.
    std::size_t newSize;
};
using WritePastEnd = GameFileTable<WritePastEndRow>;

TEST_P(WritePastEnd, lengthensTheFile) {
    const WritePastEndRow& row = GetParam();
    {
        GameFile file(path());
        file.open();
        file.seek(row.offset);
        if (row.word)
            file.writeWord(0x0201);
        else
            file.writeByte(0x01);
    }
    const Bytes onDisk = readFile(path_);
    ASSERT_EQ(onDisk.size(), row.newSize);
    // How many old bytes must survive. A word at 63 overwrites the last one, so 63 are kept; a
    // write at 70 keeps all 64.
    const auto kept = static_cast<std::size_t>(std::min<std::int64_t>(row.offset, 64));
    EXPECT_EQ(Bytes(onDisk.begin(), onDisk.begin() + kept),
              Bytes(content_.begin(), content_.begin() + kept));
    // Bytes between the old end and the write must be zero: for offset 70 these are 64 to 69. For
    // offsets 63 and 64 there is no gap and the loop does not run.
    for (std::int64_t i = 64; i < row.offset; ++i) {
        EXPECT_EQ(onDisk[i], 0) << "at " << i;
    }
    EXPECT_EQ(onDisk[row.offset], 0x01);
    if (row.word) {
        EXPECT_EQ(onDisk[row.offset + 1], 0x02);
    }
}

INSTANTIATE_TEST_SUITE_P(GameFile, WritePastEnd,
                         testing::Values(WritePastEndRow{"byte right after end", 64, false, 65},
                                         WritePastEndRow{"byte with a gap", 70, false, 71},
                                         WritePastEndRow{"word straddling end", 63, true, 65},
                                         WritePastEndRow{"word with a gap", 100, true, 102}),
                         RowName());

struct PrimitiveRow {
    std::string name;
    std::string primitive;
    bool closedAfterOpen;
};
using PrimitivesNeedOpenFile = GameFileTable<PrimitiveRow>;

// Never opened and closed again must behave alike. The file must also be unchanged afterwards, so
// a refused write has not reached it.
TEST_P(PrimitivesNeedOpenFile, failWithCode103) {
    GameFile file(path());
    if (GetParam().closedAfterOpen) {
        file.open();
        file.close();
    }
    const auto error = failureOf([&] { primitive(GetParam().primitive)(file); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 103);
    EXPECT_STREQ(error->what(), "I/O error 103");
    EXPECT_EQ(readFile(path_), content_);
}

// Pairs each of the five primitives with both ways of not being open, ten rows in all.
std::vector<PrimitiveRow> primitivesNeedOpenFileRows() {
    std::vector<PrimitiveRow> rows;
    for (const char* name : {"seek", "readByte", "writeByte", "readWord", "writeWord"}) {
        rows.push_back({std::string(name) + ", never opened", name, false});
        rows.push_back({std::string(name) + ", closed", name, true});
    }
    return rows;
}

INSTANTIATE_TEST_SUITE_P(GameFile, PrimitivesNeedOpenFile,
                         testing::ValuesIn(primitivesNeedOpenFileRows()), RowName());

// Each primitive is a single OS request: with the second request set to fail, the first
// call goes through and the next one fails.
struct OneRequestRow {
    // Also the argument for primitive(), so it must be spelt exactly as there.
    const char* name;
    Step step;
};
using EachPrimitiveIsOneRequest = GameFileTable<OneRequestRow>;

TEST_P(EachPrimitiveIsOneRequest, secondCallMeetsTheSecondFault) {
    GameFile file(path());
    file.open();
    // The 2 lets the first request of this step through and fails the second. If readWord read its
    // two bytes separately, the first call would already meet the fault.
    qm::os::injectFault(GetParam().step, qm::unmappedOsError(EIO), 2);
    primitive(GetParam().name)(file);
    const auto error = failureOf([&] { primitive(GetParam().name)(file); });
    ASSERT_TRUE(error);
    // The injected EIO must come out under its own number, with the plain "I/O error" text and no
    // text from the table.
    EXPECT_EQ(error->code(), EIO);
    EXPECT_EQ(std::string(error->what()), "I/O error " + std::to_string(EIO));
}

INSTANTIATE_TEST_SUITE_P(GameFile, EachPrimitiveIsOneRequest,
                         testing::Values(OneRequestRow{"seek", Step::Seek},
                                         OneRequestRow{"readByte", Step::Read},
                                         OneRequestRow{"writeByte", Step::Write},
                                         OneRequestRow{"readWord", Step::Read},
                                         OneRequestRow{"writeWord", Step::Write}),
                         RowName());

class ShortWriteIsDiskFull : public GameFileTest,
                             public testing::WithParamInterface<const char*> {};

TEST_P(ShortWriteIsDiskFull, failsWithCode101) {
    GameFile file(path());
    file.open();
    // Makes the write report fewer bytes than asked, without a system error. GameFile must turn
    // that into code 101 itself.
    qm::os::injectFault(Step::Write, qm::os::kShortTransfer);
    const auto error = failureOf([&] { primitive(GetParam())(file); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 101);
    EXPECT_STREQ(error->what(), "Disk full");
}

// The primitives' names are already valid test names, so they serve as parameter and name without
// a row struct.
INSTANTIATE_TEST_SUITE_P(GameFile, ShortWriteIsDiskFull, testing::Values("writeWord", "writeByte"),
                         [](const auto& row) { return std::string(row.param); });

struct FailedOpenRow {
    const char* name;
    bool replaceWithFolder;
    int code;
};
using FailedOpenLeavesFileClosed = GameFileTable<FailedOpenRow>;

TEST_P(FailedOpenLeavesFileClosed, andPrimitivesSayNotOpen) {
    GameFile file(path());
    // Opened first on purpose, so that the later open() is a reopening that fails while a working
    // handle may still exist.
    file.open();
#ifdef _WIN32
    // Windows keeps a deleted file's name while a handle is open (Wine always, Windows
    // without POSIX delete semantics), so a folder can take it only once ours is closed.
    if (GetParam().replaceWithFolder)
        file.close();
#endif
    ASSERT_TRUE(std::filesystem::remove(path_));
    if (GetParam().replaceWithFolder) {
        ASSERT_TRUE(std::filesystem::create_directory(path_));
    }

    // The failed open must also give up the earlier handle. On Linux a removed file stays readable
    // through it, so a handle kept by mistake would let the readByte below succeed.
    const auto error = failureOf([&] { file.open(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), GetParam().code);
    EXPECT_FALSE(file.isOpen());
    const auto notOpen = failureOf([&] { file.readByte(); });
    ASSERT_TRUE(notOpen);
    EXPECT_EQ(notOpen->code(), 103);
}

// A missing file and a folder in its place must stay distinct: the first gives 2, "File not
// found", the second 5, "File access denied".
INSTANTIATE_TEST_SUITE_P(GameFile, FailedOpenLeavesFileClosed,
                         testing::Values(FailedOpenRow{"file removed", false, 2},
                                         FailedOpenRow{"folder with the name", true, 5}),
                         RowName());

} // namespace
