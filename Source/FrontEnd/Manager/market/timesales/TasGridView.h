// CTasGridView: the time and sales view, a form view on dialog 631 whose
// grid 2251 shows the newest 150 prints and quotes, newest first. It owns
// the window's settings, the 13 columns, the rows (through its windowless
// CTasIntake), the symbol list, the settings sheet and the view's commands:
// copy, drop, link, focus windows, right-button drag and the menus.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "FrontEnd/Manager/market/timesales/TasRows.h"
#include "FrontEnd/Manager/market/timesales/TasSettings.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Ole.h"

#include <functional>
#include <memory>
#include <vector>

class CTasFrame;
class CQuoteMsg;
class CQuoteRplyMsg;

class CTasGridView : public CFormView {
    DECLARE_DYNCREATE(CTasGridView)
public:
    CTasGridView();
    ~CTasGridView() override;

    void OnInitialUpdate() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DWORD OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point) override;
    void OnDraw(CDC*) override {}

    // --- Settings (TasViewSettings.cpp)
    void LoadSettings();
    void SaveSettings(bool release);
    // The section's file, as the frame chooses it.
    CString SectionFile() const;
    void OnSettings();
    void OnSaveAsDefault();
    // What the settings sheet's OK takes from its pages (the sheet's
    // closing step, also run by the tests on page values).
    struct SheetValues;
    void ApplySheet(const SheetValues& values);

    // --- Grid (TasGridView.cpp)
    void InitGrid();
    void BuildColumns(const std::vector<CQelColumn>& entries);
    std::vector<CQelColumn> GetColumns() const;
    void ApplyColumnOrder(const std::vector<CQelColumn>& entries);
    int GetColumnId(int gridColumn) const;
    int GridColumnOf(int id) const { return id >= 0 && id < tas::ColumnCount ? m_columnOf[id] : -1; }
    void UpdateHeaderRow();
    void ApplyColors();
    void ApplyFont();
    void ResizeGrid();
    void CreateRows();
    void AddGridRow(CTasRow* row, int position, bool owns);
    // The grid's row of a data row index (0 the top data row).
    CTasDataRow* DataRowOfGridRow(int gridRow) const;
    CString GetCellText(int gridRow, int id) const;
    const wchar_t* GetRowColumnText(const CTasDataRow* dataRow, int id) const
    {
        return Intake.GetRowColumnText(dataRow, id);
    }
    // Copy All's text: one line per grid row below the header.
    CString CopyAllText() const;
    void ScrollToNewest();

    // --- Intake (TasViewIntake.cpp)
    void OnQuoteMsg(CQuoteMsg* msg);
    void OnQuoteReply(CQuoteRplyMsg* reply);
    void ShowRows();
    void ResetRows();
    void RefreshRowTexts();
    void RefreshBrokerNames();
    void ClearPagingState() {}

    // --- Symbol list (TasSymbolList.cpp)
    void AddListSymbol(const CString& symbol, const CString& display);
    bool RemoveListSymbol(const CString& symbol, const CString& display);
    void ClearSymbolList(bool emptyCombo);
    void RequestListQuotes(bool subscribe);
    void LoadSymbolList();
    void SaveSymbolList();
    void OnSymbolList();
    void OnUpdateSymbolList(CCmdUI* pCmdUI);

    // --- Commands (TasCommands.cpp)
    void BeginRightDrag(CPoint point, bool fromGrid = false);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    void OnSetLinkSymbol();
    void OnUpdateSetLinkSymbol(CCmdUI* pCmdUI);
    void OnCopyAll();
    void SwitchToFocusWindow();
    // A dropped text: a drag-and-drop record whose first symbol (or first
    // text) becomes the window's; false when it names none.
    bool DropSymbolText(const CString& text);

    CGridCtrl Grid;
    CTasSettings Settings;
    CTasIntake Intake;
    CTasFrame* Frame = nullptr;
    std::unique_ptr<CFont> Font;
    CString RightClickedSymbol;
    bool Dragging = false;
    bool BackgroundPainted = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnColumnMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettingsCommand() { OnSettings(); }
    afx_msg void OnSaveAsDefaultCommand() { OnSaveAsDefault(); }
    afx_msg void OnSymbolListCommand() { OnSymbolList(); }
    afx_msg void OnSwitchToFocusWindow() { SwitchToFocusWindow(); }
    afx_msg void OnSetLinkSymbolCommand() { OnSetLinkSymbol(); }
    afx_msg void OnCopyAllCommand() { OnCopyAll(); }
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ShowWindowMenu(CPoint screen);
    void EndRightDrag(CPoint point, bool fromGrid);
    int m_columnOf[tas::ColumnCount];
    COleDropTarget m_dropTarget;
    CRect m_clickBox;
    CPoint m_dragOffset;
    bool m_dragFromGrid = false;
    bool m_listLoaded = false;
};

// The values the settings sheet hands back on OK.
struct CTasGridView::SheetValues {
    CTasSettings Settings;
    std::vector<int> ColumnStates; // by grid position, 1 ticked
    bool FontChosen = false;
    LOGFONT Font{};
};
