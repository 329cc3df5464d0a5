// The list combos of the order forms: order side, trade side, time in
// force, order type, currency, destination and account. Each Fill empties
// the list, adds the trading words in a fixed order and selects none; the
// entries are plain texts that the owner reads back (the GUI code tables
// turn them into protocol codes). A key picks an entry by its word (see
// CBaseCombo::SelectByKey); a key without a word does nothing.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/BaseCombo.h"

#include <vector>

class CDestListRplyMsg;
class CAcctRplyMsg;

// Order sides; owner-drawn (its template makes it CBS_OWNERDRAWFIXED with
// strings): the selected item in white on the highlight.
class CBuySellCombo : public CBaseCombo {
public:
    void Fill(bool extended, bool buyToCover, bool plusMinus);
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Trade sides: BOT, SLD ...
class CBotSoldCombo : public CBaseCombo {
public:
    void Fill();

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

class CTifCombo : public CBaseCombo {
public:
    void Fill();

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Order types of stop orders; shortStopsOnly wins over trailingOnly.
class CTypeCombo : public CBaseCombo {
public:
    void Fill(bool withShortStops, bool shortStopsOnly, bool withTrailing, bool trailingOnly);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Currencies, an empty entry first; keys get the combo box's own handling.
class CCurrencyCombo : public CBaseCombo {
public:
    void Fill();
};

// Destinations; typing picks by the letters typed within a second of each
// other.
class CDestCombo : public CBaseCombo {
public:
    // The reply's destinations up to the first empty name, then its bullet
    // destinations, then "[MULTI]" with multi. A null reply leaves the list
    // empty.
    void Fill(const CDestListRplyMsg* reply, bool multi);

    DWORD m_dwTypeAheadTick = 0;
    CString m_strTypeAhead;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};

// Widens a combo's dropped list to its widest item in the combo's font plus
// a vertical scroll bar; never narrows it.
void WidenDroppedToItems(CComboBox& combo);
// The same for texts that need not all be in the list.
void WidenDroppedToTexts(CComboBox& combo, const std::vector<CString>& texts);

// Accounts; typed letters complete from the list and every character is
// posted on as CBN_CHARTYPED.
class CAcctCombo : public CBaseCombo {
public:
    CAcctCombo();

    // The account names of the reply; the dropped list is made wide enough
    // for the widest. A null reply leaves the list empty.
    void Fill(const CAcctRplyMsg* reply);

    CAcctEdit m_edit;

protected:
    CEdit* EmbeddedEdit() override { return &m_edit; }

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
