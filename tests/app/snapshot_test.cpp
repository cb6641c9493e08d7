/*
 * Runs the snapshot tool as a child process and judges it from outside: by its exit status, its
 * two output streams, the PNG it writes and the names left in its directory. Each test gets its
 * own directory from SetUp, hands the tool paths inside it, and TearDown empties and removes it.
 * Images are read back and compared word for word with the frame ReferenceFrame works out.
 */
#include "app/scene_oracle.h"
#include "support/png_read.h"
#include "support/process.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <string>
#include <vector>

namespace {

const std::string kTool = QUORVANE_SNAPSHOT;

// A fresh directory for the tool's output, removed with what is left in it.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quorvane-snapshot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        // Entries has closed the directory before the first unlink, so nothing is removed while it
        // is being read.
        for (const std::string& name : Entries())
            unlink((dir + "/" + name).c_str());
        chmod(dir.c_str(), 0700);
        rmdir(dir.c_str());
    }
    [[nodiscard]] std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        // A directory that can't be opened gives the same empty list as one with nothing in it.
        if (DIR* d = opendir(dir.c_str())) {
            while (const dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.emplace_back(e->d_name);
            closedir(d);
        }
        return names;
    }

    std::string dir;
};

TEST_F(SnapshotTest, WritesTheFrameForTheAngle)
{
    for (const char* degrees : {"0", "30", "90", "271"}) {
        const std::string file = dir + "/frame-" + degrees + ".png";
        const qtest::ProcessResult run = qtest::Run(kTool, {degrees, file});
        ASSERT_TRUE(run.exited && run.status == 0) << run.err;
        EXPECT_EQ(run.out, "");
        const qtest::Image image = qtest::ReadPng(file);
        ASSERT_EQ(image.width, 640U);
        ASSERT_EQ(image.height, 480U);
        EXPECT_TRUE(image.argb == qtest::ReferenceFrame(std::stof(degrees))) << degrees << " degrees";
    }
    EXPECT_EQ(Entries().size(), 4U);  // no temporary files left behind
}

TEST_F(SnapshotTest, ReplacesAnExistingFile)
{
    const std::string file = dir + "/frame.png";
    ASSERT_EQ(qtest::Run(kTool, {"10", file}).status, 0);
    // The second angle differs from the first, so a file left over from the first run would fail
    // the comparison with 20 degrees.
    ASSERT_EQ(qtest::Run(kTool, {"20", file}).status, 0);
    EXPECT_TRUE(qtest::ReadPng(file).argb == qtest::ReferenceFrame(20.0F));
    EXPECT_EQ(Entries().size(), 1U);
}

TEST_F(SnapshotTest, BadArgumentsExitWithStatusTwo)
{
    const std::string file = dir + "/frame.png";
    // In order: too few or too many arguments, text that is not wholly a number, values that are
    // not finite, 1e39, which is beyond the largest float (about 3.4e38), and an empty file name.
    const std::vector<std::vector<std::string>> bad = {
        {},         {"30"},        {"30", file, "extra"}, {"thirty", file}, {"30x", file},
        {"", file}, {"nan", file}, {"inf", file},         {"1e39", file},   {"30", ""},
    };
    for (const auto& args : bad) {
        const qtest::ProcessResult run = qtest::Run(kTool, args);
        EXPECT_TRUE(run.exited);
        EXPECT_EQ(run.status, 2) << args.size() << " arguments";
        EXPECT_NE(run.err.find("usage: quorvane-snapshot DEGREES FILE.png"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SnapshotTest, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* flag : {"--help", "-h"}) {
        const qtest::ProcessResult run = qtest::Run(kTool, {flag});
        EXPECT_TRUE(run.exited && run.status == 0) << flag;
        // Searching backwards from position 0 can match only there, so the usage must open the
        // output.
        EXPECT_EQ(run.out.rfind("usage: quorvane-snapshot DEGREES FILE.png\n", 0), 0U) << run.out;
        EXPECT_EQ(run.err, "") << flag;
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SnapshotTest, UnwritablePathExitsWithStatusOne)
{
    const qtest::ProcessResult missing = qtest::Run(kTool, {"30", dir + "/no/such/dir/frame.png"});
    EXPECT_TRUE(missing.exited);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot create"), std::string::npos) << missing.err;

    // A directory in the way of the rename: nothing of the attempt stays.
    const std::string blocked = dir + "/taken";
    ASSERT_EQ(mkdir(blocked.c_str(), 0700), 0);
    const qtest::ProcessResult over = qtest::Run(kTool, {"30", blocked});
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
    // TearDown's unlink does not remove directories, and its rmdir needs an empty one, so this
    // directory has to go here.
    rmdir(blocked.c_str());
}

}  // namespace
