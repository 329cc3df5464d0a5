// "Smart Swipe Destinations" (template 359): one smart swipe or [Multi]
// destination list: its name, instrument and ordered destinations, edited
// for the swipe list dialog's Add and Edit. The caller stores the result.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/DragListBox.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <vector>

class CSettingsHost;
class CSwipeListDlg;
struct SwipeDestEdit;

class CSwipeDestDlg : public CDialog {
    DECLARE_DYNAMIC(CSwipeDestDlg)
public:
    static constexpr UINT IDD = 359;
    explicit CSwipeDestDlg(CWnd* owner = nullptr);

    bool AddMode = true;
    bool MultiMode = false;
    CString Name;
    CString Instrument;
    std::vector<CString> Destinations;
    // Where the destination choices come from (the cache's destination
    // records); null: none offered.
    CSettingsHost* Host = nullptr;
    // The owner's test whether a list of a name and instrument text exists
    // (CSwipeListDlg::ListExists), asked in add mode.
    std::function<bool(const CString& name, const CString& instrument)> ListExists;

    BOOL OnInitDialog() override;
    // The commands, also for a test.
    void FillDestinations();
    void AddDestination();
    void DeleteDestination();
    void DeleteAllDestinations();
    void InstrumentChosen();

    CQelEdit NameEdit;
    CDestCombo DestCombo;
    CDragListBox List;
    CQelCombo InstrumentCombo;

protected:
    void OnOK() override;
    afx_msg void OnAdd() { AddDestination(); }
    afx_msg void OnDelete() { DeleteDestination(); }
    afx_msg void OnDeleteAll() { DeleteAllDestinations(); }
    afx_msg void OnInstrument() { InstrumentChosen(); }
    afx_msg void OnUpdateAdd(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDelete(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CString Caption() const;
    BOOL Refuse(const CString& text, UINT focusId);
};

// Runs the dialog over one list of the swipe list dialog (its destination
// list editor); true after OK.
bool RunSwipeDestDialog(CSwipeListDlg& owner, SwipeDestEdit& edit, CSettingsHost* host);
