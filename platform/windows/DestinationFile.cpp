// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/windows/DestinationFile.h"

#include "platform/windows/WindowsPaths.h"

#include <cstring>
#include <random>
#include <vector>
#include <windows.h>

namespace ebo {
namespace {

constexpr std::size_t MaxHiddenStemLength = 100;  // bytes of UTF-8, cut between characters
constexpr int HiddenNameAttempts = 100;

ShiftResult WriteFailed(DWORD error) { return {ShiftFailure::WriteDestination, static_cast<int>(error)}; }

ShiftResult WriteFailed() { return WriteFailed(::GetLastError()); }

// ~NAME.XXXXXX.tmp, as Windows programs name the files they are writing.
std::string HiddenNameFor(const std::string& name)
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device random;
    std::size_t stem = std::min(name.size(), MaxHiddenStemLength);
    while (stem > 0 && stem < name.size() && (static_cast<unsigned char>(name[stem]) & 0xC0) == 0x80)
        --stem;
    std::string hidden = "~" + name.substr(0, stem) + ".";
    for (int i = 0; i < 6; ++i)
        hidden += Letters[random() % (sizeof Letters - 1)];
    return hidden + ".tmp";
}

DWORD AttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

bool IsAbsent(DWORD error) { return error == ERROR_FILE_NOT_FOUND; }

}  // namespace

DestinationFile::~DestinationFile() { Discard(); }

ShiftResult DestinationFile::Open(const NameInFolder& destination, const FileInfo&, bool mayReplace,
                                  DestinationLink link)
{
    // A file is made only under a name that other programs can open again.
    if (IsReservedWindowsName(destination.Name()))
        return WriteFailed(SystemError::ReservedName);
    if (const ShiftResult resolved = Resolve(destination, mayReplace, link); !resolved.Succeeded())
        return resolved;
    if (IsDevicePath(target_))
        return WriteFailed(SystemError::ReservedName);
    return CreateHidden();
}

FoundDestination DestinationFile::Find(const NameInFolder& destination)
{
    FoundDestination found;
    DestinationFile file;
    if (found.result = file.Resolve(destination, true, DestinationLink::Followed); !found.result.Succeeded())
        return found;
    if (!file.replacing_)
        return found;
    UniqueFile opened(OpenExisting(file.target_, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
    FileInfo info {};
    if (!opened.Valid() || !DescribeFile(opened.Get(), &info)) {
        found.result = WriteFailed();
        return found;
    }
    if (IsFolder(info)) {
        found.kind = DestinationKind::Folder;
    } else if (IsRegularFile(info)) {
        found.kind = DestinationKind::RegularFile;
    } else {
        found.kind = DestinationKind::Stream;
        found.stream.Reset(::CreateFileW(file.target_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
        if (!found.stream.Valid())
            found.result = WriteFailed();
    }
    return found;
}

// What is at the destination's name, and whether it may be replaced.
ShiftResult DestinationFile::Resolve(const NameInFolder& destination, bool mayReplace, DestinationLink link)
{
    const std::string& name = destination.Name();
    if (name.empty() || name == "." || name == "..")
        return WriteFailed(SystemError::IsAFolder);
    target_ = WholePathOf(destination);
    // Device names such as NUL stand for no file in a folder.
    if (IsDevicePath(target_)) {
        replacing_ = true;
        return {};
    }
    DWORD attributes = AttributesOf(target_);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        return IsAbsent(error) ? ShiftResult {} : WriteFailed(error);
    }
    // Without -f anything at the name counts as there, even a dangling link.
    if (!mayReplace)
        return {ShiftFailure::DestinationExists, ERROR_FILE_EXISTS};
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) && link == DestinationLink::Followed) {
        const UniqueFile linked(OpenExisting(target_, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS));
        if (!linked.Valid())
            return WriteFailed();
        target_ = FinalPathOf(linked.Get());
        if (target_.empty())
            return WriteFailed();
        attributes = AttributesOf(target_);
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return WriteFailed();
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return WriteFailed(SystemError::IsAFolder);
    // A read-only file is not replaced, as on POSIX a file that may not be
    // written is not.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return WriteFailed(ERROR_ACCESS_DENIED);
    replacing_ = true;
    existingAttributes_ = attributes;
    return {};
}

ShiftResult DestinationFile::CreateHidden()
{
    const std::wstring folder = FolderOfWindowsPath(target_);
    const std::string name = Wtf8FromWide(LastPartOfWindowsPath(target_));
    for (int attempt = 0; attempt < HiddenNameAttempts; ++attempt) {
        const std::string hidden = HiddenNameFor(name);
        const std::wstring path = JoinWindowsPath(folder, hidden);
        // Nobody else opens it while it is written.
        file_.Reset(::CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
        if (!file_.Valid()) {
            if (::GetLastError() == ERROR_FILE_EXISTS || ::GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return WriteFailed();
        }
        hiddenPath_ = path;
        shownHiddenPath_ = ShownWindowsPath(path);
        if (!MarkForDeletion(true)) {
            const DWORD error = ::GetLastError();
            Discard();
            return WriteFailed(error);
        }
        return {};
    }
    return WriteFailed(ERROR_FILE_EXISTS);
}

bool DestinationFile::MarkForDeletion(bool deleteOnClose)
{
    FILE_DISPOSITION_INFO disposition {};
    disposition.DeleteFile = deleteOnClose;
    return ::SetFileInformationByHandle(file_.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

ShiftResult DestinationFile::Commit(bool mayReplace, Durability durability, FileHandle stopRequest)
{
    // A crash must never leave the replaced file empty.
    if ((replacing_ || durability != Durability::Replacements) && !::FlushFileBuffers(file_.Get()))
        return WriteFailed();
    if (StopRequested(stopRequest))
        return {ShiftFailure::Cancelled, SystemError::Cancelled};
    // The attributes it is to have, set while it is still under its hidden
    // name: a failure leaves no hidden file at the destination's name, and
    // a replaced file's are kept where ReplaceFileW drops some (Wine drops
    // hidden and system).
    FILE_BASIC_INFO basic {};
    basic.FileAttributes = replacing_ ? (existingAttributes_ | FILE_ATTRIBUTE_ARCHIVE) : FILE_ATTRIBUTE_ARCHIVE;
    if (!::SetFileInformationByHandle(file_.Get(), FileBasicInfo, &basic, sizeof basic) || !MarkForDeletion(false))
        return WriteFailed();
    if (!replacing_) {
        const ShiftResult renamed = Rename();
        if (renamed.Succeeded() || renamed.failure != ShiftFailure::DestinationExists || !mayReplace) {
            if (!renamed.Succeeded())
                MarkForDeletion(true);
            return renamed;
        }
    }
    return Replace();
}

// The open file takes the destination's name, unless it is taken: no
// second open of a name that someone may have swapped meanwhile.
ShiftResult DestinationFile::Rename()
{
    const std::size_t nameBytes = target_.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, target_.data(), nameBytes);
    if (!::SetFileInformationByHandle(file_.Get(), FileRenameInfo, rename, static_cast<DWORD>(buffer.size()))) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
            return {ShiftFailure::DestinationExists, ERROR_FILE_EXISTS};
        return WriteFailed(error);
    }
    hiddenPath_.clear();
    if (!::CloseHandle(file_.Release()))
        return WriteFailed();
    return {};
}

// Windows replaces a file that others hold open (ebo itself, reading it
// in place) only through ReplaceFileW, which keeps the replaced file's
// attributes, ACL and streams too. It takes names: the file is closed
// first, complete, under its hidden name.
ShiftResult DestinationFile::Replace()
{
    if (!::CloseHandle(file_.Release()))
        return WriteFailed();
    int attempt = 0;
    while (!::ReplaceFileW(target_.c_str(), hiddenPath_.c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
        if (WaitedForHolder(::GetLastError(), attempt++))
            continue;
        const DWORD error = ::GetLastError();
        // Gone meanwhile: the name is free.
        if (error != ERROR_FILE_NOT_FOUND || !::MoveFileExW(hiddenPath_.c_str(), target_.c_str(), 0))
            return WriteFailed(error);
    }
    hiddenPath_.clear();
    return {};
}

std::string DestinationFile::Discard()
{
    if (hiddenPath_.empty())
        return {};
    std::string left;
    if (file_.Valid())
        MarkForDeletion(true);
    file_.Reset();
    if (AttributesOf(hiddenPath_) != INVALID_FILE_ATTRIBUTES && !::DeleteFileW(hiddenPath_.c_str()) &&
        !IsAbsent(::GetLastError()))
        left = shownHiddenPath_;
    hiddenPath_.clear();
    return left;
}

}  // namespace ebo
