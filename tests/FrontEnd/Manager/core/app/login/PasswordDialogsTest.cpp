// The password, server information and add/edit connection dialogs.
#include "../dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/app/login/EditPasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/NewConnectionDlg.h"
#include "FrontEnd/Manager/core/app/login/NewPasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/PasswordDlg.h"
#include "FrontEnd/Manager/core/app/login/PasswordRule.h"
#include "FrontEnd/Manager/core/app/login/ServerInfoDlg.h"
#include "FrontEnd/Messages/SessionMsgs.h"

using dlgtest::Click;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;

namespace {

// The box both password dialogs show when the strong rule fails, in the "caption|text" form that
// TakeBoxes returns. It also lists the forbidden characters, so it serves for entries that break
// that part.
const char* const LongRules =
    "New Password|Password must be at least 8 characters long\nand contain at least 1 letter and 1 number.\n"
    "Password must also not contain '~' or '='.";

// What came of pressing OK: the dialog's result, the boxes shown, and the id of the control that
// had the focus after a refusal. The focus stays 0 when no box appeared.
struct Outcome {
    INT_PTR result = 0;
    std::vector<std::string> boxes;
    int focus = 0;
};

// Types the entries, presses OK and answers a warning; a refused dialog is
// then cancelled. `shown` looks at the dialog first.
Outcome Submit(CDialog& dialog, const std::vector<std::pair<int, CString>>& entries,
    const std::function<void()>& shown = nullptr)
{
    Outcome outcome;
    outcome.result = RunModal(dialog, [&] {
        // Runs before any entry is typed, so it sees the dialog as it opened.
        if (shown)
            shown();
        for (const auto& [id, text] : entries)
            dialog.SetDlgItemText(id, text);
        // Queued whether or not a box is expected, because the helper can't know the outcome in
        // advance. An accepted dialog leaves the answer unused.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        outcome.boxes = TakeBoxes();
        // A box means that OK was refused and the dialog is still open, so the focus is read and
        // the dialog cancelled. Without a box the dialog has ended itself, and its own IDOK must
        // not be overwritten.
        if (!outcome.boxes.empty()) {
            outcome.focus = ::GetDlgCtrlID(::GetFocus());
            dialog.EndDialog(IDCANCEL);
        }
    });
    // Removes the answer that an accepted dialog didn't use; it would otherwise answer the first
    // box of a later case.
    qel::gui::ClearMessageBoxAnswers();
    return outcome;
}

} // namespace

using PasswordDialogTest = DialogFixture;

// Several rows break two rules at once, so the box that appears tells which check comes first.
// When editing, "a=b" re-entered as "xyz" is reported as an invalid character, before the
// mismatch. For a new password, a mismatch is reported before its being equal to the existing one.
TEST_F(PasswordDialogTest, EveryCheckOfBothPasswordDialogsInItsOrder)
{
    enum Kind { Edit, New };
    struct Case {
        const char* what;
        Kind kind;
        bool strong;
        const wchar_t* old;     // Edit: the entry; New: the reply's password
        const wchar_t* fresh;
        const wchar_t* again;
        const char* box;        // null: accepted
        int focus;
    };
    // At the strong rule's lower limit, seven letters and a digit pass with exactly eight
    // characters, while "abc123" has six and fails. A tilde under the strong rule is worded
    // differently by the two dialogs: editing shows the long text, the new password dialog its own
    // sentence about '~' and '='.
    const Case cases[] = {
        {"edit: old password wrong", Edit, false, L"secret", L"abc", L"abc",
            "Invalid Password|The password entered does not match the saved password.", IDC_PASSWORD_OLD},
        {"edit: blanks around the old one are trimmed", Edit, false, L"  secret1 ", L"abc", L"abc", nullptr, 0},
        {"edit: blanks only are empty", Edit, false, L"secret1", L"   ", L"abc",
            "New Password|Please enter a password.", IDC_PASSWORD_NEW},
        {"edit: nothing re-entered", Edit, false, L"secret1", L"abc", L"",
            "New Password|Please re-enter the password.", IDC_PASSWORD_REENTER},
        {"edit: a tilde without the strong rule", Edit, false, L"secret1", L"ab~c", L"ab~c",
            "New Password|Invalid character.", IDC_PASSWORD_NEW},
        {"edit: three letters without the strong rule", Edit, false, L"secret1", L"abc", L"abc", nullptr, 0},
        {"edit: the old password again is accepted", Edit, false, L"secret1", L"secret1", L"secret1", nullptr, 0},
        {"edit: content rules come before the match", Edit, false, L"secret1", L"a=b", L"xyz",
            "New Password|Invalid character.", IDC_PASSWORD_NEW},
        {"edit: entries differ", Edit, false, L"secret1", L"abc", L"abd",
            "New Password|The re-entered password does not match.", IDC_PASSWORD_REENTER},
        {"edit strong: seven letters and a digit", Edit, true, L"secret1", L"abcdefg1", L"abcdefg1", nullptr, 0},
        {"edit strong: eight letters", Edit, true, L"secret1", L"abcdefgh", L"abcdefgh", LongRules, IDC_PASSWORD_NEW},
        {"edit strong: nine with '='", Edit, true, L"secret1", L"abcd=efg1", L"abcd=efg1", LongRules,
            IDC_PASSWORD_NEW},
        {"edit strong: six letters and digits", Edit, true, L"secret1", L"abc123", L"abc123", LongRules,
            IDC_PASSWORD_NEW},
        {"edit strong: a tilde gives the long text", Edit, true, L"secret1", L"abc~defg1", L"abc~defg1", LongRules,
            IDC_PASSWORD_NEW},
        {"new: equal to the reply's password", New, false, L"oldpass1", L"oldpass1", L"oldpass1",
            "New Password|New password must differ from existing password.", IDC_PASSWORD_NEW},
        {"new: a mismatch is reported first", New, false, L"oldpass1", L"oldpass1", L"other",
            "New Password|The re-entered password does not match.", IDC_PASSWORD_REENTER},
        {"new: one letter without the strong rule", New, false, L"oldpass1", L"a", L"a", nullptr, 0},
        {"new: '=' is refused", New, false, L"oldpass1", L"a=b", L"a=b",
            "New Password|Password cannot contain '~' or '='.", IDC_PASSWORD_NEW},
        {"new: blanks only are empty", New, false, L"oldpass1", L"  ", L"  ",
            "New Password|Please enter a password.", IDC_PASSWORD_NEW},
        {"new: nothing re-entered", New, false, L"oldpass1", L"abc", L" ",
            "New Password|Please re-enter the password.", IDC_PASSWORD_REENTER},
        {"new strong: too short", New, true, L"oldpass1", L"abc1", L"abc1", LongRules, IDC_PASSWORD_NEW},
        {"new strong: a tilde is the content rule's", New, true, L"oldpass1", L"abc~defg1", L"abc~defg1",
            "New Password|Password cannot contain '~' or '='.", IDC_PASSWORD_NEW},
        {"new strong: valid", New, true, L"oldpass1", L" abcdefg1 ", L"abcdefg1", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The station's feature bit turns the strong rule on for the edit dialog. It is written
        // for every row, also as 0, so that no row inherits it from the one before.
        Global->StationCfg.Features2 = c.strong ? 0x20000 : 0;
        Outcome outcome;
        CString accepted;
        if (c.kind == Edit) {
            // The saved password that each edit row's old entry is compared with. "secret" fails
            // against it, and the same text with blanks around it passes.
            CEditPasswordDlg dialog(L"secret1");
            outcome = Submit(dialog, {{IDC_PASSWORD_OLD, c.old}, {IDC_PASSWORD_NEW, c.fresh},
                                         {IDC_PASSWORD_REENTER, c.again}});
            accepted = dialog.NewPassword;
        } else {
            CLoginMsg reply;
            reply.Password = CStringA(c.old);
            // A new password dialog receives the strong rule through flag 8 of its reply. The row
            // sets it together with the feature bit above.
            reply.Flags = c.strong ? 8 : 0;
            CNewPasswordDlg dialog(&reply);
            outcome = Submit(dialog, {{IDC_PASSWORD_NEW, c.fresh}, {IDC_PASSWORD_REENTER, c.again}});
            // Copied out here because the dialog ends with this block, and the checks below serve
            // both kinds.
            accepted = dialog.NewPassword;
        }
        if (c.box == nullptr) {
            EXPECT_EQ(outcome.result, IDOK);
            // The message after << is evaluated just when the check fails, which is when there is
            // a box, so front() isn't called on an empty list.
            EXPECT_TRUE(outcome.boxes.empty()) << outcome.boxes.front();
            // The dialog is expected to hand over the trimmed entry: " abcdefg1 " with blanks
            // around it arrives as "abcdefg1".
            EXPECT_EQ(accepted, CString(c.fresh).Trim()) << "the new password, trimmed";
        } else {
            EXPECT_EQ(outcome.result, IDCANCEL);
            // Fatal, because the next line reads the first box.
            ASSERT_EQ(outcome.boxes.size(), 1u);
            EXPECT_EQ(outcome.boxes[0], c.box);
            EXPECT_EQ(outcome.focus, c.focus);
        }
    }
}

// Looks at the three password dialogs without submitting most of them: the entries carry the
// password style, and the displayed rules depend on whether the strong rule is on.
TEST_F(PasswordDialogTest, EntriesAreMaskedAndTheRulesFollowTheStrongRule)
{
    struct Case {
        const char* what;
        bool strong;
        bool rulesShown;
    };
    for (const Case c : {Case{"strong rule off", false, false}, Case{"strong rule on", true, true}}) {
        SCOPED_TRACE(c.what);
        Global->StationCfg.Features2 = c.strong ? 0x20000 : 0;
        CEditPasswordDlg dialog(L"secret1");
        // Starts as the opposite of the expected value, so the check can't pass unless the
        // callback really read the control.
        bool rulesVisible = !c.rulesShown;
        std::vector<LONG> styles;
        RunModal(dialog, [&] {
            rulesVisible = dialog.GetDlgItem(IDC_PASSWORD_RULES)->IsWindowVisible() != FALSE;
            for (int id : {IDC_PASSWORD_OLD, IDC_PASSWORD_NEW, IDC_PASSWORD_REENTER})
                styles.push_back(::GetWindowLong(dialog.GetDlgItem(id)->GetSafeHwnd(), GWL_STYLE));
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(rulesVisible, c.rulesShown);
        for (LONG style : styles)
            EXPECT_TRUE(style & ES_PASSWORD);
    }

    // The loop's last pass left the station's strong rule bit on, but this reply doesn't set flag
    // 8. The rules expected below are those without the strong rule, so this dialog goes by the
    // reply and not by the station's setting.
    CLoginMsg reply;
    reply.Text1 = "Your password has expired.";
    CNewPasswordDlg change(&reply);
    CString reason, rules;
    LONG style = 0;
    RunModal(change, [&] {
        reason = dlgtest::TextOf(change, IDC_NEWPASSWORD_REASON);
        rules = dlgtest::TextOf(change, IDC_NEWPASSWORD_RULES);
        style = ::GetWindowLong(change.GetDlgItem(IDC_PASSWORD_NEW)->GetSafeHwnd(), GWL_STYLE);
        change.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(reason, L"Your password has expired.");
    EXPECT_EQ(rules, L"Password must:\n\t- Not contain '~' or '='") << "no period without the strong rule";
    EXPECT_TRUE(style & ES_PASSWORD);

    CPasswordDlg prompt;
    const INT_PTR result = RunModal(prompt, [&] {
        style = ::GetWindowLong(prompt.GetDlgItem(IDC_PASSWORD_NEW)->GetSafeHwnd(), GWL_STYLE);
        // Blanks at both ends and in the middle are expected back unchanged, unlike in the two
        // dialogs that trim their entries.
        prompt.SetDlgItemText(IDC_PASSWORD_NEW, L" pass word ");
        Click(prompt, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(style & ES_PASSWORD);
    EXPECT_EQ(prompt.Password, L" pass word ") << "the bare prompt hands over what was typed";
}

// A plain test without the dialog fixture, as the rule is a function of the text alone and needs
// neither a session nor a window.
TEST(PasswordRule, LettersAndDigitsOfAnyScript)
{
    struct Case {
        const wchar_t* text;
        bool valid;
    };
    const Case cases[] = {
        {L"abcdefg1", true}, {L"1234567a", true}, {L"abcdefgh", false}, {L"12345678", false},
        {L"abc1234", false}, {L"abcdef=1", false}, {L"~abcdefg1", false},
        {L"\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e41", true}, // accented letters count
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidPassword(c.text), c.valid) << CStringA(c.text).GetString();
}

// A quote server is listed by its alternate address if the alternate port isn't 0, and by its main
// one otherwise. The first entry has alternate port 0 and shows its main address; the second has
// 19100 and shows the alternate host with that port.
TEST_F(PasswordDialogTest, ServerInfoShowsTheAlternateAddressWhenItHasAPort)
{
    Global->LoginId = L"TRADER7";
    Global->Settings.ConnectHost = L"cs.example";
    Global->Settings.ConnectPort = 19050;
    // Returns the entry as a unique_ptr, which moves straight into the session's list, so the
    // settings own it from then on.
    auto entry = [](LPCTSTR host, int port, LPCTSTR altHost, int altPort) {
        auto e = std::make_unique<CQuoteServerEntry>();
        e->Host = host;
        e->Port = port;
        e->AltHost = altHost;
        e->AltPort = altPort;
        return e;
    };
    Global->Settings.QuoteEntries.push_back(entry(L"qs1.example", 19000, L"", 0));
    Global->Settings.QuoteEntries.push_back(entry(L"qs2.example", 19001, L"alt.example", 19100));
    CServerInfoDlg dialog;
    // Fills the dialog's data before its window exists; the controls are read later, once RunModal
    // has opened it.
    dialog.FillFromSession(*Global);
    std::vector<CString> lines;
    CString trader, server;
    RunModal(dialog, [&] {
        trader = dlgtest::TextOf(dialog, IDC_SERVERINFO_TRADER);
        server = dlgtest::TextOf(dialog, IDC_SERVERINFO_DATASERVER);
        CWnd* list = dialog.GetDlgItem(IDC_SERVERINFO_QUOTESERVERS);
        const int count = static_cast<int>(list->SendMessage(LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXT copies the whole line without being told the buffer's size, so the buffer
            // has to be large enough. The lines here are 17 characters long.
            wchar_t buffer[128] = {};
            list->SendMessage(LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
            lines.emplace_back(buffer);
        }
        Click(dialog, IDOK);
    });
    EXPECT_EQ(trader, L"TRADER7");
    EXPECT_EQ(server, L"cs.example:19050");
    // Fatal, since both lines are read by index next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"qs1.example:19000");
    EXPECT_EQ(lines[1], L"alt.example:19100");
}

// OK is accepted just for an address that resolves, a port other than 0 and a pair that the
// owner's list doesn't hold yet. The list is a stub with one connection, and both the address and
// the port must match for a twin.
TEST_F(PasswordDialogTest, AConnectionNeedsAnAddressAPortAndNoTwin)
{
    // The owning page's list holds 10.0.0.5:19000.
    struct OneConnection : CConnectionList {
        bool IsConnectionInList(DWORD address, int port) const override
        {
            // The address has its first part in the highest byte: 0x0A000005 reads as 10, 0, 0, 5.
            return address == 0x0A000005u && port == 19000;
        }
    } list;

    struct Case {
        const char* what;
        bool add;
        const wchar_t* address;
        const wchar_t* port;
        const char* box;
        int focus;
    };
    // Editing gets no exception for the entry's own values, so pressing OK without a change is
    // refused as a twin. A name that doesn't resolve gets the same box as an empty address, and
    // port 0 counts as no port. Changing either the address or the port alone is enough to be
    // accepted.
    const Case cases[] = {
        {"editing without a change", false, L"10.0.0.5", L"19000", "Add/Edit Connection|Connection already exists.",
            IDC_CONNECTION_ADDRESS},
        {"no address", true, L"", L"19000", "Connect Info|Please enter the IP or domain.", IDC_CONNECTION_ADDRESS},
        {"a name that does not resolve", true, L"no-such-host.invalid", L"19000",
            "Connect Info|Please enter the IP or domain.", IDC_CONNECTION_ADDRESS},
        {"port 0", true, L"10.0.0.6", L"0", "Connect Info|Please enter the port.", IDC_CONNECTION_PORT},
        {"same address, other port", true, L"10.0.0.5", L"19001", nullptr, 0},
        {"a new address", true, L"10.0.0.6", L"19000", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNewConnectionDlg dialog(&list);
        // Set before the window is created, because the caption depends on it.
        dialog.AddMode = c.add;
        CString caption;
        // The caption is read through the hook, while the window is open; after Submit returns
        // there is no window to ask.
        const Outcome outcome = Submit(dialog,
            {{IDC_CONNECTION_ADDRESS, c.address}, {IDC_CONNECTION_PORT, c.port}},
            [&] { dialog.GetWindowText(caption); });
        EXPECT_EQ(caption, c.add ? L"Add Connection" : L"Edit Connection");
        if (c.box == nullptr) {
            EXPECT_EQ(outcome.result, IDOK);
            EXPECT_EQ(dialog.Address, c.address);
            // The dialog stores the port as a number, so the typed text is converted the same way
            // before the two are compared.
            EXPECT_EQ(dialog.Port, static_cast<int>(std::wcstol(c.port, nullptr, 10)));
        } else {
            ASSERT_EQ(outcome.boxes.size(), 1u);
            EXPECT_EQ(outcome.boxes[0], c.box);
            EXPECT_EQ(outcome.focus, c.focus);
        }
    }
}
