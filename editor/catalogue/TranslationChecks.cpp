/*
 * Runs the translation checks from kCheckKindTable, whose rows give each kind its settings name,
 * check function and optional symbol extractor. FindWarnings asks for no detail, while
 * FindFindings collects the detail and the missing and extra symbols. Both return kinds in table
 * order.
 */
#include "editor/catalogue/TranslationChecks.h"

namespace lingua::editor::catalogue {

const CheckKindRow& RowOf(CheckKind kind)
{
    // The kind's value indexes the table, so the table must list the kinds in their enum order.
    return kCheckKindTable[static_cast<int>(kind)];
}

const std::vector<CheckKind>& AllCheckKinds()
{
    static const std::vector<CheckKind> kinds = [] {
        std::vector<CheckKind> all;
        for (const CheckKindRow& row : kCheckKindTable)
            all.push_back(row.kind);
        return all;
    }();
    return kinds;
}

const char* CheckKindName(CheckKind kind)
{
    return RowOf(kind).settingsName;
}

std::vector<CheckKind> FindWarnings(std::string_view english, std::string_view translation, CheckKinds enabled)
{
    // No services are given, so a check such as spelling that needs them finds nothing.
    return FindWarnings(CheckSubject{english, translation}, enabled);
}

std::vector<CheckKind> FindWarnings(const CheckSubject& subject, CheckKinds enabled)
{
    std::vector<CheckKind> warnings;
    for (const CheckKindRow& row : kCheckKindTable) {
        // A null detail lets a check skip building its text.
        if ((enabled & KindBit(row.kind)) && row.check(subject, nullptr))
            warnings.push_back(row.kind);
    }
    return warnings;
}

std::vector<Finding> FindFindings(const CheckSubject& subject, CheckKinds enabled)
{
    std::vector<Finding> findings;
    for (const CheckKindRow& row : kCheckKindTable) {
        std::string detail;
        if (!(enabled & KindBit(row.kind)) || !row.check(subject, &detail))
            continue;
        Finding finding{row.kind, std::move(detail), {}, {}};
        // Missing and extra symbols are filled only for kinds whose row has a symbols function.
        if (row.symbols)
            TokenDifference(row.symbols(subject.english), row.symbols(subject.translation), finding.missing,
                            finding.extra);
        findings.push_back(std::move(finding));
    }
    return findings;
}

} // namespace lingua::editor::catalogue
