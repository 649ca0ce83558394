#include "editor/output/RevisionDocument.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tinyxml.h>

#include "common/AsciiText.h"
#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"

namespace lingua::editor::output {

namespace {

const char* const kRootName = "MODIFY";

std::string EntryName(int number)
{
    return "IDS_" + std::to_string(number);
}

// The name of the element that TinyXML reads back from a text element named
// `name`, printed as the revision document prints it; empty when the
// printed form does not read back as one such element holding its text.
std::string ReadBackName(const std::string& name)
{
    TiXmlDocument written;
    auto* wrapper = new TiXmlElement("P");
    written.LinkEndChild(wrapper);
    auto* element = new TiXmlElement(name);
    element->LinkEndChild(new TiXmlText("x"));
    wrapper->LinkEndChild(element);
    TiXmlPrinter printer;
    written.Accept(&printer);

    TiXmlDocument read;
    read.Parse(printer.CStr());
    const TiXmlElement* root = read.RootElement();
    const TiXmlElement* child = root ? root->FirstChildElement() : nullptr;
    if (read.Error() || !child || child->NextSiblingElement() || !child->GetText() ||
        std::string(child->GetText()) != "x")
        return {};
    return child->ValueStr();
}

// One entry element of the document: the English text it is found by and
// the element name and new text of each language, in record order.
struct EntryTexts {
    const std::string* english;
    std::vector<std::pair<const std::string*, const std::string*>> languages;
};

} // namespace

std::string LanguageElementName(const std::string& code)
{
    if (code.empty())
        return {};
    const std::string readBack = ReadBackName(code);
    // Stated as it stands when it reads back as itself or as the code
    // without its blanks (the element the language files have).
    if (readBack.empty() || (readBack != code && readBack != TrimmedAscii(code)))
        return {};
    // English edits travel as EN2: EN is the key.
    return readBack == kEnglishCode ? std::string(kNewEnglishElement) : code;
}

std::vector<std::string> UncarriedLanguages(const RevisionRecord& record)
{
    std::vector<std::string> codes;
    for (const auto& revision : record)
        if (LanguageElementName(revision.first).empty())
            codes.push_back(revision.first);
    return codes;
}

std::string BuildRevisionDocument(const RevisionRecord& record)
{
    // The pivot from language -> English text to English text -> languages:
    // entries are numbered in the order their English text is first met
    // (language order, then English order within the language).
    std::vector<std::string> names; // the element name of each language, checked once
    names.reserve(record.size());
    std::vector<EntryTexts> entries;
    std::unordered_map<std::string_view, std::size_t> entryOf;
    for (const auto& [code, texts] : record) {
        // A name the reviser cannot read would make the whole document
        // unreadable, and with it the edits of every other language.
        names.push_back(LanguageElementName(code));
        if (names.back().empty())
            continue;
        for (const auto& [english, newText] : texts) {
            const auto [at, isNew] = entryOf.try_emplace(english, entries.size());
            if (isNew)
                entries.push_back({&english, {}});
            entries[at->second].languages.emplace_back(&names.back(), &newText);
        }
    }

    CXmlDoc doc;
    doc.AddElement(kRootName);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        doc.AddElement(EntryName(static_cast<int>(k)));
        doc.AddTextElement(kEnglishCode, *entries[k].english);
        for (const auto& [name, newText] : entries[k].languages)
            doc.AddTextElement(*name, *newText);
        doc.OutOfElement("");
    }
    doc.OutOfElement("");
    return doc.ToString();
}

} // namespace lingua::editor::output
