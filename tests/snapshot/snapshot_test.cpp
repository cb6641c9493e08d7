#include "support/gif_read.h"
#include "support/png_read.h"
#include "support/process.h"
#include "support/scene_oracle.h"
#include "support/scratch_folder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const std::string kTool = QUORVANE_SNAPSHOT;
// Whether the tool was built with its Linux calls, which see extended
// attributes, ACLs and inode flags, and catch Linux's own stop signals.
constexpr bool kLinuxForm = QUORVANE_LINUX_OUTPUT != 0;

// The signals that end a process by default, may be caught, and are no fault
// of the tool's own: each must remove the temporary file before it ends the tool.
std::vector<int> StopSignals()
{
    std::vector<int> signals = {SIGHUP,  SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGXCPU, SIGXFSZ};
    if (kLinuxForm)
        signals.insert(signals.end(), {SIGPOLL, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX});
    return signals;
}

using qtest::EntrySetOf;
using qtest::Gif;
using qtest::ReadGif;

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    stat(path.c_str(), &info);
    return info;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The files that a write which fails must leave as they were, in `dir`: the
// user's own file (own + `ext`), a file with a second name (h1.gif, also
// h2.gif), which is written in place, each of `size` bytes, and a link
// (ahead + `ext`) to a name with no file (made + `ext`).
class KeptFiles {
public:
    KeptFiles(const std::string& dir, std::size_t size, const std::string& ext) : dir_(dir), old_(size, 'x')
    {
        WriteBytes(dir + "/own" + ext, old_);
        WriteBytes(dir + "/h1.gif", old_);
        made_ = link((dir + "/h1.gif").c_str(), (dir + "/h2.gif").c_str()) == 0 &&
                symlink(("made" + ext).c_str(), (dir + "/ahead" + ext).c_str()) == 0;
        kept_ = {"own" + ext, "h1.gif", "h2.gif"};
    }

    // Whether the second name and the link were made.
    [[nodiscard]] bool Made() const { return made_; }
    // The files of the user's that no longer hold their bytes.
    [[nodiscard]] std::vector<std::string> Changed() const
    {
        std::vector<std::string> changed;
        for (const std::string& name : kept_)
            if (ReadBytes(dir_ + "/" + name) != old_)
                changed.push_back(name);
        return changed;
    }

private:
    std::string dir_;
    std::string old_;
    std::vector<std::string> kept_;
    bool made_ = false;
};

// The PNG the tool writes for an angle, as it writes it to standard output.
std::string Expected(const std::string& degrees)
{
    static std::map<std::string, std::string> made;
    if (made.count(degrees) == 0)
        made[degrees] = qtest::Run(kTool, {degrees, "-"}).out;
    return made[degrees];
}

// Gives the user nobody read access through an access ACL, or through the
// default ACL `kind` of a folder (the kernel's binary form: a version, then
// tag, permissions and id for each entry).
bool GrantNobodyRead(const std::string& path, const char* kind = "system.posix_acl_access")
{
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    constexpr std::uint32_t kNoId = 0xFFFFFFFFU;
    const std::uint32_t version = 2;
    const Entry entries[] = {{0x01, 6, kNoId}, {0x02, 4, 65534}, {0x04, 4, kNoId}, {0x10, 4, kNoId}, {0x20, 0, kNoId}};
    std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& e : entries) {
        acl.append(reinterpret_cast<const char*>(&e.tag), 2);
        acl.append(reinterpret_cast<const char*>(&e.permissions), 2);
        acl.append(reinterpret_cast<const char*>(&e.id), 4);
    }
    return setxattr(path.c_str(), kind, acl.data(), acl.size(), 0) == 0;
}

// Sets an inode flag of the file, as chattr does.
bool AddInodeFlag(const std::string& path, int flag)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool added = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags |= flag;
    added = added && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return added;
}

// Whether process `pid` waits for a lock (a line of /proc/locks with "->" names it).
bool WaitsForALock(pid_t pid)
{
    std::ifstream locks("/proc/locks");
    const std::string process = " " + std::to_string(pid) + " ";
    for (std::string line; std::getline(locks, line);)
        if (line.find(" -> ") != std::string::npos && line.find(process) != std::string::npos)
            return true;
    return false;
}

// Whether process `pid` has a handler of its own for `signal` (SigCgt in its status).
bool Catches(pid_t pid, int signal)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> static_cast<unsigned>(signal - 1) & 1U) != 0;
    return false;
}

// Starts the tool with the stop signals at their defaults and unblocked, as a
// terminal starts it, whatever this test inherited (nohup, or a background job
// of a script, starts everything with SIGINT ignored), and then `ignored`
// (if not 0) ignored, which a signal ignored at exec stays in the tool. No
// core dumps (SIGQUIT's, SIGXFSZ's) land in the test's folder; `fileLimit`
// (if not 0) bounds the size of the files it writes, as `ulimit -f` does, and
// `memoryLimit` (if not 0) its address space, as `ulimit -v` does.
qtest::Process StartTool(const std::vector<std::string>& args, int ignored = 0, rlim_t fileLimit = 0,
                         rlim_t memoryLimit = 0)
{
    std::vector<std::string> words = {kTool};
    words.insert(words.end(), args.begin(), args.end());
    return qtest::Process([words, ignored, fileLimit, memoryLimit] {
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        sigset_t stops;
        sigemptyset(&stops);
        for (const int stop : StopSignals()) {
            signal(stop, stop == ignored ? SIG_IGN : SIG_DFL);
            sigaddset(&stops, stop);
        }
        sigprocmask(SIG_UNBLOCK, &stops, nullptr);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (fileLimit != 0) {
            const rlimit files{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &files);
        }
        if (memoryLimit != 0) {
            const rlimit memory{memoryLimit, memoryLimit};
            setrlimit(RLIMIT_AS, &memory);
        }
        execv(argv[0], argv.data());
    });
}

// A fresh folder for the tool's output.
class SnapshotTest : public qtest::ScratchFolderTest {
protected:
    // The tool, run as the user nobody if `asNobody`.
    [[nodiscard]] static qtest::ProcessResult RunTool(std::vector<std::string> args, bool asNobody)
    {
        if (!asNobody)
            return qtest::Run(kTool, args);
        args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", kTool});
        return qtest::Run("setpriv", args);
    }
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
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    const qtest::ProcessResult run = RunTool({"30", locked + "/frame.png"}, geteuid() == 0);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + locked + "/frame.png: Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(EntrySet(), std::set<std::string>{"locked"});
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

// A regular file of the user's own, with one name, is replaced by a new file:
// an interrupted or failed write cannot leave half a picture under its name.
TEST_F(SnapshotTest, ReplacesTheUsersOwnFileByANewOneKeepingItsModeAndGroup)
{
    const std::string file = dir + "/frame.png";
    WriteBytes(file, std::string(100000, 'x'));
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    // A group of the user's other than the one a new file gets (root may give any).
    const gid_t group = geteuid() == 0 ? 65534 : getegid();
    ASSERT_EQ(chown(file.c_str(), static_cast<uid_t>(-1), group), 0);
    const struct stat before = StatOf(file);
    ASSERT_EQ(qtest::Run(kTool, {"20", file}).status, 0);
    const struct stat after = StatOf(file);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(ReadBytes(file), Expected("20"));
    EXPECT_EQ(EntrySet(), std::set<std::string>{"frame.png"});
}

// Files that a new file in their place would cost something: their other
// names, their owner, their ACL, or a folder that takes no new file. Each is
// written in place, once the picture is whole, and cut to its length.
TEST_F(SnapshotTest, WritesInPlaceWhereReplacingWouldLoseSomething)
{
    const bool root = geteuid() == 0;
    struct Case {
        const char* name;
        const char* give;                              // the name the tool is given, in the test's folder
        const char* file;                              // the file written
        const char* also;                              // another name that must show the new picture
        std::function<bool(const std::string&)> make;  // makes the rest; false: not here
        bool asNobody = false;
        bool linuxFormOnly = false;  // what only the Linux calls see
    };
    const std::vector<Case> cases = {
        {"a file with a second hard link", "h1.png", "h1.png", "h2.png",
         [](const std::string& d) { return link((d + "/h1.png").c_str(), (d + "/h2.png").c_str()) == 0; }},
        {"a symbolic link's target", "link.png", "target.png", "link.png",
         [](const std::string& d) { return symlink("target.png", (d + "/link.png").c_str()) == 0; }},
        {"another user's file, as root", "theirs.png", "theirs.png", "theirs.png",
         [root](const std::string& d) { return root && chown((d + "/theirs.png").c_str(), 65534, 65534) == 0; }},
        {"a file with an access ACL", "shared.png", "shared.png", "shared.png",
         [](const std::string& d) { return GrantNobodyRead(d + "/shared.png"); }, false, true},
        {"a file with an extended attribute", "noted.png", "noted.png", "noted.png",
         [](const std::string& d) {
             return setxattr((d + "/noted.png").c_str(), "user.comment", "the first turn", 14, 0) == 0;
         },
         false, true},
        {"a file with an inode flag (no dump)", "nodump.png", "nodump.png", "nodump.png",
         [](const std::string& d) { return AddInodeFlag(d + "/nodump.png", FS_NODUMP_FL); }, false, true},
        // As root the tool runs as nobody, whose file is in root's folder.
        {"a file in a folder that takes no new file", "locked/own.png", "locked/own.png", "locked/own.png",
         [root](const std::string& d) {
             const std::string locked = d + "/locked";
             return chmod(d.c_str(), 0755) == 0 && chmod(locked.c_str(), root ? 0755 : 0555) == 0 &&
                    (!root || chown((locked + "/own.png").c_str(), 65534, 65534) == 0);
         },
         root},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(mkdir((dir + "/locked").c_str(), 0700), 0);
        const std::string file = dir + "/" + c.file;
        // Old contents longer than the picture: what is left past it must go.
        WriteBytes(file, std::string(100000, 'x'));
        ASSERT_EQ(chmod(file.c_str(), 0600), 0);
        if (c.linuxFormOnly && !kLinuxForm) {
            std::printf("not seen by the portable form: %s\n", c.name);
        } else if (!c.make(dir)) {
            std::printf("skipped here: %s\n", c.name);
        } else {
            const std::set<std::string> entries = EntrySet();
            const struct stat before = StatOf(file);
            const qtest::ProcessResult run = RunTool({"30", dir + "/" + c.give}, c.asNobody);
            EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
            const struct stat after = StatOf(file);
            EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": replaced by a new file";
            EXPECT_EQ(after.st_nlink, before.st_nlink) << c.name;
            EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
            EXPECT_EQ(after.st_gid, before.st_gid) << c.name;
            EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
            EXPECT_EQ(ReadBytes(file), Expected("30")) << c.name;
            EXPECT_EQ(ReadBytes(dir + "/" + c.also), Expected("30")) << c.name;
            EXPECT_EQ(EntrySet(), entries) << c.name << ": a file left or lost";
        }
        RemoveAll();
    }
}

// Two writers of one file in place take turns: while another holds the
// file's lock, as the tool holds it while it writes, the tool waits, and then
// writes its whole picture over whatever the other one left.
TEST_F(SnapshotTest, AFileWrittenInPlaceIsLockedWhileItIsWritten)
{
    const std::string file = dir + "/h1.png";
    WriteBytes(file, "old");
    ASSERT_EQ(link(file.c_str(), (dir + "/h2.png").c_str()), 0);
    const int other = open(file.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(other, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(fcntl(other, F_SETLK, &whole), 0);
    qtest::Process tool = StartTool({"30", file});
    while (tool.Running() && !WaitsForALock(tool.Pid()))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(tool.Running()) << "wrote without waiting for the other writer";
    // The other writer's picture, longer than the tool's.
    WriteBytes(file, std::string(100000, 'y'));
    whole.l_type = F_UNLCK;
    ASSERT_EQ(fcntl(other, F_SETLK, &whole), 0);
    close(other);
    const qtest::ProcessResult run = tool.Wait(60.0);
    EXPECT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_EQ(ReadBytes(file), Expected("30"));
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"h1.png", "h2.png"}));
}

// A file that is a mount point (a container's `-v out.png:/out.png`, or
// mount --bind) cannot be renamed over ("Device or resource busy"), so it is
// written in place. The mount is made in a mount namespace of the test's own,
// so it needs root.
TEST_F(SnapshotTest, AFileThatIsAMountPointIsWrittenInPlace)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a file needs root";
    const std::string expected = Expected("30");
    const qtest::ProcessResult child = qtest::RunInChild([this, &expected] {
        const std::string outside = dir + "/outside.png";
        const std::string mounted = dir + "/mounted.png";
        WriteBytes(outside, std::string(100000, 'x'));
        WriteBytes(mounted, "");
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(outside.c_str(), mounted.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            std::printf("no mount namespace here\n");
            return;
        }
        const qtest::ProcessResult run = qtest::Run(kTool, {"30", mounted});
        if (run.status != 0)
            std::printf("status %d, %s\n", run.status, run.err.c_str());
        if (ReadBytes(outside) != expected)
            std::printf("the mounted file does not hold the picture\n");
        if (EntrySet() != std::set<std::string>{"outside.png", "mounted.png"})
            std::printf("a file made or lost\n");
    });
    if (child.out == "no mount namespace here\n")
        GTEST_SKIP() << child.out;
    EXPECT_TRUE(child.exited && child.status == 0) << child.err;
    EXPECT_EQ(child.out, "");
}

// What every new file in the folder gets anyway (here the ACL that the
// folder's default ACL gives) is no loss: such a file is still replaced by a
// new one, and that carries the same ACL.
TEST_F(SnapshotTest, AFileCarryingOnlyWhatItsFolderGivesIsReplaced)
{
    if (!kLinuxForm)
        GTEST_SKIP() << "the portable form sees no ACLs";
    const std::string folder = dir + "/shared";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    if (!GrantNobodyRead(folder, "system.posix_acl_default"))
        GTEST_SKIP() << "no ACLs on this file system";
    const std::string file = folder + "/frame.png";
    WriteBytes(file, "old");
    const auto acl = [&file] {
        std::array<char, 256> bytes{};
        const ssize_t size = getxattr(file.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
        return size > 0 ? std::string(bytes.data(), static_cast<std::size_t>(size)) : std::string();
    };
    const std::string before = acl();
    ASSERT_NE(before, "") << "the folder's default ACL gave the file none";
    const ino_t old = StatOf(file).st_ino;
    const qtest::ProcessResult run = qtest::Run(kTool, {"30", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(StatOf(file).st_ino, old) << "written in place, not replaced";
    EXPECT_EQ(acl(), before);
    EXPECT_EQ(ReadBytes(file), Expected("30"));
    EXPECT_EQ(EntrySetOf(folder), std::set<std::string>{"frame.png"});
}

// The temporary file's name is short whatever the target's: a name as long
// as the folder takes (255 bytes) can be made and replaced.
TEST_F(SnapshotTest, NamesAsLongAsTheFolderTakesWork)
{
    for (const std::size_t length : {250U, 255U}) {
        const std::string file = dir + "/" + std::string(length - 4, 'a') + ".png";
        for (const char* degrees : {"10", "20"}) {  // made, then replaced
            const qtest::ProcessResult run = qtest::Run(kTool, {degrees, file});
            EXPECT_EQ(run.status, 0) << length << ": " << run.err;
            EXPECT_EQ(ReadBytes(file), Expected(degrees)) << length;
        }
        EXPECT_EQ(Entries().size(), 1U);
        RemoveAll();
    }
}

TEST_F(SnapshotTest, ALinkToANameWithNoFileMakesTheFile)
{
    const std::string ahead = dir + "/ahead.png";
    ASSERT_EQ(symlink("made.png", ahead.c_str()), 0);
    ASSERT_EQ(qtest::Run(kTool, {"30", ahead}).status, 0);
    EXPECT_TRUE(S_ISLNK(ModeOf(ahead)));
    EXPECT_EQ(ReadBytes(dir + "/made.png"), Expected("30"));
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"ahead.png", "made.png"}));
}

// With fs.protected_symlinks on, the kernel follows no link in a sticky
// world-writable folder (like /tmp) for anyone but the link's owner or the
// folder's: another user's link there cannot redirect the picture.
TEST_F(SnapshotTest, TheKernelsRuleForLinksInStickyFoldersHolds)
{
    std::ifstream sysctl("/proc/sys/fs/protected_symlinks");
    int enabled = 0;
    if (!(sysctl >> enabled) || enabled == 0)
        GTEST_SKIP() << "fs.protected_symlinks is off on this machine";
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a link to another user needs root";
    const std::string target = dir + "/target.png";
    const std::string link = dir + "/planted.png";
    WriteBytes(target, "old");
    ASSERT_EQ(chmod(dir.c_str(), 01777), 0);  // root's, sticky, world-writable
    ASSERT_EQ(symlink("target.png", link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    const qtest::ProcessResult run = qtest::Run(kTool, {"30", link});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write " + link + ": Permission denied"), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"target.png", "planted.png"}));
}

// Ctrl+C, SIGTERM, a closed terminal, a timer or a user's signal during a long
// GIF: the tool stops at once, dying of the signal, with no temporary file left
// and the target as it was.
TEST_F(SnapshotTest, AStopSignalLeavesNoTemporaryFileAndTheTargetAsItWas)
{
    struct Case {
        const char* name;
        const char* old;  // the target's contents before, or nullptr for none
        bool secondLink;  // another name: the file is written in place
    };
    const std::vector<Case> cases = {
        {"a new file", nullptr, false},
        {"the user's own file", "old picture", false},
        {"a file written in place", "old picture", true},
    };
    const std::string file = dir + "/turn.gif";
    for (const int signal : StopSignals()) {
        for (const Case& c : cases) {
            if (c.old != nullptr)
                WriteBytes(file, c.old);
            if (c.secondLink) {
                ASSERT_EQ(link(file.c_str(), (dir + "/other.gif").c_str()), 0);
            }
            const std::set<std::string> entries = EntrySet();
            qtest::Process tool = StartTool({"--frames", "3600", "0", file});
            // Stopped while it makes the frames: once its handlers are in place
            // and, where it replaces the file, its temporary file is there.
            const bool replaces = !c.secondLink;
            while (tool.Running() && !(Catches(tool.Pid(), signal) && (!replaces || Entries().size() > entries.size())))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            tool.Signal(signal);
            const qtest::ProcessResult run = tool.Wait(120.0);
            const std::string what = std::string(c.name) + ", signal " + std::to_string(signal);
            EXPECT_FALSE(run.exited) << what << ": ran on to status " << run.status;
            EXPECT_EQ(run.status, signal) << what;
            EXPECT_EQ(EntrySet(), entries) << what;
            if (c.old != nullptr) {
                EXPECT_EQ(ReadBytes(file), c.old) << what;
            }
            RemoveAll();
        }
    }
}

// A limit on the size of files (`ulimit -f`) smaller than the picture: the
// kernel stops the tool with SIGXFSZ, which leaves every file as it was.
TEST_F(SnapshotTest, AFileSizeLimitLeavesEveryFileAsItWas)
{
    const KeptFiles files(dir, 1000, ".gif");
    ASSERT_TRUE(files.Made());
    const std::set<std::string> entries = EntrySet();
    for (const char* name : {"new.gif", "own.gif", "h1.gif", "ahead.gif"}) {
        qtest::Process tool = StartTool({"--frames", "360", "0", dir + "/" + name}, 0, rlim_t{50} * 1024);
        const qtest::ProcessResult run = tool.Wait(120.0);
        EXPECT_FALSE(run.exited) << name << ": ran on to status " << run.status << ": " << run.err;
        EXPECT_EQ(run.status, SIGXFSZ) << name;
        EXPECT_EQ(EntrySet(), entries) << name << ": a file made or lost";
        EXPECT_EQ(files.Changed(), std::vector<std::string>{}) << name << ": files changed";
    }
}

// Memory running out, under a limit on the address space (`ulimit -v`) that
// leaves room for the demo's own frame but not for one four times as large:
// one line saying what the memory was for, status 1, and every file as it
// was, with no temporary file left, whichever way the file would be written.
TEST_F(SnapshotTest, RunningOutOfMemoryIsSaidAndLeavesEveryFileAsItWas)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory takes more address space than the limit allows";
#endif
    constexpr rlim_t kLimit = rlim_t{30} << 20U;
    const KeptFiles files(dir, 1000, ".png");
    ASSERT_TRUE(files.Made());
    const std::set<std::string> entries = EntrySet();
    const qtest::ProcessResult small = StartTool({"0", dir + "/small.png"}, 0, 0, kLimit).Wait(60.0);
    ASSERT_TRUE(small.exited && small.status == 0) << "the limit leaves no room for the demo's frame: " << small.err;
    std::remove((dir + "/small.png").c_str());
    for (const char* name : {"new.png", "own.png", "ahead.png", "new.gif", "h1.gif"}) {
        const std::string file = dir + "/" + name;
        const qtest::ProcessResult run = StartTool({"--scale", "4", "0", file}, 0, 0, kLimit).Wait(60.0);
        EXPECT_TRUE(run.exited && run.status == 1) << name << ": status " << run.status << ": " << run.err;
        EXPECT_EQ(run.err.rfind("quorvane-snapshot: not enough memory for the 2560 x 1920 ", 0), 0U)
            << name << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << name << ": " << run.err;
        EXPECT_EQ(EntrySet(), entries) << name << ": a file made or lost";
        EXPECT_EQ(files.Changed(), std::vector<std::string>{}) << name << ": files changed";
    }
}

// A name for a file the tool already holds open for writing (standard output
// appending to a log, /dev/fd/N, the file's own name) is written through that
// descriptor: at its offset, by its O_APPEND, and what was there before stays.
// A descriptor open only for reading is no such file.
TEST_F(SnapshotTest, AFileItHoldsOpenIsWrittenThroughItsDescriptor)
{
    const std::string png = Expected("0");
    struct Case {
        const char* name;
        std::string script;  // run by sh in the test's folder, "$0" the tool
        std::string log;     // what the file log then holds
    };
    const std::vector<Case> cases = {
        {"/dev/stdout, appending to a log",
         "printf 'LINE 1\\nLINE 2\\n' > log; \"$0\" --format png 0 /dev/stdout >> log", "LINE 1\nLINE 2\n" + png},
        {"/dev/stdout, between the lines of a group",
         "{ echo hello; \"$0\" --format png 0 /dev/stdout; echo world; } > log", "hello\n" + png + "world\n"},
        {"/proc/self/fd/1", "echo hello > log; \"$0\" --format png 0 /proc/self/fd/1 >> log", "hello\n" + png},
        {"/dev/fd/3", "echo hello > log; \"$0\" --format png 0 /dev/fd/3 3>> log", "hello\n" + png},
        {"its own name, standard output appending to it", "echo hello > log; \"$0\" --format png 0 log >> log",
         "hello\n" + png},
        {"its own name, standard input reading it", "echo hello > log; \"$0\" --format png 0 log < log", png},
    };
    for (const Case& c : cases) {
        const qtest::ProcessResult run = qtest::Run("sh", {"-c", "cd \"$1\" && " + c.script, kTool, dir});
        EXPECT_TRUE(run.exited && run.status == 0) << c.name << ": " << run.err;
        EXPECT_EQ(ReadBytes(dir + "/log"), c.log) << c.name;
        EXPECT_EQ(EntrySet(), std::set<std::string>{"log"}) << c.name;
        RemoveAll();
    }
}

// SIGKILL cannot be caught: what it leaves is the temporary file beside the
// target, named as the manual page says, and the target as it was.
TEST_F(SnapshotTest, SigkillLeavesOnlyTheTemporaryFile)
{
    const std::string file = dir + "/turn.gif";
    WriteBytes(file, "old picture");
    qtest::Process tool = StartTool({"--frames", "3600", "0", file});
    while (tool.Running() && Entries().size() < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    tool.Signal(SIGKILL);
    EXPECT_EQ(tool.Wait(120.0).status, SIGKILL);
    EXPECT_EQ(ReadBytes(file), "old picture");
    std::vector<std::string> left;
    for (const std::string& name : Entries())
        if (name != "turn.gif")
            left.push_back(name);
    ASSERT_EQ(left.size(), 1U);
    const std::string& name = left.front();
    EXPECT_TRUE(name.size() == 18 && name.rfind(".quorvane-", 0) == 0 &&
                name.find_first_not_of("0123456789abcdef", 10) == std::string::npos)
        << name;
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

// A stop signal that the tool was started with ignored (nohup, a background
// job of a shell without job control) stays ignored: the GIF is written whole.
TEST_F(SnapshotTest, AnIgnoredStopSignalStaysIgnored)
{
    const std::string file = dir + "/turn.gif";
    qtest::Process tool = StartTool({"--frames", "360", "0", file}, SIGTERM);
    // Once it has set its handlers up (SIGINT's, left at its default here), the
    // ignored one would be among them by now.
    while (tool.Running() && !Catches(tool.Pid(), SIGINT))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    tool.Signal(SIGTERM);
    const qtest::ProcessResult run = tool.Wait(120.0);
    EXPECT_TRUE(run.exited && run.status == 0) << "status " << run.status << ": " << run.err;
    EXPECT_EQ(ReadGif(file).frames.size(), 360U);
    EXPECT_EQ(EntrySet(), std::set<std::string>{"turn.gif"});
}

// A disk too small for the picture: the write fails with status 1 and every
// file is as it was, the one written in place too (what needs new space is
// written before any old byte is overwritten), and no file is made, not even
// where a link to a name with no file leads. The small disk is a tmpfs over the
// test's folder in a mount namespace of the test's own, so it needs root.
TEST_F(SnapshotTest, AFullDiskLeavesEveryFileAsItWas)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const qtest::ProcessResult child = qtest::RunInChild([this] {
        // Private first, so that the mount is seen nowhere else.
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) {
            std::printf("no mount namespace here\n");
            return;
        }
        const KeptFiles files(dir, 20000, ".gif");
        if (!files.Made())
            std::printf("cannot link\n");
        const std::set<std::string> entries = EntrySet();
        for (const char* name : {"new.gif", "own.gif", "h1.gif", "ahead.gif"}) {
            const std::string file = dir + "/" + name;
            const qtest::ProcessResult run = qtest::Run(kTool, {"--frames", "360", "0", file});
            if (run.status != 1 || run.err.find("cannot write " + file + ": ") == std::string::npos)
                std::printf("%s: status %d, %s\n", name, run.status, run.err.c_str());
            if (EntrySet() != entries)
                std::printf("%s: a file made or lost\n", name);
        }
        for (const std::string& name : files.Changed())
            std::printf("%s: changed\n", name.c_str());
    });
    if (child.out == "no mount namespace here\n")
        GTEST_SKIP() << child.out;
    EXPECT_TRUE(child.exited && child.status == 0) << child.err;
    EXPECT_EQ(child.out, "");
}

// The devices every machine has, reached through links with the names the
// tool takes: written through, never replaced, and the full one's error
// reported; the devices keep their modes, also once the links are removed.
TEST_F(SnapshotTest, DevicesAreWrittenThroughAndAFullOneFails)
{
    const std::string null = dir + "/null.png";
    const std::string full = dir + "/full.gif";
    ASSERT_EQ(symlink("/dev/null", null.c_str()), 0);
    ASSERT_EQ(symlink("/dev/full", full.c_str()), 0);
    const std::set<std::string> devices = EntrySetOf("/dev");
    const std::map<std::string, mode_t> modes = {{"/dev/null", StatOf("/dev/null").st_mode},
                                                 {"/dev/full", StatOf("/dev/full").st_mode}};
    const qtest::ProcessResult written = qtest::Run(kTool, {"30", null});
    EXPECT_TRUE(written.exited && written.status == 0) << written.err;
    // A full device takes the first bytes and fails when the rest are flushed.
    const qtest::ProcessResult failed = qtest::Run(kTool, {"--frames", "2", "30", full});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("cannot write " + full + ": No space left on device"), std::string::npos) << failed.err;
    for (const auto& [device, number] :
         {std::pair{"/dev/null", makedev(1, 3)}, std::pair{"/dev/full", makedev(1, 7)}}) {
        const struct stat info = StatOf(device);
        EXPECT_TRUE(S_ISCHR(info.st_mode) && info.st_rdev == number) << device << " is no longer the device";
    }
    EXPECT_EQ(EntrySetOf("/dev"), devices) << "a file made or lost in /dev";
    EXPECT_EQ(EntrySet(), (std::set<std::string>{"null.png", "full.gif"}));
    RemoveAll();
    for (const auto& [device, mode] : modes)
        EXPECT_EQ(StatOf(device).st_mode, mode) << device << "'s mode changed";
}

}  // namespace
