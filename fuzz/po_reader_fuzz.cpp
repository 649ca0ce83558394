// The PO reader on one file, and the import preview of what it read
// against a small catalogue.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/LanguageFileRecords.h"
#include "editor/catalogue/CTextCatalogue.h"
#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/ExchangeImport.h"

using namespace lingua;

namespace {

editor::catalogue::CTextCatalogue& Catalogue()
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    editor::exchange::ExchangeDocument document;
    std::vector<editor::exchange::ExchangeProblem> problems;
    if (editor::exchange::ReadPo(bytes, document, problems))
        editor::exchange::PreviewImport(Catalogue(), document, editor::catalogue::kAllCheckKinds);
    return 0;
}
