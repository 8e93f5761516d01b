// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/windows/WindowsPaths.h"
#include "platform/NameResolution.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace ebo {
namespace {

std::string Current()
{
    wchar_t folder[MAX_PATH];
    // GetCurrentDirectoryW returns the count of characters without the terminator, so building the
    // string from that length leaves the terminator out.
    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, folder);
    return Wtf8FromWide(std::wstring(folder, length));
}

// A drive path has forward slashes turned into backslashes and ".." resolved:
// "C:/dir/sub/../file.txt" gives "\\?\C:\dir\file.txt". A UNC path moves under "\\?\UNC\". A path
// already in the long form is kept unchanged. A device name becomes "\\.\NUL". A relative name is
// joined to the current directory.
TEST(WindowsPaths, EveryFormBecomesTheLongForm)
{
    const std::string current = Current();  // C:\..., without a separator at its end
    const struct {
        std::string typed;
        std::string whole;
    } cases[] = {
        {"C:\\dir\\file.txt", "\\\\?\\C:\\dir\\file.txt"},
        {"C:/dir/sub/../file.txt", "\\\\?\\C:\\dir\\file.txt"},
        {"\\\\server\\share\\file.txt", "\\\\?\\UNC\\server\\share\\file.txt"},
        {"\\\\?\\C:\\taken\\as it is", "\\\\?\\C:\\taken\\as it is"},
        {"NUL", "\\\\.\\NUL"},
        {"name.txt", "\\\\?\\" + current + "\\name.txt"},
        {"dir\\\xE6\x97\xA5\xE6\x9C\xAC.txt", "\\\\?\\" + current + "\\dir\\\xE6\x97\xA5\xE6\x9C\xAC.txt"},
    };
    for (const auto& c : cases) {
        const std::optional<std::wstring> whole = WholeWindowsPath(c.typed);
        ASSERT_TRUE(whole) << c.typed;
        EXPECT_EQ(Wtf8FromWide(*whole), c.whole) << c.typed;
    }
}

TEST(WindowsPaths, NamesThatAreNoneAreRefused)
{
    // The three refused inputs are an empty string, a byte that is not valid UTF-8, and a NUL
    // inside the name. The NUL is kept by giving the string length 10.
    for (const std::string& typed : {std::string(), std::string("bad\xFF"), std::string("nul\0inside", 10)})
        EXPECT_FALSE(WholeWindowsPath(typed)) << typed;
}

TEST(WindowsPaths, ANameSplitsIntoItsFolderAndLastPart)
{
    const struct {
        std::string typed;
        std::string name;
        std::string shown;
    } cases[] = {
        {"dir\\file.txt", "file.txt", "dir\\file.txt"},
        {"dir/file.txt", "file.txt", "dir/file.txt"},
        {"C:file.txt", "file.txt", "C:file.txt"},
        {"C:\\file.txt", "file.txt", "C:\\file.txt"},
        {"file.txt", "file.txt", "file.txt"},
        {"dir\\", ".", "dir\\."},
        {"\xE6\x97\xA5\\\xE8\xAA\x9E", "\xE8\xAA\x9E", "\xE6\x97\xA5\\\xE8\xAA\x9E"},
    };
    // Path keeps the name as it was typed, separators included. A trailing separator gives the
    // name "." (so "dir\" becomes "dir\."), and a sibling's path starts with the same folder path.
    for (const auto& c : cases) {
        NameInFolder resolved;
        ASSERT_FALSE(ResolveFolderOf(c.typed, &resolved).Failed()) << c.typed;
        EXPECT_EQ(resolved.Name(), c.name) << c.typed;
        EXPECT_EQ(resolved.Path(), c.shown) << c.typed;
        EXPECT_EQ(resolved.Sibling("other").Path().substr(0, resolved.FolderPath().size()), resolved.FolderPath());
    }
}

TEST(WindowsPaths, ShownWithoutTheLongForm)
{
    // Only the long-form prefix is removed, and "UNC\" goes back to a leading "\\". The device
    // form "\\.\" is shown unchanged.
    EXPECT_EQ(ShownWindowsPath(L"\\\\?\\C:\\dir\\f"), "C:\\dir\\f");
    EXPECT_EQ(ShownWindowsPath(L"\\\\?\\UNC\\server\\share\\f"), "\\\\server\\share\\f");
    EXPECT_EQ(ShownWindowsPath(L"\\\\.\\NUL"), "\\\\.\\NUL");
}

}  // namespace
}  // namespace ebo
