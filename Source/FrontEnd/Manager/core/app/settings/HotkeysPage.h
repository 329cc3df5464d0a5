// "Hot Keys" (template 177): every hot key of the hot key file in a list;
// order hot keys are added, edited and deleted, the fixed set of special hot
// keys get keys and names, the mode and the override key are chosen. The
// page never writes the hot key file: leaving it writes ".\$QelHotKey.tmp",
// which the settings dialog copies over the file after OK
// (CommitHotKeyFile) and deletes whatever the result.
#pragma once

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>

class CDC;
class CSettingsHost;
class CListCtrl;

class CHotkeysPage : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CHotkeysPage)
public:
    static constexpr UINT IDD = 177;
    static constexpr int ColumnCount = 17;
    static constexpr wchar_t FileName[] = L".\\$QelHotKey.dat";
    static constexpr wchar_t FactoryFileName[] = L".\\$QelHotKeyOrig.dat";
    static constexpr wchar_t TempFileName[] = L".\\$QelHotKey.tmp";

    CHotkeysPage();
    ~CHotkeysPage() override;

    // Set before the sheet opens.
    bool ManagerMode = true;
    bool EscKeyCxl = true; // "Cxl Last" added on Esc
    CString TraderId;      // the printed header's "Trader:"
    // What the order row editor offers: the station, its accounts and
    // destinations (null: none), and the price spin steps (plain, last digit).
    CSettingsHost* Host = nullptr;
    double PriceIncs[2] = {0.01, 0.01};
    // Set when the page's window was made: only then is there a file to copy.
    bool Visited = false;

    // The rows in list order (the list shows them; item i is row i).
    const HotKeyRows& Rows() const { return m_rows; }
    // Appends a copy of `row` as the last item with its column texts.
    void AddRow(const CHotKeyRow& row);
    // Sorts the rows (CompareHotkeyRows) and refills the list.
    void SortRows();
    bool IsKeyUsed(UINT key, UINT modifiers) const;
    bool IsNameUsed(const CString& name) const;
    bool HasSpecial(int action) const;
    // The lowest id from 11000 to 12999 that no row holds; 0 when all are.
    int FreeId() const;
    // Loads a hot key file into the list: a file that cannot be read gives
    // the built-in defaults and hot keys off; the special hot keys the file
    // lacks are added in memory (a default key in use is left off, and told
    // once). Nothing is written.
    void LoadFile(LPCTSTR path);
    // The index of the only selected item, or -1.
    int SelectedRow() const;

    // The commands, also for a test.
    void AddHotKey();
    void EditSelected();
    void DeleteSelected();
    void DeleteAll();
    void RestoreFactory();
    void RestoreColumns();
    void Print();

    // The editors of one row: the order row editor (add when `row` is null)
    // and the special row editors; true after OK. The dialogs install them;
    // tests put their own.
    std::function<bool(CHotkeysPage& page, CHotKeyRow* row)> EditOrderRow;
    std::function<bool(CHotkeysPage& page, CHotKeyRow& row)> EditSpecialRow;
    // The printer the print dialog chose (null: cancelled); tests print to
    // a PDF file.
    std::function<HDC()> ChoosePrinter;
    // Prints the list on `dc` ("Hot Keys", the header lines on every page, a
    // ruled table of the first 15 columns); the pages printed, 0 on failure.
    int PrintOn(CDC& dc);

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnEnable();
    afx_msg void OnModeChosen();
    afx_msg void OnAdd() { AddHotKey(); }
    afx_msg void OnEdit() { EditSelected(); }
    afx_msg void OnDelete() { DeleteSelected(); }
    afx_msg void OnDeleteAll() { DeleteAll(); }
    afx_msg void OnDefaults() { RestoreFactory(); }
    afx_msg void OnPrint() { Print(); }
    afx_msg void OnRestoreColumns() { RestoreColumns(); }
    afx_msg void OnListDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR*, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateEdit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    // Appends a row without its list item (the loads refill the list once).
    void Keep(const CHotKeyRow& row);
    void FillItem(int item);
    void Refill();
    void ApplyEnableRules();
    // Whether the list and its commands are usable: hot keys on, or always
    // in manager mode.
    bool ListEditable() const;
    // Writes the rows to the temporary file; FALSE after a refusal (shown).
    BOOL SaveToTemp();
    void BuiltInDefaults();
    // The special rows the list lacks, appended to the list and to the
    // file it was read from.
    void AddMissingSpecials(LPCTSTR path);
    int DefaultWidth(int column) const;

    CQelListCtrl m_list;
    HotKeyRows m_rows;
    int m_enable = 0, m_levelOne = 0;
    CString m_modeText, m_overrideText;
    int m_widths[ColumnCount];
    int m_order[ColumnCount];
};

// Copies the page's temporary file over the hot key file; false when the
// copy failed (the hot key file is then as it was).
bool CommitHotKeyFile();
