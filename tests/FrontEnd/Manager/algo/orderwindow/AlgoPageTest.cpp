// The BAML strategy page in the algo order form after the demo login: which
// page the form shows, the page's checks and enabling rules, its saved
// defaults, and its values on the order the broker gets.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

#include <ctime>
#include <cwchar>
#include <cwctype>
#include <functional>

namespace {

using namespace algo_test;

// Helpers set the page's controls by id, and tests then act through the form or the page:
// Validate, ApplyUpdateRules, the default buttons or SendAlgoOrder. The helpers use what
// GetDlgItem returns at once, so an id must exist on the page being shown.
class AlgoPage : public AlgoWindow {
protected:
    // The form on the pair, its page shown.
    static CAlgoStratDlg* Show(CAlgoView& form, LPCTSTR dest, LPCTSTR strategy)
    {
        // The destination goes first because its handler can clear the chosen strategy, as the
        // CITADEL case below shows. The handlers are called by hand after each choice. The result
        // is null if the pair has no page.
        Choose(form.m_cbDest, dest);
        form.OnDestinationChanged();
        Choose(form.m_cbStrategy, strategy);
        form.OnStrategyChanged();
        return form.CurrentPage();
    }
    // The text is replaced in one go without keystrokes, so a test can enter what the box would
    // refuse when typed, such as a seventh decimal.
    static void Type(CAlgoStratDlg& page, int id, LPCTSTR text) { page.GetDlgItem(id)->SetWindowText(text); }
    static void Pick(CAlgoStratDlg& page, int id, LPCTSTR text)
    {
        auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
        // An empty text clears the choice. So does a text the list does not hold, as the search
        // then gives -1 too; a misspelt choice shows up as an empty list, not as an error here.
        combo->SetCurSel(*text == 0 ? -1 : combo->FindStringExact(-1, text));
    }
    static void Tick(CAlgoStratDlg& page, int id, bool on)
    {
        // BM_SETCHECK changes the box without sending BN_CLICKED, so the controls that depend on
        // it do not follow by themselves. Tests call ApplyUpdateRules or send the click message
        // afterwards.
        page.GetDlgItem(id)->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED);
    }
    static void SetTime(CAlgoStratDlg& page, int id, int hour, int minute)
    {
        // The picker needs a complete valid date, not only a time. The day chosen is of no
        // account: an order sent later carries the current day with the picker's time.
        SYSTEMTIME st = {};
        st.wYear = 2026;
        st.wMonth = 12;
        st.wDay = 30;
        st.wHour = static_cast<WORD>(hour);
        st.wMinute = static_cast<WORD>(minute);
        page.GetDlgItem(id)->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    }
    static CString TextOf(CAlgoStratDlg& page, int id)
    {
        CString text;
        page.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static bool Enabled(CAlgoView& form, UINT id) { return form.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The BAML page of the strategy on a form filled for a day order to buy,
    // its symbol quoted; null when the quote does not come.
    CAlgoStratDlg* FillQuoted(CAlgoView& form, LPCTSTR strategy, LPCTSTR qty, LPCTSTR symbol, LPCTSTR price)
    {
        CSettings& settings = H.Global->Settings;
        // The day order has to be in the list before Fill chooses it, and it is added only if
        // absent, so repeated calls do not pile up entries.
        if (settings.TifList.Find(L"DAY") == nullptr)
            settings.TifList.AddTail(L"DAY");
        Fill(form, L"BAML", strategy, L"BUY", qty, symbol, price, L"DEMO-A2", L"DAY");
        CAlgoFrame* frame = form.Frame();
        frame->CommitSymbol(CString());
        // Tests that send an order need the quote first. The page is read after the wait, so the
        // caller gets the one shown at that time.
        if (!H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }))
            return nullptr;
        return form.CurrentPage();
    }
};

TEST_F(AlgoPage, TheFormShowsTheBrokersPageOfThePairAndOnlyOne)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // The cached record is changed before TWAP's page is made, so that 25 can be told from the 40
    // typed on VWAP's page.
    H.Global->Cache.GetAlgoStrategy(L"BAML", L"TWAP")->MaxPctVol = 25;

    CAlgoStratDlg* vwap = Show(*form, L"BAML", L"VWAP");
    ASSERT_NE(vwap, nullptr);
    EXPECT_EQ(vwap->Strategy(), CString(L"VWAP"));
    Type(*vwap, 1276, L"40");
    Choose(form->m_cbStrategy, L"TWAP");
    form->OnStrategyChanged();
    CAlgoStratDlg* twap = form->CurrentPage();
    ASSERT_NE(twap, nullptr);
    EXPECT_NE(twap, vwap) << "a new page in the other slot";
    EXPECT_EQ(TextOf(*twap, 1276), CString(L"25")) << "TWAP's saved defaults, not what was typed";
    EXPECT_TRUE(Enabled(*form, IDC_ALGO_SAVE_DEFAULT));
    EXPECT_TRUE(Enabled(*form, IDC_ALGO_RESTORE_DEFAULTS));

    // No page: a name in another case, a strategy the new broker lacks.
    form->ShowStrategyDialog(L"baml", L"VWAP", nullptr);
    EXPECT_EQ(form->CurrentPage(), nullptr);
    // Both default buttons work on the page's pair, so they are disabled whenever no page is
    // shown.
    EXPECT_FALSE(Enabled(*form, IDC_ALGO_SAVE_DEFAULT));
    EXPECT_FALSE(Enabled(*form, IDC_ALGO_RESTORE_DEFAULTS));
    ASSERT_NE(Show(*form, L"BAML", L"INSTINCT"), nullptr);
    // Only the destination's handler is called here. That alone must drop INSTINCT, which the new
    // broker lacks, and its page along with it.
    Choose(form->m_cbDest, L"CITADEL");
    form->OnDestinationChanged();
    EXPECT_EQ(form->m_cbStrategy.GetCurSel(), -1);
    EXPECT_EQ(form->CurrentPage(), nullptr);
    EXPECT_FALSE(Enabled(*form, IDC_ALGO_SAVE_DEFAULT));
}

TEST_F(AlgoPage, ThePagesFirstFaultIsShownOverItsControl)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        const char* what;
        LPCTSTR strategy;
        std::function<void(CAlgoStratDlg&)> set;
        const char* box; // null: accepted
        // The control that must have the focus after the box. Where two fields contradict each
        // other the case names the one expected: the start for the times, the minimum for the
        // percentages.
        int focus;
    };
    const Case cases[] = {
        {"start not before end", L"VWAP",
         [](CAlgoStratDlg& p) {
             SetTime(p, 1266, 16, 0);
             SetTime(p, 1267, 9, 30);
         },
         "Start Time must be before End Time.", 1266},
        {"target below 1", L"POV", [](CAlgoStratDlg& p) { Type(p, 1209, L"0.5"); },
         "Target %% Volume must be between 1 and 100.", 1209},
        {"an empty target is 0.0", L"POV", [](CAlgoStratDlg& p) { Type(p, 1209, L""); },
         "Target %% Volume must be between 1 and 100.", 1209},
        {"min above max", L"IS",
         [](CAlgoStratDlg& p) {
             // 30 is above 20, so the pair is refused with the focus on the minimum. The next case
             // keeps the 30 and sets the maximum to 0, which counts as no maximum, and is
             // accepted.
             Type(p, 1274, L"30");
             Type(p, 1276, L"20");
         },
         "Min % target volume cannot be greater than max % target volume.", 1274},
        {"min with no max", L"IS",
         [](CAlgoStratDlg& p) {
             Type(p, 1274, L"30");
             Type(p, 1276, L"0");
         },
         nullptr, 0},
        {"a speed target without a speed price", L"POV",
         [](CAlgoStratDlg& p) {
             // The volume target of 10 is valid, so the check gets as far as the speed pair. The
             // pair stands or falls together: a target of 50 needs a price above 0, and the next
             // case's price of 1.5 needs a target from 1 to 100.
             Type(p, 1209, L"10");
             Type(p, 1210, L"0");
             Type(p, 1211, L"50");
         },
         "Speed Price must be greater than zero.", 1210},
        {"a speed price without a speed target", L"POV",
         [](CAlgoStratDlg& p) {
             Type(p, 1209, L"10");
             Type(p, 1210, L"1.5");
             Type(p, 1211, L"");
         },
         "Speed Target must be between 1 and 100.", 1211},
        {"discretion not above the peg", L"SMA",
         [](CAlgoStratDlg& p) {
             // The offsets belong to posting, so posting is ticked first. 0.02 is not above the
             // peg's 0.05, hence the box over the discretion.
             Tick(p, 1029, true);
             Type(p, 1355, L"0.02");
             Type(p, 1366, L"0.05");
             Pick(p, 1459, L"MID");
         },
         "Discretion Offset must be greater than Peg Offset.", 1355},
        {"a discretion without a peg to", L"SMA",
         [](CAlgoStratDlg& p) {
             // Here the offsets are in order, 0.05 above 0, so the empty peg choice is the only
             // fault left to report.
             Tick(p, 1029, true);
             Type(p, 1355, L"0.05");
             Type(p, 1366, L"0");
             Pick(p, 1459, L"");
         },
         "Please select a Peg To.", 1459},
        {"a venue with a hyphen", L"SMA", [](CAlgoStratDlg& p) { Type(p, 1030, L"AB-C"); },
         "Venue can only contain alphanumeric characters.", 1030},
        {"no mode", L"BLOCKSEEKER", [](CAlgoStratDlg& p) { Pick(p, 1418, L""); }, "Please select a Mode.", 1418},
        {"a custom text with the record's separator", L"VWAP", [](CAlgoStratDlg& p) { Type(p, 1023, L"a~b"); },
         "Custom text cannot contain \"~\", \"|\", \"=\" or control characters.", 1023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlgoStratDlg* page = Show(*form, L"BAML", c.strategy);
        ASSERT_NE(page, nullptr);
        c.set(*page);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(page->Validate(nullptr), c.box == nullptr);
        // The records are taken whole because text and caption are checked separately, and a count
        // of exactly one shows that checking stops at the first fault.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::string(CStringA(boxes[0].text).GetString()), c.box);
        EXPECT_EQ(std::string(CStringA(boxes[0].caption).GetString()), "Algo Order Entry");
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        // In a combo box that can be typed in, the focus is on its inner edit, whose id is 1001.
        // The parent's id is then the one to compare; any other control is compared by its own.
        const int id = focus->GetDlgCtrlID() == 1001 && focus->GetParent() != nullptr
                           ? focus->GetParent()->GetDlgCtrlID()
                           : focus->GetDlgCtrlID();
        EXPECT_EQ(id, c.focus);
    }
}

TEST_F(AlgoPage, ThreeStrategiesEnableControlsByOthers)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        const char* what;
        LPCTSTR strategy;
        std::function<void(CAlgoStratDlg&)> set;
        std::vector<int> controls;
        bool enabled;
    };
    // INSTINCT's maximum is open at urgency 3 but closed at both 1 and 5, so the rule is not a
    // simple threshold. Each strategy has a case for either state, since a control that is stuck
    // one way would pass half of them.
    const Case cases[] = {
        {"INSTINCT urgency 5", L"INSTINCT", [](CAlgoStratDlg& p) { Pick(p, 1168, L"5"); }, {1276}, false},
        {"INSTINCT urgency 1", L"INSTINCT", [](CAlgoStratDlg& p) { Pick(p, 1168, L"1"); }, {1276}, false},
        {"INSTINCT urgency 3", L"INSTINCT", [](CAlgoStratDlg& p) { Pick(p, 1168, L"3"); }, {1276}, true},
        {"QMOC on the close only", L"QMOC", [](CAlgoStratDlg& p) { Pick(p, 1460, L"MOC Only"); }, {1168}, false},
        {"QMOC on the open", L"QMOC", [](CAlgoStratDlg& p) { Pick(p, 1460, L"On Open"); }, {1168}, true},
        {"SMA not posting", L"SMA", [](CAlgoStratDlg& p) { Tick(p, 1029, false); }, {1308, 1459, 1366, 1355}, false},
        {"SMA posting", L"SMA", [](CAlgoStratDlg& p) { Tick(p, 1029, true); }, {1308, 1459, 1366, 1355}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAlgoStratDlg* page = Show(*form, L"BAML", c.strategy);
        ASSERT_NE(page, nullptr);
        c.set(*page);
        // Pick and Tick only set the controls' state, so the rules are applied by hand before the
        // enabled states are read.
        page->ApplyUpdateRules();
        for (int id : c.controls)
            EXPECT_EQ(page->IsEnabledControl(id), c.enabled) << id;
    }
    // A disabled control is neither checked nor saved: INSTINCT's max % of
    // 500 passes while urgency 5 disables it.
    CAlgoStratDlg* page = Show(*form, L"BAML", L"INSTINCT");
    // ApplyUpdateRules is not called by hand this time: the 500 must be passed over by Validate
    // with only the choice of urgency made.
    Pick(*page, 1168, L"5");
    Type(*page, 1276, L"500");
    EXPECT_TRUE(page->Validate(nullptr)) << BoxTexts();
}

// The SMA page's posting controls follow "Allow Post" from the moment the
// page opens, after a click on the box and after "Restore Defaults".
TEST_F(AlgoPage, SmasPostingControlsFollowAllowPostOnOpeningAndAfterRestoringDefaults)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoStratDlg* page = Show(*form, L"BAML", L"SMA");
    ASSERT_NE(page, nullptr);
    // The page is captured by reference. When the variable is given a new page further down, this
    // and follows() read that one and not the page before it.
    const auto posting = [&] { return page->GetDlgItem(1029)->SendMessage(BM_GETCHECK) == BST_CHECKED; };
    const auto follows = [&](const char* when) {
        for (int id : {1308, 1459, 1366, 1355})
            EXPECT_EQ(page->IsEnabledControl(id), posting()) << when << ": " << id;
    };
    follows("opened");
    // The opening state is remembered rather than assumed, so the test holds whichever way the
    // default is set.
    const bool saved = posting();
    // BM_CLICK behaves like a user's click: it turns the box and notifies the page, so the rules
    // must run without the test calling them.
    page->GetDlgItem(1029)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    ASSERT_NE(posting(), saved) << "the click turned the box";
    follows("clicked");
    form->GetDlgItem(IDC_ALGO_RESTORE_DEFAULTS)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    EXPECT_EQ(posting(), saved) << "the defaults are back";
    follows("restored");
    // Once more from the other side, so that both states are restored.
    page->GetDlgItem(1029)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The box now stands opposite to its first state, and saving makes that the default. The steps
    // that follow restore the other value, so restoring is tried both for checked and for
    // unchecked.
    form->GetDlgItem(IDC_ALGO_SAVE_DEFAULT)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    EXPECT_NE(BoxTexts().find("defaults saved"), std::string::npos);
    // The variable must take the new page here, or the lambdas above would go on reading the
    // former one.
    page = Show(*form, L"BAML", L"SMA");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(posting(), saved) << "opened on the saved defaults";
    follows("opened on the saved defaults");
    page->GetDlgItem(1029)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    form->GetDlgItem(IDC_ALGO_RESTORE_DEFAULTS)->SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    follows("restored to the saved defaults");
}

TEST_F(AlgoPage, SaveAsDefaultWritesThePairsRecordAndTheNextPageStartsFromIt)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    const CString ini = H.Global->Cache.GlobalIni;
    // A null value deletes the key, so the test starts without a record for the pair; the same
    // call at the end removes what it saved.
    WritePrivateProfileString(L"AlgoOE", L"BAML_VWAP", nullptr, ini);

    CAlgoStratDlg* page = Show(*form, L"BAML", L"VWAP");
    ASSERT_NE(page, nullptr);
    // "~" ends each entry of the saved record, so a text holding it could not be read back. Saving
    // must stop at the check and leave the file as it was.
    Type(*page, 1023, L"x~y");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    (void)BoxTexts();
    EXPECT_TRUE(GetPrivateProfileString(L"AlgoOE", L"BAML_VWAP", L"", ini).IsEmpty()) << "a refused text saves nothing";

    // The blanks at both ends are there to be trimmed: the record must hold "desk note" and the
    // next page must show the same.
    Type(*page, 1023, L"  desk note  ");
    Type(*page, 1276, L"35");
    Pick(*page, 1461, L"T+2");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: BAML/VWAP defaults saved.\n");
    const CString saved = GetPrivateProfileString(L"AlgoOE", L"BAML_VWAP", L"", ini);
    // The record is a run of id=value entries, each closed by "~". With the closing mark in the
    // search, 35 does not match a longer number such as 350.
    EXPECT_NE(saved.Find(L"7=35~"), -1) << CStringA(saved).GetString();
    EXPECT_NE(saved.Find(L"29=desk note~"), -1) << CStringA(saved).GetString();
    EXPECT_NE(saved.Find(L"82=T+2~"), -1) << CStringA(saved).GetString();

    // Edits after the save, then "Restore Defaults": the saved values again.
    Type(*page, 1276, L"60");
    // The value is read again through the same page pointer: 60 gives way to the saved 35 on the
    // page already open.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_RESTORE_DEFAULTS, BN_CLICKED));
    EXPECT_EQ(TextOf(*page, 1276), CString(L"35"));
    // And the next page of the pair.
    Show(*form, L"BAML", L"TWAP");
    page = Show(*form, L"BAML", L"VWAP");
    EXPECT_EQ(TextOf(*page, 1023), CString(L"desk note"));
    WritePrivateProfileString(L"AlgoOE", L"BAML_VWAP", nullptr, ini);
}

// A start at midnight is a time like any other: it is saved, read again
// when the program starts, and the page opens on it.
TEST_F(AlgoPage, AMidnightStartSurvivesTheSaveAndTheNextStart)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    const CString ini = H.Global->Cache.GlobalIni;
    WritePrivateProfileString(L"AlgoOE", L"BAML_VWAP", nullptr, ini);
    CAlgoStratDlg* page = Show(*form, L"BAML", L"VWAP");
    ASSERT_NE(page, nullptr);
    // Midnight is stored as 0, which is easily taken for "not set"; 15:00 as the end keeps the
    // start before the end.
    SetTime(*page, 1266, 0, 0);
    SetTime(*page, 1267, 15, 0);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: BAML/VWAP defaults saved.\n");
    const CString saved = GetPrivateProfileString(L"AlgoOE", L"BAML_VWAP", L"", ini);
    // Position 0 means the record begins with the start time: midnight is written out as 000000
    // and not left out.
    EXPECT_EQ(saved.Find(L"21=000000~22=150000~"), 0) << CStringA(saved).GetString();

    // What the cache reads when the program starts.
    H.Global->Cache.LoadDefaultAlgoStrategies();
    const CAlgoStrat& record = *H.Global->Cache.GetAlgoStrategy(L"BAML", L"VWAP");
    // Times are kept as one number in HHMMSS form, so 15:00:00 is 150000 and midnight is plain 0.
    EXPECT_EQ(record.StartTime, 0);
    EXPECT_EQ(record.EndTime, 150000);
    Show(*form, L"BAML", L"TWAP");
    page = Show(*form, L"BAML", L"VWAP");
    ASSERT_NE(page, nullptr);
    SYSTEMTIME shown = {};
    // GDT_VALID tells that the picker holds a time. Without this check an empty picker could be
    // taken for midnight, as the struct starts out zeroed.
    ASSERT_EQ(page->GetDlgItem(1266)->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_VALID);
    EXPECT_EQ(shown.wHour * 100 + shown.wMinute, 0);
    WritePrivateProfileString(L"AlgoOE", L"BAML_VWAP", nullptr, ini);
    // The key is deleted first and the defaults read after it; in the other order the cache would
    // keep the midnight record for whatever runs next.
    H.Global->Cache.LoadDefaultAlgoStrategies();
}

TEST_F(AlgoPage, APagesOrderReachesTheBrokerAndItsUpdateComesBack)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    CAlgoStratDlg* page = FillQuoted(*form, L"VWAP", L"300", L"AAPL", L"185.00");
    ASSERT_NE(page, nullptr);
    SetTime(*page, 1266, 0, 0); // midnight: no start time
    SetTime(*page, 1267, 16, 0);
    Type(*page, 1276, L"30");
    Pick(*page, 1460, L"Both");
    Pick(*page, 1461, L"Cash");

    const std::size_t before = Orders().size();
    ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    // A copy, so the checks below stay with this order even if more arrive while the test pumps
    // for the update.
    const CPeerFrame order = Orders().back();
    char today[16];
    // The day is taken from the program's own clock and turned into local time, since the order's
    // times carry that day in front.
    const time_t now = static_cast<time_t>(H.Global->Now());
    struct tm local = {};
    localtime_r(&now, &local);
    std::strftime(today, sizeof today, "%Y%m%d", &local);
    // The picker gives 16:00 and the order adds the day, so the field ends in 160000. The midnight
    // start is left out of the order altogether, although a saved default keeps it.
    EXPECT_EQ(order.Field("EndTime"), std::string(today) + "160000") << order.Text;
    EXPECT_EQ(order.Field("StartTime"), "") << order.Text;
    EXPECT_EQ(order.Field("Strategy"), "VWAP");

    COrderUpdateItem* record = nullptr;
    // The update comes some time after the order, so the lookup is repeated until a record is
    // found and has a positive RecordId.
    ASSERT_TRUE(H.PumpUntil([&] {
        record = H.Global->Cache.FindFirstOrderForSymbol("AAPL", 'E');
        return record != nullptr && record->RecordId > 0;
    })) << H.LogText();
    EXPECT_EQ(std::string(record->Strategy.GetString()), "VWAP");
    EXPECT_EQ(std::string(record->EndTime.GetString()), std::string(today) + "160000");
    EXPECT_EQ(record->MaxPctVolume, 30);
    // "Both" in the one list comes back as two flags, open and close, and "Cash" in the other as
    // the settlement code "1".
    EXPECT_TRUE(record->Moo && record->Moc);
    EXPECT_EQ(std::string(record->SettlementDate.GetString()), "1");
}

// A list whose choice the order keeps as its first letter shows the choice
// again when the order is changed, and the change sends the letter back.
TEST_F(AlgoPage, AChangedOrderShowsTheListChoicesItKeepsAsLetters)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR strategy, symbol;
        int list;
        LPCTSTR choice;
        const char* wire;
    };
    // Each round uses another symbol, so the lookup by symbol cannot return the order of the round
    // before. "Reversion" travels as R and "OFFER" as O.
    for (const Case& c : {Case{L"IS", L"IBM", 1025, L"Reversion", " Scaling=R "},
                          Case{L"BLOCKSEEKER", L"AAPL", 1459, L"OFFER", " CrossLmtPrice=O "}}) {
        SCOPED_TRACE(CStringA(c.strategy).GetString());
        const std::string wire = c.wire;
        CAlgoStratDlg* page = FillQuoted(*form, c.strategy, L"1000", c.symbol, L"10.00");
        ASSERT_NE(page, nullptr);
        Pick(*page, c.list, c.choice);
        const std::size_t before = Orders().size();
        ASSERT_TRUE(form->SendAlgoOrder()) << BoxTexts();
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
        // A blank is added at both ends of the text, so the field matches even as the first or
        // last one, and its single letter cannot be the start of a longer value.
        EXPECT_NE((" " + Orders().back().Text + " ").find(wire), std::string::npos) << Orders().back().Text;
        // The narrow text is kept in a variable because the lambda below uses its pointer on each
        // try.
        const CStringA symbol(c.symbol);
        COrderUpdateItem* record = nullptr;
        ASSERT_TRUE(H.PumpUntil([&] {
            record = H.Global->Cache.FindFirstOrderForSymbol(symbol.GetString(), 'E');
            return record != nullptr && record->RecordId > 0;
        })) << H.LogText();

        ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
        // The window just opened is the last in the frame list. The cast gives null if that is
        // another kind of frame, which the next check catches.
        auto* change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
        ASSERT_NE(change, nullptr);
        ASSERT_TRUE(H.PumpUntil([&] { return change->QuoteRow().Quote != nullptr; }));
        CAlgoStratDlg* shown = change->View()->CurrentPage();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(CStringA(TextOf(*shown, c.list)).GetString()),
                  std::string(CStringA(c.choice).GetString()));
        // The quantity goes from 1000 to 1500 so that there is a change to send, while the list
        // itself is left alone: its letter must come back from the order and not from a new
        // choice.
        change->View()->m_edQty.SetWindowText(L"1500");
        const std::size_t sent = Orders().size();
        ASSERT_TRUE(change->View()->SendAlgoOrder()) << BoxTexts();
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > sent; })) << BoxTexts() << H.LogText();
        EXPECT_EQ(Orders().back().Field("Reasons"), "5");
        EXPECT_NE((" " + Orders().back().Text + " ").find(wire), std::string::npos) << Orders().back().Text;
        // A sent change closes its window, and the frame must not be used after that; the pointer
        // serves here only to ask whether it is still open.
        EXPECT_TRUE(H.PumpUntil([&] { return !H.Global->IsFrameOpen(change); }));
    }
}

// An order whose times the server sends with fields out of range opens for
// change with each such field read as 0, not with a failure.
TEST_F(AlgoPage, AChangedOrdersOutOfRangeTimesOpenWithThoseFieldsAtZero)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // The form is filled and quoted first, so that it can send the order that is then changed. The
    // pair expected below is two times in HHMMSS form: 0, and 90000 for 09:00:00.
    CAlgoStratDlg* page = FillQuoted(*form, L"VWAP", L"300", L"AAPL", L"185.00");
    ASSERT_NE(page, nullptr);
    // A picker refuses an out-of-range field; the page reads those fields as 0.
    EXPECT_EQ(ChangedOrderTimesWithFieldsOutOfRange(*form), std::make_pair(0, 90000)) << BoxTexts() << H.LogText();
}

// The number boxes take what their fields take: the percentages four
// decimals, the prices six, a minus only where an offset may be negative,
// and the quantities digits.
TEST_F(AlgoPage, TheNumberBoxesTakeOnlyWhatTheirFieldsHold)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    struct Case {
        LPCTSTR strategy;
        int box;
        LPCTSTR typed, shown;
    };
    // Characters are refused one at a time and nothing is rounded: "12.34567" stops at 12.3456,
    // where rounding would give 12.3457. The minus of "-1.5" is dropped on a price but kept on the
    // SMA offsets, and "2x5" loses just its letter.
    for (const Case& c : {Case{L"POV", 1213, L"-1.5", L"1.5"}, Case{L"POV", 1210, L"2.1234567", L"2.123456"},
                          Case{L"POV", 1209, L"12.34567", L"12.3456"}, Case{L"SMA", 1366, L"-0.05", L"-0.05"},
                          Case{L"SMA", 1355, L"-0.5", L"-0.5"}, Case{L"SMA", 1308, L"2x5", L"25"}}) {
        SCOPED_TRACE(CStringA(c.typed).GetString());
        CAlgoStratDlg* page = Show(*form, L"BAML", c.strategy);
        ASSERT_NE(page, nullptr);
        // One side is a CString, so the texts are compared and not the pointers.
        if (c.strategy == CString(L"SMA")) {
            Tick(*page, 1029, true); // the posting fields are open while Allow Post is on
            page->ApplyUpdateRules();
        }
        CWnd* box = page->GetDlgItem(c.box);
        ASSERT_TRUE(box->IsWindowEnabled());
        // The page opens with its defaults in the boxes; emptying the box first makes the result
        // consist of the typed characters alone.
        box->SetWindowText(L"");
        box->SetFocus();
        for (const wchar_t* at = c.typed; *at != 0; ++at) {
            const wchar_t text[2] = {*at, 0};
            // Digits and capital letters have virtual key codes equal to their characters, hence
            // the upper case. Minus and period have codes of their own, 0xBD and 0xBE.
            const UINT key = *at == L'-' ? 0xBD : *at == L'.' ? 0xBE : static_cast<UINT>(std::towupper(*at));
            qel::gui::SimulateKeyStroke(key, 0, text);
        }
        qel::gui::PumpPending();
        EXPECT_EQ(std::string(CStringA(TextOf(*page, c.box)).GetString()),
                  std::string(CStringA(c.shown).GetString()));
    }
}

// The page's spins: the percent ones step the leading integer of the trimmed
// text within their ends, the price ones by the price increment, below 0
// only for the peg and discretion offsets.
TEST_F(AlgoPage, TheSpinsStepWithinTheirFieldsEnds)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    // Sends the notification a spin control sends its parent before it moves. SendMessage returns
    // after the page has handled it, so the edit can be read at once.
    auto spin = [](CAlgoStratDlg& page, int id, int delta) {
        NMUPDOWN change = {};
        change.hdr.hwndFrom = page.GetDlgItem(id)->GetSafeHwnd();
        change.hdr.idFrom = static_cast<UINT_PTR>(id);
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        page.SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
    };
    struct Case {
        LPCTSTR strategy;
        int edit, spin;
        LPCTSTR before;
        int delta;
        LPCTSTR after; // null: a number, compared by its sign below
        int sign;
    };
    // " 7 " is trimmed and becomes 8, and "12.5" counts as 12 and becomes 13. At the ends the text
    // stays: 100 going up, 0 going down for the minimum, and 1 going down for the POV target,
    // whose lowest value is 1.
    const Case cases[] = {
        {L"IS", 1276, 1277, L" 7 ", 1, L"8"},        {L"IS", 1276, 1277, L"100", 1, L"100"},
        {L"IS", 1274, 1275, L"0", -1, L"0"},         {L"POV", 1209, 1179, L"1", -1, L"1"},
        {L"POV", 1209, 1179, L"12.5", 1, L"13"},     {L"POV", 1211, 1181, L"100", 1, L"100"},
        {L"POV", 1210, 1180, L"0", -1, nullptr, 0},  {L"POV", 1213, 1032, L"1", 1, nullptr, 1},
        {L"SMA", 1366, 1367, L"0", -1, nullptr, -1}, {L"SMA", 1355, 1031, L"0", -1, nullptr, -1},
    };
    for (const Case& c : cases) {
        CAlgoStratDlg* page = Show(*form, L"BAML", c.strategy);
        ASSERT_NE(page, nullptr);
        if (CString(c.strategy) == L"SMA") { // "Allow Post" enables the offsets
            Tick(*page, 1029, true);
            // Tick does not notify the page, so the click message is sent by hand to make it open
            // the offsets before the spin is tried.
            page->SendMessage(WM_COMMAND, MAKEWPARAM(1029, BN_CLICKED),
                              reinterpret_cast<LPARAM>(page->GetDlgItem(1029)->GetSafeHwnd()));
        }
        Type(*page, c.edit, c.before);
        spin(*page, c.spin, c.delta);
        const CString after = TextOf(*page, c.edit);
        if (c.after != nullptr) {
            EXPECT_EQ(after, CString(c.after)) << CStringA(c.before).GetString() << " on " << c.edit;
        } else {
            // Only the sign is compared, because the size of the price increment is not laid down
            // here. From 0 going down, a price must stay at 0 while an offset must fall below it.
            const double value = std::wcstod(after.GetString(), nullptr);
            EXPECT_EQ(value > 0 ? 1 : value < 0 ? -1 : 0, c.sign) << CStringA(after).GetString() << " on " << c.edit;
        }
    }
}

// The quantity spins, clicked on the shown page: the quantity field steps
// itself (up raises), within its own smallest quantity, and a text with
// separators reads as its number.
TEST_F(AlgoPage, TheQuantitySpinsStepTheirFieldsOwnWay)
{
    // The clicks below go to a position on the screen, so the window has to be shown, not merely
    // created.
    CAlgoFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& form = *frame->View();
    struct Case {
        LPCTSTR strategy;
        int edit, spin;
        LPCTSTR before;
        bool up;
        LPCTSTR after;
    };
    // The step is 100 and so is the smallest quantity: 250 up gives 350, while 150 down would be
    // 50 and is held at 100. An empty box going down ends at 100 too, and "1,000" going up gives
    // 1100 without the separator.
    const Case cases[] = {
        {L"SMA", 1308, 1187, L"250", true, L"350"},
        {L"SMA", 1308, 1187, L"150", false, L"100"},
        {L"BLOCKSEEKER", 1178, 1182, L"", false, L"100"},
        {L"BLOCKSEEKER", 1178, 1182, L"1,000", true, L"1100"},
    };
    for (const Case& c : cases) {
        CAlgoStratDlg* page = Show(form, L"BAML", c.strategy);
        ASSERT_NE(page, nullptr);
        if (CString(c.strategy) == L"SMA") { // "Allow Post" enables the display quantity
            Tick(*page, 1029, true);
            page->SendMessage(WM_COMMAND, MAKEWPARAM(1029, BN_CLICKED),
                              reinterpret_cast<LPARAM>(page->GetDlgItem(1029)->GetSafeHwnd()));
        }
        qel::gui::PumpPending();
        // The simulated click would miss a hidden spin and leave the text unchanged, so visibility
        // is checked before any position is worked out.
        ASSERT_TRUE(page->GetDlgItem(c.spin)->IsWindowVisible()) << c.spin;
        Type(*page, c.edit, c.before);
        CRect spin;
        page->GetDlgItem(c.spin)->GetWindowRect(&spin);
        // The upper half of the spin raises and the lower half lowers. The bottom of a rectangle
        // lies just outside it, so top + 2 and bottom - 3 are both the third row in from their
        // edge.
        qel::gui::SimulateClick(c.up ? CPoint(spin.CenterPoint().x, spin.top + 2)
                                     : CPoint(spin.CenterPoint().x, spin.bottom - 3));
        qel::gui::PumpPending();
        EXPECT_EQ(std::string(CStringA(TextOf(*page, c.edit)).GetString()), std::string(CStringA(c.after).GetString()))
            << CStringA(c.strategy).GetString() << " " << CStringA(c.before).GetString() << (c.up ? " up" : " down");
    }
}

// The SMA page saved as it opens: its shown fields at their built-in values
// and the reset times of its hidden pickers.
TEST_F(AlgoPage, TheSmaDefaultsSavedUnchangedAreTheBuiltInRecord)
{
    CAlgoView* form = OpenForm();
    ASSERT_NE(form, nullptr) << H.LogText();
    const CString ini = H.Global->Cache.GlobalIni;
    // The test needs a pair without a saved record, because the page would otherwise open on that
    // and not on the built-in values.
    ASSERT_TRUE(GetPrivateProfileString(L"AlgoOE", L"BAML_SMA", L"", ini).IsEmpty());
    CAlgoStratDlg* page = Show(*form, L"BAML", L"SMA");
    ASSERT_NE(page, nullptr);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_SAVE_DEFAULT, BN_CLICKED));
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: BAML/SMA defaults saved.\n");
    // The whole record is compared, so an added, dropped or reordered entry fails here. The zeros
    // show that unset numbers are written out and not left out.
    EXPECT_EQ(GetPrivateProfileString(L"AlgoOE", L"BAML_SMA", L"", ini),
              CString(L"21=093000~22=160000~81=SMART~82=Regular~78=0~79=0~80=1~83=0~84=0~85=0~92=0~93=0~117=0~131=0~"
                      L"132=0~135=0~140=0~"));
    // The key is deleted again, as the check at the start of the test would otherwise fail on a
    // second run with the same file.
    WritePrivateProfileString(L"AlgoOE", L"BAML_SMA", nullptr, ini);
}

} // namespace
