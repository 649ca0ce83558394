#include "editor/output/RevisionDocument.h"

#include <map>
#include <string>

#include <tinyxml.h>

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "editor/catalogue/CTextCatalogue.h"

namespace lingua {
namespace {

const char* const kRootName = "MODIFY";

std::string EntryName(int number)
{
    return "IDS_" + std::to_string(number);
}

std::string LanguageElementName(const std::string& code)
{
    return code == kEnglishCode ? std::string(kNewEnglishElement) : code;
}

// Language files can only hold codes that are element names; another code
// would make the whole document unreadable for the reviser, and with it the
// edits of every other language.
bool IsElementName(const std::string& name)
{
    TiXmlDocument probe;
    probe.Parse(("<" + name + "/>").c_str());
    return !probe.Error() && probe.RootElement() && probe.RootElement()->ValueStr() == name;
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

std::string BuildRevisionDocument(CTextCatalogue& catalogue)
{
    CXmlDoc doc;
    doc.AddElement(kRootName);

    bool first = true;
    for (const auto& [code, texts] : catalogue.Revisions()) {
        const std::string name = LanguageElementName(code);
        if (!IsElementName(name))
            continue;
        if (first)
            AddFirstLanguage(doc, name, texts);
        else
            AddFollowingLanguage(doc, name, texts);
        first = false;
    }
    doc.OutOfElement("");

    catalogue.ClearUnsavedRevisions();
    return doc.ToString();
}

} // namespace lingua
