// The value-list condition dialog: its layouts by mode and condition, the
// list's Add and Delete rules, and what OK stores or refuses.
#include "../FocusWait.h"
#include "../controls/TradingFieldsTestSupport.h"

#include "FrontEnd/Manager/framework/FilterColSymDlg.h"

#include <functional>
#include <iostream>

namespace {

// Posted at the end of OnInitDialog and caught in WindowProc, so a test's function runs once
// DoModal's message loop dispatches it, after the dialog has finished setting itself up.
constexpr UINT kShown = WM_APP + 78;

// Runs a test's function inside the modal dialog. DoModal blocks the test body, so the checks go
// into onShown, and that function has to end with a command that closes the dialog, such as an
// accepted IDOK or an IDCANCEL; otherwise DoModal does not return.
class CTestedDlg : public CFilterColSymDlg {
public:
    using CFilterColSymDlg::CFilterColSymDlg;
    std::function<void(CTestedDlg&)> onShown;

    // Reads the items in the order the list box holds them, so a comparison with a vector checks
    // the sorting as well as the contents.
    std::vector<std::wstring> Listed()
    {
        std::vector<std::wstring> out;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString text;
            m_list.GetText(i, text);
            out.push_back(W(text));
        }
        return out;
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_hWnd, id)) != FALSE; }
    // Reads the control's own WS_VISIBLE bit. IsWindowVisible would also need the dialog itself to
    // be visible, which would mix the layout under test with the state of the parent.
    bool Shown(int id) { return (::GetWindowLongPtr(::GetDlgItem(m_hWnd, id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Checked(int id) { return IsDlgButtonChecked(id) == BST_CHECKED; }
    // MFC's modal loop sends this message when its queue runs empty, and the update handlers then
    // enable or disable the buttons. While a test function runs, the loop is not idling, so call
    // this before checking a button whose state depends on the edit or the selection.
    void Idle() { SendMessage(WM_KICKIDLE); }
    // As the button sends it (a command without a control is tested against
    // its update handler first).
    void Command(int id)
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, id)));
    }
    void Click(int id)
    {
        // A sent command does not move the radio mark as a mouse click does, so the mark is set
        // first. The range from first to last button also unchecks the others.
        CheckRadioButton(IDC_FILTERSYM_VALUE, IDC_FILTERSYM_BY_LIST, id);
        Command(id);
    }
    // Replaces the whole text without any key messages, so whatever the dialog does to typed
    // characters is not exercised; Type is used for that.
    void Edit(const wchar_t* text) { m_edit.SetWindowText(text); }

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CFilterColSymDlg::OnInitDialog();
        PostMessage(kShown);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kShown && onShown) {
            // The function runs from a local, so the call does not depend on the member while it
            // pumps messages or ends the dialog.
            auto step = std::move(onShown);
            step(*this);
            return 0;
        }
        return CFilterColSymDlg::WindowProc(message, wParam, lParam);
    }
};

class FilterColSymDlgTest : public TradingFieldsTest {
protected:
    // Drops answers and box records left by an earlier test, so that neither can answer or be
    // counted as a box of this one.
    void SetUp() override
    {
        TradingFieldsTest::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    // Taking the records also removes them: each call returns the boxes shown since the last one,
    // and a call with its result ignored just discards them.
    static std::vector<std::wstring> BoxTexts()
    {
        std::vector<std::wstring> out;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            out.push_back(W(box.text));
        return out;
    }
};

TEST_F(FilterColSymDlgTest, AListConditionOpensSortedAndTheListRulesHold)
{
    CTestedDlg dlg(&parent);
    dlg.m_mode = CFilterItem::KindList;
    dlg.m_title = L"Sym";
    dlg.m_item.Kind = CFilterItem::KindList;
    // Added out of order on purpose; the dialog has to show AAPL, IBM, MSFT.
    for (const wchar_t* v : {L"MSFT", L"AAPL", L"IBM"})
        dlg.m_item.AddListValue(v);
    dlg.onShown = [&](CTestedDlg& d) {
        EXPECT_EQ(W(TextOf(d)), L"Add/Edit Filter - Sym");
        EXPECT_TRUE(d.Checked(IDC_FILTERSYM_BY_LIST));
        EXPECT_FALSE(d.Enabled(IDC_FILTERSYM_VALUE));
        EXPECT_TRUE(d.Shown(IDC_FILTERSYM_LIST));
        EXPECT_FALSE(d.Shown(IDC_FILTERSYM_NOTE));
        EXPECT_EQ(W(TextOf(*d.GetDlgItem(IDC_FILTERSYM_GROUP))), L"Items to filter by");
        EXPECT_EQ(d.Listed(), (std::vector<std::wstring>{L"AAPL", L"IBM", L"MSFT"}));
        d.Idle();
        EXPECT_TRUE(d.Enabled(IDC_FILTERSYM_DELETE_ALL));
        EXPECT_FALSE(d.Enabled(IDC_FILTERSYM_DELETE)) << "nothing selected";
        EXPECT_FALSE(d.Enabled(IDC_FILTERSYM_ADD)) << "nothing typed";

        // Typed with Caps Lock off, a symbol comes out in capitals; a value
        // listed already is refused.
        EXPECT_TRUE(FocusAndWait(d.m_edit.GetSafeHwnd()));
        Type(L"ibm");
        EXPECT_EQ(W(TextOf(d.m_edit)), L"IBM");
        d.Idle();
        EXPECT_TRUE(d.Enabled(IDC_FILTERSYM_ADD));
        // The picture needs a visible dialog with its paint messages handled, so it is shown and
        // the queue pumped before the grab.
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"filter-list-dialog.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.m_hWnd), 0);
        }
        // The answer has to be queued before the command: Command sends its message and returns
        // only after the box has been answered.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Command(IDC_FILTERSYM_ADD);
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Symbol is already in list."});
        EXPECT_EQ(d.Listed().size(), 3u);

        // Blanks round a new value go; the edit empties.
        d.Edit(L"  DELL ");
        d.Command(IDC_FILTERSYM_ADD);
        EXPECT_EQ(W(TextOf(d.m_edit)), L"");
        // Blanks alone trim to an empty value, which is refused like an empty edit, and the list
        // stays as it was.
        d.Edit(L"   ");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Command(IDC_FILTERSYM_ADD);
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Please enter a symbol."});

        // Delete takes the selected value; Delete All asks first.
        d.m_list.SetCurSel(d.m_list.FindStringExact(-1, L"AAPL"));
        d.Idle();
        EXPECT_TRUE(d.Enabled(IDC_FILTERSYM_DELETE));
        d.Command(IDC_FILTERSYM_DELETE);
        EXPECT_EQ(d.Listed(), (std::vector<std::wstring>{L"DELL", L"IBM", L"MSFT"}));
        qel::gui::QueueMessageBoxAnswer(IDNO);
        d.Command(IDC_FILTERSYM_DELETE_ALL);
        // The whole records are taken here, not just the texts, because the caption is checked
        // too.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(W(boxes[0].caption), L"Delete All Symbols Confirmation");
        EXPECT_EQ(d.Listed().size(), 3u) << "No keeps them";
        d.Command(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The item started with MSFT, AAPL and IBM; DELL was added and AAPL deleted in the list box.
    // Three values without AAPL show that OK replaces the stored values and does not merge the
    // list into them.
    EXPECT_EQ(dlg.m_item.Kind, CFilterItem::KindList);
    EXPECT_EQ(dlg.m_item.Values.size(), 3u);
    EXPECT_TRUE(dlg.m_item.HasListValue(L"DELL"));
    EXPECT_FALSE(dlg.m_item.HasListValue(L"AAPL"));
    std::cout << "filter-list-dialog: " << CStringA(GalleryPath(L"filter-list-dialog.png")).GetString() << '\n';
}

TEST_F(FilterColSymDlgTest, OkStoresOrRefusesByLayout)
{
    // One row is one dialog run. A row with a refusal presses OK twice: the first must show the
    // box and leave the dialog open, the second, after a repair, must close it.
    struct Case {
        const char* what;
        int mode;
        int kind;             // of the condition copied in
        const wchar_t* typed; // into the edit before OK
        int click;            // a "Filter column by" button clicked first, 0 none
        const wchar_t* refusal; // the box of the first OK; empty: none
        int wantKind;
        const wchar_t* wantText;
        bool listEnabled;
    };
    const Case cases[] = {
        {"text between blanks", 3, CFilterItem::KindText, L" AB* ", 0, L"", CFilterItem::KindText, L"AB*", true},
        {"an empty text", 3, CFilterItem::KindText, L"", 0, L"Please enter filter text.", CFilterItem::KindText, L"X", true},
        {"mode 2 disables List; a list condition has no values",
         2, CFilterItem::KindList, L"", 0, L"Please add one or more items to the list to filter by.", CFilterItem::KindList, L"", false},
        {"mode 1 shows the text layout", 1, CFilterItem::KindNumber, L"IBM", 0, L"", CFilterItem::KindText, L"IBM", false},
        {"List to Text keeps the values", 3, CFilterItem::KindList, L"MS*", IDC_FILTERSYM_TEXT, L"", CFilterItem::KindText, L"MS*", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTestedDlg dlg(&parent);
        dlg.m_mode = c.mode;
        dlg.m_title = L"Sym";
        dlg.m_item.Kind = c.kind;
        if (c.kind == CFilterItem::KindList)
            dlg.m_item.AddListValue(L"IBM");
        std::vector<std::wstring> boxes;
        dlg.onShown = [&](CTestedDlg& d) {
            EXPECT_EQ(d.Enabled(IDC_FILTERSYM_BY_LIST), c.listEnabled);
            if (c.click)
                d.Click(c.click);
            // The button that is checked tells which layout to expect; in the text layout the note
            // shows and Add is hidden.
            if (!d.Checked(IDC_FILTERSYM_BY_LIST)) {
                EXPECT_TRUE(d.Checked(IDC_FILTERSYM_TEXT));
                EXPECT_TRUE(d.Shown(IDC_FILTERSYM_NOTE));
                EXPECT_FALSE(d.Shown(IDC_FILTERSYM_ADD));
                EXPECT_EQ(W(TextOf(*d.GetDlgItem(IDC_FILTERSYM_GROUP))), L"Text to filter by");
            }
            d.Edit(c.typed);
            if (*c.refusal) {
                qel::gui::QueueMessageBoxAnswer(IDOK);
                d.Command(IDOK);
                boxes = BoxTexts();
                EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "stays open";
                // Repairs what was refused, a value for the list or "X" for the text, so that the
                // second OK is accepted. This is why the empty text row expects "X" to be stored.
                if (d.Checked(IDC_FILTERSYM_BY_LIST))
                    d.m_list.AddString(L"IBM");
                else
                    d.Edit(L"X");
            }
            d.Command(IDOK);
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        if (*c.refusal) {
            EXPECT_EQ(boxes, std::vector<std::wstring>{c.refusal});
        }
        EXPECT_EQ(dlg.m_item.Kind, c.wantKind);
        EXPECT_EQ(W(dlg.m_item.Text), c.wantText);
        // Turning a list condition into a text one changes Kind and Text only; the IBM put in
        // before the dialog opened must still be in Values.
        if (c.click == IDC_FILTERSYM_TEXT) {
            EXPECT_TRUE(dlg.m_item.HasListValue(L"IBM")) << "the values stay with the text condition";
        }
    }
}

// Enter in the edit adds the typed value ("Add" is the default button), the
// Delete key in the list deletes the selected one, and a Yes to "Delete
// All" empties the list, after which OK refuses the empty list.
TEST_F(FilterColSymDlgTest, EnterAddsDeleteKeyRemovesAndDeleteAllEmptiesOnYes)
{
    CTestedDlg dlg(&parent);
    dlg.m_mode = CFilterItem::KindList;
    dlg.m_title = L"Underlying";
    dlg.m_item.Kind = CFilterItem::KindList;
    dlg.m_item.AddListValue(L"SPY");
    dlg.onShown = [&](CTestedDlg& d) {
        EXPECT_TRUE(FocusAndWait(d.m_edit.GetSafeHwnd()));
        Type(L"qqq");
        Key(VK_RETURN);
        EXPECT_EQ(d.Listed(), (std::vector<std::wstring>{L"QQQ", L"SPY"}));
        EXPECT_EQ(W(TextOf(d.m_edit)), L"");
        EXPECT_TRUE(::IsWindow(d.m_hWnd)) << "Enter adds; it does not close";

        // The value is selected before the focus moves, since the Delete key acts on the selected
        // item.
        d.m_list.SetCurSel(d.m_list.FindStringExact(-1, L"SPY"));
        EXPECT_TRUE(FocusAndWait(d.m_list.GetSafeHwnd()));
        Key(VK_DELETE);
        EXPECT_EQ(d.Listed(), std::vector<std::wstring>{L"QQQ"});

        qel::gui::QueueMessageBoxAnswer(IDYES);
        d.Command(IDC_FILTERSYM_DELETE_ALL);
        EXPECT_TRUE(d.Listed().empty());
        d.Idle();
        EXPECT_FALSE(d.Enabled(IDC_FILTERSYM_DELETE_ALL));
        // Discards the "Delete All" question, so the next check sees the refusal alone.
        BoxTexts();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        d.Command(IDOK);
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Please add one or more items to the list to filter by."});
        // The refused OK left the dialog open, so Cancel has to end it.
        d.Command(IDCANCEL);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

} // namespace
