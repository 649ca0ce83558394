// The main window's revision output: Save, the Tools commands and the close
// of the window, carried out by the window's RevisionCommands.

#include "editor/ui/CLinguaDeskDlg.h"

#include "editor/ui/RevisionCommands.h"

namespace lingua::editor::ui {

void CLinguaDeskDlg::OnSave()
{
    m_revisionCommands->Save();
}

bool CLinguaDeskDlg::MayClose()
{
    return m_revisionCommands->MayClose();
}

void CLinguaDeskDlg::OnCancel()
{
    if (MayClose())
        done(QDialog::Rejected);
}

void CLinguaDeskDlg::OnExportToFile()
{
    m_revisionCommands->ExportToFile();
}

void CLinguaDeskDlg::OnExportToText()
{
    m_revisionCommands->ExportToText();
}

void CLinguaDeskDlg::OnReport()
{
    m_revisionCommands->Report();
}

void CLinguaDeskDlg::OnRevisionNote()
{
    m_revisionCommands->RevisionNote();
}

} // namespace lingua::editor::ui
