// The firm's local table of symbol sectors in `.\$Sectors.txt`: the list
// `CSectorListDlg` (179, "Sectors"; the main frame's "Sector List") and the
// form `CEditSectorDlg` (180) of one entry. The trade point form reads the
// same file through ReadSectors.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

class CCmdUI;

namespace qel::firm {
struct CSector {
    CString Symbol, Sector, Subsector;
};
extern const wchar_t* const SectorsFile;
// The file's entries in file order: a line or field past its limit (511,
// 55, 207) or a line without three non-empty fields is skipped, never cut;
// a missing file gives none.
std::vector<CSector> ReadSectors(const wchar_t* fileName = SectorsFile);
// Writes every entry as "symbol,sector,subsector"; false when the file
// could not be written (the old one stays whole).
bool WriteSectors(const std::vector<CSector>& entries, const wchar_t* fileName = SectorsFile);
} // namespace qel::firm

class CSectorListDlg : public CDialog {
public:
    enum { IDD = 179 };
    static constexpr UINT SectorList = 1082, AddButton = 1083, EditButton = 1084, DeleteButton = 1085,
                          DeleteAllButton = 1105;

    explicit CSectorListDlg(CWnd* parent = nullptr);

    // The rows, in list order.
    std::vector<qel::firm::CSector> Rows() const;
    bool HasSymbol(const CString& symbol) const;
    // Adds a row in its place by symbol, selected and focused.
    void AddRow(const qel::firm::CSector& entry);

    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    // The row menu: the four buttons' commands, Edit... and Delete for
    // exactly one selected row, Delete All for a list with rows.
    afx_msg void OnListRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    // Adds a row in its place by symbol and leaves the selection as it is.
    int InsertRow(const qel::firm::CSector& entry);
};

class CEditSectorDlg : public CDialog {
public:
    enum { IDD = 180 };
    static constexpr UINT SymbolEdit = 1086, SectorEdit = 1087, SubsectorEdit = 1088;

    explicit CEditSectorDlg(CSectorListDlg* owner);

    CString m_title, m_symbol, m_sector, m_subsector;
    bool Adding() const;

    CSymbolEdit m_symbolEdit;
    CQelEdit m_sectorEdit, m_subsectorEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(const CString& text, CWnd& focus);
    CSectorListDlg* m_owner;
};
