// A language file as both programs load it: the shape scan and the parse, the
// reading walk over its strings, and the reviser's rewrite of one text.

#include "FuzzInputFile.h"

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "common/LanguageFileRecords.h"
#include "reviser/LanguageFileSaver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace lingua;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CXmlDoc file;
    if (!file.ParseFileBytes(bytes)) {
        file.ParseError();
        return 0;
    }
    // The records LinguaDesk keeps read what the tree reads.
    LanguageFileRecords records;
    if (records.ReadBytes(bytes) != (file.RootElement() != nullptr))
        std::abort();
    std::size_t string = 0;
    ForEachStringNode(file, [&](TiXmlNode* node) {
        if (!node->ToElement())
            return;
        StringRecord record;
        ReadStringElement(node, "DE", record);
        if (string >= records.StringCount() || records.Id(string) != record.id ||
            records.English(string) != record.english || records.Text(string, "DE") != record.translation ||
            records.Line(string) != node->Row())
            std::abort();
        ++string;
    });
    if (string != records.StringCount())
        std::abort();

    TiXmlElement* firstString = nullptr;
    ForEachStringNode(file, [&](TiXmlNode* node) {
        StringRecord record;
        if (ReadStringElement(node, "DE", record) && !firstString)
            firstString = node->ToElement();
    });
    if (firstString && !file.RewriteLoss()) {
        ReplaceLanguageText(firstString, "DE", "Offnen");
        std::string rewritten;
        reviser::LanguageFileBytes(file, rewritten);
    }
    return 0;
}
