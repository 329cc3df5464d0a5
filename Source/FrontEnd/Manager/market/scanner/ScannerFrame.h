// CScannerFrame: the scanner window (kind 161, "Scanner-%d", "Scanner-0"
// the template of new windows, mail pane 1, 305 x 600, menu 526). It
// subscribes the scanner service ("-SCANNER-", pushed type 186) with one
// CScannerRqstMsg whose reply (104) comes back to the window, hands pushed
// hits and replies to CScannerView and shows them at the next refresh
// tick, one display pass a tick.
#pragma once

#include "FrontEnd/Manager/market/UtilityFrame.h"

class CScannerView;

namespace scannerids {
constexpr int Kind = 161;
constexpr UINT MenuId = 526;
constexpr UINT ColumnHeaderCommand = 32917, ScrollBarsCommand = 32776, SymbolListCommand = 33132,
               SettingsCommand = 32799, SetLinkCommand = 32913;
constexpr UINT RowMenuId = 528, CopyAllCommand = 33316;
constexpr int FocusToOeAction = 30;
constexpr int DefaultWidth = 305, DefaultHeight = 600;
constexpr LPCTSTR Object = _T("-SCANNER-");
} // namespace scannerids

class CScannerFrame : public CUtilityFrame {
    DECLARE_DYNCREATE(CScannerFrame)
public:
    CScannerFrame();
    ~CScannerFrame() override;

    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;

    // The rows cleared, the pushed hits registered for and the service
    // asked for (Registering 1), its reply addressed to this window.
    void Subscribe();
    // "<Pid> - [All Symbols]" or "[Multiple Symbols]".
    void UpdateTitle();

    CScannerView* View = nullptr;
    // A pushed hit or a reply arrived since the last display pass.
    bool Changed = false;

protected:
    void SaveWindowKeys() override;
    void SaveContentKeys() override;
    bool CanSave() const override { return View != nullptr; }
    // Hot key action 30 ("Focus To OE"): the focus-window switch.
    bool RunWindowAction(int action) override;
    afx_msg void OnColumnHeader();
    afx_msg void OnUpdateColumnHeader(CCmdUI* pCmdUI);
    afx_msg void OnScrollBars();
    afx_msg void OnUpdateScrollBars(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

void InstallScannerWindow();
