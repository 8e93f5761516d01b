// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// What ebo-cli writes to people, and ebo's --help, in the user's language:
// Japanese where the locale is Japanese (the catalog the program brings),
// English in every other locale. The texts are written in English and
// marked for the catalog with _() where they are used, N_() where they are
// only named.

#include <string>

namespace ebo {

// Takes the locale from the environment and binds the program's catalog,
// found from where the executable runs.
void UseTheUsersLanguage();

// The text in the user's language.
const char* _(const char* english);

// Marks a text for the catalog where it is named, not yet shown.
constexpr const char* N_(const char* english) { return english; }

// The system's reason for an errno, in the language of the lines around
// it: the locale's own when the catalog speaks it, else English, so that a
// line never mixes two languages.
std::string SystemReason(int error);

}  // namespace ebo
