// "Edit Special Hot Key": the key and name of one special hot key of the
// Hot Keys page (template 133), and of "Cxl Last" with the order cancel
// sequence (template 134). Only OK changes the row: its Key, Modifiers and
// Name.
#pragma once

#include "Platform/Gui/Dialog.h"

class CHotKeyRow;
class CHotkeysPage;

// The description and notes of a special function (empty for most codes).
CString GetSpecialHotkeyDescription(int action);
CString GetSpecialHotkeyNotes(int action);

// Puts a key pressed in a hot key field into it where the field would not
// take it: Esc (with Shift held: Shift+Esc), Space (with Shift, else with
// Ctrl) and, with `takeTab`, Tab. True when `pMsg` was such a key-down of
// `field` and is consumed.
bool TakeHotkeyFieldKey(CWnd* field, const MSG* pMsg, bool takeTab);

class CEditSpecialHotkeyDlg : public CDialog {
    DECLARE_DYNAMIC(CEditSpecialHotkeyDlg)
public:
    static constexpr UINT IDD = 133;
    CEditSpecialHotkeyDlg(CHotKeyRow& row, CHotkeysPage& page, UINT templateId = IDD);

    BOOL OnInitDialog() override;
    // Tab (here only), Esc and Space are put into the hot key field, which
    // would otherwise move the focus or clear on them; Shift or Ctrl held
    // goes with them.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnOK() override;
    // The cancel sequence of the Ex dialog; TRUE to go on.
    virtual BOOL CheckExtra() { return TRUE; }
    virtual bool TakesTab() const { return true; }
    virtual CString Description() const;
    virtual CString Notes() const;
    BOOL Refuse(UINT textId, UINT focusId);

    CHotKeyRow& m_row;
    CHotkeysPage& m_page;
};

class CEditSpecialHotkeyExDlg : public CEditSpecialHotkeyDlg {
    DECLARE_DYNAMIC(CEditSpecialHotkeyExDlg)
public:
    static constexpr UINT IDD = 134;
    CEditSpecialHotkeyExDlg(CHotKeyRow& row, CHotkeysPage& page, bool lifo);

    BOOL OnInitDialog() override;
    // In, and after OK out: true for LIFO.
    bool Lifo;

protected:
    BOOL CheckExtra() override;
    bool TakesTab() const override { return false; }
    CString Description() const override;
    CString Notes() const override;
};
