// The Level II page's two maker dialogs. Both edit a list and write it into
// the map they were given only on OK; Cancel leaves the map as it was.
//
// CL2SymMakersDlg: "Highlighted Makers" (1956), per symbol ("*" for every
// symbol) the makers whose rows are highlighted; the list loads from and
// saves to a text file of "symbol,maker,maker" lines.
//
// CL2MakerColorsDlg: "Market Maker Colors" (492), per maker a background
// and a text colour.
#pragma once

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoMakerDlgIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoValues.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CCmdUI;

// One line of a makers file: the symbol and its makers as one text.
struct CSymbolMakersLine {
    CString Symbol;
    CString Makers;
};

// The longest makers file line and symbol part read; longer lines are
// skipped.
constexpr int MakersFileLineLength = 1023;
constexpr int MakersFileSymbolLength = 767;

// The file's lines that hold a symbol, a comma and makers (UTF-16 text);
// others are skipped. False when the file cannot be read.
bool ReadSymbolMakersFile(const CString& path, std::vector<CSymbolMakersLine>& lines);
// "symbol,makers" a line, the makers without blanks, through a temporary
// file renamed over the old one. False when it could not be written.
bool WriteSymbolMakersFile(const CString& path, const std::vector<CSymbolMakersLine>& lines);

class CL2SymMakersDlg : public CDialog {
public:
    enum { IDD = IDD_L2_SYM_MAKERS };

    explicit CL2SymMakersDlg(SymbolMakerMap& symbolMakers, CWnd* parent = nullptr);

    // The list's rows in list order.
    std::vector<CSymbolMakersLine> Rows() const;
    // Adds a row or replaces the makers of the row of exactly this symbol.
    void SetRow(const CString& symbol, const CString& makers);

    CSymbolEdit SymbolBox;
    CQelEdit MakersBox;
    CQelListCtrl List;
    SymbolMakerMap& SymbolMakers;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ClearEntries();
};

class CL2MakerColorsDlg : public CDialog {
public:
    enum { IDD = IDD_L2_MAKER_COLORS };

    explicit CL2MakerColorsDlg(MakerColorMap& makerColors, CWnd* parent = nullptr);

    // Adds a row owning a copy of `pair`.
    void AddRow(const CString& maker, const COLORPAIR& pair);
    // The row of exactly this maker; -1 when none.
    int FindRow(const CString& maker) const;

    CQelEdit MakerBox;
    CColourButton BackButton;
    CColourButton TextButton;
    CQelListCtrl List;
    MakerColorMap& MakerColors;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
