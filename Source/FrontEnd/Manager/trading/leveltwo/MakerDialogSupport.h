// What the maker dialogs share: their warnings, the Delete All question,
// the Delete key of their lists and the run of the dialogs they open.
#pragma once

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoMakerDlgIds.h"
#include "FrontEnd/Manager/trading/ticket/ListDialogParts.h"
#include "Platform/Gui/Dialog.h"

namespace makerdlg {

// The list dialogs' shared parts (the ticket's).
using qel::listdlg::AskDeleteAllEntries;
using qel::listdlg::DeleteSelectedLine;
using qel::listdlg::IsDeleteKeyIn;
using qel::listdlg::TrimmedText;

// The text `text` (with `argument` put in for its "%s" when given) in the
// application's box.
inline void Warn(CWnd* owner, UINT text, UINT caption, UINT icon = MB_ICONWARNING,
                 const CString& argument = CString())
{
    CString message = LoadResString(text);
    if (!argument.IsEmpty())
        message.Format(LoadResString(text), argument.GetString());
    ShowAppMessageBox(owner, message, LoadResString(caption), MB_OK | icon);
}


// Whether `text` may stand in the window's "~key,id,id," records: no
// control character, no "~" (which starts a record) and, unless `commas`,
// no comma (which ends a field).
inline bool FitsMakerRecords(const CString& text, bool commas = false)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c < 0x20 || c == 0x7F || c == L'~' || (c == L',' && !commas))
            return false;
    }
    return true;
}


// A dialog opened from a maker dialog: through the program's modal runner
// (which tests answer), without disabling the trading windows again.
inline INT_PTR RunDialog(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

} // namespace makerdlg
