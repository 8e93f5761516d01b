// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/FolderWalk.h"

#include "platform/windows/WindowsPaths.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace ebo {
namespace {

// A link to another name, which is not followed; other reparse points are
// the file or folder itself. A reparse point whose tag is not told (Wine
// shows a Unix symbolic link so) is taken for a link.
bool IsLink(DWORD attributes, DWORD reparseTag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag));
}

// Whether what is at path is a folder, and no link to one.
bool IsFolderItself(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    WIN32_FIND_DATAW found {};
    HANDLE search = ::FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    ::FindClose(search);
    return !IsLink(found.dwFileAttributes, found.dwReserved0);
}

}  // namespace

int ListFolder(const OpenedFolder& opened, std::vector<FolderEntry>* entries)
{
    const std::wstring& folder = opened.WholePath();
    WIN32_FIND_DATAW found {};
    const std::wstring pattern = JoinWindowsPath(folder, "*");
    HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(::GetLastError());
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L".." || IsLink(found.dwFileAttributes, found.dwReserved0) ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_DEVICE))
            continue;
        entries->push_back({Wtf8FromWide(name), (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : static_cast<int>(error);
}

std::shared_ptr<const OpenedFolder> EnterFolder(const OpenedFolder& parent, const std::string& name, int* error)
{
    // Not a folder any more, or a link put in its place: passed over.
    *error = 0;
    const std::wstring inner = JoinWindowsPath(parent.WholePath(), name);
    return IsFolderItself(inner) ? std::make_shared<const OpenedFolder>(inner) : nullptr;
}

// Nothing stays open on the way down: as deep as paths go.
std::size_t DeepestFolderLevel() { return SIZE_MAX; }

FileHandle OpenFoundFile(const NameInFolder& file)
{
    UniqueFile opened(
        ::CreateFileW(WholePathOf(file).c_str(), GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING,
                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!opened.Valid())
        return NoFileHandle;
    FILE_ATTRIBUTE_TAG_INFO tag {};
    if (!::GetFileInformationByHandleEx(opened.Get(), FileAttributeTagInfo, &tag, sizeof tag))
        return NoFileHandle;
    if (IsLink(tag.FileAttributes, tag.ReparseTag)) {
        ::SetLastError(static_cast<DWORD>(SystemError::IsALink));
        return NoFileHandle;
    }
    return opened.Release();
}

int ResolveBelow(const NameInFolder& top, const std::string& relative, NameInFolder* resolved)
{
    std::wstring folder = WholePathOf(top);
    std::string shown = top.Path();
    std::size_t from = 0;
    for (std::size_t separator; (separator = relative.find_first_of("/\\", from)) != std::string::npos;
         from = separator + 1) {
        const std::string part = relative.substr(from, separator - from);
        folder = JoinWindowsPath(folder, part);
        if (!IsFolderItself(folder))
            return SystemError::IsALink;
        shown = JoinShownPath(shown, part);
    }
    *resolved = NameInFolder(std::make_shared<const OpenedFolder>(folder), shown, relative.substr(from));
    return 0;
}

}  // namespace ebo
