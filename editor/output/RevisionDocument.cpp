#include "editor/output/RevisionDocument.h"

#include <map>
#include <string>

#include <tinyxml.h>

#include "common/AsciiText.h"
#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"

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

// Within one language the English texts are distinct, so every pair gets a
// new entry element.
void AddFirstLanguage(CXmlDoc& doc, const std::string& name, const std::map<std::string, std::string>& texts)
{
    int k = 0;
    for (const auto& [english, newText] : texts) {
        doc.AddElement(EntryName(k));
        doc.AddTextElement(kEnglishCode, english);
        doc.AddTextElement(name, newText);
        doc.OutOfElement("");
        ++k;
    }
}

// Leaves the cursor on the entry element whose first EN child holds english,
// creating it at the end when there is none. Steps sibling to sibling, so the
// search is linear in the number of entry elements.
void MoveToEntry(CXmlDoc& doc, const std::string& english)
{
    TiXmlElement* root = doc.RootElement();
    doc.SetCursor(root);
    int h = 0;
    for (TiXmlNode* node = root->FirstChild(); node; node = node->NextSiblingElement(), ++h) {
        doc.SetCursor(node);
        std::string text;
        if (doc.GetChildText(kEnglishCode, text) && text == english)
            return;
    }
    doc.SetCursor(root);
    doc.AddElement(EntryName(h));
    doc.AddTextElement(kEnglishCode, english);
}

void AddFollowingLanguage(CXmlDoc& doc, const std::string& name, const std::map<std::string, std::string>& texts)
{
    for (const auto& [english, newText] : texts) {
        MoveToEntry(doc, english);
        doc.AddTextElement(name, newText);
        doc.OutOfElement("");
    }
}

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

std::vector<std::string> UncarriedLanguages(const catalogue::CTextCatalogue& catalogue)
{
    std::vector<std::string> codes;
    for (const auto& revision : catalogue.Revisions())
        if (LanguageElementName(revision.first).empty())
            codes.push_back(revision.first);
    return codes;
}

std::string BuildRevisionDocument(catalogue::CTextCatalogue& catalogue)
{
    CXmlDoc doc;
    doc.AddElement(kRootName);

    bool first = true;
    bool allCarried = true;
    for (const auto& [code, texts] : catalogue.Revisions()) {
        // A name the reviser cannot read would make the whole document
        // unreadable, and with it the edits of every other language.
        const std::string name = LanguageElementName(code);
        if (name.empty()) {
            allCarried = false;
            continue;
        }
        if (first)
            AddFirstLanguage(doc, name, texts);
        else
            AddFollowingLanguage(doc, name, texts);
        first = false;
    }
    doc.OutOfElement("");

    if (allCarried)
        catalogue.ClearUnsavedRevisions();
    return doc.ToString();
}

} // namespace lingua::editor::output
