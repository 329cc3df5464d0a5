// What the Accounts and Commission pages share: an available and an
// assigned sorted list box with ">", "<", ">>" and "<<", double-clicks that
// move one entry, the labels and enabling that follow the General page's
// station type, and the assignments collected when the page is left.
#pragma once

#include "FrontEnd/Manager/admin/traders/TlSheetHost.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "Platform/Gui/PropertySheet.h"

#include <vector>

class CStationItem;

namespace traderlist {

// The control ids and label texts of one of the two pages.
struct AssignIds {
    UINT MoveRight, MoveLeft, MoveAllRight, MoveAllLeft;
    UINT AvailableTraderId, AssignedTraderId; // labels for a trader: string ids
    LPCTSTR AvailableTrader, AssignedTrader;  // and their texts without them
    bool RuleForAll; // ">>" and "<<" enabled only while their source list has entries
};

} // namespace traderlist

class CTlAssignPage : public CPropertyPage {
public:
    enum : UINT { IdAvailableLabel = 1774, IdAvailable = 1775, IdAssignedLabel = 1776, IdAssigned = 1777 };

    CTlAssignPage(UINT templateId, const traderlist::AssignIds& ids, CTlSheetHost* host, const CStationItem* record);

    BOOL OnKillActive() override;

    // The General page's station type, 'T' without a host.
    TCHAR StationType() const;
    // For a super manager: empties both lists and shows "(All groups)"
    // alone as assigned; false for the other types, which find the
    // assigned list emptied when it showed "(All groups)".
    bool ShowAllGroupsForSuper();
    // Moves every selected (or every) entry of one list to the other.
    void MoveEntries(bool toAssigned, bool all);
    // Moves the entry at the list's caret (enabled lists only).
    void MoveCaretEntry(bool fromAvailable);
    void UpdateExtents();
    // Adds `texts` to a list; duplicates are skipped unless `keepDuplicates`.
    static void AddTexts(CListBox& list, const std::vector<CString>& texts, bool keepDuplicates);
    // Deletes the first entry whose text equals `text` exactly.
    static void DeleteExact(CListBox& list, const CString& text);
    std::vector<CString> Texts(const CListBox& list) const;

    const CStationItem* Record;
    TCHAR ListType = 0;
    bool ReplyReceived = false;
    // Set when the page is left with nothing assigned after a reply; the
    // send step takes the last value (see Collected).
    bool NoEntries = false;
    bool Visited = false;
    std::vector<CString> Collected;
    CQelListBox Available, Assigned;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnUpdateMove(CCmdUI* pCmdUI);
    afx_msg void OnUpdateList(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLabel(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

protected:
    CTlSheetHost* m_host;
    traderlist::AssignIds m_ids;
};
