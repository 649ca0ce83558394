// The main window's revision output: Save, the Tools commands and the close
// of the window. Until the output commands are written, Cancel and the close
// box simply close the window and the other commands do nothing.

#include "editor/ui/CLinguaDeskDlg.h"

void CLinguaDeskDlg::OnSave() {}

bool CLinguaDeskDlg::MayClose()
{
    return true;
}

void CLinguaDeskDlg::OnCancel()
{
    if (MayClose())
        done(QDialog::Rejected);
}

void CLinguaDeskDlg::OnExportToFile() {}

void CLinguaDeskDlg::OnExportToText() {}

void CLinguaDeskDlg::OnReport() {}

void CLinguaDeskDlg::OnRevisionNote() {}
