// Reading PO files with libgettextpo, refused wherever msgfmt would refuse
// them, and wherever a text could not go into a language file. Texts come
// out as UTF-8, from whatever character set the header declares.

#include <algorithm>
#include <cctype>

#include "common/FileEncoding.h"
#include "common/FileReading.h"
#include "editor/exchange/ExchangeDocument.h"
#include "editor/exchange/PoLibrary.h"
#include "editor/exchange/XmlText.h"

namespace lingua::editor::exchange {

namespace {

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

// The character set the header's Content-Type declares; UTF-8 where it
// names none, a template's "CHARSET" included.
std::string DeclaredCharset(const std::string& contentType)
{
    const std::string key = "charset=";
    const std::size_t at = contentType.find(key);
    if (at == std::string::npos)
        return "UTF-8";
    const std::size_t start = at + key.size();
    const std::size_t end = contentType.find_first_of("; \t", start);
    const std::string name = contentType.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return name.empty() || name == "CHARSET" ? "UTF-8" : name;
}

bool IsUtf8(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == "utf-8" || name == "utf8";
}

// One text of the file as UTF-8 that a language file can carry, or false
// with the problem.
class TextTaker {
public:
    TextTaker(std::string charset, std::vector<ExchangeProblem>& problems)
        : m_charset(std::move(charset)), m_utf8(IsUtf8(m_charset)), m_problems(problems)
    {}

    bool Take(const char* raw, int line, const char* what, std::string& text) const
    {
        std::string reason;
        if (m_utf8) {
            text = raw;
        } else if (!DecodeFromSet(m_charset, raw, text, reason)) {
            m_problems.push_back({line, "the " + std::string(what) + ": " + reason});
            return false;
        }
        const std::string refused = FirstNonXmlCharacter(text);
        if (refused.empty())
            return true;
        m_problems.push_back({line, "the " + std::string(what) +
                                        (refused == "not UTF-8" ? " is not UTF-8, as the file's header says"
                                                                : " holds the character " + refused +
                                                                      ", which a language file cannot carry")});
        return false;
    }

private:
    std::string m_charset;
    bool m_utf8;
    std::vector<ExchangeProblem>& m_problems;
};

// Messages of another domain would be passed over unseen. Found in the
// bytes, before the library reads them: it keeps a domain's name for good.
bool OnlyTheDefaultDomain(const std::string& bytes, std::vector<ExchangeProblem>& problems)
{
    int line = 1;
    for (std::size_t at = 0; at < bytes.size(); ++line) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::size_t word = at;
        while (word < end && (bytes[word] == ' ' || bytes[word] == '\t'))
            ++word;
        if (bytes.compare(word, 6, "domain") == 0 && word + 6 < end &&
            (bytes[word + 6] == ' ' || bytes[word + 6] == '\t' || bytes[word + 6] == '"')) {
            problems.push_back({line, "the file has a domain line; only messages outside any domain can be imported"});
            return false;
        }
        at = end + 1;
    }
    return true;
}

} // namespace

bool ReadPo(const std::string& bytes, ExchangeDocument& document, std::vector<ExchangeProblem>& problems)
{
    document = ExchangeDocument();
    document.format = ExchangeFormat::Po;
    if (!OnlyTheDefaultDomain(bytes, problems))
        return false;
    const PoFile file = ReadPoBytes(bytes, problems);
    if (!file || !problems.empty())
        return false;
    CheckPoFile(file.get(), problems);
    if (!problems.empty())
        return false;

    const std::string charset = DeclaredCharset(PoHeaderField(file.get(), "Content-Type"));
    std::string unused;
    if (!IsUtf8(charset) && !DecodeFromSet(charset, "", unused, unused)) {
        problems.push_back({0, "the file's character set " + charset + " is not known here"});
        return false;
    }
    const TextTaker taker(charset, problems);
    taker.Take(PoHeaderField(file.get(), "Language").c_str(), 0, "language", document.language);
    const std::vector<int> lines = MessageLines(bytes);
    const PoMessages messages = MessagesOf(file.get());
    std::size_t index = 0;
    for (po_message_t message = po_next_message(messages.get()); message;
         message = po_next_message(messages.get()), ++index) {
        const int line = index < lines.size() ? lines[index] : 0;
        const char* msgid = po_message_msgid(message);
        if (po_message_is_obsolete(message) || (!*msgid && !po_message_msgctxt(message)))
            continue; // the header, and what the translator put away
        ExchangeDocumentUnit unit;
        // Named in the preview; the file's other messages still come in.
        if (po_message_msgid_plural(message))
            unit.held = "plural forms: language files have none";
        std::string target;
        const char* msgctxt = po_message_msgctxt(message);
        if ((msgctxt && !taker.Take(msgctxt, line, "context (msgctxt)", unit.id)) ||
            !taker.Take(msgid, line, "English text (msgid)", unit.source) ||
            !taker.Take(po_message_msgstr(message), line, "translation (msgstr)", target))
            continue;
        unit.line = line;
        if (!target.empty())
            unit.target = target;
        // As msgfmt does: a fuzzy translation is none.
        if (unit.target && unit.held.empty() && po_message_is_fuzzy(message))
            unit.held = "the file marks it fuzzy, not translated";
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
    return ReadPo(bytes, document, problems);
}

} // namespace lingua::editor::exchange
