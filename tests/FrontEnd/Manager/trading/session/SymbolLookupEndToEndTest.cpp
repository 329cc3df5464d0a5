// The symbol lookup dialog against the protocol peers after the demo login:
// the account view's command opens it once and focuses it after, Find asks
// the quote peer, the reply lists one row per symbol and ends the wait (an
// empty reply too), a long symbol is dragged whole, and Cancel has the view
// destroy it.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/SymLookupDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

const wchar_t LongSymbol[] = L"ABCDEFGHIJKLMNOPQRSTU"; // 21 characters

class SymbolLookupEndToEnd : public CPeerLoginTest {
protected:
    SymbolLookupEndToEnd() : CPeerLoginTest(Options()) {}
    ~SymbolLookupEndToEnd() override { std::remove(MarketPath().c_str()); }

    static std::string MarketPath() { return "/tmp/qel-lookup-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "equity IBM exch=N price=162.40 name=\"Blue Ledger Machines\"\n"
                                       "equity IBMX exch=Q price=12.40 name=\"Ledger Extras\"\n"
                                       "equity AAPL exch=Q price=185.20 name=\"Orchard Devices\"\n"
                                       "equity ABCDEFGHIJKLMNOPQRSTU exch=Q price=5.10 name=\"Alphabet Soup Trust\"\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }

    // Logged in, with the account view as the main window's client.
    bool LogInWithView()
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->QuoteSockets.count(L"-QUOTES-") != 0; }))
            return false;
        if (H.Frame->AccountView == nullptr)
            H.Frame->AccountView = CDravonView::CreateIn(*H.Frame, *H.Global);
        View = dynamic_cast<CDravonView*>(H.Frame->AccountView);
        return View != nullptr;
    }
    // The main window's command, as its menu sends it.
    void OpenCommand() { H.Frame->SendMessage(WM_COMMAND, ID_SYM_LOOKUP, 0); }
    CSymLookupDlg* Dialog() const { return View->SymbolLookup(); }
    CListCtrl& List() const { return *static_cast<CListCtrl*>(Dialog()->GetDlgItem(IDC_SYM_LOOKUP_LIST)); }
    bool Enabled(int id) const { return Dialog()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Focused() const
    {
        const HWND focus = ::GetFocus();
        return focus != nullptr && (focus == Dialog()->GetSafeHwnd() || ::IsChild(Dialog()->GetSafeHwnd(), focus));
    }
    std::set<std::string> Rows() const
    {
        std::set<std::string> rows;
        for (int i = 0; i < List().GetItemCount(); ++i)
            rows.insert(std::string(CStringA(List().GetItemText(i, 0) + L"|" + List().GetItemText(i, 1)).GetString()));
        return rows;
    }
    // Types the search, picks the kind and presses Find; waits for the
    // quote peer's answer to fill the list.
    std::vector<CPeerFrame> Find(LPCTSTR text, int kind)
    {
        static_cast<CComboBox*>(Dialog()->GetDlgItem(IDC_SYM_LOOKUP_KIND))->SetCurSel(kind);
        Dialog()->SetDlgItemText(IDC_SYM_LOOKUP_TEXT, text);
        const std::size_t before = Requests().size();
        Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYM_LOOKUP_FIND, BN_CLICKED), 0);
        EXPECT_TRUE(Dialog()->IsBusy());
        EXPECT_FALSE(Enabled(IDC_SYM_LOOKUP_FIND));
        EXPECT_FALSE(Enabled(IDC_SYM_LOOKUP_CLEAR));
        EXPECT_TRUE(H.PumpUntil([&] { return !Dialog()->IsBusy(); })) << "the reply ends the wait";
        const std::vector<CPeerFrame> all = Requests();
        return std::vector<CPeerFrame>(all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }
    std::vector<CPeerFrame> Requests() const
    {
        return Peers.QuoteServer("NA")->FramesOfType(MsgTypes::SymLookupRqstMsg);
    }

    CDravonView* View = nullptr;
};

// The command's prompt shows on the main window's status bar while it is
// highlighted, and its tool tip names the dialog.
TEST_F(SymbolLookupEndToEnd, TheCommandHasItsPromptAndToolTip)
{
    CString prompt;
    H.Frame->GetMessageString(ID_SYM_LOOKUP, prompt);
    EXPECT_EQ(std::string(CStringA(prompt).GetString()), "Lookup the symbol value");
    EXPECT_EQ(std::string(CStringA(qel::gui::LoadResourceString(ID_SYM_LOOKUP)).GetString()),
              "Lookup the symbol value\nSymbol Lookup");
}

TEST_F(SymbolLookupEndToEnd, FindAsksTheQuoteServerAndTheReplyFillsOneRowPerSymbol)
{
    ASSERT_TRUE(LogInWithView()) << H.LogText();
    OpenCommand();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(H.Global->SymLookupDlg, Dialog()) << "the dispatcher fills the open dialog";
    EXPECT_TRUE(Dialog()->IsWindowVisible());

    // A second command focuses the same dialog.
    CSymLookupDlg* first = Dialog();
    View->SetFocus();
    ASSERT_FALSE(Focused());
    OpenCommand();
    EXPECT_EQ(Dialog(), first);
    EXPECT_TRUE(Focused());

    // By symbol: the symbols that start with the text.
    auto sent = Find(L"IBM", 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("Object"), "-QUOTES-");
    EXPECT_EQ(sent[0].Field("Text"), "IBM");
    EXPECT_EQ(sent[0].Field("Type"), "S");
    EXPECT_EQ(Rows(), (std::set<std::string>{"IBM|Blue Ledger Machines", "IBMX|Ledger Extras"}));
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_FIND));
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_CLEAR));
    EXPECT_TRUE(Focused());

    // By company name: the names that hold the text; the earlier rows go.
    sent = Find(L"ledger", 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("Type"), "C");
    EXPECT_EQ(Rows(), (std::set<std::string>{"IBM|Blue Ledger Machines", "IBMX|Ledger Extras"}));
    sent = Find(L"Orchard", 1);
    EXPECT_EQ(Rows(), (std::set<std::string>{"AAPL|Orchard Devices"})) << "the reply replaces the last one";

    // Nothing found: an empty reply still ends the wait.
    sent = Find(L"ZZZ", 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_TRUE(Enabled(IDC_SYM_LOOKUP_FIND));

    // A 21-character symbol is dragged whole.
    Find(L"ABC", 0);
    ASSERT_EQ(List().GetItemCount(), 1);
    List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    CDragAndDropInfo dropped;
    ASSERT_TRUE(dropped.DecodeFixString(Dialog()->DragRecordText()));
    ASSERT_EQ(dropped.m_SymList.GetCount(), 1);
    EXPECT_EQ(dropped.m_SymList.GetHead(), CString(LongSymbol));
}

TEST_F(SymbolLookupEndToEnd, CancelHasTheViewDestroyTheDialogAndALateReplyFindsNone)
{
    ASSERT_TRUE(LogInWithView()) << H.LogText();
    OpenCommand();
    ASSERT_NE(Dialog(), nullptr);
    static_cast<CComboBox*>(Dialog()->GetDlgItem(IDC_SYM_LOOKUP_KIND))->SetCurSel(0);
    Dialog()->SetDlgItemText(IDC_SYM_LOOKUP_TEXT, L"IBM");
    Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SYM_LOOKUP_FIND, BN_CLICKED), 0);
    Dialog()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return Dialog() == nullptr; })) << "the view destroys it on its message";
    EXPECT_EQ(H.Global->SymLookupDlg, nullptr);
    // The reply to the request still under way arrives with no dialog.
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.QuoteServer("NA")->CountFrames(MsgTypes::SymLookupRqstMsg) == 1; }));
    qel::gui::PumpFor(100);

    // The close box ends it the same way, and the command opens a new one.
    OpenCommand();
    ASSERT_NE(Dialog(), nullptr);
    Dialog()->SendMessage(WM_CLOSE);
    ASSERT_TRUE(H.PumpUntil([&] { return Dialog() == nullptr; }));
    OpenCommand();
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->IsBusy());
}

} // namespace
