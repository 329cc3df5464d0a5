// The two click-to-type pop-ups that fill a field without the keyboard:
// CKeypadDlg, a symbol keypad (digits, A to Z and "/"), and CNumpadDlg, a
// number pad (digits, "00", "000" and "."; "." only on a decimal pad, "00"
// and "000" only on a whole-number pad). Both open right under the field
// whose screen rectangle the opener gives, or above it where the screen
// ends below, moved left where it ends on the right. The text starts empty;
// after DoModal answered IDOK the opener reads m_strText. The digit, "<--"
// and "C" keys (and the number pad's "00", "000" and ".") are themed image
// buttons without an image, so each draws its text; the keypad's letters
// and "/" are flat push buttons.
#pragma once

#include "FrontEnd/Manager/framework/controls/KeypadDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"
#include "Platform/Gui/Dialog.h"

#include <memory>
#include <vector>

// Where a pad of `size` opens for a field at `anchor` on a virtual screen:
// its top left at the field's bottom left; its right edge on the screen's
// when it would pass it; above the field when it would pass the bottom.
CRect PlacePadRect(const CRect& anchor, CSize size, const CRect& screen);

// The text after a key press: a digit run ("0", "00", "000") is dropped
// on an empty text, "." comes once ("." alone from empty), any other key
// is appended as it is.
CString PressPadKey(const CString& text, const CString& key);

// What both pads share: the anchor, the display edit, the placement and the
// "<--", "C", OK and Cancel keys.
class CPadDlg : public CDialog {
public:
    CPadDlg(UINT templateId, const RECT& anchor, CWnd* parent);

    // The text of the display edit with `text` appended (the key rules of
    // PressPadKey apply).
    void AppendText(const CString& text);

    CRect m_rcAnchor;
    CString m_strText;
    CQelEdit m_editText;
    // The themed keys of PlainKeys, in its order.
    std::vector<std::unique_ptr<CThemedImageButton>> m_keys;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The pad's digit, "<--" and "C" keys (and the number pad's own).
    virtual std::vector<int> PlainKeys() const = 0;
    afx_msg void OnBack();
    afx_msg void OnClear();
    void AppendDigit(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CKeypadDlg : public CPadDlg {
public:
    enum { IDD = IDD_KEYPAD };
    CKeypadDlg(const RECT& anchor, CWnd* parent = nullptr);

protected:
    std::vector<int> PlainKeys() const override;
    afx_msg void OnDigit(UINT id);
    afx_msg void OnLetter(UINT id);
    afx_msg void OnSlash();
    DECLARE_MESSAGE_MAP()
};

class CNumpadDlg : public CPadDlg {
public:
    enum { IDD = IDD_NUMPAD };
    CNumpadDlg(const RECT& anchor, BOOL decimal, CWnd* parent = nullptr);

    BOOL m_bDecimal;

protected:
    BOOL OnInitDialog() override;
    std::vector<int> PlainKeys() const override;
    afx_msg void OnDigit(UINT id);
    afx_msg void OnZeros(UINT id);
    afx_msg void OnPoint();
    DECLARE_MESSAGE_MAP()
};
