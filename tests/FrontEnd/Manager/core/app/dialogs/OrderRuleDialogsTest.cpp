#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlus30SecDlg.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlusCfrmDlg.h"

#include "DialogTestSupport.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"

#include <ctime>

namespace {

using dlgtest::Click;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;
using dlgtest::TextOf;

CString PicturePath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return qel::Utf8ToWide((folder.substr(0, folder.rfind('/') + 1) + name).c_str());
}

class OrderRuleDialogs : public DialogFixture {};

TEST_F(OrderRuleDialogs, TheLocateFormWantsABrokerAndReturnsTheLocate)
{
    CNysePlusCfrmDlg dialog(L"Short 300 XYZ 12.50 DEMO-A1 NSDQ", true);
    dialog.LocateMode = true;
    dialog.ServerNow = 1704465000;
    dialog.LocateQty = 300;
    std::vector<std::string> boxes;
    CString caption, okText;
    const INT_PTR result = RunModal(dialog, [&] {
        dialog.GetWindowText(caption);
        okText = TextOf(dialog, IDOK);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK); // no broker yet: refused, the dialog stays
        boxes = TakeBoxes();
        EXPECT_TRUE(dialog.IsWindowVisible());
        dialog.SetDlgItemText(IDC_LOCATE_BROKER, L"GSCO");
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), PicturePath("nyseplus-locate.png")));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(caption, L"Security Located Confirmation");
    EXPECT_EQ(okText, L"&Send With Info");
    EXPECT_EQ(boxes, (std::vector<std::string>{"Invalid Locate Broker|Please enter a locate broker."}));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.LocateBroker, L"GSCO");
    EXPECT_EQ(dialog.LocateQty, 300);
    EXPECT_NE(dialog.LocateTime, 0);
}

TEST_F(OrderRuleDialogs, TheRulesFormHidesTheBrokerAndOffersNoResendForAChange)
{
    struct Case {
        const char* what;
        bool newOrder;
        bool okEnabled;
    };
    for (const Case& c : {Case{"a new order", true, true}, Case{"a change", false, false}}) {
        SCOPED_TRACE(c.what);
        CNysePlusCfrmDlg dialog(L"Buy 100 IBM 150.25 DEMO-A1 NYSE+", c.newOrder);
        bool okEnabled = false, brokerShown = true;
        const INT_PTR result = RunModal(dialog, [&] {
            okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
            brokerShown = dialog.GetDlgItem(IDC_LOCATE_BROKER)->IsWindowVisible() != FALSE;
            if (c.newOrder) {
                qel::gui::PumpPending();
                EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), PicturePath("nyseplus-rules.png")));
            }
            Click(dialog, c.newOrder ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(okEnabled, c.okEnabled);
        EXPECT_FALSE(brokerShown);
        EXPECT_EQ(result, c.newOrder ? IDOK : IDCANCEL);
        EXPECT_TRUE(TakeBoxes().empty()) << "no broker is needed outside the locate form";
    }
}

TEST_F(OrderRuleDialogs, TheThirtySecondDialogCountsDownBeforeSendAsIs)
{
    std::tm at{};
    at.tm_year = 2026 - 1900;
    at.tm_mon = 11;
    at.tm_mday = 19;
    at.tm_hour = 10;
    at.tm_isdst = -1;
    const __time64_t orderTime = std::mktime(&at);
    __time64_t now = orderTime + 12;
    CNysePlus30SecDlg dialog(L"Buy 100 IBM 150.25 NYSE+", L"20261219100000");
    dialog.ServerNow = [&now] { return now; };
    CString shown;
    bool asIsBefore = true, asIsAfter = false;
    const INT_PTR result = RunModal(dialog, [&] {
        shown = TextOf(dialog, IDC_RULE_COUNTDOWN);
        asIsBefore = dialog.GetDlgItem(IDC_RULE_SEND_AS_IS)->IsWindowEnabled() != FALSE;
        Click(dialog, IDC_RULE_SEND_AS_IS); // refused while the time runs
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), PicturePath("nyseplus-30sec.png")));
        now = orderTime + 30;
        dialog.Refresh();
        asIsAfter = dialog.GetDlgItem(IDC_RULE_SEND_AS_IS)->IsWindowEnabled() != FALSE;
        EXPECT_EQ(TextOf(dialog, IDC_RULE_COUNTDOWN), L"0");
        Click(dialog, IDC_RULE_SEND_AS_IS);
    });
    EXPECT_EQ(shown, L"18");
    EXPECT_FALSE(asIsBefore);
    EXPECT_TRUE(asIsAfter);
    EXPECT_EQ(result, CNysePlus30SecDlg::SendAsIs);
}

COrderUpdateMsg LocateUpdate(MsgReasons reason, int offerQty, double charge)
{
    COrderUpdateMsg update;
    update.Instrument = 'B';
    update.Acct = "DEMO-A1";
    update.Sym = "XYZ";
    update.Qty = 400;
    update.OfferQty = offerQty;
    update.OfferPrice = charge;
    update.OrderTime = "20261219103000";
    update.AddReason(reason);
    return update;
}

TEST_F(OrderRuleDialogs, ALocateOfferShowsTheOfferAndAcceptSendsTheOfferedQuantity)
{
    auto* dialog = new CLocateOfferDlg(LocateUpdate(MsgReasons::LocateOffer, 1500, 0.015), nullptr);
    dialog->FormatCharge = [this](double charge) { return Global->FormatAmount(charge, 2, 6, true); };
    dialog->ServerNow = [] { return static_cast<__time64_t>(1704465000); };
    std::vector<std::pair<int, std::vector<MsgReasons>>> sent;
    dialog->SendAnswer = [&sent](COrderMsg& answer) {
        sent.emplace_back(answer.Qty, answer.Reasons);
        EXPECT_EQ(answer.Tracking, "Locate");
        return true;
    };
    ASSERT_TRUE(dialog->CreateAndShow());
    qel::gui::PumpPending();
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(caption, L"Locate Offer");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_QTY), L"1,500");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_CHARGE), L"0.015");
    EXPECT_EQ(TextOf(*dialog, IDC_OFFER_REQ_TIME), L"12/19/2026 10:30:00");
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog->GetSafeHwnd(), PicturePath("locate-offer.png")));
    Click(*dialog, IDOK); // the dialog deletes itself
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 1500);
    EXPECT_EQ(sent[0].second, (std::vector<MsgReasons>{MsgReasons::LocateAccept}));
}

TEST_F(OrderRuleDialogs, ARejectedOrPendingLocateOnlyInforms)
{
    struct Case {
        MsgReasons reason;
        const wchar_t* caption;
    };
    for (const Case& c : {Case{MsgReasons::LocateReject, L"Locate Rejection"}, Case{MsgReasons::LocatePending, L"Locating"}}) {
        auto* dialog = new CLocateOfferDlg(LocateUpdate(c.reason, 0, 0), nullptr);
        int sent = 0;
        dialog->SendAnswer = [&sent](COrderMsg&) { return ++sent > 0; };
        ASSERT_TRUE(dialog->CreateAndShow());
        qel::gui::PumpPending();
        CString caption;
        dialog->GetWindowText(caption);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(TextOf(*dialog, IDOK), L"OK");
        EXPECT_FALSE(dialog->GetDlgItem(IDCANCEL)->IsWindowVisible());
        EXPECT_FALSE(dialog->GetDlgItem(IDC_OFFER_QTY)->IsWindowEnabled());
        if (c.reason == MsgReasons::LocateReject) {
            EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog->GetSafeHwnd(), PicturePath("locate-rejected.png")));
        }
        Click(*dialog, IDOK);
        EXPECT_EQ(sent, 0);
    }
}

} // namespace
