// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT

#include "base/JapaneseTexts.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace ebo {
namespace {

// A GNU .mo file, as msgfmt writes it.
alignas(4) constexpr unsigned char Catalog[] = {
#include "JapaneseCatalog.inc"
};

std::uint32_t Word(std::size_t at)
{
    std::uint32_t word = 0;
    std::memcpy(&word, Catalog + at, sizeof word);
    return word;
}

// Read once: the magic number, the count, and the tables of the originals
// and their translations, each entry a length and an offset.
const std::unordered_map<std::string_view, const char*>& Translations()
{
    static const std::unordered_map<std::string_view, const char*> translations = [] {
        std::unordered_map<std::string_view, const char*> table;
        if (sizeof Catalog < 28 || Word(0) != 0x950412de)
            return table;
        const std::uint32_t count = Word(8);
        const std::uint32_t originals = Word(12);
        const std::uint32_t translated = Word(16);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto* original = reinterpret_cast<const char*>(Catalog + Word(originals + 8 * i + 4));
            const auto* translation = reinterpret_cast<const char*>(Catalog + Word(translated + 8 * i + 4));
            table.emplace(std::string_view(original, Word(originals + 8 * i)), translation);
        }
        return table;
    }();
    return translations;
}

}  // namespace

const char* Japanese(const char* english)
{
    const auto found = Translations().find(english);
    return found == Translations().end() || *found->second == '\0' ? english : found->second;
}

}  // namespace ebo
