#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// An open administration dialog: the types it was given.
class RecordingDlg : public CAdminReplyDlg {
public:
    void TakeReply(CBaseMsg& reply) override { Types.push_back(reply.MsgType); }
    std::vector<int> Types;
};

class ListHandlers : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        char pattern[] = "/tmp/qel-lists-XXXXXX";
        Folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
        Global.CmdLine.m_strPid = _T("TRADER9");
        Global.MainFrame = &Frame;
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Global.NoticeHook = [this](const CString&, const CString& text, const CString&) {
            Notices.push_back(CStringA(text).GetString());
        };
    }
    void TearDown() override
    {
        Global.ActivityLogHook = nullptr;
        Global.NoticeHook = nullptr;
        Global.MainFrame = nullptr;
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }

    void FromServer(CBaseMsg& msg, int type = 0)
    {
        auto frame = Receive(msg, type);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleMsg(frame.get(), Global.ServerSocket);
    }
    void FromClient(CBaseMsg& msg, CDataSocket* client)
    {
        auto frame = Receive(msg);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleMsg(frame.get(), client);
    }
    CDataSocket* AddClient(FramePeer& peer, int kind)
    {
        peer.Socket->State = LinkStates::Ok;
        peer.Socket->ProcessType = kind;
        Global.ClientSockets.AddTail(peer.Socket);
        return peer.Socket;
    }
    int DestCount(const char* name, char instrument) const
    {
        int count = 0;
        for (POSITION at = Global.Cache.m_listPropDest.GetHeadPosition(); at != nullptr;) {
            const CPropDestItemEx* record = Global.Cache.m_listPropDest.GetNext(at);
            count += record->Dest == name && record->Instrument == instrument ? 1 : 0;
        }
        return count;
    }

    CGlobal Global;
    ConnectServerLink Server{Global};
    CMainFrame Frame{Global};
    std::string Folder;
    std::vector<std::string> Log;
    std::vector<std::string> Notices;
};

TEST_F(ListHandlers, ADestinationReplyRebuildsTheListWithOneDefaultPerInstrument)
{
    for (int round = 0; round < 2; ++round) {
        CPropDestListRplyMsg reply;
        reply.Station = "TRADER9";
        for (const char* name : {"ARCA", round == 0 ? "NSDQ" : "EDGX"}) {
            auto* item = new CPropDestItem;
            item->Dest = name;
            item->Instrument = 'E';
            reply.PropDestItems.Add(item);
        }
        FromServer(reply);
    }
    EXPECT_EQ(DestCount("ARCA", 'E'), 1);
    EXPECT_EQ(DestCount("NSDQ", 'E'), 0); // the first reply's are gone
    EXPECT_EQ(DestCount("EDGX", 'E'), 1);
    for (char instrument : {'E', 'F', 'O', 'X'})
        EXPECT_EQ(DestCount("*", instrument), 1) << instrument;
    EXPECT_EQ(Global.Cache.m_listPropDest.GetCount(), 6);

    // Another station's reply changes nothing; one without a station goes to
    // the open destination dialog alone.
    CPropDestListRplyMsg other;
    other.Station = "SOMEONE";
    FromServer(other);
    EXPECT_EQ(Global.Cache.m_listPropDest.GetCount(), 6);
    RecordingDlg dialog;
    CPropDestListRplyMsg blank;
    FromServer(blank); // closed: dropped
    Frame.PropDestDlg = &dialog;
    FromServer(blank);
    EXPECT_EQ(dialog.Types, (std::vector<int>{MsgTypes::PropDestListRplyMsg}));
    EXPECT_EQ(Global.Cache.m_listPropDest.GetCount(), 6);
}

TEST_F(ListHandlers, ACompressedDestinationReplyStatingMoreThanItPackedStillFillsTheList)
{
    // The server states a body longer than the block inflates to: a little,
    // and far more than so small a block could ever hold.
    const std::pair<int, const char*> replies[] = {{5, "ARCA"}, {1000000, "EDGX"}};
    for (const auto& [over, name] : replies) {
        SCOPED_TRACE(over);
        CPropDestListRplyMsg reply;
        reply.Station = "TRADER9";
        reply.Compressed = true;
        auto* item = new CPropDestItem;
        item->Dest = name;
        item->Instrument = 'E';
        reply.PropDestItems.Add(item);
        CStringA wire;
        ASSERT_TRUE(reply.QelEncode(wire));
        const int at = CBaseMsg::HeaderLen + 4; // the ten digits of "267="
        ASSERT_EQ(wire.Mid(CBaseMsg::HeaderLen, 4), "267=");
        CStringA stated;
        stated.Format("%010d", atoi(wire.Mid(at, 10).GetString()) + over);
        wire = wire.Left(at) + stated + wire.Mid(at + 10);
        auto frame = ReceiveText(wire);
        ASSERT_TRUE(frame);
        Global.MsgHandler->HandleMsg(frame.get(), Global.ServerSocket);
        EXPECT_EQ(DestCount(name, 'E'), 1);
    }
}

TEST_F(ListHandlers, ADestinationReplyRemapsTheSwipeListsToTheRealNames)
{
    auto* list = new CStringList;
    list->AddTail(_T("FASTLANE"));
    Global.Settings.SwipeLists.SetAt(_T("Fast"), list);
    Global.Settings.BuildSwipeDestMaps();
    CPropDestListRplyMsg reply;
    reply.Station = "TRADER9";
    auto* item = new CPropDestItem;
    item->Dest = "FASTLANE";
    item->RealDest = "EDGX";
    item->Instrument = 'E';
    reply.PropDestItems.Add(item);
    FromServer(reply);
    CMapStringToString* map = nullptr;
    ASSERT_TRUE(Global.Settings.SwipeDestMaps.Lookup(_T("Fast"), map));
    CString dest;
    EXPECT_TRUE(map->Lookup(_T("EDGX"), dest));
    EXPECT_EQ(dest, CString(_T("FASTLANE")));
    EXPECT_FALSE(map->Lookup(_T("FASTLANE"), dest)) << "the name before the list came";
}

TEST_F(ListHandlers, FuturesExpiryYears)
{
    struct Case {
        const wchar_t* symbol;
        int year;
        const wchar_t* want;
    };
    const Case cases[] = {
        {L"ESZ5", 2027, L"35"},      // 2025 is past: the next decade
        {L"ESZ25", 2027, L"25"},     // two digits are taken as they are
        {L"ESZ7", 2027, L"27"},
        {L"ESZ9.CME", 2027, L"29"},  // the root is the part before "."
        {L"CLF28G28", 2027, L"28"},  // a spread takes its first year
        {L"Z5", 2027, L""},          // roots of two characters name no year
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuturesExpiryYear(c.symbol, c.year), CString(c.want)) << CStringA(c.symbol).GetString();
}

TEST_F(ListHandlers, MarginGroupsReplaceOrAddBySymbolAndGroup)
{
    auto reply = [](const char* sym, bool replaceAll) {
        auto msg = std::make_unique<CSymInfoRplyMsg>();
        auto* item = new CSymItem;
        item->Sym = sym;
        msg->Items.Add(item);
        msg->BoGroupIds = {"G1", "G2"};
        msg->ClearFlag = replaceAll;
        return msg;
    };
    auto first = reply("IBM", false);
    FromServer(*first, MsgTypes::BoGroupMarginMsg);
    auto second = reply("MSFT", false);
    FromServer(*second, MsgTypes::BoGroupMarginMsg);
    CSymItem* found = nullptr;
    auto& set = Global.Cache.m_mapBoGroupMarginSyms;
    EXPECT_EQ(set.GetCount(), 4);
    EXPECT_TRUE(set.Lookup(_T("IBM_G2"), found));
    auto third = reply("AAPL", true);
    FromServer(*third, MsgTypes::BoGroupMarginMsg);
    EXPECT_EQ(set.GetCount(), 2);
    EXPECT_FALSE(set.Lookup(_T("IBM_G1"), found));
    EXPECT_TRUE(set.Lookup(_T("AAPL_G1"), found));

    auto etfs = reply("SPXL", false);
    FromServer(*etfs, MsgTypes::LeveragedEtfMsg);
    auto again = reply("TQQQ", false);
    FromServer(*again, MsgTypes::LeveragedEtfMsg);
    EXPECT_EQ(Global.Cache.m_mapLeveragedEtfs.GetCount(), 1);
    EXPECT_TRUE(Global.Cache.m_mapLeveragedEtfs.Lookup(_T("TQQQ"), found));
}

TEST_F(ListHandlers, AdminRepliesReachOnlyOpenDialogs)
{
    RecordingDlg commission, htb, etb, points;
    CCommMaintRplyMsg maint;
    FromServer(maint); // every dialog closed: dropped
    Frame.CommissionDlg = &commission;
    Frame.HtbListMaintDlg = &htb;
    Frame.TradePointListDlg = &points;
    FromServer(maint);
    CHtbMaintRplyMsg htbReply;
    FromServer(htbReply);
    Frame.EtbReloadDlg = &etb;
    FromServer(htbReply);
    EXPECT_EQ(commission.Types, (std::vector<int>{MsgTypes::CommMaintRplyMsg}));
    EXPECT_EQ(htb.Types.size(), 2u);
    EXPECT_EQ(etb.Types.size(), 1u);

    // A commission list for another station leaves the items.
    CCommListRplyMsg list;
    list.Station = "TRADER9";
    auto* item = new CCommItem;
    item->CommName = "STD";
    list.CommItems.Add(item);
    FromServer(list);
    EXPECT_EQ(Global.Cache.m_mapCommItems.GetCount(), 1);
    CCommListRplyMsg otherList;
    otherList.Station = "SOMEONE";
    FromServer(otherList);
    EXPECT_EQ(Global.Cache.m_mapCommItems.GetCount(), 1);
    EXPECT_EQ(commission.Types.size(), 2u);
}

// A list that names a schedule twice: the cache keeps the later record,
// and the open dialog gets every record of the reply intact.
TEST_F(ListHandlers, ACommissionListNamingAScheduleTwiceKeepsTheLaterOne)
{
    class NamesDlg : public CAdminReplyDlg {
    public:
        void TakeReply(CBaseMsg& reply) override
        {
            for (const auto& item : static_cast<CCommListRplyMsg&>(reply).CommItems)
                Names.push_back(std::string(item->CommName.GetString()) + "/" + item->CommGroupId.GetString());
        }
        std::vector<std::string> Names;
    } dialog;
    Frame.CommissionDlg = &dialog;
    CCommListRplyMsg list;
    list.Station = "TRADER9";
    for (const char* group : {"G1", "G2"}) {
        auto* item = new CCommItem;
        item->CommName = "STD";
        item->CommGroupId = group;
        list.CommItems.Add(item);
    }
    FromServer(list);
    Frame.CommissionDlg = nullptr;
    EXPECT_EQ(dialog.Names, (std::vector<std::string>{"STD/G1", "STD/G2"}));
    ASSERT_EQ(Global.Cache.m_mapCommItems.GetCount(), 1);
    CCommItem* kept = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapCommItems.Lookup(_T("STD"), kept));
    EXPECT_EQ(std::string(kept->CommGroupId.GetString()), "G2");
}

TEST_F(ListHandlers, TradePointFailureNamesTheAction)
{
    struct Case {
        int result;
        char action;
        const char* text;
    };
    for (const Case& c : {Case{1, 'X', "Unable to delete all trade point(s)."}, Case{2, 'C', "Unable to edit trade point(s)."},
                          Case{1, 'Q', "Unable to ??? trade point(s)."}, Case{0, 'A', nullptr}}) {
        if (c.text != nullptr)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        CSorlMaintRplyMsg reply;
        reply.PriceDisplay = c.result;
        reply.Action = c.action;
        FromServer(reply);
        auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.text == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(CStringA(boxes[0].text), c.text);
        }
    }
}

TEST_F(ListHandlers, NewsletterUpdatesFillAndFreeParticipations)
{
    RecordingDlg news;
    Frame.VopNewsDlg = &news;
    auto update = [](char action, int parts) {
        auto msg = std::make_unique<CVopNewsMaintRqstMsg>();
        msg->Action = action;
        msg->NewsName = "DAILY";
        for (int i = 0; i < parts; ++i) {
            auto* part = new CVopPartItem;
            part->Acct = "ACC1";
            msg->Parts.Add(part);
        }
        return msg;
    };
    auto& lists = Global.Cache.m_mapVopPartLists;
    CBaseCache::CPtrList<CVopPartItem>* list = nullptr;
    auto add = update('A', 2);
    FromServer(*add, MsgTypes::VopNewsUpdateMsg);
    ASSERT_TRUE(lists.Lookup(_T("DAILY"), list));
    EXPECT_EQ(list->GetCount(), 2);
    auto change = update('C', 1);
    FromServer(*change, MsgTypes::VopNewsUpdateMsg);
    ASSERT_TRUE(lists.Lookup(_T("DAILY"), list));
    EXPECT_EQ(list->GetCount(), 1);
    auto gone = update('D', 1);
    FromServer(*gone, MsgTypes::VopNewsUpdateMsg);
    EXPECT_FALSE(lists.Lookup(_T("DAILY"), list));
    auto back = update('A', 1);
    FromServer(*back, MsgTypes::VopNewsUpdateMsg);
    EXPECT_TRUE(lists.Lookup(_T("DAILY"), list));
    EXPECT_EQ(news.Types.size(), 4u);
}

TEST_F(ListHandlers, AnOrderEventSetsTheTriggerPrice)
{
    auto* order = new COrderUpdateItem;
    order->RecordId = 77;
    Global.Cache.GetOrderMap('O')->SetAt(_T("77"), order);
    CGeneralEventMsg event;
    event.Event = 1;
    event.OrderRecordId = 77;
    event.TriggerPrice = 12.5;
    event.Instrument = 'O';
    event.ValidFields = CGeneralEventMsg::OrderRecordIdValid; // the price not valid
    FromServer(event);
    EXPECT_EQ(order->TriggerPrice, 0);
    event.ValidFields = CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
    FromServer(event);
    EXPECT_EQ(order->TriggerPrice, 12.5);
}

TEST_F(ListHandlers, ServersListsAndRepliesAreRefusedFromAClient)
{
    FramePeer peer;
    CDataSocket* client = AddClient(peer, 108);
    CPropDestListRplyMsg reply;
    reply.Station = "TRADER9";
    FromClient(reply, client);
    CMailMsg mail;
    mail.Text = "hi";
    FromClient(mail, client);
    CGeneralEventMsg event;
    FromClient(event, client);
    EXPECT_EQ(Global.Cache.m_listPropDest.GetCount(), 0);
    EXPECT_EQ(std::count_if(Log.begin(), Log.end(),
                            [](const std::string& l) { return l.rfind("Local client message refused", 0) == 0; }),
              3);
}

TEST_F(ListHandlers, MailAlertsAndIndicator)
{
    FramePeer alertPeer, mailPeer;
    AddClient(alertPeer, 143);
    AddClient(mailPeer, 108);
    Global.Settings.MailPopup = true;
    auto deliver = [&](const char* from, int flags) {
        CMailMsg mail;
        mail.Text = "hello";
        mail.OriginPid = from;
        mail.Flags = flags;
        FromServer(mail);
    };
    auto typesOf = [](FramePeer& peer) {
        std::vector<int> types;
        for (auto& frame : peer.Take()) {
            if (frame->MsgType == MsgTypes::GeneralMsg) {
                CGeneralMsg general(frame.get());
                general.QelDecode();
                types.push_back(general.Action);
            } else {
                types.push_back(-frame->MsgType);
            }
        }
        return types;
    };

    deliver("TRADER9", 1); // own alert: nothing
    deliver("TRADER9", 0); // own mail: to the mail clients, no alert
    EXPECT_TRUE(typesOf(alertPeer).empty());
    EXPECT_EQ(typesOf(mailPeer), (std::vector<int>{-MsgTypes::MailMsg}));
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Global.MailTimerRestarts, 0);

    deliver("BOSS", 0);
    deliver("BOSS", 0);
    EXPECT_EQ(Global.MailTimerRestarts, 1);
    EXPECT_EQ(Notices, (std::vector<std::string>{"New message has arrived from BOSS.",
                                                 "New message has arrived from BOSS."}));
    // Code 16 once, to every client; the mail twice to the mail client.
    EXPECT_EQ(typesOf(mailPeer), (std::vector<int>{-MsgTypes::MailMsg, 16, -MsgTypes::MailMsg}));
    EXPECT_EQ(typesOf(alertPeer), (std::vector<int>{16}));

    Global.SuppressAlerts = true; // the box itself is not shown here
    deliver("BOSS", 1);
    EXPECT_EQ(typesOf(alertPeer), (std::vector<int>{-MsgTypes::MailMsg}));
    EXPECT_TRUE(typesOf(mailPeer).empty());
}

// The new-mail popup speaks the language module's words.
TEST_F(ListHandlers, TheNewMailPopupTakesTheLanguageModulesText)
{
    Global.Settings.MailPopup = true;
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    AfxSetResourceHandle(portuguese);
    CMailMsg mail;
    mail.Text = "ola";
    mail.OriginPid = "BOSS";
    FromServer(mail);
    AfxSetResourceHandle(english);
    EXPECT_EQ(Notices, (std::vector<std::string>{"Nova mensagem de BOSS."}));
}

// An alert mail from another station is put before the trader in a modal
// box that the main frame owns, until the trader confirms it.
TEST_F(ListHandlers, AnAlertMailFromAnotherStationIsShownInAModalBox)
{
    static CGlobal* global = nullptr;
    static std::vector<std::string> shown;
    global = &Global;
    shown.clear();
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        auto* up = static_cast<CExeReportDlg*>(global->ModalDialog);
        if (up == nullptr || up->GetSafeHwnd() == nullptr)
            return;
        KillTimer(nullptr, id);
        shown.push_back(CStringA(up->Caption() + _T("|") + up->Message()).GetString());
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    CMailMsg mail;
    mail.Text = "Flatten all positions now";
    mail.OriginPid = "BOSS";
    mail.Flags = 1;
    FromServer(mail);
    EXPECT_EQ(shown, (std::vector<std::string>{"Message From BOSS|Flatten all positions now"}));
    EXPECT_EQ(Global.ModalDialog, nullptr);
}

TEST_F(ListHandlers, AClientsIndexListRequestGoesToTheQuoteServersUnderTheIdItProved)
{
    FramePeer peer;
    CDataSocket* client = AddClient(peer, 108);
    auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
    Global.SocketThreads.AddTail(worker);
    Global.QuoteSockets[L"-ALERT-"] = {worker};
    std::vector<int> requesters;
    Global.QuoteSendHook = [&](const CSocketThread* to, const CBaseMsg& msg) {
        if (to == worker && msg.MsgType == MsgTypes::MdxListRqst2Msg)
            requesters.push_back(msg.SourceThreadId);
    };
    CMdxListRqst2Msg request;
    request.SourceThreadId = 555; // not the client's
    FromClient(request, client);
    EXPECT_EQ(requesters, (std::vector<int>{static_cast<int>(client->ThreadId)}));
}

TEST_F(ListHandlers, AClientsNewMailLeavesInThisProgramsName)
{
    FramePeer peer;
    CDataSocket* client = AddClient(peer, 108);
    CNewMailMsg mail;
    mail.Text = "to all";
    mail.SourceHostName = "elsewhere";
    mail.SourceIp = "192.0.2.9";
    mail.OriginHostName = "elsewhere";
    FromClient(mail, client);
    auto sent = Server.TakeOf<CNewMailMsg>(MsgTypes::NewMailMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Text, "to all");
    EXPECT_EQ(sent[0]->OriginHostName, "desk7");
    EXPECT_EQ(sent[0]->OriginIp, "10.1.2.3");
}

} // namespace
