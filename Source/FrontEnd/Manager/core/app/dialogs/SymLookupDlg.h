// CSymLookupDlg: the modeless "Symbol Lookup" dialog. The trader picks a
// search kind ("Symbol" or "Company Name") and a text; Find sends a symbol
// lookup request to the quote servers under "-QUOTES-" and keeps the dialog
// busy (wait cursor, Find and Clear disabled, list empty) until the reply's
// fill or command 1135. The dispatcher fills Results (symbol to company name)
// from the reply and calls RefreshList, which lists one row per symbol.
//
// A row's symbol is dragged whole as a drag-and-drop record (Unicode text,
// copy effect), however long it is.
//
// The main view owns the dialog: it opens it with command 32878 (focusing an
// open one), and Cancel or the close box post the view's message 1134 (2 or
// 8) so that the view destroys it. Without a view the dialog ends itself.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlgIds.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"

class CGlobal;

class CSymLookupDlg : public CDialog {
public:
    enum { IDD = IDD_SYM_LOOKUP };
    static constexpr UINT ResultHashSize = 1201;

    // `view` is the window that owns the dialog and destroys it on 1134
    // (none: the dialog ends itself).
    explicit CSymLookupDlg(CGlobal* global = nullptr, HWND view = nullptr);
    ~CSymLookupDlg() override = default;

    // Lists one row per result (symbol, company name); then, when busy, ends
    // the wait and selects the search text.
    virtual void RefreshList();
    bool IsBusy() const { return m_busy; }
    // The drag-and-drop record of the selected row's symbol; empty without a
    // selected row or for an empty symbol.
    CString DragRecordText() const;

    CMapStringToString Results;
    CString SearchText;
    int SearchKind = 0; // 0 symbol, 1 company name

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override { OnFind(); }
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnFind();
    afx_msg void OnClear();
    afx_msg void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void EndWait();
    void EndByView(WPARAM reason);

    CGlobal* m_global;
    HWND m_view;
    bool m_busy = false;
    CComboBox m_kind;
    CSymbolEdit m_text;
    CListCtrl m_list;
};
