// The main window's revision output: Save, the Tools commands and the close
// of the window, carried out by the window's RevisionCommands.

#include "editor/ui/CLinguaDeskDlg.h"

#include "editor/ui/RevisionCommands.h"

using lingua::ui::RevisionCommands;

void CLinguaDeskDlg::OnSave()
{
    RevisionCommands::Of(this, m_context, m_programFolder).Save();
}

bool CLinguaDeskDlg::MayClose()
{
    return RevisionCommands::Of(this, m_context, m_programFolder).MayClose();
}

void CLinguaDeskDlg::OnCancel()
{
    if (MayClose())
        done(QDialog::Rejected);
}

void CLinguaDeskDlg::OnExportToFile()
{
    RevisionCommands::Of(this, m_context, m_programFolder).ExportToFile();
}

void CLinguaDeskDlg::OnExportToText()
{
    RevisionCommands::Of(this, m_context, m_programFolder).ExportToText();
}

void CLinguaDeskDlg::OnReport()
{
    RevisionCommands::Of(this, m_context, m_programFolder).Report();
}

void CLinguaDeskDlg::OnRevisionNote()
{
    RevisionCommands::Of(this, m_context, m_programFolder).RevisionNote();
}
