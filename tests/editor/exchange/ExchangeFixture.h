#pragma once
// A small catalogue for the exchange tests: two files, a sentence carried
// three times with two translations, an untranslated one, a repeated id.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/exchange/ExchangeImport.h"

namespace exchange_test {

inline const char* const kFileA =
    "<Strings>\n"
    "<S1><EN>Open</EN><JPN>開く</JPN></S1>\n"
    "<S2><EN>Close</EN></S2>\n"
    "<S1><EN>Save %d files</EN><JPN>%d 個保存</JPN></S1>\n"
    "<S4><EN>Open</EN><JPN>開く</JPN></S4>\n"
    "<S5><EN>&#32;Tab&#9;and &lt;b&gt; &amp; &quot;quotes&quot;&#13;&#10;next line&#32;</EN>"
    "<JPN>&#32;タブ&#10;次</JPN></S5>\n"
    "</Strings>\n";
inline const char* const kFileB =
    "<Strings>\n"
    "<B1><EN>Open</EN><JPN>ひらく</JPN></B1>\n"
    "<B2><EN>Quit</EN><JPN>終了</JPN></B2>\n"
    "</Strings>\n";

inline void AddFile(lingua::editor::catalogue::CTextCatalogue& catalogue, const std::string& bytes,
                    const std::string& name)
{
    auto file = std::make_unique<lingua::LanguageFileRecords>();
    ASSERT_TRUE(file->ReadBytes(bytes));
    catalogue.AddFile(std::move(file), name);
}

class ExchangeCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddFile(catalogue, kFileA, "lang/a.xml");
        AddFile(catalogue, kFileB, "lang/b.xml");
        catalogue.LoadLanguage("JPN");
    }

    // The translation the catalogue's first entry of `english` shows.
    std::string Shown(const std::string& english) const
    {
        for (const auto& entry : catalogue.Entries())
            if (entry->english == english)
                return std::string(entry->translation);
        return "(none)";
    }

    lingua::editor::catalogue::CTextCatalogue catalogue;
};

} // namespace exchange_test
