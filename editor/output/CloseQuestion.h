#pragma once
// The question asked when the main window closes with edits that are not yet
// saved or exported, or not yet reported.

namespace lingua::editor::output {

enum class CloseQuestion {
    None,      // close at once
    AskExport, // IDS_ERR_LEAVE_ASK_EXPORT
    AskReport, // IDS_ERR_LEAVE_ASK_REPORT
};

constexpr CloseQuestion ChooseCloseQuestion(bool unsavedRevisions, bool unreportedRevisions)
{
    if (unsavedRevisions)
        return CloseQuestion::AskExport;
    return unreportedRevisions ? CloseQuestion::AskReport : CloseQuestion::None;
}

// The string-table key of the question's first line; null for None.
constexpr const char* CloseQuestionKey(CloseQuestion question)
{
    switch (question) {
    case CloseQuestion::AskExport:
        return "IDS_ERR_LEAVE_ASK_EXPORT";
    case CloseQuestion::AskReport:
        return "IDS_ERR_LEAVE_ASK_REPORT";
    case CloseQuestion::None:
        break;
    }
    return nullptr;
}

// Second line of every close-time question.
constexpr const char* kCloseQuestionTail = "IDS_ERR_LEAVE2";

} // namespace lingua::editor::output
