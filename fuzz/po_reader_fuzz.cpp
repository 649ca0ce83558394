// The PO reader on one file, and the import preview of what it read
// against a small catalogue.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/ExchangeImport.h"
#include "fuzz/ImportCatalogue.h"

using namespace lingua;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    editor::exchange::ExchangeDocument document;
    std::vector<editor::exchange::ExchangeProblem> problems;
    if (editor::exchange::ReadPo(bytes, document, problems))
        editor::exchange::PreviewImport(fuzz::ImportCatalogue(), document, editor::catalogue::kAllCheckKinds);
    return 0;
}
