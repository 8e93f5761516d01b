// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// Several files planned first and written after a question: each is written
// only if its name still leads to the file that was planned, below a folder
// without following any link.

#include "batch/BatchPlan.h"

#include "support/PortableFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace ebo {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::PathOf;
using test::PortableFolder;
using test::ReadFile;
using test::WriteFile;

TEST(BatchPlan, AFileIsWrittenOnlyIfItIsStillTheOnePlanned)
{
    struct Case {
        const char* name;
        bool folderGiven;  // the folder is handed over, not the file
        std::function<void(const PortableFolder&)> meanwhile;
        ShiftFailure failure;
    };
    const auto replaceFile = [](const PortableFolder& dir) {
        WriteFile(dir / "other", {9});
        fs::rename(PathOf(dir / "other"), PathOf(dir / "d/a"));
    };
    // Wine cannot make links: these cases are Linux's.
    [[maybe_unused]] const auto linkFile = [](const PortableFolder& dir) {
        fs::remove(PathOf(dir / "d/a"));
        fs::create_symlink(PathOf(dir / "elsewhere/a"), PathOf(dir / "d/a"));
    };
    [[maybe_unused]] const auto linkFolder = [](const PortableFolder& dir) {
        fs::rename(PathOf(dir / "d"), PathOf(dir / "moved"));
        fs::create_directory_symlink(PathOf(dir / "elsewhere"), PathOf(dir / "d"));
    };
    const Case cases[] = {
        {"unchanged, named", false, {}, ShiftFailure::None},
        {"unchanged, below a folder", true, {}, ShiftFailure::None},
        {"another file put in its place, named", false, replaceFile, ShiftFailure::SourceReplaced},
        {"another file put in its place, below a folder", true, replaceFile, ShiftFailure::SourceReplaced},
#if !defined(_WIN32)
        {"a link put in its place, below a folder", true, linkFile, ShiftFailure::SourceReplaced},
        {"its folder swapped for a link, named", false, linkFolder, ShiftFailure::SourceReplaced},
        {"its folder swapped for a link, the folder handed over", true, linkFolder, ShiftFailure::None},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortableFolder dir;
        fs::create_directory(PathOf(dir / "d"));
        fs::create_directory(PathOf(dir / "elsewhere"));
        WriteFile(dir / "d/a", {1});
        WriteFile(dir / "elsewhere/a", {5});
        const BatchPlan plan = PlanBatch(ShiftDirection::Lock, {c.folderGiven ? dir / "d" : dir / "d/a"});
        ASSERT_EQ(plan.files.size(), 1u);
        if (c.meanwhile)
            c.meanwhile(dir);

        const ShiftResult result = ShiftPlannedFile(plan.files[0], 1, ShiftDirection::Lock, {});

        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(fs::exists(PathOf(dir / "elsewhere/aebo")), false);
        if (c.failure == ShiftFailure::None) {
            // Written beside the file that was planned, wherever its folder now is.
            const std::string written = fs::exists(PathOf(dir / "moved")) ? dir / "moved/aebo" : dir / "d/aebo";
            EXPECT_EQ(ReadFile(written), Bytes {2});
        }
    }
}

}  // namespace
}  // namespace ebo
