#include "app/scene_oracle.h"
#include "support/png_read.h"
#include "support/process.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kTool = QUORVANE_SNAPSHOT;

// What giflib's decoder reads from a file: every frame as it is shown (each
// stored rectangle drawn over the frame before), and how it is shown.
struct Gif {
    bool ok = false;
    std::vector<std::vector<std::uint32_t>> frames;  // 640 x 480 words, 0xFFRRGGBB
    std::vector<int> delays;                         // hundredths of a second
    std::vector<int> disposals;
    int loops = -1;  // the NETSCAPE2.0 count: 0 is forever; -1 when absent
    std::set<std::uint32_t> palette;
};

Gif ReadGif(const std::string& path)
{
    Gif gif;
    int error = 0;
    GifFileType* file = DGifOpenFileName(path.c_str(), &error);
    if (file == nullptr)
        return gif;
    if (DGifSlurp(file) == GIF_OK && file->SColorMap != nullptr) {
        const ColorMapObject* map = file->SColorMap;
        for (int c = 0; c < map->ColorCount; ++c)
            gif.palette.insert(0xFF000000U | std::uint32_t{map->Colors[c].Red} << 16U |
                               std::uint32_t{map->Colors[c].Green} << 8U | map->Colors[c].Blue);
        std::vector<std::uint32_t> canvas(static_cast<std::size_t>(file->SWidth) *
                                          static_cast<std::size_t>(file->SHeight));
        for (int i = 0; i < file->ImageCount; ++i) {
            const SavedImage& image = file->SavedImages[i];
            GraphicsControlBlock control{};
            DGifSavedExtensionToGCB(file, i, &control);
            gif.delays.push_back(control.DelayTime);
            gif.disposals.push_back(control.DisposalMode);
            for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
                const ExtensionBlock& block = image.ExtensionBlocks[e];
                if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                    std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
                    gif.loops = image.ExtensionBlocks[e + 1].Bytes[1] | image.ExtensionBlocks[e + 1].Bytes[2] << 8;
            }
            const GifImageDesc& d = image.ImageDesc;
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) {
                    const GifColorType c = map->Colors[image.RasterBits[y * d.Width + x]];
                    canvas[static_cast<std::size_t>(d.Top + y) * static_cast<std::size_t>(file->SWidth) +
                           static_cast<std::size_t>(d.Left + x)] =
                        0xFF000000U | std::uint32_t{c.Red} << 16U | std::uint32_t{c.Green} << 8U | c.Blue;
                }
            gif.frames.push_back(canvas);
        }
        gif.ok = file->SWidth == 640 && file->SHeight == 480;
    }
    DGifCloseFile(file, &error);
    return gif;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

// A fresh directory for the tool's output, removed with what is left in it.
class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorvane-snapshot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        for (const std::string& name : Entries())
            if (unlink((dir + "/" + name).c_str()) != 0)
                rmdir((dir + "/" + name).c_str());
        chmod(dir.c_str(), 0700);
        rmdir(dir.c_str());
    }
    [[nodiscard]] std::set<std::string> EntrySet() const
    {
        const std::vector<std::string> names = Entries();
        return {names.begin(), names.end()};
    }
    [[nodiscard]] std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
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
    ASSERT_EQ(qtest::Run(kTool, {"20", file}).status, 0);
    EXPECT_TRUE(qtest::ReadPng(file).argb == qtest::ReferenceFrame(20.0F));
    EXPECT_EQ(Entries().size(), 1U);
}

TEST_F(SnapshotTest, BadArgumentsExitWithStatusTwo)
{
    const std::string file = dir + "/frame.png";
    const std::string gif = dir + "/turn.gif";
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"30"},
        {"30", file, "extra"},
        {"thirty", file},
        {"30x", file},
        {"", file},
        {"nan", file},
        {"inf", file},
        {"1e39", file},
        {"30", ""},
        {"30", dir + "/frame.bmp"},
        {"30", dir + "/frame"},
        {"--frames"},
        {"--frames", "2"},
        {"--frames", "0", "30", gif},
        {"--frames", "-1", "30", gif},
        {"--frames", "3601", "30", gif},
        {"--frames", "two", "30", gif},
        {"--frames", "2x", "30", gif},
        {"--frames", "2", "30", file},
        {"--frames", "2", "30"},
    };
    for (const auto& args : bad) {
        const qtest::ProcessResult run = qtest::Run(kTool, args);
        std::string shown;
        for (const std::string& arg : args)
            shown += " '" + arg + "'";
        EXPECT_TRUE(run.exited) << shown;
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_NE(run.err.find("usage: quorvane-snapshot [--frames N] DEGREES FILE"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SnapshotTest, GifHoldsTheFramesOfTheDemoLoopingAt20Ms)
{
    // From 0 degrees, and across 2^24, where the scene's angle is reduced.
    for (const float start : {0.0F, 16777214.0F}) {
        const std::string file = dir + "/turn.gif";
        const qtest::ProcessResult run = qtest::Run(kTool, {"--frames", "4", std::to_string(start), file});
        ASSERT_TRUE(run.exited && run.status == 0) << run.err;
        const Gif gif = ReadGif(file);
        ASSERT_TRUE(gif.ok);
        // The angles the demo's scene goes through from there.
        const std::vector<float> angles = start == 0.0F
                                              ? std::vector<float>{0, 1, 2, 3}
                                              : std::vector<float>{16777214.0F, 16777215.0F, 16777216.0F, 137};
        ASSERT_EQ(gif.frames.size(), angles.size());
        std::set<std::uint32_t> colours;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            const std::vector<std::uint32_t> expected = qtest::ReferenceFrame(angles[i]);
            EXPECT_TRUE(gif.frames[i] == expected) << "frame " << i << " at " << angles[i] << " degrees";
            colours.insert(expected.begin(), expected.end());
            EXPECT_EQ(gif.delays[i], 2);
            EXPECT_EQ(gif.disposals[i], DISPOSE_DO_NOT);
        }
        EXPECT_EQ(gif.loops, 0) << "loops forever";
        EXPECT_EQ(gif.palette, colours) << "the palette is exactly the picture's colours";
    }
}

TEST_F(SnapshotTest, AFullTurnIsSmallAndStoresOnlyWhatChanged)
{
    const std::string file = dir + "/turn.gif";
    ASSERT_EQ(qtest::Run(kTool, {"--frames", "360", "0", file}).status, 0);
    const Gif gif = ReadGif(file);
    ASSERT_EQ(gif.frames.size(), 360U);
    for (const int degrees : {1, 45, 90, 359})
        EXPECT_TRUE(gif.frames[static_cast<std::size_t>(degrees)] == qtest::ReferenceFrame(static_cast<float>(degrees)))
            << degrees;
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_LE(info.st_size, 300 * 1024);
}

TEST_F(SnapshotTest, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* flag : {"--help", "-h"}) {
        const qtest::ProcessResult run = qtest::Run(kTool, {flag});
        EXPECT_TRUE(run.exited && run.status == 0) << flag;
        EXPECT_EQ(run.out.rfind("usage: quorvane-snapshot [--frames N] DEGREES FILE\n", 0), 0U) << run.out;
        EXPECT_EQ(run.err, "") << flag;
    }
    EXPECT_TRUE(Entries().empty());
}

// Paths that cannot take the picture: status 1, a message naming the path and
// the reason, and nothing created or left behind.
TEST_F(SnapshotTest, UnwritablePathExitsWithStatusOneAndLeavesNothing)
{
    ASSERT_EQ(mkdir((dir + "/taken.png").c_str(), 0700), 0);
    struct Case {
        const char* name;
        std::string path;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing folder", dir + "/no/such/dir/frame.png", "No such file or directory"},
        {"a directory", dir + "/taken.png", "Is a directory"},
        {"a link to a missing folder", dir + "/dangling.png", "No such file or directory"},
    };
    ASSERT_EQ(symlink("no/such/dir/frame.png", (dir + "/dangling.png").c_str()), 0);
    for (const Case& c : cases) {
        const qtest::ProcessResult run = qtest::Run(kTool, {"30", c.path});
        EXPECT_TRUE(run.exited) << c.name;
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find("cannot write " + c.path + ": " + c.reason), std::string::npos)
            << c.name << ": " << run.err;
    }
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"taken.png", "dangling.png"}));
}

TEST_F(SnapshotTest, UnwritableFolderExitsWithStatusOne)
{
    const std::string locked = dir + "/locked";
    ASSERT_EQ(mkdir(locked.c_str(), 0555), 0);
    // Root may write into any folder: as root the tool runs as the user nobody.
    std::string program = kTool;
    std::vector<std::string> args = {"30", locked + "/frame.png"};
    if (geteuid() == 0) {
        ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", kTool});
        program = "setpriv";
    }
    const qtest::ProcessResult run = qtest::Run(program, args);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + locked + "/frame.png: Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(EntrySet(), std::set<std::string>{"locked"});
    chmod(locked.c_str(), 0700);
    rmdir(locked.c_str());
}

TEST_F(SnapshotTest, DashWritesToStandardOutput)
{
    const qtest::ProcessResult png = qtest::Run(kTool, {"30", "-"});
    ASSERT_EQ(png.status, 0) << png.err;
    const std::string pngCopy = dir + "/out.png";
    std::ofstream(pngCopy, std::ios::binary) << png.out;
    EXPECT_TRUE(qtest::ReadPng(pngCopy).argb == qtest::ReferenceFrame(30.0F));

    // Several frames: a GIF.
    const qtest::ProcessResult gif = qtest::Run(kTool, {"--frames", "3", "30", "-"});
    ASSERT_EQ(gif.status, 0) << gif.err;
    const std::string gifCopy = dir + "/out.gif";
    std::ofstream(gifCopy, std::ios::binary) << gif.out;
    const Gif decoded = ReadGif(gifCopy);
    ASSERT_EQ(decoded.frames.size(), 3U);
    EXPECT_TRUE(decoded.frames[2] == qtest::ReferenceFrame(32.0F));
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"out.png", "out.gif"}));  // no file named "-"
}

TEST_F(SnapshotTest, ReplacingKeepsPermissionsAndNewFilesFollowTheUmask)
{
    const std::string file = dir + "/frame.png";
    ASSERT_EQ(qtest::Run(kTool, {"10", file}).status, 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    ASSERT_EQ(qtest::Run(kTool, {"20", file}).status, 0);
    EXPECT_EQ(ModeOf(file) & 07777, 0640U);
    EXPECT_TRUE(qtest::ReadPng(file).argb == qtest::ReferenceFrame(20.0F));

    const mode_t old = umask(027);  // the child inherits it
    ASSERT_EQ(qtest::Run(kTool, {"10", dir + "/new.png"}).status, 0);
    umask(old);
    EXPECT_EQ(ModeOf(dir + "/new.png") & 07777, 0640U);
}

TEST_F(SnapshotTest, SymbolicLinksAreFollowedAndStay)
{
    const std::string target = dir + "/target.png";
    const std::string link = dir + "/link.png";
    ASSERT_EQ(qtest::Run(kTool, {"10", target}).status, 0);
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(symlink("target.png", link.c_str()), 0);
    ASSERT_EQ(qtest::Run(kTool, {"20", link}).status, 0);
    EXPECT_TRUE(S_ISLNK(ModeOf(link)));
    EXPECT_TRUE(qtest::ReadPng(target).argb == qtest::ReferenceFrame(20.0F));
    EXPECT_EQ(ModeOf(target) & 07777, 0640U);

    // A link to a name with no file yet makes the file.
    const std::string ahead = dir + "/ahead.png";
    ASSERT_EQ(symlink("made.png", ahead.c_str()), 0);
    ASSERT_EQ(qtest::Run(kTool, {"30", ahead}).status, 0);
    EXPECT_TRUE(S_ISLNK(ModeOf(ahead)));
    EXPECT_TRUE(qtest::ReadPng(dir + "/made.png").argb == qtest::ReferenceFrame(30.0F));
    EXPECT_EQ(Entries().size(), 4U);
}

TEST_F(SnapshotTest, AFifoIsWrittenThrough)
{
    const std::string fifo = dir + "/pipe.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    qtest::Process reader("cat", {fifo});
    const qtest::ProcessResult run = qtest::Run(kTool, {"30", fifo});
    EXPECT_EQ(run.status, 0) << run.err;
    const qtest::ProcessResult read = reader.Wait(10.0);
    ASSERT_EQ(read.status, 0);
    const std::string copy = dir + "/copy.png";
    std::ofstream(copy, std::ios::binary) << read.out;
    EXPECT_TRUE(qtest::ReadPng(copy).argb == qtest::ReferenceFrame(30.0F));
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    EXPECT_EQ(Entries().size(), 2U);
}

TEST_F(SnapshotTest, DevicesAreWrittenThroughAndAFullOneFails)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making device nodes needs root";
    const std::string null = dir + "/null.png";
    const std::string full = dir + "/full.png";
    ASSERT_EQ(mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);

    EXPECT_EQ(qtest::Run(kTool, {"30", null}).status, 0);
    // A full device takes the first bytes and fails when the rest are flushed.
    const qtest::ProcessResult run = qtest::Run(kTool, {"30", full});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write " + full + ": No space left on device"), std::string::npos) << run.err;
    EXPECT_TRUE(S_ISCHR(ModeOf(null)) && S_ISCHR(ModeOf(full)));
    EXPECT_EQ(Entries().size(), 2U);
}

}  // namespace
