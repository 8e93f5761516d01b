// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

#include "cipher/ShiftFile.h"

#include <string>

namespace ebo {

inline constexpr const char* CannotOpenMessage = "'%s' を開けません";
inline constexpr const char* CannotReadMessage = "'%s' を読み込めません";
inline constexpr const char* CannotWriteMessage = "'%s' に書き込めません";
inline constexpr const char* SourceChangedMessage = "'%s' は読んでいる間に変わりました";
inline constexpr const char* AlreadyExistsMessage = "'%s' は既にあります";
inline constexpr const char* CancelledMessage = "'%s' への書き込みを取り消しました";
inline constexpr const char* UntrustedLinkMessage =
    "'%s' は共有フォルダーにある他の利用者のリンクです。書き込み先としてたどりません";
inline constexpr const char* LeftBehindMessage = "一時ファイル '%s' を消せませんでした";

// The message for a failed ShiftFile: the file concerned and, where the
// system gave one, its reason in the user's locale. The names are as the
// user sees them.
std::string FailureMessage(const ShiftResult& result, const std::string& source, const std::string& destination);

}  // namespace ebo
