// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/Language.h"

#include "platform/posix/ProgramFiles.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iconv.h>
#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

namespace ebo {
namespace {

constexpr const char* Domain = "ebo";

// Whether the catalog speaks the locale's language: its header, the
// translation of "", is there only then.
bool CatalogInUse() { return *::dgettext(Domain, "") != '\0'; }

// Whether the locale's character set has Japanese: lines of question marks
// in its place would help nobody.
bool CharacterSetShowsJapanese()
{
    const iconv_t converter = ::iconv_open(::nl_langinfo(CODESET), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return false;
    char sample[] = "施錠した鍵はありません。";
    char* in = sample;
    std::size_t inLeft = sizeof sample - 1;
    char converted[64];
    char* out = converted;
    std::size_t outLeft = sizeof converted;
    const bool shown = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    ::iconv_close(converter);
    return shown;
}

}  // namespace

void UseTheUsersLanguage()
{
    std::setlocale(LC_ALL, "");
    ::bindtextdomain(Domain, CharacterSetShowsJapanese() ? LocaleFolder(ExecutableFolder()).c_str() : "/nonexistent");
    ::textdomain(Domain);
}

const char* _(const char* english) { return ::dgettext(Domain, english); }

std::string SystemReason(int error)
{
    if (CatalogInUse())
        return std::strerror(error);
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return english ? ::strerror_l(error, english) : std::strerror(error);
}

std::size_t NameCharacterAt(std::string_view text, std::size_t at, char32_t* character)
{
    std::mbstate_t state {};
    wchar_t wide = 0;
    const std::size_t length = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2) || length == 0)
        return 0;
    *character = static_cast<char32_t>(wide);
    return length;
}

bool IsPrintableCharacter(char32_t character) { return std::iswprint(static_cast<wint_t>(character)); }

bool BackslashSeparatesFolders() { return false; }

}  // namespace ebo
