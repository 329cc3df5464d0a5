// CTlStationPage: the trader settings sheet's "Traders" page (330): for a
// Manager, the firm's traders it supervises ("Assigned:") beside the
// others ("Available:"), the assigned ones asked from the connect server
// page by page; a Super Manager shows "(All traders)", a Trader nothing.
// Only a Super Manager moves traders.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/PropertySheet.h"

#include <vector>

class CStationItem;
class CStationListRplyMsg;
class CTraderListView;

class CTlStationPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 330;
    enum : int {
        IdAvailable = 1775, IdAssigned = 1777, IdAdd = 1744, IdRemove = 1743, IdAddAll = 1745, IdRemoveAll = 1746,
    };

    CTlStationPage(CTraderListView* view, const CStationItem* record);

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void OnAssignedTradersReply(const CStationListRplyMsg& reply);
    void RequestAssignedTraders(const CStringA& last);

    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnAddAll();
    afx_msg void OnRemoveAll();
    afx_msg void OnAvailableDblClk();
    afx_msg void OnAssignedDblClk();

    // The assigned traders handed to the request, filled when the page is
    // left, and whether the complete list was left empty.
    std::vector<CStringA> Stations;
    bool NoStations = false;
    bool Complete = false;
    CQelListBox Available, Assigned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAddAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRemoveAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLists(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    TCHAR EditedType() const;
    CString EditedTrader() const;
    bool CanMove() const;
    void Move(CListBox& from, CListBox& to, bool selectedOnly);
    void MoveAtCaret(CListBox& from, CListBox& to);
    void ResetExtents();
    TCHAR m_lastType = 0;
    CTraderListView* m_view;
    [[maybe_unused]] const CStationItem* m_record; // the record shown, kept as handed over
    CStringA m_askedAfter;
    bool m_asked = false;
};
