// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "common/Messages.h"

#include "platform/posix/Format.h"

#include <cassert>

namespace ebo {

const FailureTexts WindowFailureTexts = {
    "'%s' を開けません",
    "'%s' を読み込めません",
    "'%s' に書き込めません",
    "'%s' は読んでいる間に変わりました",
    "'%s' は見つけたときのファイルではなくなりました",
    "'%s' は既にあります",
    "'%s' は共有フォルダーにある別の利用者のものなので、置き換えません",
    "'%s' への書き込みを取り消しました",
    "'%s' は別の利用者 (%s) のシンボリックリンクなので、たどりません",
    "一時ファイル '%s' を消せませんでした",
};

std::string FailureMessage(const ShiftResult& result, const std::string& source, const std::string& destination,
                           const FailureTexts& texts, const std::function<std::string(int)>& reason,
                           const std::function<std::string(const std::string&)>& showName)
{
    switch (result.failure) {
    case ShiftFailure::OpenSource:
        return Format(texts.cannotOpen, source) + ": " + reason(result.error);
    case ShiftFailure::ReadSource:
        return Format(texts.cannotRead, source) + ": " + reason(result.error);
    case ShiftFailure::SourceChanged:
        return Format(texts.sourceChanged, source);
    case ShiftFailure::SourceReplaced:
        return Format(texts.sourceReplaced, source);
    case ShiftFailure::WriteDestination:
        return Format(texts.cannotWrite, destination) + ": " + reason(result.error);
    case ShiftFailure::DestinationExists:
        return Format(texts.alreadyExists, destination);
    case ShiftFailure::AnotherUsersName:
        return Format(texts.anotherUsersName, destination);
    case ShiftFailure::UntrustedLink:
        return Format(texts.untrustedLink, {showName(result.link), result.linkOwner});
    case ShiftFailure::Cancelled:
        return Format(texts.cancelled, destination);
    case ShiftFailure::None:
        break;
    }
    assert(!"no failure to describe");
    return {};
}

}  // namespace ebo
