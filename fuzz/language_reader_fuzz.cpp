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

using namespace lingua;

namespace {

void Append(std::string& out, std::string_view text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '|' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

std::string Reading(const LanguageFileRecords& records, bool read)
{
    if (!read)
        return "refused\n";
    std::string out = records.HasByteOrderMark() ? "byte-order mark\n" : "no byte-order mark\n";
    for (std::size_t s = 0; s < records.StringCount(); ++s) {
        out += std::to_string(records.Line(s)) + " ";
        Append(out, records.Id(s));
        for (const LanguageText& text : records.Texts(s)) {
            out += " |";
            Append(out, text.code);
            out += "=";
            Append(out, text.text);
        }
        out += "\n";
    }
    return out;
}

} // namespace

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
