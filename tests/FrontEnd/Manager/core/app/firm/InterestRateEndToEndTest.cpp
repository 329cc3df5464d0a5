// The interest rates against the peers: the server's months, the form's
// checks, the order by month, a key that names no month, OK's request
// and the server's new table; local mode on the settings' table.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/InterestRateDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/settings/QuotesPages.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/FirmListMsgs.h"

using firm_test::Narrow;

namespace {

class InterestRateDialogs : public firm_test::FirmEndToEnd {
protected:
    static std::vector<std::string> Rows(CInterestRateDlg& dialog)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            rows.push_back(Narrow(dialog.m_list.GetItemText(row, 0) + L" " + dialog.m_list.GetItemText(row, 1)));
        return rows;
    }
    static void Select(CInterestRateDlg& dialog, int row)
    {
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            dialog.m_list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        dialog.m_list.SetSelectionMark(row);
    }
    // The form's next run: the month (when adding) and the rate typed, then OK.
    void Answer(const CTime* month, double rate)
    {
        When<CAddEditIntRateDlg>([month, rate](CAddEditIntRateDlg& form) -> INT_PTR {
            if (month != nullptr)
                form.m_picker.SetTime(*month);
            form.m_rateEdit.SetValue(rate);
            Press(form, IDOK);
            return IDOK;
        });
    }
};

} // namespace

TEST_F(InterestRateDialogs, TheServersMonthsAreEditedByKeyAndSentWhole)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_mapServerIntRates.GetCount() == 2; })) << H.LogText();
    // The View menu holds the command, there without the Admin switch too.
    H.Global->CmdLine.Admin = false;
    H.Frame->LoadMenusAndToolBars();
    const UINT command = MenuCommand({L"&View", L"Interest Rates..."});
    ASSERT_EQ(command, 33225u);
    ASSERT_EQ(H.Frame->MenuCommandState(command), 1);

    When<CInterestRateDlg>([&](CInterestRateDlg& dialog) -> INT_PTR {
        EXPECT_FALSE(dialog.GetDlgItem(CInterestRateDlg::ServerValuesButton)->IsWindowVisible());
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"JAN-26 4.25", "JUL-26 4.00"}));

        // A month after today, then the same month again.
        const CTime june(CTime::GetCurrentTime().GetYear() + 1, 6, 15, 12, 0, 0);
        const std::string juneText = Narrow(qel::firm::MonthKeyToText(june.Format(_T("%Y%m"))));
        Answer(&june, 5.25);
        dialog.OnAdd();
        EXPECT_EQ(Rows(dialog).back(), juneText + " 5.25");
        When<CAddEditIntRateDlg>([&](CAddEditIntRateDlg& form) -> INT_PTR {
            form.m_picker.SetTime(june);
            form.m_rateEdit.SetValue(1);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Interest Rate|Month already exists."});
            form.m_rateEdit.SetValue(0);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Interest Rate|Please enter an interest rate."});
            return IDCANCEL;
        });
        dialog.OnAdd();

        // Rows sort by month whatever their order; a key naming no month
        // shows "???", is edited and keeps its key.
        dialog.LoadRows({{L"202001", 0.02}, {L"201913", 0.01}, {L"201912", 0.03}});
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"DEC-19 3.00", "\?\?\?-19 1.00", "JAN-20 2.00"}));
        Select(dialog, 1);
        Answer(nullptr, 1.5);
        dialog.OnEdit();
        EXPECT_EQ(Rows(dialog)[1], "\?\?\?-19 1.50");
        EXPECT_TRUE(Grab(dialog, "interest-rates.png"));
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    ASSERT_TRUE(H.PumpUntil([&] { return !FramesAtPeers(MsgTypes::InterestRateMaintRqstMsg).empty(); })) << H.LogText();
    const CPeerFrame sent = FramesAtPeers(MsgTypes::InterestRateMaintRqstMsg).back();
    EXPECT_EQ(sent.Field("Rates"), "201912:0.0300,201913:0.0150,202001:0.0200");
    EXPECT_EQ(sent.Field("MsgVersion"), "502");
    // The server's new table comes back as its push.
    EXPECT_TRUE(H.PumpUntil([&] {
        double rate = 0;
        return H.Global->Cache.m_mapServerIntRates.Lookup(L"201913", rate) && rate == 0.015;
    })) << H.LogText();
}

TEST_F(InterestRateDialogs, LocalModeWritesItsTableAndServerValuesReplaceTheRows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_mapServerIntRates.GetCount() == 2; })) << H.LogText();
    qel::firm::RateTable table{{L"202612", 0.05}};
    When<CInterestRateDlg>([&](CInterestRateDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(dialog.GetDlgItem(CInterestRateDlg::ServerValuesButton)->IsWindowVisible());
        EXPECT_EQ(Rows(dialog), std::vector<std::string>{"DEC-26 5.00"});
        Press(dialog, CInterestRateDlg::ServerValuesButton);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"JAN-26 4.25", "JUL-26 4.00"}));
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Press(dialog, CInterestRateDlg::DeleteAllButton);
        EXPECT_EQ(Rows(dialog).size(), 2u) << "No keeps every row";
        Press(dialog, IDOK);
        return IDOK;
    });
    CInterestRateDlg dialog(nullptr, &table);
    EXPECT_EQ(qel::firm::RunForm(dialog), IDOK);
    EXPECT_EQ(table, (qel::firm::RateTable{{L"202601", 0.0425}, {L"202607", 0.04}}));
    EXPECT_TRUE(FramesAtPeers(MsgTypes::InterestRateMaintRqstMsg).empty()) << "local mode sends nothing";
}

// Where the user's decimal separator is "," and negatives show in
// parentheses, the rows are read back as shown: OK with nothing edited
// sends the server's table unchanged.
TEST_F(InterestRateDialogs, OkSendsTheRatesAsShownWithTheUsersSeparators)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_mapServerIntRates.GetCount() == 2; })) << H.LogText();
    // Another manager's table with a negative month reaches the server.
    CInterestRateMaintRqstMsg table;
    table.Compressed = true;
    table.MsgVersion = 502;
    for (const auto& [month, rate] : {std::pair<const char*, double>{"202606", 0.0525}, {"202607", -0.015}}) {
        auto* item = new CInterestRateItem;
        item->Date = month;
        item->Rate = rate;
        table.InterestRateItems.Add(item);
    }
    ASSERT_TRUE(qel::firm::Send(table));
    ASSERT_TRUE(H.PumpUntil([&] {
        double rate = 0;
        return H.Global->Cache.m_mapServerIntRates.Lookup(L"202607", rate) && rate == -0.015;
    })) << H.LogText();
    UseCommaSeparatorsAndParentheses();

    When<CInterestRateDlg>([&](CInterestRateDlg& dialog) -> INT_PTR {
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"JUN-26 5,25", "JUL-26 (1,50)"}));
        // The edit form opens with the shown rate.
        Select(dialog, 0);
        double proposed = 0;
        When<CAddEditIntRateDlg>([&](CAddEditIntRateDlg& form) -> INT_PTR {
            proposed = form.m_rate;
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnEdit();
        EXPECT_DOUBLE_EQ(proposed, 5.25);
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, MenuCommand({L"&View", L"Interest Rates..."}));
    ASSERT_TRUE(H.PumpUntil([&] { return FramesAtPeers(MsgTypes::InterestRateMaintRqstMsg).size() == 2; }))
        << H.LogText();
    EXPECT_EQ(FramesAtPeers(MsgTypes::InterestRateMaintRqstMsg).back().Field("Rates"),
              "202606:0.0525,202607:-0.0150");
}

// Configure... on the settings' quotes page opens the local table over the
// page: the list shows it in the page's font and OK writes the table back.
TEST_F(InterestRateDialogs, ConfigureOnTheQuotesPageOpensTheLocalTableInThePagesFont)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGsQuotesPg page;
    page.InterestRateDialog = true;
    page.LocalRates = {{L"202612", 0.05}};
    ASSERT_TRUE(page.Create(CGsQuotesPg::IDD, H.Frame.get()));
    HGDIOBJ pageFont = nullptr, listFont = nullptr;
    std::vector<std::string> rows;
    When<CInterestRateDlg>([&](CInterestRateDlg& dialog) -> INT_PTR {
        rows = Rows(dialog);
        pageFont = page.GetFont() != nullptr ? page.GetFont()->GetSafeHandle() : nullptr;
        listFont = dialog.m_list.GetFont() != nullptr ? dialog.m_list.GetFont()->GetSafeHandle() : nullptr;
        Press(dialog, IDOK);
        return IDOK;
    });
    Press(page, 1268);
    EXPECT_EQ(rows, std::vector<std::string>{"DEC-26 5.00"});
    EXPECT_NE(pageFont, nullptr);
    EXPECT_EQ(listFont, pageFont);
    EXPECT_TRUE(page.LocalRatesChanged);
    page.DestroyWindow();
}
