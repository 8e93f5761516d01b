// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/windows/WindowsPaths.h"

#include "base/Wtf8.h"

#include <windows.h>

namespace ebo {
namespace {

constexpr wchar_t LongPrefix[] = L"\\\\?\\";
constexpr wchar_t LongUncPrefix[] = L"\\\\?\\UNC\\";
constexpr wchar_t DevicePrefix[] = L"\\\\.\\";

// rfind from position 0 matches only at the very start.
bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::optional<std::wstring> WideFromWtf8(const std::string& text)
{
    const std::optional<std::u16string> units = Utf16FromWtf8(text);
    if (!units)
        return std::nullopt;
    return std::wstring(units->begin(), units->end());
}

std::string Wtf8FromWide(const std::wstring& text) { return Wtf8FromUtf16(std::u16string(text.begin(), text.end())); }

std::optional<std::wstring> WholeWindowsPath(const std::string& path)
{
    const std::optional<std::wstring> wide = WideFromWtf8(path);
    // An embedded NUL would cut the path short in the C-string calls below, so it is refused.
    if (!wide || wide->empty() || wide->find(L'\0') != std::wstring::npos)
        return std::nullopt;
    // Already whole, and taken literally by the system.
    if (StartsWith(*wide, LongPrefix))
        return wide;
    // With a zero-size buffer the call returns the size needed, its terminating NUL included. On
    // success it returns the length without it: "C:\a" needs 5 and gives 4. A result of needed or
    // more means the answer grew between the two calls.
    const DWORD needed = ::GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::nullopt;
    std::wstring whole(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide->c_str(), needed, whole.data(), nullptr);
    if (length == 0 || length >= needed)
        return std::nullopt;
    whole.resize(length);
    if (IsDevicePath(whole))
        return whole;
    // "\\server\share\f" becomes "\\?\UNC\server\share\f".
    if (StartsWith(whole, L"\\\\"))
        return LongUncPrefix + whole.substr(2);
    return LongPrefix + whole;
}

std::wstring JoinWindowsPath(const std::wstring& folder, const std::string& name)
{
    // Names come from the system or from a path already converted; were one
    // not to convert, '?', which no name may hold, makes its open fail.
    const std::wstring part = WideFromWtf8(name).value_or(L"?");
    if (!folder.empty() && folder.back() == L'\\')
        return folder + part;
    return folder + L'\\' + part;
}

std::wstring FolderOfWindowsPath(const std::wstring& path)
{
    const std::size_t separator = path.rfind(L'\\');
    if (separator == std::wstring::npos)
        return {};
    // \\?\C:\name: the root keeps its separator.
    const std::wstring folder = path.substr(0, separator);
    // "\\?\C:\name" splits at "\\?\C:", which ends in ':', so it gives "\\?\C:\"; "\\?\C:\d\x"
    // gives "\\?\C:\d". Without a separator the result is empty.
    if (folder.size() >= 2 && folder.back() == L':')
        return folder + L'\\';
    return folder;
}

std::wstring LastPartOfWindowsPath(const std::wstring& path)
{
    const std::size_t separator = path.rfind(L'\\');
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

bool IsReservedWindowsName(const std::string& name)
{
    // "." and ".." are never reserved. A trailing dot or space always is, since Windows strips it.
    if (name.empty() || name == "." || name == "..")
        return false;
    if (name.back() == '.' || name.back() == ' ')
        return true;
    // Reserved names match before any extension, with trailing spaces and ASCII case ignored: "con
    // .txt" gives "CON".
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& character : stem)
        character = static_cast<char>(character >= 'a' && character <= 'z' ? character - 'a' + 'A' : character);
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    // COM1 to COM9 and LPT1 to LPT9, the superscript digits ¹ ² ³ too.
    if (stem.size() < 4 || (stem.compare(0, 3, "COM") != 0 && stem.compare(0, 3, "LPT") != 0))
        return false;
    const std::string digit = stem.substr(3);
    return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" || digit == "\xC2\xB2" ||
        digit == "\xC2\xB3";
}

bool IsDevicePath(const std::wstring& path) { return StartsWith(path, DevicePrefix); }

std::wstring FinalPathOf(FileHandle handle)
{
    // A buffer that is too small gets back the size needed, NUL included. The loop resizes to that
    // and asks again; a fit returns a length below the size.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()), VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

std::string ShownWindowsPath(const std::wstring& path)
{
    if (StartsWith(path, LongUncPrefix))
        return "\\\\" + Wtf8FromWide(path.substr(8));
    if (StartsWith(path, LongPrefix))
        return Wtf8FromWide(path.substr(4));
    return Wtf8FromWide(path);
}

}  // namespace ebo
