// CSymbolListDlg: "Symbol List", the modal editor of a window's symbol
// list (the imbalance monitor's among them) over an owner that hands the
// entries in and takes them back at OK: Add (an entry equal to a listed
// one whatever its case is refused), Remove, Remove All, and Load and Save
// of a stock list file (UTF-16, one entry a line; reading skips empty
// lines, "~~~", lines beginning with "*", list names the cache knows, and
// lines over 95 characters, and takes a line's base symbol).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CGlobal;

class CSymbolListOwner {
public:
    virtual ~CSymbolListOwner() = default;
    virtual std::vector<CString> ListSymbols() const = 0;
    // The dialog's entries after OK.
    virtual void TakeListSymbols(const std::vector<CString>& symbols) = 0;
    // The caption of the file failure messages.
    virtual CString ListCaption() const = 0;
};

class CSymbolListDlg : public CDialog {
public:
    static constexpr int MaxLine = 95;

    CSymbolListDlg(UINT templateId, CWnd* parent, CSymbolListOwner& owner, CGlobal& global);

    // The entries of a stock list file's text, in file order.
    static std::vector<CString> ReadStockList(const CString& text, CGlobal& global);
    std::vector<CString> Entries() const;

    CSymbolEdit SymbolEdit;
    CQelListBox List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnRemoveAll();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateButtons();
    void ReportUnopened(const CString& path);
    CString TrimmedEdit() const;

    CSymbolListOwner& m_owner;
    CGlobal& m_global;
};
