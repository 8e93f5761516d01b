// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

// What Windows users expect of their files, and Wine can show: attributes
// kept when a file is replaced, read-only files and reserved names refused.

#include "cipher/ShiftFile.h"
#include "platform/windows/WindowsPaths.h"

#include "support/PortableFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace ebo {
namespace {

using test::Bytes;
using test::PortableFolder;
using test::ReadFile;
using test::WriteFile;

DWORD AttributesOf(const std::string& name)
{
    return ::GetFileAttributesW(WideFromWtf8(name).value_or(std::wstring()).c_str());
}

// ASSERT_TRUE inside a void helper returns only from this helper when it fails; the calling test
// goes on, and the failure message carries the name.
void SetAttributes(const std::string& name, DWORD attributes)
{
    ASSERT_TRUE(::SetFileAttributesW(WideFromWtf8(name).value_or(std::wstring()).c_str(), attributes)) << name;
}

// Device names are reserved whatever their case and whatever follows after a dot, so "LPT9.tar.gz"
// and "prn .txt" count too. "COM10", names that only begin like a device ("console.txt",
// "auxiliary"), and "." or ".." forms are not reserved. Only a final dot or space makes an
// otherwise plain name reserved.
TEST(WindowsFiles, DeviceNamesAndNamesEndingInADotOrSpaceAreReserved)
{
    const struct {
        const char* name;
        bool reserved;
    } cases[] = {
        {"CON", true},         {"nul", true},         {"aux.txt", true}, {"Com1", true},
        {"LPT9.tar.gz", true}, {"COM\xC2\xB9", true}, {"CONOUT$", true}, {"prn .txt", true},
        {"name.", true},       {"name ", true},       {"COM10", false},  {"console.txt", false},
        {"auxiliary", false},  {".hidden", false},    {"..", false},     {"\xE6\x97\xA5.txt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsReservedWindowsName(c.name), c.reserved) << c.name;
}

TEST(WindowsFiles, AReplacedFileKeepsItsAttributes)
{
    // Each attribute set is tried in a fresh folder, so one pass cannot leave attributes behind
    // for the next.
    for (const DWORD kept :
         {DWORD {FILE_ATTRIBUTE_HIDDEN}, DWORD {FILE_ATTRIBUTE_SYSTEM}, DWORD {FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
          DWORD {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM}}) {
        SCOPED_TRACE(kept);
        PortableFolder folder;
        WriteFile(folder / "a.txt", {1, 2, 3});
        WriteFile(folder / "a.txtebo", {9});
        SetAttributes(folder / "a.txtebo", kept);
        // Wine keeps only some attributes, in its own extended attribute.
        if ((AttributesOf(folder / "a.txtebo") & kept) != kept)
            continue;

        ShiftOptions options;
        // The destination already exists, so the shift must be allowed to replace it.
        options.mayReplace = true;
        ASSERT_TRUE(ShiftFile(folder / "a.txt", folder / "a.txtebo", 1, ShiftDirection::Lock, options).Succeeded());

        // Locking with a shift of 1 adds 1 to each byte, so {1, 2, 3} becomes {2, 3, 4} in place
        // of the old {9}. The entry list shows that nothing else is left in the folder.
        EXPECT_EQ(ReadFile(folder / "a.txtebo"), (Bytes {2, 3, 4}));
        EXPECT_EQ(AttributesOf(folder / "a.txtebo") & kept, kept);
        EXPECT_EQ(folder.Entries(), (std::vector<std::string> {"a.txt", "a.txtebo"}));
    }
}

TEST(WindowsFiles, ANewFileIsNotHidden)
{
    PortableFolder folder;
    WriteFile(folder / "a.txt", {1});
    // With no earlier destination there are no attributes to carry over, and the new file must not
    // come out hidden.
    ASSERT_TRUE(ShiftFile(folder / "a.txt", folder / "a.txtebo", 1, ShiftDirection::Lock).Succeeded());
    EXPECT_EQ(AttributesOf(folder / "a.txtebo") & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Every case must fail while writing the destination. For the read-only file that is the system's
// access error; for reserved names it is ebo's own ReservedName. Afterwards the read-only file
// still holds {7}, and no new entry exists.
TEST(WindowsFiles, ReadOnlyFilesAndReservedNamesAreNotWritten)
{
    PortableFolder folder;
    WriteFile(folder / "a.txt", {1});
    WriteFile(folder / "read-only", {7});
    SetAttributes(folder / "read-only", FILE_ATTRIBUTE_READONLY);
    const struct {
        const char* destination;
        int error;
    } cases[] = {
        {"read-only", ERROR_ACCESS_DENIED},
        {"aux", SystemError::ReservedName},
        {"Com1.txt", SystemError::ReservedName},
        {"ends in a dot.", SystemError::ReservedName},
    };
    ShiftOptions options;
    options.mayReplace = true;
    for (const auto& c : cases) {
        const ShiftResult result =
            ShiftFile(folder / "a.txt", folder / c.destination, 1, ShiftDirection::Lock, options);
        EXPECT_EQ(result.failure, ShiftFailure::WriteDestination) << c.destination;
        EXPECT_EQ(result.error, c.error) << c.destination;
    }
    EXPECT_EQ(ReadFile(folder / "read-only"), Bytes {7});
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> {"a.txt", "read-only"}));
    // Clears the read-only attribute only after all four cases have run against it.
    SetAttributes(folder / "read-only", FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace ebo
