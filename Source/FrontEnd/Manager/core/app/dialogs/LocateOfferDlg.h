// CLocateOfferDlg: a modeless window for one locate order update of the
// trader's (an offer, a rejection or a pending locate). An offer is
// answered with "Accept" or "Decline", which send the answer to the connect
// server; the other two only inform. It deletes itself when its window goes.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"

#include <functional>
#include <iterator>

class COrderMsg;

class CLocateOfferDlg : public CDialog {
public:
    enum { IDD = IDD_LOCATE_OFFER };

    CLocateOfferDlg(const COrderUpdateMsg& update, CWnd* centreOver);

    // Makes and shows the window, without an owner.
    BOOL CreateAndShow();
    const COrderUpdateMsg& Update() const { return m_update; }
    bool IsOffer() const;

    // Formats a price of the offer (2 to 6 decimals) and the offer time;
    // sends the answer (an order with reason 40 or 41; false: not sent).
    // The global object fills them.
    std::function<CString(double charge)> FormatCharge;
    std::function<__time64_t()> ServerNow;
    std::function<bool(COrderMsg& answer)> SendAnswer;

    // The answer to the offer: the update's order with the offered quantity
    // and one reason, LocateAccept or LocateDecline. Nothing without an
    // offer or without SendAnswer.
    // False when an offer's answer could not go (no connection).
    bool RespondToOffer(bool accept);
    // Sends the answer and closes; stays open, with a box, when it cannot go.
    void Answer(bool accept);
    static constexpr UINT IdsNotConnected = 5078, IdsCaption = 5067;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    BOOL FocusOk();
    COrderUpdateMsg m_update;
    CWnd* m_centreOver;
    // The read-only texts: symbol, account, requested quantity and time,
    // offered quantity, charge and time.
    static constexpr int TextIds[] = {IDC_OFFER_SYM, IDC_OFFER_ACCT, IDC_OFFER_REQ_QTY, IDC_OFFER_REQ_TIME,
                                      IDC_OFFER_QTY, IDC_OFFER_CHARGE, IDC_OFFER_TIME};
    CQelEdit m_texts[std::size(TextIds)];
};

// "YYYYMMDDHHMMSS" as the date and time shown: the display date, one blank
// and the display time ("MM/DD/YY HH:MM:SS"); a part the text does not hold
// stays empty.
CString FormatOrderTimeText(const CString& orderTime);
