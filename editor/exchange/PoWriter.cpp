/*
 * Turns exchange units into a gettext PO file through libgettextpo and writes it whole to a path.
 * A header entry with an empty msgid comes first, followed by one message per unit whose texts
 * pass the UTF-8 round trip; the other units are only named in the result's leftOut. Each unit's
 * id goes into msgctxt and its notes into extracted comments. A translation whose line breaks at
 * the ends or printf symbols differ from the English is marked fuzzy, with a note saying why. The
 * filled file is turned into bytes and then written, and an error from either step lands in the
 * result.
 */
#include "editor/exchange/PoWriter.h"

#include <algorithm>
#include <ctime>

#include "common/TextCodec.h"
#include "editor/catalogue/FormatSymbolCheck.h"
#include "editor/catalogue/PrintfFormat.h"
#include "editor/exchange/PoLibrary.h"
#include "platform/WholeFile.h"

namespace lingua::editor::exchange {

namespace {

// Gives the current time in UTC with a fixed +0000 offset, in the year-month-day hour:minute form
// of PO-Revision-Date; 32 bytes hold it with room to spare.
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

// Whether the English is a C format with arguments; a lone "%" or "100%" is none.
bool HasPrintfArguments(const std::string& english)
{
    // Text without any '%' cannot hold a directive, so the parser is skipped.
    if (english.find('%') == std::string::npos)
        return false;
    const catalogue::PrintfFormat format = catalogue::ParsePrintfFormat(Utf8ToUtf16(english), false);
    // "100% done" reads as "% d" with a blank flag; no one means that.
    return format.valid && !format.arguments.empty() &&
           std::none_of(format.directives.begin(), format.directives.end(),
                        [](const catalogue::PrintfDirective& directive) { return directive.spaceFlag; });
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
    const PoFile file = CreatePoFile();
    PoMessages messages = MessagesOf(file.get());

    std::string header;
    SetPoHeaderField(header, "Project-Id-Version", "LinguaDesk");
    SetPoHeaderField(header, "PO-Revision-Date", Now());
    SetPoHeaderField(header, "Last-Translator", "");
    SetPoHeaderField(header, "Language-Team", "");
    SetPoHeaderField(header, "Language", code);
    SetPoHeaderField(header, "MIME-Version", "1.0");
    SetPoHeaderField(header, "Content-Type", "text/plain; charset=UTF-8");
    SetPoHeaderField(header, "Content-Transfer-Encoding", "8bit");
    SetPoHeaderField(header, "Plural-Forms", ""); // language files have no plurals
    SetPoHeaderField(header, "X-Generator", "LinguaDesk");
    // The header travels as the entry whose msgid is empty, and it is inserted before any unit so
    // it comes first.
    po_message_t headerMessage = po_message_create();
    po_message_set_msgid(headerMessage, "");
    po_message_set_msgstr(headerMessage, header.c_str());
    po_message_insert(messages.get(), headerMessage);

    for (const ExchangeUnit& unit : units) {
        // An absent translation goes out as an empty msgstr, which gettext reads as untranslated,
        // and both checks below then raise nothing for it.
        const std::string translation = unit.translation.value_or("");
        std::vector<std::string> notes = UnitNotes(unit);
        // msgfmt takes no translation whose line breaks at the ends differ
        // from the English; such a one goes out for review.
        const bool lineBreaksDiffer =
            !translation.empty() && (StartsWithLineFeed(unit.english) != StartsWithLineFeed(translation) ||
                                     EndsWithLineFeed(unit.english) != EndsWithLineFeed(translation));
        // Example: English "Saved\n" with translation "Gespeichert" differs at the end, so the
        // unit gets this note and is marked fuzzy.
        if (lineBreaksDiffer)
            notes.emplace_back(
                "Line breaks at the ends differ from the English text; msgfmt takes the translation "
                "only once they agree.");
        // The translator's tool then checks the printf symbols as msgfmt -c does.
        const bool cFormat = HasPrintfArguments(unit.english);
        const bool symbolsDiffer = cFormat && !translation.empty() &&
                                   catalogue::FirstDifferingSymbol(Utf8ToUtf16(unit.english), Utf8ToUtf16(translation));
        if (symbolsDiffer)
            notes.emplace_back(
                "The format symbols differ from the English text; msgfmt takes the translation "
                "only once they agree.");
        // Either check marks the entry fuzzy; the translation still goes out in msgstr.
        const bool fuzzy = lineBreaksDiffer || symbolsDiffer;
        // Each note ends with a line feed, so two notes become two comment lines.
        std::string comments;
        for (const std::string& note : notes)
            comments += note + '\n';
        // This runs after the notes are built because the comments go into the file too; a failing
        // unit is named in leftOut, gets no message and does not count in unitCount.
        if (!IsUtf8(unit.id) || !IsUtf8(unit.english) || !IsUtf8(translation) || !IsUtf8(comments)) {
            result.leftOut.push_back(unit.id + ": a text is no UTF-8");
            continue;
        }
        po_message_t message = po_message_create();
        // The id as context keeps two units with the same English apart as separate entries.
        po_message_set_msgctxt(message, unit.id.c_str());
        po_message_set_msgid(message, unit.english.c_str());
        po_message_set_msgstr(message, translation.c_str());
        po_message_set_extracted_comments(message, comments.c_str());
        for (const StringPlace& place : unit.places)
            po_message_add_filepos(message, place.file.c_str(), static_cast<std::size_t>(place.line));
        po_message_set_fuzzy(message, fuzzy ? 1 : 0);
        // Only English that HasPrintfArguments accepts gets the c-format flag, which is what makes
        // msgfmt -c compare the directives.
        if (cFormat)
            po_message_set_format(message, "c-format", 1);
        po_message_insert(messages.get(), message);
        ++result.unitCount;
    }
    // Releases the message iterator once every message is in; the messages stay in the file.
    messages.reset();

    std::vector<ExchangeProblem> problems;
    std::string bytes;
    if (!PoFileBytes(file.get(), bytes, problems)) {
        // Only the first problem's reason is reported; with no problem listed, a general reason is
        // given.
        result.error = problems.empty() ? "the PO file could not be made" : problems.front().reason;
        return result;
    }
    const platform::FileResult written = platform::WriteWholeFile(path, bytes);
    // unitCount keeps the number of messages built even when writing fails.
    result.written = static_cast<bool>(written);
    if (!written)
        result.error = written.Reason();
    return result;
}

} // namespace lingua::editor::exchange
