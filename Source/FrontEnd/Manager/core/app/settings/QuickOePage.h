// "Quick OE" (template 174): the quantity options of quick order entry and
// the destination key list, an ordered list of (key, destination) pairs
// that the page reads from the settings object when it is first shown and
// writes back (SaveDestMap) only when it was shown. The tab order dialog
// (template 135) orders the input controls of an order entry window and
// chooses which of them Tab visits. The destination key dialog (template
// 175) edits one entry of the list.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/PropertySheet.h"

#include <functional>

class CListCtrl;
class CSettings;
class CSettingsHost;

class CQuickOePage : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CQuickOePage)
public:
    static constexpr UINT IDD = 174;
    CQuickOePage();
    ~CQuickOePage() override;

    // Set before the sheet opens: the settings object whose destination
    // key list the page shows and saves, and the host whose destinations
    // the key dialog offers.
    CSettings* Settings = nullptr;
    CSettingsHost* Host = nullptr;
    // The list as "key_destination," entries, composed when the page is left.
    CString DestKeyText;
    // Set once the page's window was made.
    int Shown = 0;

    bool IsKeyUsed(const CString& key, bool adding) const;
    bool IsDestUsed(const CString& dest, bool adding) const;
    // Writes DestKeyText to "DestMap" and has the settings object reload it.
    void SaveDestMap();

    // The commands, also for a test. The key dialog runs through
    // EditDestKey (key and destination in and out; true after OK).
    void AddDestKey();
    void EditDestKey();
    void DeleteDestKey();
    void DeleteAllDestKeys();
    void MoveDestKey(int step);
    std::function<bool(CQuickOePage& page, bool adding, CString& key, CString& dest)> RunDestKeyDialog;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnAdd() { AddDestKey(); }
    afx_msg void OnEdit() { EditDestKey(); }
    afx_msg void OnDelete() { DeleteDestKey(); }
    afx_msg void OnDeleteAll() { DeleteAllDestKeys(); }
    afx_msg void OnMoveUp() { MoveDestKey(-1); }
    afx_msg void OnMoveDown() { MoveDestKey(1); }
    afx_msg void OnListDblClk(NMHDR*, LRESULT* pResult);
    afx_msg void OnUpdateOneSelected(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    afx_msg void OnUpdateShiftLabel(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAltLabel(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    CListCtrl* List() const;
    // The item the commands act on: the selection mark when exactly one item
    // is selected, else -1.
    int OneSelected() const;
    void AppendItem(const CString& key, const CString& dest);
    int m_checks[5] = {};
    int m_units = 0;
    CFont m_headingFont;
    CQelListCtrl m_list;
    CQelCombo m_unitBox;
    CThemedImageButton m_upButton, m_downButton;
};

// The text of a tab order control code ("???" for an unknown one).
CString GetTabOrderControlText(int code);

class CTabOrderDlg : public CDialog {
    DECLARE_DYNAMIC(CTabOrderDlg)
public:
    static constexpr UINT IDD = 135;
    static constexpr int SlotCount = 30;
    CTabOrderDlg();

    // 101 Level I, 102 Level II.
    int WindowKind = 0;
    // (control code, enabled); (-1, -1) is an empty slot.
    int Slots[SlotCount][2];

    BOOL OnInitDialog() override;
    void MoveSelected(int step);

    CDragCheckListBox m_list;

protected:
    void OnOK() override;
    afx_msg void OnMoveUp() { MoveSelected(-1); }
    afx_msg void OnMoveDown() { MoveSelected(1); }
    afx_msg void OnUpdateMoveUp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMoveDown(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class CAddEditDestKeyDlg : public CDialog {
    DECLARE_DYNAMIC(CAddEditDestKeyDlg)
public:
    static constexpr UINT IDD = 175;
    explicit CAddEditDestKeyDlg(CQuickOePage* page);

    CString Key, Dest;
    bool Adding = false;

    BOOL OnInitDialog() override;
    void FillLists();

protected:
    void OnOK() override;

private:
    CQuickOePage* m_page;
    CQelCombo m_keys, m_dests;
};
