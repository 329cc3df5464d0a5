// What the account sheet's pages and dialogs share: check boxes bound to
// flag bits of a value record, decimals shown with a fixed count of places,
// dialogs run through CFamilyContext::DoModalDialog, the last-state ini of the
// pages' defaults, the lists taken over and filled.
#pragma once

#include "Platform/Gui/Afx.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <initializer_list>

// A check box of a flag bit: its id, word (0-3: Flags to Flags4) and bit.
struct CAlBoxBit {
    int Id, Word;
    unsigned Bit;
};

// Exchanges each box with its bit's member of the record (R::BoxOf).
template <class R, size_t N> void DDX_Boxes(CDataExchange* pDX, R& values, const CAlBoxBit (&boxes)[N])
{
    for (const CAlBoxBit& box : boxes)
        if (BOOL* value = values.BoxOf(box.Word, box.Bit))
            DDX_Check(pDX, box.Id, *value);
}

// Empties `combo` and fills it with the texts of the string ids in their order.
void FillTextList(CComboBox& combo, std::initializer_list<UINT> texts);
// Takes over list `id` of `window` with `combo` (once per window) and fills
// it as FillTextList does.
void FillSheetCombo(CWnd& window, int id, CComboBox& combo, std::initializer_list<UINT> texts);
// Shows "%.*f" of the value in control `id`.
void SetDecimalText(CWnd& window, int id, double value, int places);
// A leave check that failed: its text in an "Error" box with the warning
// icon, the focus on control `focus`; FALSE, so that the page stays.
BOOL RefuseOnPage(CWnd& page, LPCTSTR text, int focus);
// Runs a dialog modally through the application (its test hook included).
INT_PTR RunSheetDialog(CDialog& dialog);
// The last-state ini file that holds the pages' defaults.
CString SheetDefaultsIni();
