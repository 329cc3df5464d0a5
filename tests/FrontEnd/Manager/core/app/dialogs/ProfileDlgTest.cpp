/*
 * Drives a real CProfileDlg and checks its tables, field checks, placement, icon and mandatory
 * mode, then follows a profile from a station configuration message through Global->EditProfile to
 * the bytes on a socket. The tests that open a dialog set its members first, act on it inside the
 * callback given to RunModal, and compare after the run has returned. A callback has to end the
 * dialog itself, by a click or by EndDialog, and has to copy out what it reads from controls,
 * because the windows are gone afterwards. Message boxes are recorded, so their texts can be
 * compared later.
 */
#include "FrontEnd/Manager/core/app/dialogs/ProfileDlg.h"

#include "DialogTestSupport.h"
#include "FrontEnd/Manager/core/app/dialogs/ProfileDlgIds.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/startup/BrandResources.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Monitor.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <cstdlib>
#include <map>

#include <sys/socket.h>
#include <unistd.h>

namespace {

using dlgtest::Click;
using dlgtest::RunModal;
using dlgtest::TextOf;

class ProfileDialog : public DialogFixture {
protected:
    // Keeps the module path up to and including its last slash, so "/build/tests" gives
    // "/build/profile.png". Without a slash, rfind returns npos, npos + 1 wraps to 0, and the bare
    // name is left.
    static std::string PicturePath(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
    // The blanks around the name are there to be trimmed: the accepted case below expects "Ada
    // Byron" back. Country, state and zip code are parameters because the checks on them depend on
    // each other.
    static void Fill(CProfileDlg& dialog, const wchar_t* country, const wchar_t* state, const wchar_t* zip)
    {
        dialog.Name = L" Ada Byron ";
        dialog.Email = L"ada@example.com";
        dialog.City = L"Boston";
        dialog.Street = L"1 Main St";
        dialog.Country = country;
        dialog.State = state;
        dialog.ZipCode = zip;
    }
    // SetCurSel changes the selection without notifying the parent, so CBN_SELENDOK is sent by
    // hand; without it the dialog would not react to the new country.
    static void ChooseCountry(CProfileDlg& dialog, const wchar_t* country)
    {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PROFILE_COUNTRY));
        combo->SetCurSel(combo->FindStringExact(-1, country));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROFILE_COUNTRY, CBN_SELENDOK),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    }
};

TEST_F(ProfileDialog, ListsTheCountriesAndStatesOfItsTables)
{
    const auto& countries = CProfileDlg::Countries();
    // Fatal, because the lines below index into the list.
    ASSERT_GT(countries.size(), 240u);
    EXPECT_STREQ(countries.front(), L"United States");
    EXPECT_STREQ(countries[1], L"Afghanistan");
    EXPECT_STREQ(countries.back(), L"Zimbabwe");
    // The United States stands ahead of the alphabet, so the count makes sure that it is not
    // listed a second time at its alphabetical place.
    int unitedStates = 0;
    for (const wchar_t* country : countries)
        unitedStates += std::wstring(country) == L"United States" ? 1 : 0;
    EXPECT_EQ(unitedStates, 1);
    EXPECT_EQ(CProfileDlg::StateCodes().size(), 51u);
}

TEST_F(ProfileDialog, ChecksItsFieldsInOrderAndCarriesTheStateAcrossCountries)
{
    struct Case {
        const char* what;
        const wchar_t* country;
        const wchar_t* state;
        const wchar_t* zip;
        const wchar_t* clear; // one field emptied: name, email, city or street
        const wchar_t* box;   // the refusal; null: accepted
    };
    // The last three rows belong together: an empty zip code is refused for the United States but
    // accepted for Canada, and Ontario passes as free text for Canada but not as a state of the
    // United States.
    const Case cases[] = {
        {"accepted", L"United States", L"MA", L"02110", nullptr, nullptr},
        {"no name", L"United States", L"MA", L"02110", L"name", L"Please enter your name."},
        {"no city before no street", L"United States", L"MA", L"02110", L"city", L"Please enter your city."},
        {"a zip code for the United States", L"United States", L"MA", L"", nullptr, L"Please enter your zip code."},
        {"no zip code elsewhere", L"Canada", L"Ontario", L"", nullptr, nullptr},
        {"a state outside the list", L"United States", L"Ontario", L"02110", nullptr, L"Please enter your state."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so that trimmed or emptied fields do not carry over into the
        // next one.
        CProfileDlg dialog;
        Fill(dialog, c.country, c.state, c.zip);
        if (c.clear != nullptr) {
            const std::wstring field = c.clear;
            (field == L"name" ? dialog.Name : field == L"city" ? dialog.City : dialog.Street).Empty();
        }
        // Queued before the click because a refusal opens its box while the click is still being
        // handled.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        std::vector<qel::gui::MessageBoxRecord> boxes;
        const INT_PTR result = RunModal(dialog, [&] {
            Click(dialog, IDOK);
            // A refusal leaves the dialog open.
            boxes = qel::gui::TakeMessageBoxRecords();
            // IDABORT ends the run after a refusal and cannot be mistaken for the IDOK of an
            // accepted profile.
            if (!boxes.empty())
                dialog.EndDialog(IDABORT);
        });
        // An accepted case shows no box and leaves its answer queued; dropping it keeps it from
        // answering a box of a later case.
        qel::gui::ClearMessageBoxAnswers();
        if (c.box == nullptr) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(dialog.Name, L"Ada Byron");
        } else {
            EXPECT_EQ(result, IDABORT);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, L"Profile");
        }
    }

    // United States to Canada carries the code into the edit; back again it
    // is chosen in the list; a 60-character state keeps its first 50.
    CProfileDlg dialog;
    Fill(dialog, L"United States", L"NY", L"10001");
    CString edited;
    const std::wstring longState(60, L'x');
    const INT_PTR result = RunModal(dialog, [&] {
        ChooseCountry(dialog, L"Canada");
        // The state has two controls: this edit for other countries, and the list for the United
        // States. The text has to be read here, before the next change of country.
        edited = TextOf(dialog, IDC_PROFILE_STATE);
        EXPECT_FALSE(dialog.GetDlgItem(IDC_PROFILE_ZIP)->IsWindowEnabled());
        ChooseCountry(dialog, L"United States");
        auto* states = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PROFILE_STATE_LIST));
        CString chosen;
        states->GetLBText(states->GetCurSel(), chosen);
        EXPECT_EQ(chosen, L"NY");
        // Back to Canada, so that the long text typed next goes into the control that OK reads for
        // this country.
        ChooseCountry(dialog, L"Canada");
        dialog.SetDlgItemText(IDC_PROFILE_STATE, longState.c_str());
        Click(dialog, IDOK);
    });
    EXPECT_EQ(edited, L"NY");
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.State.GetLength(), 50);
    EXPECT_EQ(dialog.Country, L"Canada");
}

TEST_F(ProfileDialog, OpensCentredOnTheMonitorUnderTheCursorNotOnItsOwner)
{
    // An owner in the screen's corner: centring on it would put the dialog
    // there.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr, nullptr));
    // The pointer belongs to the whole display, so its position is saved here and put back after
    // the run.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::SetCursorPos(5, 5);
    MONITORINFO monitor{};
    // GetMonitorInfo fails unless cbSize is set first.
    monitor.cbSize = sizeof(monitor);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromPoint(POINT{5, 5}, MONITOR_DEFAULTTONEAREST), &monitor));
    const CRect screen(monitor.rcMonitor);
    CProfileDlg dialog;
    dialog.m_pParentWnd = &owner;
    Fill(dialog, L"United States", L"MA", L"02110");
    CRect placed;
    RunModal(dialog, [&] {
        dialog.GetWindowRect(&placed);
        Click(dialog, IDCANCEL);
    });
    ::SetCursorPos(cursor.x, cursor.y);
    owner.DestroyWindow();
    // One pixel of slack for halving odd sizes: a dialog 401 wide on a monitor 1920 wide starts at
    // 759 and ends at 1160, so its centre rounds to 959 against the monitor's 960.
    EXPECT_LE(std::abs(placed.CenterPoint().x - screen.CenterPoint().x), 1) << placed.left;
    EXPECT_LE(std::abs(placed.CenterPoint().y - screen.CenterPoint().y), 1) << placed.top;
}

// The top left shows the program's own icon at 48 by 48, painted as an
// icon control of that size paints it.
TEST_F(ProfileDialog, ShowsTheProgramsOwnIconAtFortyEightPixels)
{
    // Loaded without LR_SHARED, so the test owns the icon and destroys it, after the reference
    // control that shows it is gone.
    const auto own = static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(GetAppIconId()), IMAGE_ICON, 48, 48, 0));
    ASSERT_NE(own, nullptr);
    CProfileDlg dialog;
    Fill(dialog, L"United States", L"MA", L"02110");
    CRect shown;
    // Starts at a value that fails the check for 0, so a callback that never ran cannot pass.
    int differences = -1;
    bool painted = false;
    RunModal(dialog, [&] {
        CWnd* icon = dialog.GetDlgItem(IDC_PROFILE_ICON);
        icon->GetWindowRect(&shown);
        // The reference: the same icon in an icon control of the dialog.
        CStatic reference;
        reference.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_ICON, CRect(100, 100, 148, 148), &dialog);
        reference.SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(own), 0);
        // Lets both controls paint before they are grabbed.
        qel::gui::PumpPending();
        const qel::gui::CWindowImage picture = qel::gui::GrabWindow(icon->GetSafeHwnd());
        const qel::gui::CWindowImage expected = qel::gui::GrabWindow(reference.GetSafeHwnd());
        // Two blank pictures would also show no differences, so the icon must have more than one
        // colour as well.
        painted = !picture.IsOneColour();
        differences = picture.CountDifferences(expected);
        reference.DestroyWindow();
        Click(dialog, IDCANCEL);
    });
    ::DestroyIcon(own);
    EXPECT_EQ(shown.Width(), 48);
    EXPECT_EQ(shown.Height(), 48);
    EXPECT_TRUE(painted);
    EXPECT_EQ(differences, 0);
}

TEST_F(ProfileDialog, AMandatoryProfileCannotBeCancelledAndIsGrabbed)
{
    CProfileDlg dialog;
    dialog.Mandatory = true;
    Fill(dialog, L"United States", L"MA", L"02110");
    bool cancelEnabled = true;
    const INT_PTR result = RunModal(dialog, [&] {
        cancelEnabled = dialog.GetDlgItem(IDCANCEL)->IsWindowEnabled() != FALSE;
        // Sent straight to the dialog: the disabled button does not stop this command, so the
        // dialog has to refuse it itself.
        dialog.SendMessage(WM_COMMAND, IDCANCEL, 0); // Escape
        dialog.SendMessage(WM_CLOSE, 0, 0);
        // SendMessage returns after the message is handled, so a dialog still visible here has
        // withstood both attempts.
        EXPECT_TRUE(dialog.IsWindowVisible());
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide(PicturePath("profile.png").c_str())));
        Click(dialog, IDOK);
    });
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(result, IDOK);
}

// The dialog starts from the station configuration's profile: the trader
// changes the e-mail address only, and every other text goes as it was.
TEST_F(ProfileDialog, TheProfileOfTheStationConfigurationGoesBackWithTheChangedField)
{
    // The first end becomes the client's server connection; the second stays with the test and
    // plays the server.
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    // Drains what has already arrived. MSG_DONTWAIT makes recv return -1 once nothing is left;
    // without it the last call would block.
    auto read = [&] {
        std::string got;
        char buffer[8192];
        for (ssize_t n; (n = ::recv(fds[1], buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            got.append(buffer, static_cast<std::size_t>(n));
        return got;
    };
    CStationConfigMsg config;
    config.Name = "Ada Byron";
    config.Email = "ada@example.com";
    config.City = "Boston";
    config.Street = "1 Main St";
    config.Country = "United States";
    config.State = "MA";
    config.ZipCode = "02110";
    Global->MsgHandler->HandleStationConfig(&config, CMsgOrigin());
    Global->CmdLine.m_strPid = L"DEMO1";
    Global->LoggedIn = true;

    // The trader's answer to the dialog: what it showed, and OK with a new
    // e-mail address, or Cancel.
    std::map<int, CString> shown;
    bool cancel = false;
    // EditProfile creates the dialog itself, so the hook is where the test gets hold of it. The
    // hook reads cancel by reference on each call, so flipping the flag between calls changes the
    // answer.
    Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        return RunModal(*dialog, [&, dialog] {
            for (int id : {IDC_PROFILE_NAME, IDC_PROFILE_EMAIL, IDC_PROFILE_CITY, IDC_PROFILE_STREET, IDC_PROFILE_ZIP})
                shown[id] = TextOf(*dialog, id);
            if (cancel) {
                qel::gui::PumpPending();
                EXPECT_TRUE(qel::gui::GrabWindowToPng(
                    dialog->GetSafeHwnd(), qel::Utf8ToWide(PicturePath("profile-of-station.png").c_str())));
            }
            // Typed in the cancelled run too, so that Cancel has a change to discard.
            dialog->SetDlgItemText(IDC_PROFILE_EMAIL, L"ada@example.org");
            Click(*dialog, cancel ? IDCANCEL : IDOK);
        });
    };

    // Cancelled, or no connection: nothing is sent.
    cancel = true;
    Global->EditProfile(false);
    EXPECT_EQ(shown[IDC_PROFILE_NAME], L"Ada Byron");
    EXPECT_EQ(shown[IDC_PROFILE_EMAIL], L"ada@example.com");
    EXPECT_EQ(shown[IDC_PROFILE_ZIP], L"02110");
    cancel = false;
    Global->EditProfile(false);

    auto* socket = new CDataSocket(HWND{});
    socket->Attach(fds[0], FD_READ | FD_WRITE | FD_CLOSE);
    Global->ServerSocket = socket;
    // Emptied so that the checks below cannot pass on texts from an earlier opening.
    shown.clear();
    Global->EditProfile(true);
    const std::string sent = read();
    // Cleared before the delete, so that Global does not keep a pointer to a destroyed socket.
    Global->ServerSocket = nullptr;
    delete socket;
    ::close(fds[1]);
    // The configuration still said example.com, so this address can only come from an earlier
    // opening of the dialog.
    EXPECT_EQ(shown[IDC_PROFILE_EMAIL], L"ada@example.org") << "the texts last sent";
    EXPECT_EQ(shown[IDC_PROFILE_CITY], L"Boston");
    EXPECT_NE(sent.find("2=0040~"), std::string::npos) << sent; // a station maintenance request
    // The closing tilde is part of each search, so a value with extra text after it would not
    // match.
    for (const char* field : {"668=Ada Byron~", "669=ada@example.org~", "670=Boston~", "671=MA~", "672=United States~",
                              "717=1 Main St~", "718=02110~", "DEMO1"})
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;
    // The requester id is not a frame's and no client may take it.
    EXPECT_TRUE(Global->IsOwnThreadId(CGlobal::RequesterId));
    EXPECT_EQ(CGlobal::RequesterId % 2, 1);
}

TEST_F(ProfileDialog, TheSymbolLimitBoxIsGrabbed)
{
    Global->StationCfg.Features = 0x8000000;
    // A limit of 1 against the two symbols requested gives the "1 of the 2" in the expected text.
    Global->StationCfg.SymbolLimit = 1;
    CQuoteRqstMsg request;
    request.Syms = {"A@*", "B@*"};
    bool grabbed = false;
    // Armed before ApplySymbolLimit, which does not return while its box is open; the box's own
    // message loop then runs this callback. No answer is queued in this test, so the callback
    // presses OK. It captures nothing because SetTimer takes a plain function pointer.
    SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
        // The timer repeats until it is killed, and would otherwise fire again every 20
        // milliseconds.
        KillTimer(nullptr, id);
        HWND box = ::GetActiveWindow();
        if (box != nullptr)
            qel::gui::GrabWindowToPng(box, qel::Utf8ToWide(PicturePath("symbol-limit.png").c_str()));
        ::PostMessage(box, WM_COMMAND, IDOK, 0);
    });
    Global->ApplySymbolLimit(request, nullptr);
    grabbed = true;
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"You are authorized to watch 1 of the 2 new symbol(s) for which you have requested quotes.");
    EXPECT_TRUE(grabbed);
}

} // namespace
