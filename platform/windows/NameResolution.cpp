// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/windows/NameResolution.h"

#include "platform/windows/WindowsPaths.h"

#include <windows.h>

namespace ebo {
namespace {

static_assert(ShareEverything == (FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));

// The folder as the user wrote it, with the separator after it.
std::string UserFolderPart(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    if (separator != std::string::npos)
        return path.substr(0, separator + 1);
    // "C:name" is relative to drive C's current folder.
    if (path.size() >= 2 && path[1] == ':')
        return path.substr(0, 2);
    return {};
}

bool IsSeparator(char character) { return character == '/' || character == '\\'; }

}  // namespace

OpenedFolder::OpenedFolder(UniqueFile folder)
    : handle_(std::move(folder))
    , wholePath_(FinalPathOf(handle_.Get()))
{
}

OpenedFolder::OpenedFolder(std::wstring wholePath)
    : wholePath_(std::move(wholePath))
{
}

const std::shared_ptr<const OpenedFolder>& OpenedFolder::Current()
{
    static const std::shared_ptr<const OpenedFolder> current =
        std::make_shared<const OpenedFolder>(WholeWindowsPath(".").value_or(std::wstring()));
    return current;
}

FileHandle OpenExisting(const std::wstring& path, unsigned long access, unsigned long flags)
{
    for (int attempt = 0;; ++attempt) {
        const HANDLE opened =
            ::CreateFileW(path.c_str(), access, ShareEverything, nullptr, OPEN_EXISTING, flags, nullptr);
        if (opened != INVALID_HANDLE_VALUE || !WaitedForHolder(::GetLastError(), attempt))
            return opened;
    }
}

bool WaitedForHolder(unsigned long error, int attempt)
{
    constexpr int Attempts = 10;  // about 1.4 s in all
    const bool held =
        error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
    if (!held || attempt + 1 >= Attempts) {
        if (held)
            ::SetLastError(static_cast<DWORD>(SystemError::InUse));
        return false;
    }
    ::Sleep(static_cast<DWORD>(25 * (attempt + 1)));
    return true;
}

std::wstring WholePathOf(const NameInFolder& name)
{
    const std::wstring& folder = name.Opened().WholePath();
    return name.Name().empty() ? folder : JoinWindowsPath(folder, name.Name());
}

std::string JoinShownPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (IsSeparator(folder.back()) || folder.back() == ':')
        return folder + name;
    // The separator the user wrote, if any.
    const std::size_t separator = folder.find_last_of("/\\");
    return folder + (separator == std::string::npos ? '\\' : folder[separator]) + name;
}

ResolveFailure ResolveFolderOf(const std::string& path, NameInFolder* resolved)
{
    // Windows would take a last dot or space away, and read aux.txt as the
    // device AUX: another file than the one named. A device's bare name
    // (NUL) stays one, for -o.
    const std::string typedName = path.substr(path.find_last_of("/\\:") + 1);
    if (IsReservedWindowsName(typedName) && typedName.find_first_of(". ") != std::string::npos)
        return {SystemError::ReservedName, {}, {}};
    // A pattern that matched no file comes as typed (*.txt): no such file,
    // rather than a name Windows would not take.
    if (typedName.find_first_of("*?") != std::string::npos)
        return {ERROR_FILE_NOT_FOUND, {}, {}};
    const std::optional<std::wstring> whole = WholeWindowsPath(path);
    if (!whole)
        return {path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_NAME, {}, {}};
    const bool endsInFolder = IsSeparator(path.back()) || (path.size() == 2 && path[1] == ':');
    if (endsInFolder) {
        *resolved = NameInFolder(std::make_shared<const OpenedFolder>(*whole), path, ".");
        return {};
    }
    *resolved = NameInFolder(std::make_shared<const OpenedFolder>(FolderOfWindowsPath(*whole)), UserFolderPart(path),
                             Wtf8FromWide(LastPartOfWindowsPath(*whole)));
    return {};
}

ResolveFailure FollowLinks(NameInFolder* name, FileInfo* info, bool* kernelLink)
{
    *kernelLink = false;
    *info = FileInfo {};
    const UniqueFile opened(OpenExisting(WholePathOf(*name), FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    if (!opened.Valid()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return {};
        return {static_cast<int>(error), {}, {}};
    }
    if (!DescribeFile(opened.Get(), info))
        return {LastSystemError(), {}, {}};
    return {};
}

bool LookAtName(const NameInFolder& name, FileInfo* info)
{
    const UniqueFile opened(OpenExisting(WholePathOf(name), FILE_READ_ATTRIBUTES,
                                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT));
    return opened.Valid() && DescribeFile(opened.Get(), info);
}

bool DescribeNamed(const std::string& path, FileInfo* info)
{
    const std::optional<std::wstring> whole = WholeWindowsPath(path);
    if (!whole)
        return false;
    const UniqueFile opened(OpenExisting(*whole, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    return opened.Valid() && DescribeFile(opened.Get(), info);
}

FileHandle OpenForReading(const NameInFolder& name, ResolveFailure* failure)
{
    // A device (CON, COM1) is no file to read, and may wait for ever.
    if (IsDevicePath(WholePathOf(name))) {
        failure->error = SystemError::ReservedName;
        return NoFileHandle;
    }
    // A folder opens too, so that it is told as a folder rather than as
    // "access denied".
    const FileHandle opened =
        OpenExisting(WholePathOf(name), GENERIC_READ, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN);
    if (opened == NoFileHandle)
        failure->error = LastSystemError();
    return opened;
}

FileHandle OpenForReading(const std::string& path, ResolveFailure* failure)
{
    NameInFolder name;
    if (*failure = ResolveFolderOf(path, &name); failure->Failed())
        return NoFileHandle;
    return OpenForReading(name, failure);
}

UniqueFile OpenFolderNamed(const std::string& path, ResolveFailure* failure)
{
    const std::optional<std::wstring> whole = WholeWindowsPath(path);
    if (!whole) {
        failure->error = ERROR_INVALID_NAME;
        return {};
    }
    UniqueFile folder(OpenExisting(*whole, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FileInfo info {};
    if (!folder.Valid() || !DescribeFile(folder.Get(), &info)) {
        failure->error = LastSystemError();
        return {};
    }
    if (!IsFolder(info)) {
        failure->error = ERROR_DIRECTORY;
        return {};
    }
    return folder;
}

ShiftResult FromResolveFailure(const ResolveFailure& resolving, ShiftFailure failure)
{
    return {failure, resolving.error};
}

}  // namespace ebo
