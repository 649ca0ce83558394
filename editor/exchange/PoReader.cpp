// Reading PO files with libgettextpo, refused wherever msgfmt would refuse
// them.

#include <cstdlib>
#include <memory>

#include "common/FileReading.h"
#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/PoLibrary.h"

namespace lingua::editor::exchange {

namespace {

struct FileDeleter {
    void operator()(po_file* file) const { po_file_free(file); }
};
struct IteratorDeleter {
    void operator()(struct po_message_iterator* iterator) const { po_message_iterator_free(iterator); }
};

// The line of each message's msgid, live and obsolete ones, in file order:
// the library keeps no line of a message it hands out.
std::vector<int> MessageLines(const std::string& bytes)
{
    std::vector<int> lines;
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string_view text(bytes.data() + at, end - at);
        if (text.rfind("msgid ", 0) == 0 || text.rfind("#~ msgid ", 0) == 0)
            lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

} // namespace

bool ReadPo(const std::string& path, const std::string& bytes, ExchangeDocument& document,
            std::vector<ExchangeProblem>& problems)
{
    document = ExchangeDocument();
    document.format = ExchangeFormat::Po;
    std::unique_ptr<po_file, FileDeleter> file(ReadPoFile(path, problems));
    if (!file || !problems.empty())
        return false;
    CheckPoFile(file.get(), problems);
    if (!problems.empty())
        return false;

    if (const char* header = po_file_domain_header(file.get(), nullptr)) {
        if (char* language = po_header_field(header, "Language")) {
            document.language = language;
            std::free(language);
        }
    }
    const std::vector<int> lines = MessageLines(bytes);
    std::unique_ptr<struct po_message_iterator, IteratorDeleter> messages(po_message_iterator(file.get(), nullptr));
    std::size_t index = 0;
    for (po_message_t message = po_next_message(messages.get()); message;
         message = po_next_message(messages.get()), ++index) {
        const int line = index < lines.size() ? lines[index] : 0;
        const std::string source = po_message_msgid(message);
        if (po_message_is_obsolete(message) || (source.empty() && !po_message_msgctxt(message)))
            continue; // the header, and what the translator put away
        if (po_message_msgid_plural(message)) {
            problems.push_back({line, "plural forms: language files have none"});
            continue;
        }
        ExchangeDocumentUnit unit;
        unit.id = po_message_msgctxt(message) ? po_message_msgctxt(message) : "";
        unit.source = source;
        unit.line = line;
        const std::string target = po_message_msgstr(message);
        // As msgfmt does: a fuzzy translation is none.
        if (!target.empty() && !po_message_is_fuzzy(message))
            unit.target = target;
        document.units.push_back(std::move(unit));
    }
    return problems.empty();
}

bool ReadExchangeFile(const std::string& path, ExchangeDocument& document, std::vector<ExchangeProblem>& problems)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxExchangeFileBytes)) {
        problems.push_back({0, "the file cannot be read"});
        return false;
    }
    // XML begins with '<', after a byte-order mark and blanks; PO never does.
    std::size_t at = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n'))
        ++at;
    if (at < bytes.size() && bytes[at] == '<')
        return ReadXliff(bytes, path, document, problems);
    return ReadPo(path, bytes, document, problems);
}

} // namespace lingua::editor::exchange
