// The window's settings sheet, "Algo Order Entry Settings": the General
// page (the defaults of new staged orders on the defaults panel, in percent
// mode, and the overnight option) and the Display page (the visible columns
// of both grids). The frame fills the pages before the sheet runs and takes
// their values back on OK; the pages keep nothing.
#pragma once

#include "FrontEnd/Manager/algo/staged/AoeDefaultsPanel.h"
#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/PropertySheet.h"

#include <vector>

class CAoeFrame;
class CGridCtrl;

class CAoeGeneralPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 298;
    explicit CAoeGeneralPg(CAoeFrame* frame = nullptr);

    CAoeFrame* Frame;
    aoe::DefaultValues Defaults;
    BOOL SaveStage = FALSE;
    // Hidden on the page: they come back as they were given.
    BOOL VerifyQty = FALSE, MleuGtc = FALSE;
    bool SlicesMode = false;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnKillActive() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnDestChange();
    afx_msg void OnUpdateSlices(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDuration(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTime(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CAoeDefaultsPanel m_Panel;
};

class CAoeDisplayPg : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 299;
    explicit CAoeDisplayPg(CAoeFrame* frame = nullptr);

    CAoeFrame* Frame;
    // (column id, width) per grid position; a width of 0 hides the column.
    std::vector<CQelColumn> StageColumns, OrderColumns;

protected:
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    afx_msg void OnSelectAllStage() { m_Stage.CheckAll(1); }
    afx_msg void OnClearAllStage() { m_Stage.CheckAll(0); }
    afx_msg void OnSelectAllOrders() { m_Orders.CheckAll(1); }
    afx_msg void OnClearAllOrders();
    afx_msg void OnUpdateOrderList(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CQelCheckListBox m_Stage, m_Orders;
};
