// The login connections dialog: lowest-ping and manual choice, the marks,
// and what it keeps in the global ini.
#include "../dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/login/LoginConnectionsDlg.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WindowTesting.h"

using dlgtest::Click;
using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;

namespace {

using Dlg = CLoginConnectionsDlg;

void AddServer(CLoginMsg& reply, const char* type, const char* region, const char* ip, int port, int ping)
{
    auto* item = new CLoginServerItem;
    item->ServerType = type;
    item->Region = region;
    item->Ip = ip;
    item->Port = port;
    item->PingTime = ping;
    reply.AddLoginServerItem(item);
}

// A directory reply with something for every rule of the lists.
void FillReply(CLoginMsg& reply)
{
    AddServer(reply, "CS", "NA", "10.0.0.9", 19050, 30);
    AddServer(reply, "CS", "", "10.0.0.2", 19050, 10);
    AddServer(reply, "CS", "EUROPE", "10.0.0.7", 19051, 10); // same ping: the first wins
    AddServer(reply, "cs", "NA", "10.1.0.9", 19100, 50);     // lower case: a quote server
    AddServer(reply, "QCS", "NA", "10.1.0.1", 19100, 5);
    AddServer(reply, "QCS", "na", "10.1.0.2", 19100, 1);     // unknown region: dropped
    AddServer(reply, "QCS", "LA", "10.2.0.1", 19100, 40);
    AddServer(reply, "QCS", "LA", "10.2.0.2", 19100, 0);     // no ping: 0 wins
    AddServer(reply, "QCS", "ASIA", "10.3.0.1", 19100, -1);
    AddServer(reply, "QCS", "EUROPE", "10.4.0.1", 19100, 99999);
    AddServer(reply, "QCS", "OPT", "10.5.0.2", 19100, 20);
    AddServer(reply, "QCS", "OPT", "10.5.0.1", 19100, 25);
}

// Each list's rows as "mark ip:port ping", in list order.
std::vector<std::string> Rows(CQelListCtrl& list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CString mark = list.GetItemText(row, 0);
        rows.push_back(Narrow((mark.IsEmpty() ? CString(L"-") : mark) + L" " + list.GetItemText(row, 1) + L":" +
                              list.GetItemText(row, 2) + L" " + list.GetItemText(row, 3)));
    }
    return rows;
}

CString Ini(LPCTSTR key)
{
    return GetPrivateProfileString(L"ConnectSelect", key, L"<missing>", L".\\$QelGlobal.ini");
}

// Selects a row as a click does: the control reports the state change.
void ClickRow(CQelListCtrl& list, int row) { list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED); }

} // namespace

using LoginConnectionsTest = DialogFixture;

TEST_F(LoginConnectionsTest, LowestPingMarksTheFastestOfEachListAndOkKeepsTheChoice)
{
    CLoginMsg reply;
    FillReply(reply);
    Dlg dialog(&reply);
    std::vector<std::string> rows[Dlg::ListCount];
    int mode = -2;
    std::vector<CString> headers;
    int widths[4] = {};
    const INT_PTR result = RunModal(dialog, [&] {
        for (int list = 0; list < Dlg::ListCount; ++list)
            rows[list] = Rows(dialog.ServerList(list));
        mode = static_cast<int>(dialog.SendDlgItemMessage(IDC_CONNECT_MODE, CB_GETCURSEL));
        for (int column = 0; column < 4; ++column) {
            widths[column] = dialog.ServerList(Dlg::ListCs).GetColumnWidth(column);
            wchar_t text[32] = {};
            LVCOLUMN info{};
            info.mask = LVCF_TEXT;
            info.pszText = text;
            info.cchTextMax = 32;
            dialog.ServerList(Dlg::ListCs).GetColumn(column, &info);
            headers.emplace_back(text);
        }
        Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(mode, 0) << "no saved mode: lowest ping times";
    // Rows in address order; the marks travelled with their rows.
    EXPECT_EQ(rows[Dlg::ListCs], (std::vector<std::string>{"* 10.0.0.2:19050 10", "- 10.0.0.7:19051 10",
                                     "- 10.0.0.9:19050 30"}));
    EXPECT_EQ(rows[Dlg::ListNa], (std::vector<std::string>{"* 10.1.0.1:19100 5", "- 10.1.0.9:19100 50"}));
    EXPECT_EQ(rows[Dlg::ListLa], (std::vector<std::string>{"- 10.2.0.1:19100 40", "* 10.2.0.2:19100 0"}));
    EXPECT_EQ(rows[Dlg::ListAsia], (std::vector<std::string>{"- 10.3.0.1:19100 -1"})) << "a negative ping never wins";
    EXPECT_EQ(rows[Dlg::ListEurope], (std::vector<std::string>{"- 10.4.0.1:19100 99999"}));
    EXPECT_EQ(rows[Dlg::ListOpt], (std::vector<std::string>{"- 10.5.0.1:19100 25", "* 10.5.0.2:19100 20"}));
    EXPECT_EQ(headers, (std::vector<CString>{L"", L"IP/Domain", L"Port", L"Ping"}));
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(widths[2], widths[3]);
    EXPECT_GE(widths[1], 3 * widths[2]);
    EXPECT_LT(widths[1], 3 * widths[2] + 5);

    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListCs), L"10.0.0.2:19050");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListNa), L"10.1.0.1:19100");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListLa), L"10.2.0.2:19100");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListAsia), L"");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListEurope), L"");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListOpt), L"10.5.0.2:19100");
    EXPECT_EQ(Ini(L"Default"), L"0");
    EXPECT_EQ(Ini(L"Cs"), L"10.0.0.2:19050");
    EXPECT_EQ(Ini(L"QcsNA"), L"10.1.0.1:19100");
    EXPECT_EQ(Ini(L"QcsLA"), L"10.2.0.2:19100");
    EXPECT_EQ(Ini(L"QcsAsia"), L"") << "an unmarked list is written empty";
    EXPECT_EQ(Ini(L"QcsEurope"), L"");
    EXPECT_EQ(Ini(L"QcsOpt"), L"10.5.0.2:19100");
}

TEST_F(LoginConnectionsTest, ManualModeRestoresSavedPicksAndKeepsLowestPingWhereNoneMatches)
{
    WritePrivateProfileString(L"ConnectSelect", L"Default", L"1", L".\\$QelGlobal.ini");
    WritePrivateProfileString(L"ConnectSelect", L"Cs", L"10.0.0.9:19050", L".\\$QelGlobal.ini");
    WritePrivateProfileString(L"ConnectSelect", L"QcsNA", L"10.1.0.9:1", L".\\$QelGlobal.ini");
    WritePrivateProfileString(L"ConnectSelect", L"QcsOpt", L"10.5.0.1:19100", L".\\$QelGlobal.ini");
    CLoginMsg reply;
    FillReply(reply);
    Dlg dialog(&reply);
    const INT_PTR result = RunModal(dialog, [&] { Click(dialog, IDOK); });
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListCs), L"10.0.0.9:19050");
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListNa), L"10.1.0.1:19100") << "no saved row: lowest ping";
    EXPECT_EQ(dialog.GetEndpointText(Dlg::ListOpt), L"10.5.0.1:19100");
    EXPECT_EQ(Ini(L"Default"), L"1");
}

TEST_F(LoginConnectionsTest, ClicksMoveTheMarkToManualAndLowestPingTakesItBackCancelWritesNothing)
{
    CLoginMsg reply;
    FillReply(reply);
    Dlg dialog(&reply);
    std::vector<std::string> afterClick, afterManual, afterLowest;
    int modeAfterClick = -2;
    UINT selectedAfterClick = 99;
    int markPixels = 0;
    const INT_PTR result = RunModal(dialog, [&] {
        CQelListCtrl& cs = dialog.ServerList(Dlg::ListCs);
        ClickRow(cs, 2); // 10.0.0.9
        afterClick = Rows(cs);
        modeAfterClick = static_cast<int>(dialog.SendDlgItemMessage(IDC_CONNECT_MODE, CB_GETCURSEL));
        selectedAfterClick = cs.GetSelectedCount();

        // The marked row is drawn white on blue.
        CRect row;
        cs.GetItemRect(2, &row, LVIR_BOUNDS);
        const auto image = qel::gui::GrabWindow(cs.GetSafeHwnd(), TRUE);
        markPixels = image.CountPixels(row, RGB(0, 114, 198));

        // "Manual selection" keeps the marks; "Lowest ping times" replaces them.
        auto pick = [&](int index) {
            dialog.SendDlgItemMessage(IDC_CONNECT_MODE, CB_SETCURSEL, static_cast<WPARAM>(index));
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT_MODE, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_CONNECT_MODE)->GetSafeHwnd()));
        };
        pick(1);
        afterManual = Rows(cs);
        pick(0);
        afterLowest = Rows(cs);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(afterClick, (std::vector<std::string>{"- 10.0.0.2:19050 10", "- 10.0.0.7:19051 10",
                              "* 10.0.0.9:19050 30"}));
    EXPECT_EQ(modeAfterClick, 1);
    EXPECT_EQ(selectedAfterClick, 0u) << "the control's own selection never shows";
    EXPECT_GT(markPixels, 0);
    EXPECT_EQ(afterManual, afterClick);
    EXPECT_EQ(afterLowest[0], "* 10.0.0.2:19050 10");
    EXPECT_FALSE(FileExists("$QelGlobal.ini")) << "Cancel writes nothing";
}

TEST_F(LoginConnectionsTest, OkWantsAConnectServerAndAMode)
{
    WritePrivateProfileString(L"ConnectSelect", L"Default", L"5", L".\\$QelGlobal.ini");
    const std::string before = ReadFile("$QelGlobal.ini");
    CLoginMsg reply;
    AddServer(reply, "CS", "", "10.0.0.2", 19050, 10);
    Dlg dialog(&reply);
    std::vector<std::string> firstBoxes, secondBoxes;
    int firstFocus = 0, secondFocus = 0, modeAtStart = -2;
    std::vector<std::string> rowsAtStart;
    const INT_PTR result = RunModal(dialog, [&] {
        modeAtStart = static_cast<int>(dialog.SendDlgItemMessage(IDC_CONNECT_MODE, CB_GETCURSEL));
        rowsAtStart = Rows(dialog.ServerList(Dlg::ListCs));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        firstBoxes = TakeBoxes();
        firstFocus = ::GetDlgCtrlID(::GetFocus());

        ClickRow(dialog.ServerList(Dlg::ListCs), 0);
        dialog.SendDlgItemMessage(IDC_CONNECT_MODE, CB_SETCURSEL, static_cast<WPARAM>(-1));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        secondBoxes = TakeBoxes();
        secondFocus = ::GetDlgCtrlID(::GetFocus());
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(modeAtStart, -1) << "a saved mode other than 0 or 1 selects nothing";
    EXPECT_EQ(rowsAtStart, (std::vector<std::string>{"- 10.0.0.2:19050 10"}));
    EXPECT_EQ(firstBoxes, (std::vector<std::string>{"Login Connections|Please select a CS connection."}));
    EXPECT_EQ(firstFocus, IDC_CONNECT_CS);
    EXPECT_EQ(secondBoxes, (std::vector<std::string>{"Login Connections|Please select a default."}));
    EXPECT_EQ(secondFocus, IDC_CONNECT_MODE);
    EXPECT_EQ(ReadFile("$QelGlobal.ini"), before) << "a refused OK writes nothing";
}
