// CCardedTeView: the carded trade entry form (template 413). Side, quantity
// with its keypad, symbol with its pick list, price with its keypad, contra
// with its pick list, acronym and account; "Clear" resets the ticket, "Send"
// checks it and sends it as a trade maintenance add request.
//
// The ticket has no state beyond the form: it is built, checked, sent and
// forgotten. A rejection comes later as a reply to the frame.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PopupText.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/StdCtrl.h"

#include <memory>

class CCardedTeFrame;
class CGlobal;
class CQuoteRplyMsg;
class CTradeMaintRqstMsg;

// The four contra parts of trade maintenance (contra, contra firm, contra
// badge, contra acronym) from a carded contra "FIRM/BADGE": firm, firm,
// badge, badge, an empty part written as one blank; only the first "/"
// splits. A contra without "/" is returned as it is.
CString BuildCardedContraText(const CString& contra);
// Every non-empty account of the trader's account map, in the map's order;
// the dropped list made wide enough for the widest (never narrower).
void FillAccountCombo(CComboBox& combo, const CGlobal* global);
// The items of the section's key `Acronym` (split at ",", empty items
// skipped).
void FillAcronymCombo(CComboBox& combo, const CString& section, const CString& ini);

class CCardedTeView : public CFormView {
    DECLARE_DYNCREATE(CCardedTeView)
public:
    static constexpr COLORREF NeutralBack = 0x181818, NeutralText = 0xE6E6E6;
    static constexpr COLORREF BoughtBack = 0xFF0000, SoldBack = 0x0000FF, SideText = 0xFFFFFF;
    static constexpr int KeyCount = 27;
    static constexpr int FormWidth = 356, FormHeight = 148; // dialog units
    static constexpr UINT PopupMs = 3000;

    // Where the ticket's send ended (tests read it).
    enum class SendResult { None, Refused, Declined, Sent, NotSent, NoConnection };

    CCardedTeView();
    ~CCardedTeView() override;

    CGlobal* Global() const;

    // --- Set-up and saved state (CardedTeView.cpp)
    void OnInitialUpdate() override;
    void LoadSettings();
    void InitControls();
    void FillAccounts();
    void FillAcronyms();
    void SaveAcronyms(const CString& section);
    void SaveSettings(bool templateMode);
    // The form resized to its controls.
    void FitFrameToForm();

    // --- The pick lists and the dialogs (CardedTeLists.cpp)
    void LoadList(int kind);
    void OnSymbolListCommand();
    void OnContraListCommand();
    void OnSettingsCommand();

    // --- The ticket (CardedTeTicket.cpp)
    void UpdateSideColours();
    void OnSymbolChanged();
    void OnQuoteReply(const CQuoteRplyMsg* reply);
    void SendTrade();
    CString BuildContraText() const { return BuildCardedContraText(m_ContraText); }
    void ResetTicket();
    // The request of the ticket's texts (moved in and trimmed).
    void BuildRequest(CTradeMaintRqstMsg& request) const;
    // A keypad key: the characters it posts to its edit.
    void PressKey(int id);
    void SetSide(UINT textId);

    // --- Members, in the form's order
    CCardedTeFrame* m_Frame = nullptr;
    std::unique_ptr<CBrush> m_SideBrush;
    COLORREF m_SideTextColour = NeutralText, m_SideBackColour = NeutralBack;
    CQelEdit m_SideEdit;
    CString m_SideText;
    CSkinQtyEdit m_QtyEdit;
    CString m_QtyText;
    CSymbolCombo m_SymbolCombo;
    CString m_SymbolText;
    CPriceEdit m_PriceEdit;
    CQelCombo m_ContraCombo;
    CString m_ContraText;
    CQelCombo m_AcronymCombo;
    CString m_AcronymText;
    CAcctCombo m_AccountCombo;
    CString m_AccountText;
    CQelListBox m_SymbolList, m_ContraList;
    CString m_DefQty, m_DefSym, m_DefContra, m_DefAck, m_DefAcct;
    CString m_Symbol;
    CThemedImageButton m_Keys[KeyCount];
    CQelSpinButtonCtrl m_QtySpin, m_PriceSpin;
    CString m_PriceText;
    CPopupText m_SentPopup;
    CButton m_SendButton;

    SendResult LastSend = SendResult::None;
    // The quote requests the window made (tests read them).
    int QuoteRequests = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // A refused check: the box, and the focus on the field.
    void Refuse(UINT textId, CWnd& field);
    void ShowSentPopup();
    // The symbol taken from a list or the combo's drop-down: the focus
    // goes to the price, which asks its quote when it changed.
    void TakeSymbol(const CString& symbol);
    bool m_bFilling = false;
};
