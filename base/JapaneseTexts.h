// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#pragma once

// The Japanese of a text written in English, from the program's own
// catalog (po/ja.po) built into it: the window speaks Japanese whatever the
// locale, and where no Japanese locale is installed gettext would give the
// English; on Windows, where there is no gettext, ebo-cli.exe speaks it too.

namespace ebo {

// The translation of english, or english itself where the catalog has none.
const char* Japanese(const char* english);

}  // namespace ebo
