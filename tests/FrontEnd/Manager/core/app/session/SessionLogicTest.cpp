// The session rules that need no server: the choice of servers, the port
// rule, the regions connected, the directory rotation, the texts and the
// command line.
#include "SessionTestSupport.h"

#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Manager/core/app/login/LoginDlg.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/AsyncSocket.h"
#include "Platform/Core/Process.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/Time.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// Each test gets a fresh fixture, and with it a harness of its own: a working folder, a CGlobal
// and a main frame. The tests feed the session through List, which fills the reply that
// SelectServer and ConnectQuoteServers draw on, or through WriteServersFile, which LoadServerList
// and StartLogin read. They then call CGlobal directly and check its fields, the captured log
// lines and the message box records. One OK answer is queued before each test, so a test that
// raises a second box has to queue another.
class SessionLogic : public ::testing::Test {
protected:
    void SetUp() override
    {
        // H is a member, so its constructor has already run and cleared the queued answers; the OK
        // below would be lost if it were queued any earlier.
        H.Global->MsgHandler->ServerListReply = std::make_unique<CLoginMsg>();
        qel::gui::QueueMessageBoxAnswer(IDOK);
    }
    // The answers live outside the fixture. This runs before H is destroyed, so an answer left
    // unused reaches neither the closing of the frame nor the next test.
    void TearDown() override { qel::gui::ClearMessageBoxAnswers(); }

    // Adds one server to the login reply. The item is handed over as a raw pointer and the fixture
    // never deletes it.
    void List(const char* type, const char* region, const char* ip, int port, int ping)
    {
        auto* item = new CLoginServerItem;
        item->ServerType = type;
        item->Region = region;
        item->Ip = ip;
        item->Port = port;
        item->PingTime = ping;
        H.Global->MsgHandler->ServerListReply->AddLoginServerItem(item);
    }
    // Gathers the distinct outcomes of repeated draws. A success is recorded as "host:port"; a
    // refusal records the host as the call left it, so "unchanged" in the result shows both that
    // SelectServer returned false and that it did not touch the caller's host.
    std::set<CString> Choices(LPCTSTR type, LPCTSTR region, int rounds = 200)
    {
        std::set<CString> seen;
        for (int i = 0; i < rounds; ++i) {
            CString host = _T("unchanged");
            int port = -1;
            if (H.Global->SelectServer(type, region, host, port)) {
                CString text;
                text.Format(_T("%s:%d"), host.GetString(), port);
                seen.insert(text);
            } else {
                seen.insert(host);
            }
            // Seeded by the clock's second: vary it for the draws.
            H.Global->NowFn = [i] { return static_cast<__time64_t>(1700000000 + i); };
        }
        return seen;
    }
    // Writes the directory file as little-endian UTF-16, two bytes for each character, low byte
    // first. Bits above the sixteenth are dropped, so the text must stay within U+FFFF.
    void WriteServersFile(const std::wstring& text)
    {
        std::ofstream out(H.Folder + "/$QelScsd.dat", std::ios::binary);
        // The byte order mark comes first, and the stream is binary so that the line ends reach
        // the file exactly as the test spells them.
        out.write("\xFF\xFE", 2);
        for (wchar_t ch : text) {
            out.put(static_cast<char>(ch & 0xFF));
            out.put(static_cast<char>((ch >> 8) & 0xFF));
        }
    }

    CSessionHarness H;
};

// The best ping is 12, so the limit is 17: the servers at 12 and 17 qualify and the one at 18
// misses by one.
TEST_F(SessionLogic, ChoosesAmongTheServersWithinFiveOfTheBestPing)
{
    List("QCS", "NA", "10.0.0.1", 18801, 12);
    List("QCS", "NA", "10.0.0.2", 18802, 17);
    List("QCS", "NA", "10.0.0.3", 18803, 18);
    // A ping of -1 must not count as the best one: the limit would then be 4 and the servers at 12
    // and 17 would both drop out.
    List("QCS", "NA", "10.0.0.4", 18804, -1);
    List("CS", "", "10.0.1.1", 19000, 30);
    // The choice is random among the candidates; draw until both showed.
    std::set<CString> seen;
    // The loop stops once two different hosts have shown, and the 400 draws bound it should one of
    // them never come up. A wrong host among the draws fails the comparison below.
    for (int i = 0; i < 400 && seen.size() < 2; ++i) {
        CString host;
        int port = 0;
        ASSERT_TRUE(H.Global->SelectServer(_T("QCS"), _T("NA"), host, port));
        seen.insert(host);
        H.Global->NowFn = [i] { return static_cast<__time64_t>(1700000000 + i); };
    }
    EXPECT_EQ((std::set<CString>{_T("10.0.0.1"), _T("10.0.0.2")}), seen);
    EXPECT_EQ((std::set<CString>{_T("10.0.1.1:19000")}), Choices(_T("CS"), _T(""), 3));
    // No ASIA server is listed, so the call fails and leaves the host alone.
    EXPECT_EQ((std::set<CString>{_T("unchanged")}), Choices(_T("QCS"), _T("ASIA"), 1));

    // The only server of a region that refused access is not chosen.
    List("QCS", "LA", "10.0.2.1", 18810, 5);
    // The denied endpoint matches the LA server in both address and port, and LA has no other to
    // fall back on.
    H.Global->DeniedQcsEndpoint = {_T("10.0.2.1"), 18810};
    EXPECT_EQ((std::set<CString>{_T("unchanged")}), Choices(_T("QCS"), _T("LA"), 1));
    // A fixed choice wins over the list.
    H.Global->ChosenEndpoints[CGlobal::ChosenNa] = {_T("10.9.9.9"), 18999};
    EXPECT_EQ((std::set<CString>{_T("10.9.9.9:18999")}), Choices(_T("QCS"), _T("NA"), 1));
}

// The ports 1 to 5 work as labels: each tells whether an entry came from the list or from a fixed
// choice. NA keeps its listed 1, ASIA's 2 gives way to the chosen 5, and the 4 chosen for Europe
// must not appear.
TEST_F(SessionLogic, ConnectsOneQuoteServerPerListedRegion)
{
    List("QCS", "NA", "127.0.0.1", 1, 1);
    List("QCS", "ASIA", "127.0.0.1", 2, 1);
    List("QCS", "OPT", "127.0.0.1", 3, 1);
    // A fixed choice for a region the list does not have is not used.
    H.Global->ChosenEndpoints[CGlobal::ChosenEurope] = {_T("127.0.0.1"), 4};
    H.Global->ChosenEndpoints[CGlobal::ChosenAsia] = {_T("127.0.0.1"), 5};
    H.Global->ConnectQuoteServers();
    std::vector<CString> made;
    for (const auto& entry : H.Global->Settings.QuoteEntries) {
        CString text;
        text.Format(_T("%s=%d"), entry->Region.GetString(), entry->Port);
        made.push_back(text);
    }
    // Comparing vectors also fixes the order, which is that of the list. OPT is listed too but
    // stays out until the option entitlement is set below.
    EXPECT_EQ((std::vector<CString>{_T("NA=1"), _T("ASIA=5")}), made);
    EXPECT_TRUE(H.Global->RestartLoginPending);

    // With the entitlement a second call brings in OPT. The size of 3 shows that NA and ASIA are
    // not entered twice.
    H.Global->StationCfg.QuoteEntitlement0 = CStationCfg::OptionQuoteServer;
    H.Global->ConnectQuoteServers();
    EXPECT_EQ(3u, H.Global->Settings.QuoteEntries.size());
    EXPECT_EQ(CString(_T("OPT")), H.Global->Settings.QuoteEntries.back()->Region);
    // Five such lines are expected in all, which fits one line per entry and call: two from the
    // first call and three from the second.
    EXPECT_EQ(3, H.CountLog("Connecting to QCS...(") - 2);
}

// A plain port and its TLS partner lie 50 apart, so 19000 pairs with 19050 and 19010 with 19060.
// Each row gives a listed port and the port that ConnectCS must log after applying the rule.
TEST_F(SessionLogic, MovesConnectionsToTheirPlainOrTlsPort)
{
    // One row of the port rule: the switches and the listed port going in, and the tail of the log
    // line coming out.
    struct Case {
        bool direct;
        // Stored as the negative of CmdLine.UseSsl and turned round when the row is applied.
        bool noSsl;
        bool directory;
        // Of the rows that are neither direct nor directory, the one with 2 here moves 19000 up to
        // 19050; with 0 the connection goes to the plain port, so 19060 moves down to 19010.
        int features4;
        UINT listed;
        const char* expected;
    };
    const Case cases[] = {
        {false, false, false, 2, 19000, "CS... (127.0.0.1:19050)"},
        {false, false, false, 0, 19000, "CS... (127.0.0.1:19000)"},
        {false, false, false, 0, 19060, "CS... (127.0.0.1:19010)"},
        {false, false, true, 0, 19010, "CSD... (127.0.0.1:19060)"},
        {false, false, true, 0, 19060, "CSD... (127.0.0.1:19060)"},
        {true, false, false, 0, 19080, "CS... (127.0.0.1:19080)"},
        {true, true, false, 0, 19080, "CS... (127.0.0.1:19030)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each row starts without a connection. The pointer is cleared straight after the delete,
        // because ConnectCS would otherwise find a dangling one.
        delete H.Global->ServerSocket;
        H.Global->ServerSocket = nullptr;
        H.Global->CmdLine.DirectConnect = c.direct;
        H.Global->CmdLine.UseSsl = !c.noSsl;
        H.Global->DirectoryPhase = c.directory;
        H.Global->StationCfg.Features4 = c.features4;
        H.Global->Settings.SetConnectHost(_T("127.0.0.1"));
        H.Global->Settings.ConnectPort = c.listed;
        // The log is emptied so that its first line belongs to this row. Only that line is
        // checked, so it does not matter whether anything listens on the port.
        H.Log.clear();
        H.Global->ConnectCS(false);
        ASSERT_FALSE(H.Log.empty());
        EXPECT_EQ(std::string("Connecting to ") + c.expected, H.Log.front());
    }
}

// The blank line between the two hosts must not count as a server, hence the count of 2.
TEST_F(SessionLogic, RotatesTheDirectoryLinesAndGivesUpAfterTheLast)
{
    WriteServersFile(L"host-a,19001\r\n\r\nhost-b,19002\r\n");
    ASSERT_TRUE(H.Global->LoadServerList());
    ASSERT_EQ(2, static_cast<int>(H.Global->ServerList.GetCount()));
    // The starting index is read, not assumed, so the test holds whichever line the session begins
    // with. NextServer steps before it connects: from index 1 it gives host-a, then host-b with
    // port 19002.
    const int start = H.Global->Settings.DirIndex;
    const CString lines[] = {_T("host-a"), _T("host-b")};
    ASSERT_TRUE(H.Global->NextServer());
    EXPECT_EQ(lines[(start + 1) % 2], H.Global->Settings.ConnectHost);
    ASSERT_TRUE(H.Global->NextServer());
    EXPECT_EQ(lines[start], H.Global->Settings.ConnectHost);
    EXPECT_EQ(start == 0 ? 19001u : 19002u, H.Global->Settings.ConnectPort);
    // Taking the records empties them, so the count below covers only the box raised by the third
    // call.
    qel::gui::TakeMessageBoxRecords();
    // Both lines have had their turn, so this call reports failure and posts the exit. Its box
    // takes the OK queued in SetUp.
    EXPECT_FALSE(H.Global->NextServer());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(1u, boxes.size());
    // A position of 0 means that the message begins with this text; whatever follows it is not
    // checked.
    EXPECT_EQ(0, boxes[0].text.Find(_T("Unable to connect.\n\nPlease verify the Trader ID")));
    EXPECT_TRUE(H.Global->ExitPosted);

    // With the test switch it never gives up.
    H.Global->CmdLine.Tarnwick = true;
    // Five calls are more than two lines can serve, so the rotation has to wrap round more than
    // once, and it has to do so even after the failure above.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(H.Global->NextServer());
}

TEST_F(SessionLogic, KeepsOverlongHostsWithinTheEndpointAndReportsAMissingFile)
{
    WriteServersFile(L"a-very-long-directory-host-name.example.com,19005\n");
    ASSERT_TRUE(H.Global->LoadServerList());
    ASSERT_TRUE(H.Global->NextServer());
    // The host in the file has 43 characters and is cut to 30. The port after the comma is still
    // read in full, so the cut applies to the stored host and not to the line.
    EXPECT_EQ(30, H.Global->Settings.ConnectHost.GetLength());
    EXPECT_EQ(19005u, H.Global->Settings.ConnectPort);

    // The same file that loaded a moment ago is now gone. The error box this raises uses up the OK
    // from SetUp, which is why another is queued further down.
    std::remove((H.Folder + "/$QelScsd.dat").c_str());
    qel::gui::TakeMessageBoxRecords();
    EXPECT_FALSE(H.Global->LoadServerList());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(CString(_T("Unable to open .\\$QelScsd.dat.")), boxes[0].text);
    EXPECT_EQ(CString(_T("Error")), boxes[0].caption);

    // A file of blank lines names no server: the same as none.
    H.Global->ExitPosted = false;
    // Both flags are set to the opposite of what is expected, so the checks below can pass only if
    // this load changes them.
    H.Global->CloseWithSave = true;
    WriteServersFile(L"\r\n   \r\n");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(H.Global->LoadServerList());
    EXPECT_EQ(1u, qel::gui::TakeMessageBoxRecords().size());
    EXPECT_TRUE(H.Global->ExitPosted);
    EXPECT_FALSE(H.Global->CloseWithSave);
}

// All three sockets share port 19100, so the region has to be found by address as well as port.
TEST_F(SessionLogic, ListsTheIdentifiedQuoteServersWithTheirRegions)
{
    H.Global->AddQuoteEntry(_T("1.2.3.4"), 19100, _T("NA"));
    H.Global->AddQuoteEntry(_T("5.6.7.8"), 19100, _T("EUROPE"));
    auto* a = new CSocketThread(HWND{}, H.Global->InboundQueue);
    auto* b = new CSocketThread(HWND{}, H.Global->InboundQueue);
    auto* c = new CSocketThread(HWND{}, H.Global->InboundQueue);
    a->ServerPid = "A";
    a->ServerAddress = "1.2.3.4";
    a->PeerPort = 19100;
    b->ServerPid = "B";
    b->ServerAddress = "5.6.7.8";
    b->PeerPort = 19100;
    c->PeerPort = 19100; // not identified
    H.Global->SocketThreads.AddTail(a);
    // The unidentified socket sits between the other two, so the expected text shows that it is
    // skipped without leaving an empty place or a stray comma.
    H.Global->SocketThreads.AddTail(c);
    H.Global->SocketThreads.AddTail(b);
    EXPECT_EQ(CString(_T("A(1.2.3.4:19100)|NA, B(5.6.7.8:19100)|EUROPE")), H.Global->BuildQcsList());
    // An endpoint without a quote entry gives "?" rather than an empty region.
    EXPECT_EQ(CString(_T("?")), H.Global->RegionOfServer(_T("9.9.9.9"), 19100));
    // The sockets were allocated here but are not deleted by the test; this call empties the list
    // that holds them.
    H.Global->DeleteSocketThreads();
    EXPECT_TRUE(H.Global->SocketThreads.IsEmpty());
}

// The arguments mix a leading "/", a leading "-" and no prefix at all, and "cs:" is in small
// letters: the parser has to take each of these forms.
TEST_F(SessionLogic, ReadsTheSwitchesAndNamesThePasswordToBlank)
{
    // The arguments are arrays, not pointers to literals, because BlankArgument overwrites the
    // text in place.
    char program[] = "Manager";
    char pid[] = "/Pid:DEMO1";
    char password[] = "Password:demo1234";
    char cs[] = "cs:10.1.1.1:19080";
    char qcs[] = "Qcs:10.2.2.2:18801";
    char badQcs[] = "Qcs:nothing";
    char direct[] = "QelDirectConnect";
    char nossl[] = "-NoSSL";
    char* argv[] = {program, pid, password, cs, qcs, badQcs, direct, nossl};
    CQelCmdLineInfo info;
    std::vector<int> secrets;
    info.Parse(8, argv, &secrets);
    EXPECT_EQ(CString(_T("DEMO1")), info.m_strPid);
    EXPECT_EQ(CString(_T("demo1234")), info.Password);
    EXPECT_EQ(CString(_T("10.1.1.1")), info.m_strServerIP);
    EXPECT_EQ(19080, info.m_nServerPort);
    // "Qcs:nothing" has no port and adds neither an address nor a port, so the two lists stay the
    // same length and can be read in parallel.
    EXPECT_EQ((std::vector<CString>{_T("10.2.2.2")}), info.QuoteServerIps);
    EXPECT_EQ((std::vector<int>{18801}), info.QuoteServerPorts);
    EXPECT_TRUE(info.DirectConnect);
    EXPECT_FALSE(info.UseSsl);
    // The index counts the program name as 0, so the password argument is number 2. Parse only
    // reports where it is; the caller does the blanking.
    ASSERT_EQ((std::vector<int>{2}), secrets);
    ASSERT_TRUE(BlankArgument(8, argv, secrets[0]));
    EXPECT_EQ('\0', password[0]);
    // "Password:demo1234" has 17 characters, so index 16 is its last one: the whole argument is
    // blanked, not just its start.
    EXPECT_EQ('\0', password[16]);
}

TEST_F(SessionLogic, LogsTheCommandLineWithThePasswordMasked)
{
    // Both spellings of the switch are masked, whatever the length of the value, and the arguments
    // around them stay as they were.
    EXPECT_EQ(CString(_T("Manager Pid:DEMO1 Password:*** /password:*** Cs:1.2.3.4:5")),
              MaskPasswordArguments(_T("Manager Pid:DEMO1 Password:demo1234 /password:x Cs:1.2.3.4:5")));
    // In a quoted argument the mask runs to the closing quote. Stopping at the space would leave
    // the rest of the password in the log.
    EXPECT_EQ(CString(_T("Manager Password:***")), MaskPasswordArguments(_T("Manager \"Password:a b\"")));
    ASSERT_TRUE(H.Global->OpenLogFile(CString(H.Folder.c_str())));
    // The date, the command line and the version, then the system lines.
    ASSERT_GE(H.Log.size(), 3u);
    EXPECT_EQ(0u, H.Log[2].rfind("Version: 1.0.0.0 64-bit", 0));
    std::ifstream file(H.Folder + "/$QelLogManager.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 4u);
    // The file starts with the UTF-16 mark FF FE, and the next byte is the low half of "[". The
    // length is given explicitly, so the comparison covers exactly these three bytes.
    EXPECT_EQ(std::string("\xFF\xFE[", 3), bytes.substr(0, 3));
}

TEST_F(SessionLogic, TakesTheCommandLinePasswordOnceAndLogsNoSecret)
{
    WriteServersFile(L"127.0.0.1,1\n");
    H.Global->CmdLine.m_strPid = _T("DEMO1");
    H.Global->CmdLine.Password = _T("demo1234");
    H.Global->StartLogin();
    EXPECT_EQ(CString(_T("demo1234")), H.Global->SessionPassword);
    // The password has moved into SessionPassword and the command line no longer holds it, so a
    // later login cannot pick it up from there again.
    EXPECT_TRUE(H.Global->CmdLine.Password.IsEmpty());
    EXPECT_NE(nullptr, H.Global->LoginProgressDlg);
    EXPECT_EQ(CString(_T("Please wait... logging in to system.")), H.Global->LastProgressHeading);
    EXPECT_EQ(1, H.CountLog("--- Starting Login Process ---"));
    EXPECT_EQ(std::string::npos, H.LogText().find("demo1234"));
}

TEST_F(SessionLogic, ALoginDialogCancelledWithoutClientsClosesWithoutSaving)
{
    WriteServersFile(L"127.0.0.1,1\n");
    // There is no password on the command line, so StartLogin has to ask through the dialog.
    H.Global->CmdLine.UsePid = true;
    int shown = 0;
    // The hook answers in place of a dialog on the screen, so the test does not block.
    H.Global->ModalDialogHook = [&](CDialog*) {
        ++shown;
        return static_cast<INT_PTR>(IDCANCEL);
    };
    H.Global->StartLogin();
    EXPECT_EQ(1, shown);
    EXPECT_TRUE(H.Global->ExitPosted);
    EXPECT_FALSE(H.Global->CloseWithSave);
    // The cancel ends the login before any server socket has been made.
    EXPECT_EQ(nullptr, H.Global->ServerSocket);
}

TEST_F(SessionLogic, TakesTraderAndPasswordFromTheLoginDialogAndRemembersTheTrader)
{
    WriteServersFile(L"127.0.0.1,1\n");
    // The remembered trader is offered ahead of the one on the command line, as long as UsePid is
    // not set.
    WriteProfileValue(_T("General"), _T("LastTrader"), _T("OLDTR"), _T(".\\$QelValues.ini"));
    H.Global->CmdLine.m_strPid = _T("CMDTR");
    CString offered;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        // Only the login dialog is filled in; any other dialog that came up would be cancelled.
        auto* login = dynamic_cast<CLoginDlg*>(dialog);
        if (login == nullptr)
            return IDCANCEL;
        // The offered name has to be copied before the next line overwrites it.
        offered = login->m_strTraderId;
        login->m_strTraderId = _T("NEWTR");
        login->m_strPassword = _T("pw123456");
        login->m_nDisconnectOthers = 1;
        return IDOK;
    };
    H.Global->StartLogin();
    EXPECT_EQ(CString(_T("OLDTR")), offered);
    EXPECT_EQ(CString(_T("NEWTR")), H.Global->CmdLine.m_strPid);
    EXPECT_EQ(CString(_T("NEWTR")), H.Global->CmdLine.m_strOriginPid);
    EXPECT_EQ(CString(_T("pw123456")), H.Global->SessionPassword);
    EXPECT_TRUE(H.Global->ReplaceLogins);
    EXPECT_EQ(1, H.CountLog("PID: NEWTR"));
    EXPECT_EQ(std::string::npos, H.LogText().find("pw123456"));
    TCHAR buffer[51] = {};
    ReadProfileValue(_T("General"), _T("LastTrader"), _T(""), buffer, 51, _T(".\\$QelValues.ini"));
    EXPECT_EQ(CString(_T("NEWTR")), CString(buffer));

    // With UsePid the command line's trader is offered as it is.
    H.Global->SessionPassword.Empty();
    // The first login replaced the command line's trader with NEWTR and saved that name too.
    // Setting CMDTR again means that the name offered now can come only from the command line.
    H.Global->CmdLine.m_strPid = _T("CMDTR");
    H.Global->CmdLine.UsePid = true;
    H.Global->StartLogin();
    EXPECT_EQ(CString(_T("CMDTR")), offered);
}

// What the user does in the login dialog, once it runs: fills the password
// and presses "Login".
HWND g_mainWindow = nullptr;
// A timer callback cannot capture anything, so the window and the observed state pass between it
// and the test through these globals.
bool g_mainDisabled = false;
void CALLBACK AnswerLoginDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    // The timer may fire before the dialog is up. Such a tick returns without stopping the timer,
    // and the next one tries again.
    CWnd* dialog = CWnd::GetActiveWindow();
    if (dialog == nullptr || dialog->GetDlgItem(IDC_LOGIN_PASSWORD) == nullptr)
        return;
    // Stopped before the click, so that no further tick can press the button a second time.
    KillTimer(nullptr, id);
    // The state has to be read here, while the dialog is still running; by the time StartLogin
    // returns the window is enabled again.
    g_mainDisabled = !::IsWindowEnabled(g_mainWindow);
    dialog->SetDlgItemText(IDC_LOGIN_PASSWORD, _T("typed1234"));
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGIN_OK, BN_CLICKED), 0);
}

TEST_F(SessionLogic, RunsTheLoginDialogWithTheWindowsDisabled)
{
    WriteServersFile(L"127.0.0.1,1\n");
    H.Global->CmdLine.m_strPid = _T("DEMO1");
    H.Global->CmdLine.UsePid = true;
    g_mainWindow = H.Global->MainWindow();
    g_mainDisabled = false;
    // StartLogin does not return until the dialog ends, so the answer has to come from a timer
    // served by the dialog's own message loop. No ModalDialogHook is set here, which lets the real
    // dialog run.
    SetTimer(nullptr, 0, 20, AnswerLoginDialog);
    H.Global->StartLogin();
    EXPECT_TRUE(g_mainDisabled);
    EXPECT_TRUE(::IsWindowEnabled(g_mainWindow));
    EXPECT_EQ(CString(_T("typed1234")), H.Global->SessionPassword);
    EXPECT_EQ(CString(_T("DEMO1")), H.Global->CmdLine.m_strPid);
    EXPECT_EQ(nullptr, H.Global->ModalDialog);
}

TEST_F(SessionLogic, SuperUserNeedsTheExactTraderIdAndThePasswordInAnyCase)
{
    WriteServersFile(L"127.0.0.1,1\n");
    // Clears the session's password first, so that each attempt is judged by the one passed in and
    // not by what the attempt before left behind.
    const auto login = [this](LPCTSTR pid, LPCTSTR password) {
        H.Global->SessionPassword.Empty();
        H.Global->CmdLine.m_strPid = pid;
        H.Global->CmdLine.Password = password;
        H.Global->StartLogin();
        return H.Global->SuperUserMode;
    };
    EXPECT_FALSE(login(_T("ROOTS"), _T("abcdefgh"))) << "no super-user without the settings";

    // The settings as the script makes them: the id, and the hash of the
    // password (typed here in small letters).
    FILE* script = ::popen("echo abcdefgh | python3 " QEL_TESTS_DIR "/../scripts/log-conversion-password.py --super-user",
                           "r");
    ASSERT_NE(script, nullptr);
    char line[512] = {};
    ASSERT_NE(std::fgets(line, sizeof line, script), nullptr);
    // The exit status counts as well: a script that printed a line and then failed must not supply
    // the setting.
    ASSERT_EQ(::pclose(script), 0);
    CString value(line);
    // fgets keeps the line end, which would otherwise become part of the stored hash.
    value.TrimRight();
    ASSERT_EQ(value.Find(_T("SuperUserPassword=pbkdf2-sha256$")), 0) << CStringA(value).GetString();
    WritePrivateProfileString(_T("General"), _T("SuperUserPid"), _T("ROOTS"), _T(".\\$QelGlobal.ini"));
    // "SuperUserPassword=" is 18 characters long, so Mid(18) leaves just the value that belongs to
    // the key.
    WritePrivateProfileString(_T("General"), _T("SuperUserPassword"), value.Mid(18), _T(".\\$QelGlobal.ini"));

    EXPECT_FALSE(login(_T("roots"), _T("ABCDEFGH"))) << "the trader id is compared exactly";
    // The right trader id with only the last letter of the password wrong.
    EXPECT_FALSE(login(_T("ROOTS"), _T("ABCDEFGX")));
    EXPECT_TRUE(login(_T("ROOTS"), _T("AbcdEFGH"))) << "the password in any case";
}

TEST_F(SessionLogic, ATlsHandshakeThatGetsNoAnswerEndsAtItsDeadline)
{
    // A server that takes the connection and never says a word.
    CAsyncSocket silent;
    ASSERT_TRUE(silent.Create(0, SOCK_STREAM, 0, "127.0.0.1"));
    // The system completes a TCP connection to a listening socket without an Accept, so the client
    // gets as far as its TLS handshake and then hears nothing.
    ASSERT_TRUE(silent.Listen(1));
    CStringA address;
    UINT port = 0;
    ASSERT_TRUE(silent.GetSockName(address, port));
    ASSERT_GE(port, CDataSocket::TlsPortBase); // a system-chosen port is in the TLS range
    // The timeout is static and shared by all data sockets, so it is put back as soon as the wait
    // is over.
    const int saved = CDataSocket::HandshakeTimeoutMs;
    CDataSocket::HandshakeTimeoutMs = 300;
    // A direct connection keeps a port in the TLS range as it is; otherwise the rule could move it
    // 50 away from the listening socket.
    H.Global->CmdLine.DirectConnect = true;
    H.Global->Settings.SetConnectHost(_T("127.0.0.1"));
    H.Global->Settings.ConnectPort = port;
    const ULONGLONG start = GetTickCount64();
    H.Global->ConnectCS(false);
    // The wait ends when the socket is gone or its state reaches 2. A handshake that ignored the
    // 300 ms deadline would use up the full 3000 ms and fail the limit of 2500 below.
    H.PumpUntil([&] { return H.Global->ServerSocket == nullptr || H.Global->ServerSocket->State >= 2; }, 3000);
    const ULONGLONG elapsed = GetTickCount64() - start;
    CDataSocket::HandshakeTimeoutMs = saved;
    EXPECT_LT(elapsed, 2500u);
    EXPECT_EQ(0, H.CountLog("CS connected"));
    ASSERT_NE(nullptr, H.Global->ServerSocket);
    EXPECT_FALSE(H.Global->ServerSocket->SslReady);
}

} // namespace
