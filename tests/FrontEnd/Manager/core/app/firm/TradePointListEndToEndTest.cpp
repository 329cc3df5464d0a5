// The trade point list against the peers: opened from the Admin menu, it
// asks for the points, shows them, and follows the server's updates after
// each add, change and delete; Edit starts the form from the selected row.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/TradePointMsgs.h"

using firm_test::Narrow;

namespace {

class TradePointList : public firm_test::FirmEndToEnd {
protected:
    // Each row as "id|symbol|price|type|sector|subsector|comment".
    static std::vector<std::string> Rows(CTradePointListDlg& dialog)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row) {
            std::string text = std::to_string(static_cast<int>(dialog.m_list.GetItemData(row)));
            for (int column = 0; column < CTradePointListDlg::ColumnCount; ++column)
                text += "|" + Narrow(dialog.m_list.GetItemText(row, column));
            rows.push_back(text);
        }
        return rows;
    }
    static void Select(CTradePointListDlg& dialog, std::initializer_list<int> rows)
    {
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            dialog.m_list.SetItemState(i, std::find(rows.begin(), rows.end(), i) != rows.end() ? LVIS_SELECTED : 0,
                                       LVIS_SELECTED);
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> sent;
        for (const CPeerFrame& f : FramesAtPeers(MsgTypes::EpMaintRqstMsg))
            sent.push_back(f.Field("Action") + " " + f.Field("Id") + " " + f.Field("Sym") + " " + f.Field("Price")
                           + " " + f.Field("Type") + " " + f.Field("Comment"));
        return sent;
    }
    UINT OpenCommand()
    {
        const UINT command = AdminCommand(L"Trade Points...");
        EXPECT_NE(command, 0u) << "the Admin menu has no trade point list";
        return command;
    }
};

} // namespace

TEST_F(TradePointList, ShowsTheServersPointsAndTheirUpdatesAfterEachAddChangeAndDelete)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = OpenCommand();
    ASSERT_NE(command, 0u);
    ASSERT_EQ(H.Frame->MenuCommandState(command), 1);

    bool shown = false;
    When<CTradePointListDlg>([&](CTradePointListDlg& dialog) -> INT_PTR {
        shown = true;
        EXPECT_EQ(H.Frame->TradePointListDlg, static_cast<CAdminReplyDlg*>(&dialog));
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        EXPECT_EQ(FramesAtPeers(MsgTypes::EpListRqstMsg).size(), 1u);
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"1|AAPL|185.25|S|Technology|Hardware|Support",
                                                          "2|IBM|140.5|R|||"}));

        // Edit and Delete want exactly one selected row; with two, Edit
        // opens no form (the fixture fails on a form it did not expect).
        EXPECT_FALSE(Enabled(dialog, CTradePointListDlg::EditButton));
        Select(dialog, {0, 1});
        EXPECT_FALSE(Enabled(dialog, CTradePointListDlg::EditButton));
        EXPECT_FALSE(Enabled(dialog, CTradePointListDlg::DeleteButton));
        Press(dialog, CTradePointListDlg::EditButton);

        // Add: the form stays open for the next point; the row comes with
        // the server's update, under the id the server gave it.
        When<CAddEditTpDlg>([&](CAddEditTpDlg& form) -> INT_PTR {
            form.SetDlgItemText(CAddEditTpDlg::SymbolEdit, L"MSFT");
            form.m_priceEdit.SetValue(410.5);
            form.SetDlgItemText(CAddEditTpDlg::TypeEdit, L"S");
            form.SetDlgItemText(CAddEditTpDlg::CommentEdit, L"Breakout");
            Press(form, IDOK);
            EXPECT_TRUE(form.IsWindowVisible());
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        Press(dialog, CTradePointListDlg::AddButton);
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 3; })) << H.LogText();
        EXPECT_EQ(Rows(dialog).back(), "3|MSFT|410.5|S|||Breakout");

        // Edit: the form starts from the selected row and changes that id.
        Select(dialog, {0});
        EXPECT_TRUE(Enabled(dialog, CTradePointListDlg::EditButton));
        std::vector<std::string> filled;
        double price = 0;
        When<CAddEditTpDlg>([&](CAddEditTpDlg& form) -> INT_PTR {
            EXPECT_FALSE(form.m_symbolEdit.IsWindowEnabled());
            for (UINT id : {CAddEditTpDlg::SymbolEdit, CAddEditTpDlg::TypeEdit, CAddEditTpDlg::SectorEdit,
                            CAddEditTpDlg::SubsectorEdit, CAddEditTpDlg::CommentEdit})
                filled.push_back(Narrow(firm_test::TextOf(form, id)));
            price = qel::firm::EditValue(form.m_priceEdit);
            form.SetDlgItemText(CAddEditTpDlg::TypeEdit, L"R");
            Press(form, IDOK);
            return IDOK;
        });
        Press(dialog, CTradePointListDlg::EditButton);
        EXPECT_EQ(filled, (std::vector<std::string>{"AAPL", "S", "Technology", "Hardware", "Support"}));
        EXPECT_DOUBLE_EQ(price, 185.25);
        EXPECT_TRUE(H.PumpUntil([&] { return Rows(dialog)[0] == "1|AAPL|185.25|R|Technology|Hardware|Support"; }))
            << Rows(dialog)[0];

        // Delete: the row goes with the server's update.
        Select(dialog, {1});
        Press(dialog, CTradePointListDlg::DeleteButton);
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"1|AAPL|185.25|R|Technology|Hardware|Support",
                                                          "3|MSFT|410.5|S|||Breakout"}));
        EXPECT_EQ(Sent(), (std::vector<std::string>{"A 0 MSFT 410.5 S Breakout",
                                                    "C 1 AAPL 185.25 R Support", "D 2 IBM 0  "}));
        EXPECT_TRUE(Grab(dialog, "trade-points.png"));
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_TRUE(shown);
    EXPECT_EQ(H.Frame->TradePointListDlg, nullptr);
}

// The price column is in the user's number form, and Edit reads it back so.
TEST_F(TradePointList, EditReadsThePriceInTheUsersNumberForm)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    UseCommaSeparatorsAndParentheses();
    const UINT command = OpenCommand();
    ASSERT_NE(command, 0u);
    std::string shown;
    double price = 0;
    When<CTradePointListDlg>([&](CTradePointListDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        shown = Narrow(dialog.m_list.GetItemText(0, CTradePointListDlg::PriceColumn));
        Select(dialog, {0});
        When<CAddEditTpDlg>([&](CAddEditTpDlg& form) -> INT_PTR {
            price = qel::firm::EditValue(form.m_priceEdit);
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        Press(dialog, CTradePointListDlg::EditButton);
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(shown, "185,25");
    EXPECT_DOUBLE_EQ(price, 185.25);
}

// Changes the server pushes on its own (another administrator's): each
// finds its row by the point's id; 'X' empties the list.
TEST_F(TradePointList, FollowsThePointsTheServerPushes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = OpenCommand();
    ASSERT_NE(command, 0u);
    struct Push {
        char action;
        int id;
        const char* sym;
        std::vector<std::string> rows;
    };
    const Push pushes[] = {
        {'C', 9, "TSLA", {"1|AAPL|185.25|S|Technology|Hardware|Support", "2|IBM|140.5|R|||", "9|TSLA|12.5|B|||"}},
        {'A', 1, "AAPL", {"1|AAPL|12.5|B|||", "2|IBM|140.5|R|||", "9|TSLA|12.5|B|||"}},
        {'D', 2, "", {"1|AAPL|12.5|B|||", "9|TSLA|12.5|B|||"}},
        {'D', 77, "", {"1|AAPL|12.5|B|||", "9|TSLA|12.5|B|||"}},
        {'X', 0, "", {}},
    };
    When<CTradePointListDlg>([&](CTradePointListDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        for (const Push& p : pushes) {
            CSorlUpdateMsg update;
            update.Action = p.action;
            update.Id = p.id;
            update.Sym = p.sym;
            if (*p.sym != 0) {
                update.Price = 12.5;
                update.Type = "B";
            }
            CStringA wire;
            EXPECT_TRUE(update.QelEncode(wire));
            for (int i = 0; i < Peers.ConnectCount(); ++i)
                Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
            EXPECT_TRUE(H.PumpUntil([&] { return Rows(dialog) == p.rows; }))
                << p.action << " " << p.id << ": " << ::testing::PrintToString(Rows(dialog));
        }
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
}
