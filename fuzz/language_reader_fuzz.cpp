// LinguaDesk's own reader against the tree's reading on the same bytes: the
// same files refused, and of every other the same strings, lines, codes and
// texts. Any difference aborts with both readings on standard error.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/CXmlDoc.h"
#include "common/LanguageFileReader.h"
#include "common/LanguageFileRecords.h"
#include "tests/support/RecordsReading.h"

using namespace lingua;

using lingua::test_support::Reading;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The own reader gets the bytes as they lie, without a terminating zero.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LanguageFileRecords own;
    const bool ownRead = ReadLanguageFile(bytes, own);
    // The reference: TinyXML's parse and the records taken from its tree.
    CXmlDoc document;
    LanguageFileRecords tree;
    const bool treeRead = document.ParseFileBytes(std::string(bytes)) && tree.ReadDocument(document);
    const std::string ownReading = Reading(own, ownRead);
    const std::string treeReading = Reading(tree, treeRead);
    if (ownReading != treeReading) {
        std::fprintf(stderr, "the readers differ\n--- tree (%s)\n%s--- own (%s)\n%s",
                     treeRead ? "" : document.ParseError().c_str(), treeReading.c_str(), own.ParseError().c_str(),
                     ownReading.c_str());
        std::abort();
    }
    return 0;
}
