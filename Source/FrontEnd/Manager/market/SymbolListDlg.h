// The symbol list dialogs ("Symbol List") of the scanner, the imbalance
// monitor and the exchange alerts window: one family over a small owner interface. The dialog is
// filled from the owner's symbol set when it opens, edits its own sorted
// list (add, remove, remove all, load and save stock list files) and hands
// the list back to the owner only on OK; Cancel touches nothing.
//
// Stock list files are Unicode text (a UTF-8 or UTF-16 mark chooses the
// encoding, none is UTF-16 little-endian); lines over 55 characters, blank
// lines, the blank-row marker "~~~", title lines ("*...") and the names of
// spreads the cache knows are skipped; "MSFT.N" loads as MSFT. Saving
// writes UTF-16 little-endian with its mark, one symbol and a CR LF a
// line, through a temporary file renamed over the old one.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CFileDialog;

// What the dialog needs of the window whose symbol set it edits.
class ISymbolListOwner {
public:
    virtual ~ISymbolListOwner() = default;
    // The set's symbols, as the dialog opens.
    virtual std::vector<CString> ListedSymbols() const = 0;
    // OK: the list as the user left it, alphabetical; a symbol loaded twice
    // comes twice (the owner's set keeps it once).
    virtual void TakeListedSymbols(const std::vector<CString>& symbols) = 0;
};

// The list's symbol field: a pasted symbol loses its outer blanks before
// the symbol field's own rules take it.
class CSymbolListEdit : public CSymbolEdit {
protected:
    bool CleanPaste(CString& piece) const override;
};

class CSymbolListDlg : public CDialog {
public:
    static constexpr UINT EditId = 1093, ListId = 1973, AddId = 1090, RemoveId = 1971, RemoveAllId = 1974,
                          LoadId = 1965, SaveId = 1967;
    static constexpr int MaxLineLength = 55;

    // `caption`: the owning window's, for the "Unable to open %s." box;
    // `maxLine`: the longest stock list line taken (the imbalance monitor's
    // lists take 95 characters).
    CSymbolListDlg(UINT formId, const CString& caption, ISymbolListOwner& owner, CWnd* parent,
                   int maxLine = MaxLineLength);
    ~CSymbolListDlg() override;

    // The list's entries in their (alphabetical) order.
    std::vector<CString> Entries() const;
    // The edit's text added (trimmed) and then selected whole; false when
    // empty or already listed (ignoring case), the second with the warning
    // box (the imbalance monitor's dialog selects the edit's text then too).
    bool AddSymbol();
    void RemoveSelected();
    // After the question; false on No.
    bool RemoveAll();
    // The file's symbols in place of the list; false (the list unchanged)
    // when it cannot be read.
    bool LoadFile(const CString& path);
    bool SaveFile(const CString& path);

    CSymbolListEdit Edit;
    CQelListBox List;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnRemoveAll();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveAll(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

protected:
    bool m_selectAfterDuplicate = false;

private:
    void CannotOpen(const CString& path);
    // "Load..." and "Save..." run theirs as plain modal dialogs.
    INT_PTR RunFileDialog(CFileDialog& dialog);
    const CString m_caption;
    ISymbolListOwner& m_owner;
    const int m_maxLine;
};

// The scanner's (form 532).
class CScannerSymbolListDlg : public CSymbolListDlg {
public:
    static constexpr UINT FormId = 532;
    explicit CScannerSymbolListDlg(ISymbolListOwner& owner, CWnd* parent = nullptr);
};

// The imbalance monitor's (form 532, lines up to 95 characters).
class CImbMonSymbolListDlg : public CSymbolListDlg {
public:
    static constexpr UINT FormId = 532;
    static constexpr int MaxLine = 95;
    CImbMonSymbolListDlg(const CString& caption, ISymbolListOwner& owner, CWnd* parent = nullptr);
};

// The exchange alerts window's (form 208).
class CMdxSymbolListDlg : public CSymbolListDlg {
public:
    static constexpr UINT FormId = 208;
    explicit CMdxSymbolListDlg(ISymbolListOwner& owner, CWnd* parent = nullptr);
};
