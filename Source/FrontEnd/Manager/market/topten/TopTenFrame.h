// CTopTenFrame: the top ten window (kind 126), a trading frame whose only
// child is CTopTenView. It holds the list subscription (a list code sent
// as CTopTenRqstMsg through CAppServices::RegisterTopTen), the list's
// symbols and the quote requests of the symbols that enter and leave it,
// registers for exchange alerts, hands pushed messages, replies and the
// framework's timers to the view, and saves the window when it closes
// (section "TopTen-%d", "TopTen-0" the template of new windows).
#pragma once

#include "FrontEnd/Manager/trading/listkit/SwListFrame.h"

#include <vector>

class CTopTenView;

namespace topten {
constexpr int Kind = 126;
constexpr UINT MenuId = 201, SelectDialog = 200, SettingsDialog = 191;
constexpr int RowCount = 20;
constexpr int DataColumns = 31, FillerColumn = 31, ListColumns = 32;
constexpr UINT SelectListCommand = 33018, SettingsCommand = 32919, MenuBarCommand = 32804;
// The lists: a type 0 to 4 and a market 7 (US), 1 (BRAZIL) or 3 (CANADA).
// The code, the title ("(US % Gainers)") and the quote object of a code.
CString ListCode(int type, int market);
CString ListTitle(int type, int market);
CString ListObject(const CString& code);
// The type texts in type order ("Most Active", "$ Gainers", "$ Losers",
// "% Gainers", "% Losers"); empty outside 0 to 4.
CString TypeText(int type);
} // namespace topten

class CTopTenFrame : public CSwListFrame {
    DECLARE_DYNCREATE(CTopTenFrame)
public:
    CTopTenFrame();
    ~CTopTenFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- The framework's hooks
    void SetWindowTitle(const CString& title) override;
    void RegisterForUpdates() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void CloseFrame() override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void RefreshData() override;
    void OnBlinkTimer() override;
    void OnTick1s() override;
    void OnGeneralText41(const CString& text) override;
    void OnAccountReply() override;
    CString GetSymbol() const override;

    // --- The list and its quotes
    // The exchange alerts (type 90).
    void Subscribe();
    // Subscribes `code` (ListCode becomes it) or releases the list (the
    // list's symbols' quotes released, ListCode empty); the rows reset.
    void RequestList(CString code, bool subscribe);
    // Subscribes the quotes of AddedSymbols or releases those of
    // RemovedSymbols; nothing is sent for none.
    void RequestQuotes(bool subscribe);
    // A list reply (type 122) and a pushed list (type 123).
    void OnListReply(const std::vector<CStringA>& symbols);
    void OnListUpdate(const std::vector<CStringA>& symbols);

    CTopTenView* View = nullptr;
    CString ListCode;
    std::vector<CString> Symbols, RemovedSymbols, AddedSymbols;

protected:
    // The view's settings; the layout's save and close and the user's
    // close are the kind frame's.
    void WriteSettings(bool closing) override;
    void WriteClosedSettings() override;
    CWnd* ListView() const override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg BOOL OnListChoice(UINT id);
    DECLARE_MESSAGE_MAP()
};

void InstallTopTenWindow();
