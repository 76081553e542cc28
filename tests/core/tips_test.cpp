// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/tips.h"

namespace {
namespace fs = std::filesystem;

class TipsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("fennick-tips-" + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& content)
    {
        const fs::path path = dir_ / "tips.txt";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    // The next `count` results of a freshly opened file, NoTips and errors as markers.
    static std::vector<std::string> ReadTips(CTipsFile& file, int count)
    {
        std::vector<std::string> tips;
        for (int i = 0; i < count; ++i) {
            std::string tip;
            switch (file.ReadNextTip(tip)) {
            case CTipsFile::Result::Tip: tips.push_back(tip); break;
            case CTipsFile::Result::NoTips: tips.push_back("<no tips>"); break;
            case CTipsFile::Result::ReadError: tips.push_back("<error>"); break;
            }
        }
        return tips;
    }

    std::vector<std::string> ReadTips(const std::string& content, int count)
    {
        CTipsFile file;
        EXPECT_TRUE(file.Open(Write(content)));
        return ReadTips(file, count);
    }

    fs::path dir_;
};

using Tips = std::vector<std::string>;

TEST_F(TipsFileTest, SkipsLinesStartingWithBlankTabLineFeedOrSemicolon)
{
    EXPECT_EQ(ReadTips("; comment\n indented\nthird\n", 1), Tips{"third"});
    EXPECT_EQ(ReadTips("\n\tx\n;\nfirst\n  \nsecond;\n", 2), (Tips{"first", "second;"}));
}

TEST_F(TipsFileTest, AfterTheLastTipComesTheFirst)
{
    EXPECT_EQ(ReadTips("one\ntwo\n; trailing comment\n", 4), (Tips{"one", "two", "one", "two"}));
    // A last line without its line feed is a tip like the others.
    EXPECT_EQ(ReadTips("one\ntwo", 3), (Tips{"one", "two", "one"}));
}

TEST_F(TipsFileTest, FileWithoutTipLinesStopsReading)
{
    EXPECT_EQ(ReadTips("; only comments\n\n   \n\t\n", 2), (Tips{"<no tips>", "<no tips>"}));
    EXPECT_EQ(ReadTips("", 1), Tips{"<no tips>"});
}

TEST_F(TipsFileTest, WindowsLineEndsReadLikeLineFeeds)
{
    EXPECT_EQ(ReadTips("one\r\n\r\n;x\r\ntwo\r\n", 3), (Tips{"one", "two", "one"}));
}

TEST_F(TipsFileTest, LongLinesAreReadInPieces)
{
    const std::string a(kTipPieceLimit, 'a');
    const std::string b(kTipPieceLimit, 'b');
    EXPECT_EQ(ReadTips(a + b + "cc\nnext\n", 4), (Tips{a, b, "cc", "next"}));
    // A line that fills one piece exactly leaves its line feed as a blank piece.
    EXPECT_EQ(ReadTips(a + "\nnext\n", 2), (Tips{a, "next"}));
    // A piece that starts with a blank is skipped like a line would be.
    EXPECT_EQ(ReadTips(a + " rest\nnext\n", 2), (Tips{a, "next"}));
}

TEST_F(TipsFileTest, LinesAreUtf8WhenValidAndWindows1252Otherwise)
{
    EXPECT_EQ(ReadTips("Caf\xE9 au lait \x96 hot\nCaf\xC3\xA9 cr\xC3\xA8me\n", 2),
              (Tips{"Caf\xC3\xA9 au lait \xE2\x80\x93 hot", "Caf\xC3\xA9 cr\xC3\xA8me"}));
    // A byte order mark does not hide the comment behind it.
    EXPECT_EQ(ReadTips("\xEF\xBB\xBF; comment\nfirst\n", 2), (Tips{"first", "first"}));
    // A character cut by the piece limit moves whole to the next piece.
    const std::string a(kTipPieceLimit - 1, 'a');
    EXPECT_EQ(ReadTips(a + "\xC3\xA9t\xC3\xA9\n", 2), (Tips{a, "\xC3\xA9t\xC3\xA9"}));
    EXPECT_EQ(ReadTips(a + "\xE2\x82\xAC\n", 2), (Tips{a, "\xE2\x82\xAC"}));
}

TEST_F(TipsFileTest, PositionCarriesTheReadingPlaceToTheNextOpening)
{
    const std::string path = Write(";c\none\ntwo\nthree\n");
    long position = 0;
    {
        CTipsFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.Seek(0));
        EXPECT_EQ(ReadTips(file, 2), (Tips{"one", "two"}));
        position = file.Position();
        EXPECT_EQ(position, 11);
    }
    CTipsFile file;
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.Seek(position));
    EXPECT_EQ(ReadTips(file, 2), (Tips{"three", "one"}));

    // A place past the end wraps to the first tip; a negative one is refused.
    ASSERT_TRUE(file.Seek(5000));
    EXPECT_EQ(ReadTips(file, 1), Tips{"one"});
    EXPECT_FALSE(file.Seek(-1));
}

TEST_F(TipsFileTest, MissingFileDoesNotOpen)
{
    CTipsFile file;
    EXPECT_FALSE(file.Open((dir_ / "absent.txt").string()));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Position(), -1);
    std::string tip;
    EXPECT_EQ(file.ReadNextTip(tip), CTipsFile::Result::ReadError);
}

TEST(TipTimeStamp, StandardTwentyFourCharacterText)
{
    // 2004-03-02 14:05:09 in New York, where the tests run.
    EXPECT_EQ(TimeStampText(1078254309), "Tue Mar 02 14:05:09 2004");
    EXPECT_EQ(TimeStampText(1078254309).size(), 24u);
    EXPECT_EQ(TimeStampText(1700000000), "Tue Nov 14 17:13:20 2023");
}

TEST_F(TipsFileTest, FileTimeStampFollowsTheModificationTime)
{
    const std::string path = Write("tip\n");
    const auto when = std::chrono::system_clock::from_time_t(1078254309);
    fs::last_write_time(path, std::chrono::file_clock::from_sys(when));
    EXPECT_EQ(FileTimeStampText(path), "Tue Mar 02 14:05:09 2004");
    EXPECT_EQ(FileTimeStampText((dir_ / "absent.txt").string()), std::nullopt);
}
}  // namespace
