// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// Several files planned first and written after a question: each is written
// only if its name still leads to the file that was planned, below a folder
// without following any link.

#include "batch/BatchPlan.h"

#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace ebo {
namespace {

using test::Bytes;
using test::ReadBytes;
using test::Shifted;
using test::WriteBytes;

TEST(BatchPlan, AFileIsWrittenOnlyIfItIsStillTheOnePlanned)
{
    struct Case {
        const char* name;
        bool folderGiven;  // the folder is handed over, not the file
        std::function<void(const test::ScratchDirectory&)> meanwhile;
        ShiftFailure failure;
    };
    const auto replaceFile = [](const test::ScratchDirectory& dir) {
        WriteBytes(dir / "other", {9});
        ASSERT_EQ(::rename((dir / "other").c_str(), (dir / "d/a").c_str()), 0);
    };
    const auto linkFile = [](const test::ScratchDirectory& dir) {
        ASSERT_EQ(::unlink((dir / "d/a").c_str()), 0);
        ASSERT_EQ(::symlink((dir / "elsewhere/a").c_str(), (dir / "d/a").c_str()), 0);
    };
    const auto linkFolder = [](const test::ScratchDirectory& dir) {
        ASSERT_EQ(::rename((dir / "d").c_str(), (dir / "moved").c_str()), 0);
        ASSERT_EQ(::symlink((dir / "elsewhere").c_str(), (dir / "d").c_str()), 0);
    };
    const Case cases[] = {
        {"unchanged, named", false, {}, ShiftFailure::None},
        {"unchanged, below a folder", true, {}, ShiftFailure::None},
        {"another file put in its place, named", false, replaceFile, ShiftFailure::SourceReplaced},
        {"another file put in its place, below a folder", true, replaceFile, ShiftFailure::SourceReplaced},
        {"a link put in its place, below a folder", true, linkFile, ShiftFailure::SourceReplaced},
        {"its folder swapped for a link, named", false, linkFolder, ShiftFailure::SourceReplaced},
        {"its folder swapped for a link, the folder handed over", true, linkFolder, ShiftFailure::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchDirectory dir;
        ASSERT_EQ(::mkdir((dir / "d").c_str(), 0700), 0);
        ASSERT_EQ(::mkdir((dir / "elsewhere").c_str(), 0700), 0);
        WriteBytes(dir / "d/a", {1});
        WriteBytes(dir / "elsewhere/a", {5});
        const BatchPlan plan = PlanBatch(ShiftDirection::Lock, {c.folderGiven ? dir / "d" : dir / "d/a"});
        ASSERT_EQ(plan.files.size(), 1u);
        if (c.meanwhile)
            c.meanwhile(dir);

        const ShiftResult result = ShiftPlannedFile(plan.files[0], 1, ShiftDirection::Lock, {});

        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(test::EntriesOf(dir / "elsewhere"), std::vector<std::string> {"a"});
        if (c.failure == ShiftFailure::None) {
            // Written beside the file that was planned, wherever its folder now is.
            const std::string written = test::Exists(dir / "moved") ? dir / "moved/aebo" : dir / "d/aebo";
            EXPECT_EQ(ReadBytes(written), Bytes {2});
        }
    }
}

}  // namespace
}  // namespace ebo
