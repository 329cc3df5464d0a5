// The two panes of the staged algo order window: `CTmView`, the form with
// a grid and its column positions that both derive from; `CAoeStagedView`
// (form 356), the stage of prepared algo orders with its totals, kept in
// the stage file; and `CAoeOrderView` (form 355), the sent algo orders
// with their filter buttons and column layout.
#pragma once

#include "FrontEnd/Manager/algo/staged/AoeColumns.h"
#include "FrontEnd/Manager/algo/staged/AoeCreateOrderDlg.h"
#include "FrontEnd/Manager/algo/staged/AoeIds.h"
#include "FrontEnd/Manager/core/cache/StageFile.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/FormView.h"

#include <array>
#include <vector>

class CAoeFrame;

class CTmView : public CFormView {
    DECLARE_DYNAMIC(CTmView)
public:
    static constexpr COLORREF BuyColour = RGB(88, 184, 254), SellColour = RGB(255, 72, 72);
    static constexpr COLORREF OtherSideColour = RGB(255, 80, 255);

    CTmView(UINT formId, UINT gridId);
    ~CTmView() override = default;

    void OnInitialUpdate() override;
    CGridCtrl& Grid() { return m_Grid; }
    CAoeFrame* Frame() const { return m_pFrame; }
    // The grid column showing common column `id`, or -1.
    int ColumnOf(int id) const { return id >= 0 && id < aoe::StageColumns ? m_Cols[static_cast<size_t>(id)] : -1; }

    int StatusColourScheme = 100;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The layout last built with the grid's current widths.
    std::vector<CQelColumn> CurrentLayout() const;
    // Lays the grid out below the controls above `m_GridTop`.
    void FitGrid();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

protected:
    CGridCtrl m_Grid;
    UINT m_GridId;
    CAoeFrame* m_pFrame = nullptr;
    std::array<int, aoe::StageColumns> m_Cols{};
    std::vector<CQelColumn> m_Layout;
    int m_GridTop = 0;
};

class CAoeStagedView : public CTmView {
    DECLARE_DYNCREATE(CAoeStagedView)
public:
    CAoeStagedView();
    ~CAoeStagedView() override;

    void OnInitialUpdate() override;

    // The grid's columns from a layout, in its order and with its widths;
    // every row keeps all its fields.
    void BuildColumns(const std::vector<CQelColumn>& layout);
    // The current layout: (id, width) per grid position.
    std::vector<CQelColumn> GetColumnSet() const;

    // A row from a record, or from a template line applied with `with`.
    int AddRowFromStagedOrder(const CStagedOrder& order, const CTemplateOrder* with = nullptr);
    // The record of a row; with a total above 0 also its share of it.
    void RowToStagedOrder(CStagedOrder& order, int row, int total = 0) const;
    std::vector<CStagedOrder> StagedOrders() const;
    int RowCount() const { return m_Grid.GetSafeHwnd() ? m_Grid.GetRowCount() - 1 : 0; }
    bool IsRowTicked(int row) const;

    // The stage into a file (total 0: the stage file); a failure says so.
    bool SaveStagedOrders(const CString& path, int total);
    // Rows from a stage file (no template) or a template applied with `with`.
    void LoadStagedOrders(const CString& path, const CTemplateOrder* with);
    // The buy total and the others' total under the buttons.
    void UpdateTotals();
    int BuyTotal() const { return m_BuyTotal; }
    int OtherTotal() const { return m_OtherTotal; }

    // "Create...": the dialog, then the rows it asks for.
    void OnCreateOrder();
    // Rows from the create dialog's values: split shares with the window's
    // defaults, or the template applied; the stage file written after.
    void CreateRows(const aoe::CreateValues& values);
    // Deletes the ticked rows.
    void OnDeleteSelected();

    // Sends the ticked rows, bottom to top; a row leaves when the common
    // order check took its order.
    void OnSendSelected();
    // One row's order through this window's rules and the common check;
    // false (the reason in the send errors) when it was not taken.
    bool SendRow(int row);
    const CString& SendErrors() const { return m_SendErrors; }

    // The stage file.
    static constexpr LPCTSTR StageFile = _T(".\\$QelAoe.dat");

    // Defaults of new rows and the view's options (the section's keys).
    CString DefDest, DefStrategy, DefPrice, DefAcct, DefAgg, DefStart, DefEnd, DefDisplay, DefSlices, DefMaxVol,
        DefMinVol, DefDuration, DefTargetPctVol, DefMktStruct, DefRatio, DefPairID, DefLocateBroker;
    bool Slices = false, VerifyQty = true, SaveStage = false, StrUser = false;
    int SplitType = 0;
    CString Template, ImpFile;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSendCommand() { OnSendSelected(); }
    afx_msg void OnCreateCommand() { OnCreateOrder(); }
    afx_msg void OnDeleteCommand() { OnDeleteSelected(); }
    afx_msg void OnUpdateAnyTicked(CCmdUI* pCmdUI);
    afx_msg void OnTickAll();
    afx_msg void OnUntickAll();
    afx_msg void OnUpdateHasRows(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void SetupGrid();
    void SetRowFromRecord(int row, const CStagedOrder& order);
    void FreeRowData(int row);
    void TickRows(bool tick);
    int m_BuyTotal = 0, m_OtherTotal = 0;
    CString m_SendErrors;
};

class CAoeOrderView : public CTmView {
    DECLARE_DYNCREATE(CAoeOrderView)
public:
    CAoeOrderView();

    void OnInitialUpdate() override;
    std::vector<CQelColumn> GetColumnLayout() const;
    void ApplyColumnLayout(const std::vector<CQelColumn>& layout);
    // The filter buttons from the two flags: "All", "Open", "Closed" or none.
    void SelectFilterButton();

    bool ShowOpen = true, ShowClosed = true;

protected:
    afx_msg void OnFilter(UINT id);
    DECLARE_MESSAGE_MAP()

};
