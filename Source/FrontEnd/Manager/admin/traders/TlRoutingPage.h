// CTlRoutingPage: the trader settings sheet's "Destinations" page (327):
// the firm's destinations from the connect server, one row per destination
// and instrument, ticked where the trader may route; leaving the page makes
// the ticked rows the trader's routing entries. Unticked rows can be
// hidden; one firm-wide set of defaults lives in the last-state file.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>
#include <vector>

class CPropDestListRplyMsg;
class CStationItem;
class CTraderListView;

namespace traderlist {
// The defaults key of a row: "%s,%s" of destination and instrument text,
// "ARCA=" written "ARCA+"; a '%', '=', ';', '[', ']', CR or LF left in the
// key is written as '%' and two hex digits, so that a server's name cannot
// break the file's lines or keys.
CString RoutingDefaultKey(const CString& dest, const CString& instrumentText);
} // namespace traderlist

class CTlRoutingPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 327;
    enum : int {
        IdList = 1747, IdHide = 1023, IdSelectAll = 1767, IdClearAll = 1766, IdSaveDefault = 1696,
        IdRestoreDefaults = 1793,
    };

    CTlRoutingPage(CTraderListView* view, const CStationItem* record);
    ~CTlRoutingPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    void OnDestinationListReply(const CPropDestListRplyMsg& reply);
    // The General page's import: the record, its entries, a new request at
    // the next activation.
    void Import(const CStationItem& record, std::vector<std::unique_ptr<CRoutingItem>> entries);

    void SortRows();
    void ShowAllDestinations();
    static int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM parameter);

    afx_msg void OnSelectAll();
    afx_msg void OnClearAll();
    afx_msg void OnSaveAsDefault();
    afx_msg void OnRestoreDefaults();
    afx_msg void OnHideUnselected();

    bool NoDestinations = false;
    bool Loaded = false; // a destination list has been taken in
    bool Refresh = false;
    int SortColumn = 0;
    bool Ascending = true;
    int HideValue = 0;
    // The routing entries: the record's until the page is left, the ticked
    // rows after; the request takes them.
    std::vector<std::unique_ptr<CRoutingItem>> Entries;
    CQelListCtrl List;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void RequestDestinations();
    void CopyRecordEntries();
    void CheckEveryRow(bool on);
    void AppendRow(const CPropDestItem& dest, bool checked);
    bool Hiding() const;
    CString RowKey(int row, LPCTSTR format) const;
    const CStationItem* m_record;
    CTraderListView* m_view;
    bool m_filling = false;
    std::vector<std::unique_ptr<CPropDestItem>> m_dests;
};
