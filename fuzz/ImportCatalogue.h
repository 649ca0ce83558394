// The small catalogue the exchange readers' fuzz targets preview imports
// against: a translated string with a symbol, an untranslated one and a
// duplicate, so every verdict of the preview can be reached.
#pragma once

#include <memory>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"

namespace lingua::fuzz {

inline editor::catalogue::CTextCatalogue& ImportCatalogue()
{
    static editor::catalogue::CTextCatalogue* catalogue = [] {
        auto* made = new editor::catalogue::CTextCatalogue;
        auto file = std::make_unique<LanguageFileRecords>();
        file->ReadBytes(
            "<Strings><S1><EN>Open %d</EN><JPN>開く %d</JPN></S1><S2><EN>Close</EN></S2>"
            "<S1><EN>Open %d</EN></S1></Strings>");
        made->AddFile(std::move(file), "lang/a.xml");
        made->LoadLanguage("JPN");
        return made;
    }();
    return *catalogue;
}

} // namespace lingua::fuzz
