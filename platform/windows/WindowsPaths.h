// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// Names as the Windows API takes them. Inside, ebo keeps names in UTF-8
// (WTF-8 where a name holds a lone surrogate, so that every name
// round-trips); only here do they become UTF-16.

#include "platform/FileHandle.h"

#include <optional>
#include <string>

namespace ebo {

// A path as the user wrote it, made whole: relative to the current folder
// or drive ("name", "C:name", "\name"), '/' or '\' between parts, "." and
// ".." taken away, then given the \\?\ form (\\?\UNC\ for \\server\share)
// that lifts the 260-character limit. Device names in \\.\ form stay as
// they are. None when the name is not valid WTF-8 or cannot be made whole.
std::optional<std::wstring> WholeWindowsPath(const std::string& path);

// The same for a name in a folder whose whole path is known.
std::wstring JoinWindowsPath(const std::wstring& folder, const std::string& name);

std::optional<std::wstring> WideFromWtf8(const std::string& text);
std::string Wtf8FromWide(const std::wstring& text);

// The last part of a whole path, and the folder before it (a root keeps
// its separator: \\?\C:\).
std::wstring FolderOfWindowsPath(const std::wstring& path);
std::wstring LastPartOfWindowsPath(const std::wstring& path);

// A name Windows keeps for a device (CON, PRN, AUX, NUL, COM1 to COM9,
// LPT1 to LPT9, CONIN$, CONOUT$), with or without an extension, or one
// that ends in a dot or a space, which Windows takes away: no file can be
// made under it that other programs could open.
bool IsReservedWindowsName(const std::string& name);

// Whether a whole path names a device (\\.\NUL), not a file.
bool IsDevicePath(const std::wstring& path);

// The whole path of what handle is open on, its links followed; empty
// when the system cannot tell.
std::wstring FinalPathOf(FileHandle handle);

// A path shown to people: without the \\?\ form that they never typed.
std::string ShownWindowsPath(const std::wstring& path);

}  // namespace ebo
