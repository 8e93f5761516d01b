// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "platform/posix/Language.h"

#include "platform/posix/ProgramFiles.h"

#include <clocale>
#include <cstring>
#include <libintl.h>
#include <locale.h>

namespace ebo {
namespace {

constexpr const char* Domain = "ebo";

// Whether the catalog speaks the locale's language: its header, the
// translation of "", is there only then.
bool CatalogInUse() { return *::dgettext(Domain, "") != '\0'; }

}  // namespace

void UseTheUsersLanguage()
{
    std::setlocale(LC_ALL, "");
    ::bindtextdomain(Domain, LocaleFolder(ExecutableFolder()).c_str());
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

}  // namespace ebo
