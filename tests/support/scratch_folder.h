#pragma once

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace qtest {

// The names in a folder, "." and ".." left out.
inline std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.emplace_back(e->d_name);
        closedir(d);
    }
    return names;
}

inline std::set<std::string> EntrySetOf(const std::string& folder)
{
    const std::vector<std::string> names = EntriesOf(folder);
    return {names.begin(), names.end()};
}

// A fresh folder in /tmp for each test, `dir`, removed with whatever the test
// left in it, folders it took the permissions from included.
class ScratchFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quorvane-scratch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        RemoveAll();
        rmdir(dir.c_str());
    }
    // Empties the folder, whatever the test made of it. Only folders are made
    // writable first: chmod follows links, and through a link to a device it
    // would change the device itself (/dev/null closed to every other user).
    void RemoveAll() const
    {
        chmod(dir.c_str(), 0700);
        for (const std::string& name : Entries()) {
            struct stat info {};
            if (lstat((dir + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
                chmod((dir + "/" + name).c_str(), 0700);
            std::error_code ignored;
            std::filesystem::remove_all(dir + "/" + name, ignored);
        }
    }
    [[nodiscard]] std::set<std::string> EntrySet() const { return EntrySetOf(dir); }
    [[nodiscard]] std::vector<std::string> Entries() const { return EntriesOf(dir); }

    std::string dir;
};

}  // namespace qtest
