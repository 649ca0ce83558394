/*
 * Turns a package's revision document and folder-list text into the plain report DescribePackage
 * returns. The document is parsed once and read into entries. Each change becomes one line, and
 * each keyless entry becomes a note. A summary line counts the entries and the distinct
 * non-English codes, with English changes counted apart, and the folder-list lines follow.
 */
#include "reviser/PackageDescription.h"

#include "common/CXmlDoc.h"
#include "common/LanguageFile.h"
#include "reviser/RevisionEntries.h"

#include <cstdio>
#include <set>

namespace lingua::reviser {

namespace {

constexpr char kArrow[] = " \xE2\x86\x92 "; // U+2192 between blanks

} // namespace

namespace {

std::string Counted(std::size_t count, const char* one, const char* many)
{
    // Picks the singular only for exactly one: Counted(1, "entry", "entries") gives "1 entry",
    // while 0 and 2 give "0 entries" and "2 entries".
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

void DescribeFolderList(const std::string& folderListText, std::string& text)
{
    if (folderListText.empty()) {
        text += "Folder list: empty\n";
        return;
    }
    text += "Folder list:\n";
    std::size_t start = 0;
    // Splits on '\n' and drops a trailing '\r', so CRLF lists read like LF ones; "a\r\nb\n" gives
    // the lines "a" and "b", and the final newline adds no empty line because start then equals
    // the size.
    while (start < folderListText.size()) {
        std::size_t end = folderListText.find('\n', start);
        if (end == std::string::npos)
            end = folderListText.size();
        std::string line = folderListText.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += "    " + ShownText(line) + "\n";
        start = end + 1;
    }
}

} // namespace

bool DescribePackage(const std::string& revisionDocument, const std::string& folderListText, std::string& text,
                     std::string& error)
{
    // Both outputs are emptied first, so a parse failure leaves text empty and only error set.
    text.clear();
    error.clear();
    CXmlDoc document;
    if (!document.Parse(revisionDocument)) {
        error = document.Document().ErrorDesc();
        return false;
    }
    const std::vector<RevisionEntry> entries = ReadRevisionEntries(document);
    std::set<std::string> languages;
    std::size_t newEnglish = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RevisionEntry& entry = entries[i];
        if (!entry.hasKey) {
            text += "(entry " + std::to_string(i + 1) + " has no EN text and changes nothing)\n";
            continue;
        }
        const std::string key = ShownText(entry.key);
        if (entry.changes.empty())
            text += key + kArrow + "(no new text)\n";
        for (const RevisionChange& change : entry.changes) {
            const bool english = change.name == kEnglishCode;
            if (english)
                ++newEnglish;
            else
                languages.insert(change.name);
            text += key + kArrow + (english ? std::string("EN (new English)") : ShownText(change.name)) + ": " +
                    ShownText(change.text) + "\n";
        }
    }
    // The entry count includes keyless entries, and the set has already sorted and deduplicated
    // the codes: FR and DE changes spread over two entries plus one English change give "2
    // entries, 2 languages (DE, FR), 1 new English text".
    text += Counted(entries.size(), "entry", "entries") + ", " + Counted(languages.size(), "language", "languages");
    std::string codes;
    for (const std::string& code : languages)
        codes += (codes.empty() ? "" : ", ") + ShownText(code);
    if (!codes.empty())
        text += " (" + codes + ")";
    if (newEnglish > 0)
        text += ", " + Counted(newEnglish, "new English text", "new English texts");
    text += "\n";
    DescribeFolderList(folderListText, text);
    return true;
}

} // namespace lingua::reviser
