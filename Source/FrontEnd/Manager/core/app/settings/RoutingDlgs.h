// The route table editors: "Custom Routing" (template 196) lists which
// destination an order takes when aimed at a market maker, for equities
// ('E') or options ('O'); "Add/Edit Route" (template 171) edits one (maker,
// route) pair. The table is a copy: its owner takes it over only after OK.
// Makers become ini keys, so a maker that the settings file could not hold
// as a key ("=", "[", "]", a leading ";", a line break) is refused.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

class CBaseCache;
class CSettingsHost;

// The names of the destinations a route may name: of the instrument, not
// algorithmic, not "*", in list order.
std::vector<CString> RoutableDestinations(CSettingsHost* host, wchar_t instrument);
// Whether a text can be an ini key: none of "=", "[", "]", CR, LF, and no
// leading ";".
bool IsIniKeySafe(const CString& text);

class CCustomRoutingDlg : public CDialog {
    DECLARE_DYNAMIC(CCustomRoutingDlg)
public:
    static constexpr UINT IDD = 196;
    explicit CCustomRoutingDlg(CWnd* owner = nullptr);

    CMapStringToString Routes;
    wchar_t Instrument = L'E';
    CSettingsHost* Host = nullptr;

    BOOL OnInitDialog() override;
    void FillFromMap();
    void SaveToMap();
    void AddRouteItem(const CString& maker, const CString& route);
    bool IsMakerUsed(const CString& maker) const;
    // The commands, also for a test; the route dialog runs through
    // RunRouteDialog (maker and route in and out; true after OK).
    void AddRoute();
    void EditRoute();
    void DeleteRoute();
    void OnPrefillEcns();
    std::function<bool(CCustomRoutingDlg& owner, bool adding, CString& maker, CString& route)> RunRouteDialog;

protected:
    void OnOK() override;
    afx_msg void OnAdd() { AddRoute(); }
    afx_msg void OnEdit() { EditRoute(); }
    afx_msg void OnDelete() { DeleteRoute(); }
    afx_msg void OnPrefill() { OnPrefillEcns(); }
    afx_msg void OnListDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR*, LRESULT* pResult);
    afx_msg void OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    int OneSelected() const;
    CQelListCtrl m_list;
};

class CAddEditRouteDlg : public CDialog {
    DECLARE_DYNAMIC(CAddEditRouteDlg)
public:
    static constexpr UINT IDD = 171;
    explicit CAddEditRouteDlg(CCustomRoutingDlg* owner);

    CString Maker, Route;
    bool Adding = false;
    wchar_t Instrument = L'E';

    BOOL OnInitDialog() override;
    void FillLists();

protected:
    void OnOK() override;

private:
    CCustomRoutingDlg* m_owner;
    CString m_openedMaker;
    CSymbolCombo m_makers;
    CDestCombo m_routes;
};
