// CTlGeneralPage: the trader settings sheet's first page "General" (193):
// id, description, large id, status, type, category, password and its
// strength rule, expiry, minimum version, residency and KVA, user data,
// equity limits and notes; Import copies another trader's settings.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/SkinControls.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/IPAddressCtrl.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/ToolTip.h"

#include <array>

class CCommListRplyMsg;
class CPropDestListRplyMsg;
class CStationItem;
class CStationMaintRqstMsg;
class CTraderListView;
struct CStationRecordFields;

class CTlGeneralPage : public CPropertyPage {
public:
    static constexpr UINT TemplateId = 193;
    enum : UINT {
        IdTrader = 1025, IdDescription = 1727, IdLargeId = 1026, IdStatus = 1875, IdType = 1771, IdCategory = 1772,
        IdPassword = 1052, IdStrong = 1947, IdExpires = 1845, IdMinVersion = 2398, IdCanadian = 2266,
        IdBrazilian = 2267, IdKva = 2268, IdKvaStatus = 1876, IdKvaExpires = 1846, IdShareLimit = 1053,
        IdDollarLimit = 1030, IdShareLabel = 2321, IdDollarLabel = 2322, IdNotes = 1873, IdImportFrom = 2075,
        IdImport = 1268,
    };
    static constexpr int UserIds[5] = {1852, 1857, 1858, 1869, 1870};

    CTlGeneralPage(CTraderListView* view, const CStationItem* record);
    ~CTlGeneralPage() override;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    // Relays every message to the trader id's tool tip first.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The values read from a record (every value but the id when importing).
    void LoadFrom(const CStationItem& record, bool withId);
    bool ValidateTraderAndPassword();
    // A new trader needs a password, and so does one whose record came with
    // one (an empty page would send none).
    bool PasswordRequired() const;
    // The page's share of the request.
    void FillRequest(CStationMaintRqstMsg& request) const;
    void OnImport();
    // The import's steps; the list window hands the replies on. The record
    // is taken over what the controls show when it arrives; false when they
    // cannot be read or no import name is left (the import ends).
    bool ImportTraderSettings(const CStationItem& record);
    void ImportRoutingDestinations(const CPropDestListRplyMsg& reply);
    void ImportCommissionList(const CCommListRplyMsg& reply);
    // Enables the KVA status and expiry (on activation, a click, and while
    // the sheet idles).
    void UpdateEnabling();
    bool KvaControlEnabled(UINT id) const;

    const CStationItem* Record = nullptr;
    TCHAR StationTypeCode = _T('T');
    TCHAR TraderTypeCode = _T('B');
    CString Trader, Description, LargeId, Password, Notes, ImportName;
    CString User[5];
    int StatusIndex = 0, TypeIndex = 0, CategoryIndex = 0, KvaStatus = 2;
    int Strong = 0, Canadian = 0, Brazilian = 0, Kva = 1;
    int ShareLimit = 0;
    double DollarLimit = 0;
    bool ExpirySet = false;
    __time64_t Expiry = 0, KvaExpiry = 0;
    std::array<int, 4> MinVersion{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The trader id's tip: the id as the edit shows it.
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnUpdateKva(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ShowLists();
    // Reads the controls; an empty import name is refused with a message.
    bool ReadForImport();
    CTraderListView* m_view;
    bool m_adding;
    CTraderEdit m_trader;
    // The texts (description, large id, password, user data, limits,
    // notes), the four lists and the import list (completing from it).
    std::array<CQelEdit, 11> m_texts;
    std::array<CQelCombo, 4> m_lists;
    CAcctCombo m_importFrom;
    CQelDateTimeCtrl m_expires, m_kvaExpires;
    CQelIPAddressCtrl m_version;
    CToolTipCtrl m_tip;
};
