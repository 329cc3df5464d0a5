/*
 * Shows one locate update as an offer, a rejection or a pending notice, and sends the trader's
 * answer to an offer. OnInitDialog picks the form from the update's reason. OK and Cancel go
 * through Answer to RespondToOffer, which builds an order message and hands it to the SendAnswer
 * callback; the window closes unless that reports failure. The callbacks for sending, charge text
 * and server time are optional, but those for the charge and the time must be set before the
 * window is created, as OnInitDialog uses them.
 */
#include "FrontEnd/Manager/core/app/dialogs/LocateOfferDlg.h"

#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

#include <ctime>

namespace {
enum : UINT {
    IDS_OFFER_CAPTION = 5067,   // "Locate Offer"
    IDS_OFFER_HEADER = 5068,    // "The following locate has been offered:"
    IDS_REJECT_CAPTION = 5069,  // "Locate Rejection"
    IDS_PENDING_CAPTION = 5070, // "Locating"
    IDS_REJECT_HEADER = 5071,   // "The following locate has been rejected:"
    IDS_PENDING_HEADER = 5072,  // "The following locate is being processed:"
    IDS_OK = 2650,              // "OK"
};
constexpr COLORREF Grey = 0x808080;
constexpr COLORREF GroupTitle = RGB(88, 184, 254);
} // namespace

// Both helpers get the whole stamp, date digits followed by time digits, and each takes its own
// part.
CString FormatOrderTimeText(const CString& orderTime)
{
    return ToDateDisplayGui(orderTime) + _T(" ") + ToTimeDisplayGui(orderTime);
}

CLocateOfferDlg::CLocateOfferDlg(const COrderUpdateMsg& update, CWnd* centreOver)
    : CDialog(IDD, nullptr), m_update(update), m_centreOver(centreOver)
{
}

BEGIN_MESSAGE_MAP(CLocateOfferDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CLocateOfferDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Control TextIds[i] is bound to m_texts[i], so the two arrays must keep the same length.
    for (size_t i = 0; i < std::size(TextIds); ++i)
        DDX_Control(pDX, TextIds[i], m_texts[i]);
}

BOOL CLocateOfferDlg::CreateAndShow()
{
    // PostNcDestroy deletes the object, so it has to be allocated with new, and a caller should
    // not use its pointer once the window is gone.
    if (!Create(IDD, nullptr))
        return FALSE;
    ShowWindow(SW_SHOW);
    return TRUE;
}

bool CLocateOfferDlg::IsOffer() const { return m_update.IsReason(MsgReasons::LocateOffer); }

BOOL CLocateOfferDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_centreOver != nullptr)
        CenterWindow(m_centreOver);
    SetDlgItemText(IDC_OFFER_SYM, CString(m_update.Sym));
    SetDlgItemText(IDC_OFFER_ACCT, CString(m_update.Acct));
    SetDlgItemText(IDC_OFFER_REQ_QTY, FormatQty(m_update.Qty, true, false));
    SetDlgItemText(IDC_OFFER_REQ_TIME, FormatOrderTimeText(CString(m_update.OrderTime)));
    // The offer form uses the template's buttons and is the only one that fills the offered
    // quantity, charge and time.
    if (IsOffer()) {
        SetWindowText(LoadResString(IDS_OFFER_CAPTION));
        SetDlgItemText(IDC_RULE_HEADER, LoadResString(IDS_OFFER_HEADER));
        SetDlgItemText(IDC_OFFER_QTY, FormatQty(m_update.OfferQty, true, false));
        // Without the callback the charge is shown empty.
        SetDlgItemText(IDC_OFFER_CHARGE, FormatCharge ? FormatCharge(m_update.OfferPrice) : CString());
        // The system clock serves when no server clock is set. A result of 0 leaves the offer time
        // unfilled.
        const __time64_t now = ServerNow ? ServerNow() : _time64(nullptr);
        if (now != 0) {
            const CTime at(now);
            // The time is put into the same digit form as the update's order time, so that one
            // formatter serves both.
            SetDlgItemText(IDC_OFFER_TIME, FormatOrderTimeText(at.Format(L"%Y%m%d") + at.Format(L"%H%M%S")));
        }
        return FocusOk();
    }
    const bool rejected = m_update.IsReason(MsgReasons::LocateReject);
    // An update with none of the three reasons keeps the template's caption, header and buttons.
    if (!rejected && !m_update.IsReason(MsgReasons::LocatePending))
        return TRUE;
    SetWindowText(LoadResString(rejected ? IDS_REJECT_CAPTION : IDS_PENDING_CAPTION));
    SetDlgItemText(IDC_RULE_HEADER, LoadResString(rejected ? IDS_REJECT_HEADER : IDS_PENDING_HEADER));
    // A rejected or pending locate has no offer to show, so that half of the dialog is greyed out.
    for (int id : {IDC_OFFER_OFFERED, IDC_OFFER_QTY_LABEL, IDC_OFFER_CHARGE_LABEL, IDC_OFFER_TIME_LABEL, IDC_OFFER_QTY,
                   IDC_OFFER_CHARGE, IDC_OFFER_TIME}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(FALSE);
    }
    // There is nothing to accept or decline here, so one plain OK button remains.
    SetDlgItemText(IDOK, LoadResString(IDS_OK));
    if (CWnd* decline = GetDlgItem(IDCANCEL))
        decline->ShowWindow(SW_HIDE);
    if (CWnd* ok = GetDlgItem(IDOK)) {
        CRect rect;
        ok->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // OK moves right by half its width plus 6 pixels, towards the place of the hidden button:
        // 80 pixels wide, it moves 46.
        rect.OffsetRect(rect.Width() / 2 + 6, 0);
        ok->MoveWindow(&rect);
    }
    return FocusOk();
}

BOOL CLocateOfferDlg::FocusOk()
{
    // The read-only texts are not where the trader answers.
    if (CWnd* ok = GetDlgItem(IDOK)) {
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to its default control.
        ok->SetFocus();
        return FALSE;
    }
    return TRUE;
}

// Returns false only when SendAnswer does. With no offer or no callback there is nothing to send,
// and true lets the window close.
bool CLocateOfferDlg::RespondToOffer(bool accept)
{
    if (!IsOffer() || !SendAnswer)
        return true;
    COrderMsg answer;
    FillOrderFromUpdateMsg(&answer, &m_update);
    // The copied reasons are those of the update, so they are cleared to leave accept or decline
    // as the only one.
    answer.Reasons.clear();
    answer.AddReason(accept ? MsgReasons::LocateAccept : MsgReasons::LocateDecline);
    // The answer is for the offered quantity, which can differ from the requested one: 500 offered
    // on a request for 1000 answers with 500.
    answer.Qty = m_update.OfferQty;
    answer.Tracking = "Locate";
    return SendAnswer(answer);
}

void CLocateOfferDlg::Answer(bool accept)
{
    // The offer stays open while its answer cannot go.
    if (!RespondToOffer(accept)) {
        ShowAppMessageBox(this, LoadResString(IdsNotConnected), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    DestroyWindow();
}

void CLocateOfferDlg::OnOK() { Answer(true); }

// Escape arrives here as well, so on an offer it declines; on the other forms it just closes the
// window.
void CLocateOfferDlg::OnCancel() { Answer(false); }

// The close box destroys the window without sending any answer, unlike Cancel.
void CLocateOfferDlg::OnClose() { DestroyWindow(); }

void CLocateOfferDlg::PostNcDestroy() { delete this; }

HBRUSH CLocateOfferDlg::OnCtlColor(CDC* dc, CWnd* window, UINT kind)
{
    // The theme's handler runs first, so that the text colours set below are the ones that stay;
    // its brush is returned in each case.
    HBRUSH brush = QelCtlColor(dc, window, kind);
    switch (window != nullptr ? window->GetDlgCtrlID() : 0) {
    case IDC_OFFER_SYM:
    case IDC_OFFER_ACCT:
    case IDC_OFFER_REQ_TIME:
    case IDC_OFFER_REQ_QTY:
        dc->SetTextColor(Grey);
        break;
    case IDC_OFFER_REQUESTED:
    case IDC_OFFER_OFFERED:
        dc->SetTextColor(GroupTitle);
        break;
    default:
        break;
    }
    return brush;
}
