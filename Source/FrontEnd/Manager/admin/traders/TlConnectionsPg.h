// CTlConnectionsPg: the trader settings sheet's "Connections" page (1964):
// the trader's connect servers and the quote servers of each region, six
// lists of address and port, edited through a right-click menu or a
// double-click, saved as and restored from the local defaults (section
// "StationManager" of the last-state file).
#pragma once

#include "FrontEnd/Manager/core/app/login/NewConnectionDlg.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <memory>
#include <vector>

class CStationItem;
class CStationMaintRqstMsg;

namespace traderlist {

// One list: its control, server kind and region ("CS" lists have none).
struct ServerList {
    UINT Id;
    const char* ServerType;
    const char* Region;
    LPCTSTR Key;      // the defaults key
    UINT QuestionId;  // Delete All's question, and its English
    LPCTSTR Question;
};
constexpr int ServerListCount = 6;
extern const std::array<ServerList, ServerListCount> ServerLists;

// One address and port of a defaults value.
struct ServerAddress {
    CString Address;
    int Port = 0;
};
// The pieces "address:port," of a defaults value. A piece whose address
// has more than 49 characters or whose port is no number is skipped; a
// value is read up to 511 characters, less a piece the limit cuts.
std::vector<ServerAddress> ParseServerDefaults(const CString& value);
CString FormatServerDefaults(const std::vector<ServerAddress>& rows);
// The list a server entry is shown in (an index of ServerLists), -1 for a
// region the page does not show.
int ServerListOf(const CLoginServerItem& server);

} // namespace traderlist

class CTlConnectionsPg : public CPropertyPage, public CConnectionList {
public:
    static constexpr UINT TemplateId = 1964;
    enum : UINT { IdAdd = 1090, IdEdit = 1091, IdDelete = 1092, IdDeleteAll = 1105, IdSaveDefaults = 1696,
                  IdRestoreDefaults = 1793 };
    explicit CTlConnectionsPg(const CStationItem* record);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The General page's import: the source's servers, loaded at the next
    // activation.
    void SetImportedServers(const CStationItem& source);
    // NoLoginServer and a copy of every entry, once the page was shown.
    void FillRequest(CStationMaintRqstMsg& request);

    void AddRow(CListCtrl& list, const CString& address, int port);
    // Whether the current list holds a row of `address` (its IPv4 number)
    // and `port`; false without a current list. The connection dialog asks
    // it before it takes an entry, the row being edited included.
    bool IsConnectionInList(DWORD address, int port) const override;
    static void SortList(CListCtrl& list);
    void RestoreDefaults();
    void SaveDefaults();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    // The list a click or a command acts on; none before the first click.
    void SetCurrentList(int index) { m_current = index; }
    CQelListCtrl& List(int index) { return m_lists[static_cast<std::size_t>(index)]; }

    bool NoLoginServer = false;
    bool Reload = false;
    // The entries the page owns; those of regions it does not show are
    // kept apart and go back unchanged.
    std::vector<std::unique_ptr<CLoginServerItem>> Servers;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg void OnUpdateEdit(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void LoadFromRecord();
    void ShowEntries();
    CListCtrl* Current();
    // The row menu, the pop-up "CONNECTIONS" of the shared list menus.
    void ShowRowMenu(CListCtrl& list);
    bool OneMarked(CListCtrl& list) const;
    std::vector<std::unique_ptr<CLoginServerItem>> m_source; // the record's (or import's) servers
    bool m_hasSource = false;
    bool m_shown = false;
    std::vector<std::unique_ptr<CLoginServerItem>> m_unshown;
    int m_current = -1;
    std::array<CQelListCtrl, traderlist::ServerListCount> m_lists;
};
