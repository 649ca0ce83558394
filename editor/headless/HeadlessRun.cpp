/*
 * Carries out one request without a window. It loads the installation's language list and
 * catalogue into a fresh AppContext, then runs one of three jobs. Export writes the current
 * language's texts as PO or XLIFF. Import reads an exchange file, previews it against the
 * catalogue, prints every unit's verdict and writes the accepted edits as a patch package. Check
 * sweeps every entry and prints its findings as text, CSV or JSON. Results go to the out stream
 * and failures to the err stream, and the return value is the exit code: 0 done, 1 failed or
 * findings, 2 bad usage.
 */
#include "editor/headless/HeadlessRun.h"

#include <ostream>

#include "common/LanguageTags.h"
#include "common/TextCodec.h"
#include "editor/catalogue/AppContext.h"
#include "editor/catalogue/LanguageSetup.h"
#include "editor/catalogue/LanguageTagList.h"
#include "editor/catalogue/LoadingWorker.h"
#include "editor/catalogue/QualitySweep.h"
#include "editor/exchange/ExchangeImport.h"
#include "editor/exchange/PoWriter.h"
#include "editor/exchange/XliffWriter.h"
#include "editor/output/ReviserPackageWriter.h"
#include "editor/output/RevisionDocument.h"

namespace lingua::editor::headless {

namespace {

using catalogue::AppContext;
using catalogue::LanguageInfo;

// The language a code or tag names ("de", "DE", "de-DE", "zh-Hant").
LanguageInfo* FindLanguage(AppContext& context, const std::string& tag)
{
    // A tag the list cannot match gives an empty code. The !code.empty() test then fails for every
    // language, so the result is nullptr.
    const std::string code = MatchLanguageTag(tag, catalogue::TaggedLanguages(context.languages));
    for (LanguageInfo& language : context.languages)
        if (!code.empty() && Utf16ToUtf8(language.code) == code)
            return &language;
    return nullptr;
}

// A text on one line: line breaks and tabs as C escapes.
std::string OneLine(const std::string& text)
{
    // Backslashes are doubled as well, so a text that really holds the two characters \n stays
    // apart from an escaped line break: a\nb with a literal backslash prints as a\\nb.
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string JsonText(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The final return covers a value outside the listed enumerators.
const char* StatusWord(exchange::ImportStatus status)
{
    switch (status) {
    case exchange::ImportStatus::New:
        return "new";
    case exchange::ImportStatus::Changed:
        return "changed";
    case exchange::ImportStatus::Unchanged:
        return "unchanged";
    case exchange::ImportStatus::NotFound:
        return "not found";
    case exchange::ImportStatus::Refused:
        return "refused";
    case exchange::ImportStatus::NoTranslation:
        return "no translation";
    case exchange::ImportStatus::NotImported:
        return "not imported";
    case exchange::ImportStatus::Conflict:
        return "conflict";
    }
    return "";
}

// The check's settings name from kCheckKindTable; empty for a kind without a row.
const char* KindName(catalogue::CheckKind kind)
{
    for (const catalogue::CheckKindRow& row : catalogue::kCheckKindTable)
        if (row.kind == kind)
            return row.settingsName;
    return "";
}

class Run {
public:
    Run(const HeadlessRequest& request, const HeadlessSetting& setting, std::ostream& out, std::ostream& err)
        : m_request(request), m_setting(setting), m_out(out), m_err(err)
    {}

    // The shared folder and patch image are set before InitLanguages. The language from --language
    // is chosen before LoadCatalogue is called. An installation that cannot be read is a failure
    // (1). An unknown --language is bad usage (2), and so is Mode::None.
    int Go()
    {
        m_context.sharedDataFolder = m_setting.sharedDataFolder;
        m_context.patchImage = m_setting.patchImage;
        if (!catalogue::InitLanguages(m_context, m_setting.folder, m_setting.systemLanguageId)) {
            m_err << "LinguaDesk: Init failed: LinguaDesk.xml cannot be read\n";
            return 1;
        }
        if (!m_request.language.empty()) {
            m_context.currentLanguage = FindLanguage(m_context, m_request.language);
            if (!m_context.currentLanguage) {
                m_err << "LinguaDesk: the language list has no language " << m_request.language << "\n";
                return 2;
            }
        }
        catalogue::LoadCatalogue(m_context, m_setting.folder);
        switch (m_request.mode) {
        case HeadlessRequest::Mode::Export:
            return Export();
        case HeadlessRequest::Mode::Import:
            return Import();
        case HeadlessRequest::Mode::Check:
            return Check();
        case HeadlessRequest::Mode::None:
            break;
        }
        return 2;
    }

private:
    // Empty when no language is current, which Export treats as bad usage.
    std::string CurrentCode() const
    {
        return m_context.currentLanguage ? Utf16ToUtf8(m_context.currentLanguage->code) : std::string();
    }

    int Export()
    {
        const std::string code = CurrentCode();
        if (code.empty()) {
            m_err << "LinguaDesk: no language chosen: give --language CODE\n";
            return 2;
        }
        std::string format = m_request.format;
        if (format.empty()) {
            const std::string& file = m_request.file;
            // The extension test is case-sensitive: "out.po" gives po, while "out.PO" and
            // "out.xlf" give xliff12.
            format = file.size() >= 3 && file.compare(file.size() - 3, 3, ".po") == 0 ? "po" : "xliff12";
        }
        exchange::ExchangeScope scope;
        scope.allVersions = true;
        const auto units = exchange::CollectUnits(m_context.catalogue, code, scope);
        // PO is written with the language's locale and XLIFF with its tag. Any format other than
        // "po" and "xliff20" reaching this point means XLIFF 1.2; ReadHeadlessRequest has already
        // refused other export formats.
        const exchange::ExportResult result =
            format == "po"
                ? exchange::WritePoExport(units, catalogue::LocaleOfCode(m_context.languages, code), m_request.file)
                : exchange::WriteXliffFile(units, catalogue::TagOfCode(m_context.languages, code),
                                           format == "xliff20" ? exchange::ExchangeFormat::Xliff20
                                                               : exchange::ExchangeFormat::Xliff12,
                                           m_request.file);
        if (!result.written) {
            m_err << "LinguaDesk: " << m_request.file << " could not be written: " << result.error << "\n";
            return 1;
        }
        m_out << result.unitCount << " texts of " << code << " written to " << m_request.file << "\n";
        // Texts left out are listed, but the export still counts as done (0).
        for (const std::string& left : result.leftOut)
            m_out << "left out: " << left << "\n";
        return 0;
    }

    int Import()
    {
        exchange::ExchangeDocument document;
        std::vector<exchange::ExchangeProblem> problems;
        // The file's language is used only when the file was read and no --language was given, so
        // the command line wins. When the file names a language the list does not know, the run
        // goes on with the current language, if any. It stops with 2 only when the file names none
        // and no language is current.
        if (exchange::ReadExchangeFile(m_request.file, document, problems) && m_request.language.empty()) {
            // The file's language, when the list knows it, is the catalogue's for the preview.
            if (LanguageInfo* language = FindLanguage(m_context, document.language)) {
                m_context.currentLanguage = language;
                m_context.catalogue.LoadLanguage(Utf16ToUtf8(language->code));
            } else if (document.language.empty() && !m_context.currentLanguage) {
                m_err << "LinguaDesk: " << m_request.file << " names no language: give --language CODE\n";
                return 2;
            }
        }
        exchange::ImportPreview preview;
        // The preview runs only when reading found no problems. Without a current language, the
        // services stay default-constructed and are still passed by address.
        if (problems.empty()) {
            catalogue::CheckServices services;
            if (m_context.currentLanguage)
                services = m_context.quality.Prepare(*m_context.currentLanguage, {}, m_context.catalogue);
            preview = exchange::PreviewImport(m_context.catalogue, document, catalogue::kAllCheckKinds, &services,
                                              catalogue::TaggedLanguages(m_context.languages));
            problems = preview.problems;
        }
        // Problems from reading or from the preview stop the run before any verdict is printed and
        // before AcceptImport, so the catalogue takes nothing.
        if (!problems.empty()) {
            m_err << "LinguaDesk: " << m_request.file << " was not imported; nothing has changed:\n";
            for (const exchange::ExchangeProblem& problem : problems)
                m_err << "  " << exchange::ProblemText(problem) << "\n";
            return 1;
        }
        for (const exchange::ImportItem& item : preview.items) {
            m_out << "line " << item.line << ": " << StatusWord(item.status) << ": \"" << OneLine(item.english) << "\"";
            if (!item.newText.empty())
                m_out << " -> \"" << OneLine(item.newText) << "\"";
            std::string remarks = item.reason;
            if (item.status == exchange::ImportStatus::Refused)
                remarks = "the symbol " + Utf16ToUtf8(item.refusedSymbol) + " does not match the English";
            for (catalogue::CheckKind kind : item.warnings)
                remarks += std::string(remarks.empty() ? "" : "; ") + "warning: " + KindName(kind);
            if (!remarks.empty())
                m_out << " (" << OneLine(remarks) << ")";
            m_out << "\n";
        }
        // Accepted edits go into the in-memory catalogue only. With none, the run fails with 1 and
        // writes no package.
        const int accepted = exchange::AcceptImport(m_context.catalogue, preview);
        if (accepted == 0) {
            m_out << "Nothing to import; no package written.\n";
            return 1;
        }
        // The package is built from the catalogue's revisions, that is, the edits just accepted,
        // together with the patch image Go copied into the context.
        const platform::FileResult written = output::WriteReviserPackage(
            m_request.package, m_context.patchImage, output::BuildRevisionDocument(m_context.catalogue.Revisions()),
            m_setting.folder);
        if (!written) {
            m_err << "LinguaDesk: " << m_request.package << " could not be written: " << written.Reason() << "\n";
            return 1;
        }
        m_out << accepted << " edits of " << m_context.catalogue.LanguageCode() << " written to " << m_request.package
              << "\n";
        return 0;
    }

    // No language means bad usage (2). With a language, the exit code is 1 when there is any
    // finding and 0 when there are none.
    int Check()
    {
        if (!m_context.currentLanguage) {
            m_err << "LinguaDesk: no language chosen: give --language CODE\n";
            return 2;
        }
        // The entries are copied into a vector because each finding names its entry by index into
        // this vector.
        std::vector<catalogue::TextEntry> entries;
        for (const auto& entry : m_context.catalogue.Entries())
            entries.push_back(*entry);
        const catalogue::CheckServices services =
            m_context.quality.Prepare(*m_context.currentLanguage, {}, m_context.catalogue);
        const std::vector<catalogue::SweepFinding> findings =
            catalogue::SweepLanguage(entries, services, catalogue::kAllCheckKinds);
        const std::string& format = m_request.format;
        if (format == "csv") {
            m_out << catalogue::FindingsCsv(findings, entries,
                                            [](catalogue::CheckKind kind) { return KindName(kind); });
        } else if (format == "json") {
            // One object per line inside the array; with no findings the output is just [].
            m_out << "[";
            for (std::size_t i = 0; i < findings.size(); ++i) {
                const catalogue::TextEntry& entry = entries[findings[i].entry];
                m_out << (i ? ",\n " : "\n ") << "{\"kind\": " << JsonText(KindName(findings[i].kind))
                      << ", \"string\": " << JsonText(std::string(entry.stringId))
                      << ", \"english\": " << JsonText(std::string(entry.english))
                      << ", \"translation\": " << JsonText(std::string(entry.translation))
                      << ", \"difference\": " << JsonText(findings[i].detail) << "}";
            }
            m_out << (findings.empty() ? "]\n" : "\n]\n");
        } else {
            // Tab-separated columns. OneLine turns tabs and line breaks inside texts into escapes,
            // so each finding stays on one line with five columns.
            for (const catalogue::SweepFinding& finding : findings) {
                const catalogue::TextEntry& entry = entries[finding.entry];
                m_out << KindName(finding.kind) << "\t" << entry.stringId << "\t" << OneLine(std::string(entry.english))
                      << "\t" << OneLine(std::string(entry.translation)) << "\t" << OneLine(finding.detail) << "\n";
            }
        }
        return findings.empty() ? 0 : 1;
    }

    // Held by reference; RunHeadless builds Run as a temporary, so the arguments outlive it.
    const HeadlessRequest& m_request;
    const HeadlessSetting& m_setting;
    std::ostream& m_out;
    std::ostream& m_err;
    AppContext m_context;
};

} // namespace

// Builds a temporary Run and returns the exit code of Go.
int RunHeadless(const HeadlessRequest& request, const HeadlessSetting& setting, std::ostream& out, std::ostream& err)
{
    return Run(request, setting, out, err).Go();
}

} // namespace lingua::editor::headless
