#include "editor/exchange/PoWriter.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "common/TextCodec.h"
#include "editor/exchange/PoLibrary.h"

namespace lingua::editor::exchange {

namespace {

struct FileDeleter {
    void operator()(po_file* file) const { po_file_free(file); }
};
struct IteratorDeleter {
    void operator()(struct po_message_iterator* iterator) const { po_message_iterator_free(iterator); }
};

// A field of the header, set through the library, which owns the format.
void SetField(std::string& header, const char* field, const std::string& value)
{
    char* changed = po_header_set_field(header.c_str(), field, value.c_str());
    header = changed;
    std::free(changed);
}

std::string Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
    return text;
}

// Malformed bytes come back from the round trip as U+FFFD.
bool IsUtf8(const std::string& text)
{
    return Utf16ToUtf8(Utf8ToUtf16(text)) == text;
}

bool StartsWithLineFeed(const std::string& text)
{
    return !text.empty() && text.front() == '\n';
}
bool EndsWithLineFeed(const std::string& text)
{
    return !text.empty() && text.back() == '\n';
}

} // namespace

ExportResult WritePoExport(const std::vector<ExchangeUnit>& units, const std::string& code, const std::string& path)
{
    ExportResult result;
    std::unique_ptr<po_file, FileDeleter> file(po_file_create());
    std::unique_ptr<struct po_message_iterator, IteratorDeleter> messages(po_message_iterator(file.get(), nullptr));

    std::string header;
    SetField(header, "Project-Id-Version", "LinguaDesk");
    SetField(header, "PO-Revision-Date", Now());
    SetField(header, "Last-Translator", "");
    SetField(header, "Language-Team", "");
    SetField(header, "Language", code);
    SetField(header, "MIME-Version", "1.0");
    SetField(header, "Content-Type", "text/plain; charset=UTF-8");
    SetField(header, "Content-Transfer-Encoding", "8bit");
    SetField(header, "Plural-Forms", ""); // language files have no plurals
    SetField(header, "X-Generator", "LinguaDesk");
    po_message_t headerMessage = po_message_create();
    po_message_set_msgid(headerMessage, "");
    po_message_set_msgstr(headerMessage, header.c_str());
    po_message_insert(messages.get(), headerMessage);

    for (const ExchangeUnit& unit : units) {
        const std::string translation = unit.translation.value_or("");
        std::vector<std::string> notes = UnitNotes(unit);
        // msgfmt takes no translation whose line breaks at the ends differ
        // from the English; such a one goes out for review.
        const bool fuzzy =
            !translation.empty() && (StartsWithLineFeed(unit.english) != StartsWithLineFeed(translation) ||
                                     EndsWithLineFeed(unit.english) != EndsWithLineFeed(translation));
        if (fuzzy)
            notes.emplace_back(
                "Line breaks at the ends differ from the English text; msgfmt takes the translation "
                "only once they agree.");
        std::string comments;
        for (const std::string& note : notes)
            comments += note + '\n';
        if (!IsUtf8(unit.id) || !IsUtf8(unit.english) || !IsUtf8(translation) || !IsUtf8(comments)) {
            result.leftOut.push_back(unit.id + ": a text is no UTF-8");
            continue;
        }
        po_message_t message = po_message_create();
        po_message_set_msgctxt(message, unit.id.c_str());
        po_message_set_msgid(message, unit.english.c_str());
        po_message_set_msgstr(message, translation.c_str());
        po_message_set_extracted_comments(message, comments.c_str());
        for (const StringPlace& place : unit.places)
            po_message_add_filepos(message, place.file.c_str(), static_cast<std::size_t>(place.line));
        po_message_set_fuzzy(message, fuzzy ? 1 : 0);
        po_message_insert(messages.get(), message);
        ++result.unitCount;
    }
    messages.reset();

    std::vector<ExchangeProblem> problems;
    result.written = WritePoFile(file.get(), path, problems);
    if (!result.written)
        result.error = problems.empty() ? "the PO file could not be written" : problems.front().reason;
    return result;
}

} // namespace lingua::editor::exchange
