// "Keyboard" (template 372): the increments the arrow keys step the order
// fields by, for equities and options, the number-pad quantity entry, the
// quantity shortcut keys, the keys that transmit an order and symbol entry
// from the price and quantity fields. "Quick Keys" (template 344): the four
// price and four quantity increments of the arrow keys with no modifier,
// Shift, Ctrl and Alt, shown only with the ListOE switch. Both pages
// exchange values only with what the settings dialog fills and reads back.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"

class CComboBox;

// The increment list of the price combos: 0.0001 ... 0.0078125, the
// fractions with their "(1/4)" ... "(1/128)" after a blank.
void FillIncrementList(CComboBox& box);
// The number of an increment text (a fraction entry reads as its number;
// an empty text is 0).
double IncrementFromText(const CString& text);
// A value as the increment combos show it: up to 8 decimals, trailing zeros
// and then a trailing separator removed.
CString IncrementToText(double value);

class COesKeyboardPg : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(COesKeyboardPg)
public:
    static constexpr UINT IDD = 372;
    COesKeyboardPg();
    ~COesKeyboardPg() override;

    void RestoreDefaults();

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

    CDoubleCombo PriceCombos[8];

protected:
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnUpdateTransmitKeySym(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEnterXmitSymbol(CCmdUI* pCmdUI);
    afx_msg void OnUpdateQuickOeQty(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void ShowValues();
    // The controls back into the values; FALSE after a refusal (shown).
    BOOL ReadAndCheck();
    // The equity and option quantity increments.
    CQelCombo m_qtyCombos[2];
};

class COesQuickKeysPg : public CPropertyPage {
    DECLARE_DYNAMIC(COesQuickKeysPg)
public:
    static constexpr UINT IDD = 344;
    COesQuickKeysPg();
    ~COesQuickKeysPg() override;

    void RestoreDefaults();

    BOOL OnInitDialog() override;

    // The price increments as texts in the user's form, the quantity
    // increments as numbers (up/down or left/right, Shift, Ctrl, Alt).
    CString PriceIncs[4];
    int QtyIncs[4] = {};
    CDoubleCombo PriceCombos[4];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    DECLARE_MESSAGE_MAP()
};
