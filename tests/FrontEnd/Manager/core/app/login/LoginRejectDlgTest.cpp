// The login reject and market-data agreements dialog: which reason, advice,
// link and buttons a login reply gives.
#include "../dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/framework/QelHyperLink.h"
#include "FrontEnd/Manager/core/app/login/LoginRejectDlg.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Gui/WindowTesting.h"

#include <ctime>

using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TextOf;

namespace {

using R = MsgRejectReasons;

// One reading of the dialog, taken while its window exists. The same type holds the expected
// values in the reason table, where rows fill it by position, so a change in the member order
// silently changes the meaning of those rows: five strings, then link, options, login, bold
// heading, bold text.
struct Shown {
    std::string caption, heading, text, advice, link;
    bool linkVisible = false, optionsVisible = false, loginEnabled = false;
    bool headingBold = false, textBold = false;
};

// A control with no font set counts as not bold. The id must belong to a control of the dialog,
// because GetDlgItem's result is used without a check; any weight from FW_BOLD upward passes.
bool IsBold(CWnd& dialog, int id)
{
    LOGFONT lf{};
    CFont* font = dialog.GetDlgItem(id)->GetFont();
    return font != nullptr && font->GetLogFont(&lf) && lf.lfWeight >= FW_BOLD;
}

// Runs the dialog modally and copies what it shows from inside the callback, since the controls
// can only be read while the window exists. The result owns its strings, so callers may compare
// them after the dialog is gone. The dialog is given a pointer to the reply, which therefore has
// to live through the call.
Shown Show(CLoginMsg& reply)
{
    CLoginRejectDlg dialog(&reply);
    Shown shown;
    RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        shown.caption = Narrow(caption);
        shown.heading = Narrow(TextOf(dialog, IDC_REJECT_HEADING));
        shown.text = Narrow(TextOf(dialog, IDC_REJECT_TEXT));
        shown.advice = Narrow(TextOf(dialog, IDC_REJECT_ADVICE));
        shown.link = Narrow(TextOf(dialog, IDC_REJECT_LINK));
        shown.linkVisible = dialog.GetDlgItem(IDC_REJECT_LINK)->IsWindowVisible() != FALSE;
        // True only when both option controls are visible, so an expected false means that at
        // least one of them is hidden, not necessarily both.
        shown.optionsVisible = dialog.GetDlgItem(IDC_REJECT_OPTION1)->IsWindowVisible() &&
                               dialog.GetDlgItem(IDC_REJECT_OPTION2)->IsWindowVisible();
        shown.loginEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        shown.headingBold = IsBold(dialog, IDC_REJECT_HEADING);
        shown.textBold = IsBold(dialog, IDC_REJECT_TEXT);
        // Ends the modal loop once everything is read; without it RunModal would have no reason to
        // return. The dialog's result is not used by these tests.
        dialog.EndDialog(IDCANCEL);
    });
    return shown;
}

// Year, month and day of today plus `days`, as eight digits.
CStringA DateFromToday(int days)
{
    // The offset is in seconds, 86400 to a day, and may be negative: -5 gives a date five days
    // back. The shifted moment is then broken down in local time, so the digits name a local
    // calendar day.
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    // Room for eight digits and the terminating zero, with space to spare.
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return text;
}

constexpr const char* Standard = "Login request has been rejected for the following reason:";
constexpr const char* Warning = "WARNING: ACTION REQUIRED";
constexpr const char* Options = "You may either:";
constexpr const char* Agreements = "Please log in to the Entitlement Manager to complete agreements at:";

} // namespace

using LoginRejectTest = DialogFixture;

// Each row builds a reply from reject reasons and the server's text, opens the dialog and compares
// everything in Shown. The rows also fix the precedence between reasons, which doesn't follow the
// order they were added in: UnknownPid followed by DupeLogin still shows the duplicate login text.
TEST_F(LoginRejectTest, TheReasonTable)
{
    // The dialog's constant is a wide string, while Shown holds narrow ones, so it is converted
    // once for all rows.
    const std::string entitlementUrl = Narrow(CLoginRejectDlg::StandardEntitlementUrl);
    struct Case {
        const char* what;
        std::vector<R> reasons;
        // Goes into the reply's Text1. Empty means the dialog has to choose a text from the
        // reasons; "Seat taken" replaces the text that DupeLogin would give.
        const char* text1;
        // When set, the reply also meets the conditions of the agreements warning, in addition to
        // its reject reasons. The row using it keeps the rejected caption, so a reject reason
        // outranks the warning there, yet the advice and link are the agreement ones.
        bool warningCondition;
        Shown want;
    };
    // Two layouts appear in the expected values. Without a link, the options are visible and the
    // text is bold; with a link, the options are hidden and the heading is bold instead. Login is
    // disabled in just the rows whose reasons include EntitlementStatus, and stays enabled for the
    // agreements warning that comes with a duplicate login.
    const Case cases[] = {
        {"no reason at all", {}, "", false,
            {"Login Request Rejected", Standard, "Unknown Reason", Options, "", false, true, true, false, true}},
        {"unknown trader", {R::UnknownPid}, "", false,
            {"Login Request Rejected", Standard, "Unknown Trader", Options, "", false, true, true, false, true}},
        {"invalid password", {R::InvalidPassword}, "", false,
            {"Login Request Rejected", Standard, "Invalid Password", Options, "", false, true, true, false, true}},
        {"access denied", {R::AccessDenied}, "", false,
            {"Login Request Rejected", Standard, "Access Denied", Options, "", false, true, true, false, true}},
        {"old version", {R::Version}, "", false,
            {"Login Request Rejected", Standard, "Version Not Compatible, Upgrade Needed", Options, "", false, true,
                true, false, true}},
        {"duplicate login before unknown trader", {R::UnknownPid, R::DupeLogin}, "", false,
            {"Login Request Rejected", Standard, "Trader Already Logged In", Options, "", false, true, true, false,
                true}},
        {"too many failed logins", {R::MaxFailedLogins}, "", false,
            {"Login Request Rejected", Standard, "Unknown Reason", "Please contact your manager.", "", false, true,
                true, false, true}},
        {"the server's text wins; the warning's link still shows", {R::DupeLogin}, "Seat taken", true,
            {"Login Request Rejected", Standard, "Seat taken", Agreements, entitlementUrl, true, false, true, true,
                false}},
        {"duplicate login with entitlements", {R::DupeLogin, R::EntitlementStatus}, "", false,
            {"Login Request Rejected", Standard, "Trader Already Logged In", Agreements, entitlementUrl, true, false,
                false, true, false}},
        {"entitlements alone", {R::EntitlementStatus}, "", false,
            {"Login Request Rejected", Warning, "You must complete market data agreements to log in to the system.",
                Agreements, entitlementUrl, true, false, false, true, false}},
        {"the download link wins over entitlements", {R::MinVersion, R::EntitlementStatus, R::Critical}, "", false,
            {"Login Request Rejected", Warning, "You must complete market data agreements to log in to the system.",
                "Please download the latest version from:", "https://downloads.example/manager.exe", true, false,
                false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLoginMsg reply;
        for (R reason : c.reasons)
            reply.AddRejectReason(reason);
        reply.Text1 = c.text1;
        // Set for every row, even those that expect no link. That shows a download address alone
        // doesn't bring the link up; it is used in the row that has MinVersion among its reasons.
        reply.DownloadUrl64 = "https://downloads.example/manager.exe";
        // The feature bit and the status go together here, as the status without the bit makes no
        // warning. The date lies three days ahead, but no day count is expected in this table
        // because the server's text is shown.
        if (c.warningCondition) {
            reply.Features5 = 0x400000;
            reply.EntitlementStatus = 1;
            reply.ExpireDateKva = DateFromToday(3);
        }
        const Shown shown = Show(reply);
        EXPECT_EQ(shown.caption, c.want.caption);
        EXPECT_EQ(shown.heading, c.want.heading);
        EXPECT_EQ(shown.text, c.want.text);
        EXPECT_EQ(shown.advice, c.want.advice);
        EXPECT_EQ(shown.linkVisible, c.want.linkVisible);
        // A hidden link's text is not compared, so the empty link string in the other rows makes
        // no claim about what the hidden control holds.
        if (c.want.linkVisible) {
            EXPECT_EQ(shown.link, c.want.link);
        }
        EXPECT_EQ(shown.optionsVisible, c.want.optionsVisible);
        EXPECT_EQ(shown.loginEnabled, c.want.loginEnabled);
        EXPECT_EQ(shown.headingBold, c.want.headingBold);
        EXPECT_EQ(shown.textBold, c.want.textBold);
    }
}

// These replies carry no reject reason, only the feature bit, the status and a date, and this is
// what turns the caption into a warning. The text is then built from the days left until the date.
TEST_F(LoginRejectTest, TheAgreementsWarningCountsWholeDaysLeft)
{
    struct Case {
        const char* what;
        CStringA date;
        const char* text;
    };
    // The count never goes below zero: a date five days back, an empty date and one with letters
    // in the month all read as 0 days. The singular "day" belongs to 1 alone; 0 and 10 take the
    // plural.
    const Case cases[] = {
        {"today", DateFromToday(0), "Please complete market data agreements or your login will expire in 0 days."},
        {"tomorrow", DateFromToday(1), "Please complete market data agreements or your login will expire in 1 day."},
        {"in ten days", DateFromToday(10),
            "Please complete market data agreements or your login will expire in 10 days."},
        {"past", DateFromToday(-5), "Please complete market data agreements or your login will expire in 0 days."},
        {"no date", "", "Please complete market data agreements or your login will expire in 0 days."},
        {"not a date", "2026xx01", "Please complete market data agreements or your login will expire in 0 days."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLoginMsg reply;
        reply.Features5 = 0x400000;
        reply.EntitlementStatus = 1;
        reply.ExpireDateKva = c.date;
        const Shown shown = Show(reply);
        EXPECT_EQ(shown.caption, "Login Warning");
        EXPECT_EQ(shown.heading, Warning);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_TRUE(shown.linkVisible);
        EXPECT_TRUE(shown.loginEnabled) << "a warning lets the user go on";
    }
    // Without the feature bit the status alone is no warning.
    CLoginMsg plain;
    plain.EntitlementStatus = 1;
    // The check is static and needs just the reply, so no dialog is opened for it.
    EXPECT_FALSE(CLoginRejectDlg::IsAgreementWarning(plain));
}

namespace {
// Addresses passed to the replaced opener. It sits at namespace scope because the hook is a plain
// function pointer and can't carry a capture; the test clears it before each dialog so that
// entries don't add up across cases.
std::vector<CString> g_opened;
// Takes the place of the real opener, so no browser starts. It reports success, which means a
// false from Follow comes from the link refusing the address and not from a failed open.
bool RecordOpen(const CString& url)
{
    g_opened.push_back(url);
    return true;
}
} // namespace

// The link shows every address the server sends, but following it opens just the accepted ones.
// The first part calls Follow directly for a table of addresses; the second clicks the drawn link
// to check that the mouse takes the same path.
TEST_F(LoginRejectTest, OnlySecureLinksFromTheServerAreOpened)
{
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and it must be followed by a host: the bare
    // scheme and the one with a path straight after the slashes are both refused. An address with
    // a blank in it is refused as well, which keeps extra arguments from travelling along.
    const Case cases[] = {
        {"https://downloads.example/manager.exe", true},
        {"HTTPS://downloads.example/x", true},
        {"http://downloads.example/manager.exe", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/ --option", false},
        {"", false},
    };
    // OpenUrl is a static shared by all links, so the former value is kept and put back at the end
    // of the test; otherwise later tests would go on recording here.
    auto* previous = CQelHyperLink::OpenUrl;
    CQelHyperLink::OpenUrl = &RecordOpen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        g_opened.clear();
        CLoginMsg reply;
        // MinVersion makes the dialog take its link from DownloadUrl64, the value under test.
        reply.AddRejectReason(R::MinVersion);
        reply.DownloadUrl64 = c.url;
        CLoginRejectDlg dialog(&reply);
        bool followed = false;
        CString shownText, tip;
        RunModal(dialog, [&] {
            // FromHandlePermanent yields the object that the dialog itself attached to the
            // control, or null if there is none. GetDlgItem may return a temporary CWnd, on which
            // the cast to the link class would fail.
            auto* link = dynamic_cast<CQelHyperLink*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(IDC_REJECT_LINK)->GetSafeHwnd()));
            // A non-fatal check on purpose of the flow below: the next lines cope with null, and
            // the callback must still reach EndDialog.
            EXPECT_NE(link, nullptr);
            shownText = TextOf(dialog, IDC_REJECT_LINK);
            tip = link != nullptr ? link->GetToolTipText() : CString();
            followed = link != nullptr && link->Follow();
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(shownText, CString(c.url)) << "the link shows its address";
        EXPECT_EQ(tip, CString(c.url));
        EXPECT_EQ(followed, c.opens);
        // Checked beside Follow's result, so that a link which returned false but opened the
        // address anyway would be noticed, as would one that opened it twice.
        EXPECT_EQ(g_opened.size(), c.opens ? 1u : 0u);
    }

    // A click of the mouse on the link follows it too.
    g_opened.clear();
    CLoginMsg reply;
    reply.AddRejectReason(R::MinVersion);
    reply.DownloadUrl64 = "https://downloads.example/manager.exe";
    CLoginRejectDlg dialog(&reply);
    int linkPixels = 0;
    RunModal(dialog, [&] {
        CWnd* link = dialog.GetDlgItem(IDC_REJECT_LINK);
        const auto image = qel::gui::GrabWindow(link->GetSafeHwnd(), TRUE);
        CRect client;
        // The pixel count uses client coordinates, matching the grabbed image of the control,
        // whereas the click further down needs the link's rectangle on the screen.
        link->GetClientRect(&client);
        linkPixels = image.CountPixels(client, CQelHyperLink::LinkColour);
        CRect rect;
        link->GetWindowRect(&rect);
        qel::gui::SimulateClick(rect.CenterPoint());
        // Lets the click be handled while the link still exists; ending the dialog first would
        // destroy its target.
        qel::gui::PumpPending();
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(g_opened, (std::vector<CString>{L"https://downloads.example/manager.exe"}));
    EXPECT_GT(linkPixels, 0) << "the link is drawn in the link colour";
    // Puts back the opener saved at the start. The checks above are non-fatal, so a failed one
    // doesn't skip this line.
    CQelHyperLink::OpenUrl = previous;
}

// The same reject reason leads to a different address depending on the product title alone.
TEST_F(LoginRejectTest, TheBrandBuildLinksToItsOwnEntitlementService)
{
    struct Case {
        const wchar_t* title;
        const wchar_t* url;
    };
    const Case cases[] = {
        {L"Velmora Manager", CLoginRejectDlg::StandardEntitlementUrl},
        {L"Tamberlyn Manager", CLoginRejectDlg::BrandEntitlementUrl},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.title));
        Global->ProductTitle = c.title;
        // Has to come after the title is set and before the dialog is built, so that the flags
        // belong to this row's title and not the previous one's.
        Global->SetBrandFlags();
        CLoginMsg reply;
        reply.AddRejectReason(R::EntitlementStatus);
        EXPECT_EQ(Show(reply).link, Narrow(c.url));
    }
}
