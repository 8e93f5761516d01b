// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// The README is found from where the program runs, not from where it was
// meant to be installed.

#include "platform/posix/ProgramFiles.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {
namespace {

std::string RealName(const std::string& name)
{
    char real[PATH_MAX];
    return ::realpath(name.c_str(), real) ? real : name;
}

// PREFIX/bin/ebo has its README in PREFIX/share/doc/ebo, compressed or not;
// where the system leaves the documents out, there is none.
TEST(ReadmeFile, IsInTheDocumentsOfTheExecutablesPrefix)
{
    struct Case {
        const char* present;  // in share/doc/ebo; nullptr: nothing
        const char* found;
    };
    for (const Case& c :
         {Case {"README.md", "README.md"}, Case {"README.md.gz", "README.md.gz"}, Case {nullptr, nullptr}}) {
        SCOPED_TRACE(c.present ? c.present : "none");
        test::ScratchDirectory prefix;
        for (const char* folder : {"bin", "share", "share/doc", "share/doc/ebo"})
            ASSERT_EQ(::mkdir((prefix / folder).c_str(), 0755), 0);
        if (c.present)
            std::ofstream(prefix / ("share/doc/ebo/" + std::string(c.present))) << "# ebo\n";

        EXPECT_EQ(ReadmeFile(prefix / "bin"),
                  c.found ? RealName(prefix / ("share/doc/ebo/" + std::string(c.found))) : std::string());
    }
}

// As in the build tree: the README in the installed layout is a link to
// the one the reader should see.
TEST(ReadmeFile, NamesTheFileALinkLeadsTo)
{
    test::ScratchDirectory scratch;
    std::ofstream(scratch / "README.md") << "# ebo\n";
    for (const char* folder : {"tree", "tree/app", "tree/share", "tree/share/doc", "tree/share/doc/ebo"})
        ASSERT_EQ(::mkdir((scratch / folder).c_str(), 0755), 0);
    ASSERT_EQ(::symlink((scratch / "README.md").c_str(), (scratch / "tree/share/doc/ebo/README.md").c_str()), 0);

    EXPECT_EQ(ReadmeFile(scratch / "tree/app"), RealName(scratch / "README.md"));
}

TEST(ExecutableFolder, IsTheFolderOfTheRunningProgram)
{
    EXPECT_EQ(ExecutableFolder(), RealName(EBO_TEST_BINARY_FOLDER));
}

}  // namespace
}  // namespace ebo
