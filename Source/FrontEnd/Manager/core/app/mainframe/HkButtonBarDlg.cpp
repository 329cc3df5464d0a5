/*
 * Edits a bar of hot key buttons: their choice, order, colours and number of rows. Work is done on
 * m_bar, a copy of the used slots of m_buttons, and OnOK alone writes it back, so Cancel leaves
 * the caller's buttons as they were. Item i of the bar list stands for m_bar[i], and adding,
 * removing and moving must change both together. A hot key put on the bar leaves the left list and
 * returns to it when removed. The update handlers enable the controls to match the selection.
 */
#include "FrontEnd/Manager/core/app/mainframe/HkButtonBarDlg.h"

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

QEL_USE_RESOURCES(HkButtonBarDlg);

namespace {
enum : UINT {
    IdHotKeys = 2095, IdBar = 2098, IdAdd = 1090, IdRemove = 1092, IdUp = 1291, IdDown = 1292, IdBack = 1022,
    IdText = 1003, IdRows = 2282,
};
// A COLORREF holds blue, green and red from high to low byte; here the three are equal, 45 each,
// which gives a dark grey.
constexpr COLORREF DefaultBack = 0x2D2D2D;
constexpr COLORREF DefaultText = 0xE6E6E6;
} // namespace

IMPLEMENT_DYNAMIC(CHkButtonBarDlg, CDialog)

BEGIN_MESSAGE_MAP(CHkButtonBarDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdAdd, &CHkButtonBarDlg::OnAdd)
    ON_CONTROL(LBN_DBLCLK, IdHotKeys, &CHkButtonBarDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, IdRemove, &CHkButtonBarDlg::OnRemove)
    ON_CONTROL(BN_CLICKED, IdUp, &CHkButtonBarDlg::OnUp)
    ON_CONTROL(BN_CLICKED, IdDown, &CHkButtonBarDlg::OnDown)
    ON_NOTIFY(NM_DBLCLK, IdBar, &CHkButtonBarDlg::OnBarDblClk)
    ON_NOTIFY(NM_CUSTOMDRAW, IdBar, &CHkButtonBarDlg::OnBarCustomDraw)
    ON_MESSAGE(WM_COLOUR_SELENDOK, &CHkButtonBarDlg::OnColour)
    ON_MESSAGE(WM_KICKIDLE, &CHkButtonBarDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IdAdd, &CHkButtonBarDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IdRemove, &CHkButtonBarDlg::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(IdBack, &CHkButtonBarDlg::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(IdText, &CHkButtonBarDlg::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(IdUp, &CHkButtonBarDlg::OnUpdateUp)
    ON_UPDATE_COMMAND_UI(IdDown, &CHkButtonBarDlg::OnUpdateDown)
END_MESSAGE_MAP()

CHkButtonBarDlg::CHkButtonBarDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
// Destroying the unique_ptr members needs the complete CColourButton type, which is included here.
CHkButtonBarDlg::~CHkButtonBarDlg() = default;

void CHkButtonBarDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Transfers the index of the chosen row count, not the count itself: index 0 stands for one
    // row, and -1 for no choice.
    DDX_CBIndex(pDX, IdRows, m_nRowChoice);
}

BOOL CHkButtonBarDlg::OnInitDialog()
{
    m_back = std::make_unique<CColourButton>();
    m_text = std::make_unique<CColourButton>();
    m_back->SubclassDlgItem(IdBack, this);
    m_text->SubclassDlgItem(IdText, this);
    auto* hotKeys = static_cast<CListBox*>(GetDlgItem(IdHotKeys));
    HotKeyRows fileRows;
    ReadHotKeyFile(m_strHotKeyFile, fileRows); // a missing file: no hot keys
    for (const auto& row : fileRows) {
        // An Id of 0 marks a free slot, so it must not count as a match.
        const bool onBar = std::any_of(std::begin(m_buttons), std::end(m_buttons),
            [&](const CHkButton& b) { return b.Id != 0 && b.Id == row->Id; });
        if (row->Name.IsEmpty() || onBar || (m_bAlgoFilter && !row->Algo))
            continue;
        // The item's Id is stored at the index AddString returns, because a sorted list box may
        // put the name anywhere.
        const int item = hotKeys->AddString(row->Name);
        hotKeys->SetItemData(item, row->Id);
    }
    auto* bar = static_cast<CListCtrl*>(GetDlgItem(IdBar));
    CRect client;
    bar->GetClientRect(&client);
    bar->InsertColumn(0, LoadResString(3643), LVCFMT_LEFT, client.Width());
    bar->SetExtendedStyle(bar->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (const CHkButton& b : m_buttons) {
        if (b.Id == 0)
            continue;
        // The button is appended to m_bar first, so BarCount() - 1 is its index there and in the
        // list.
        m_bar.push_back(b);
        InsertBarItem(BarCount() - 1, m_nameOfId ? m_nameOfId(b.Id) : CString());
    }
    SetMoveButtonIcons(*this, IdUp, IdDown);
    for (CColourButton* button : {m_back.get(), m_text.get()}) {
        const COLORREF colour = button == m_back.get() ? DefaultBack : DefaultText;
        button->SetDefaultColor(colour);
        button->SetColor(colour);
        button->SetDefaultText(LoadResString(2600));
    }
    auto* rows = static_cast<CComboBox*>(GetDlgItem(IdRows));
    for (int i = 1; i <= 6; ++i) {
        CString text;
        text.Format(_T("%d"), i);
        rows->AddString(text);
    }
    // Three rows select index 2; a count outside 1 to 6, such as 0 or 7, leaves the box without a
    // selection.
    m_nRowChoice = m_nRows >= 1 && m_nRows <= 6 ? m_nRows - 1 : -1;
    // The base call comes after the combo box is filled, because its data exchange selects
    // m_nRowChoice among the strings already there.
    CDialog::OnInitDialog();
    if (m_bFixedRows)
        rows->EnableWindow(FALSE);
    UpdateControls();
    return TRUE;
}

void CHkButtonBarDlg::InsertBarItem(int index, const CString& name)
{
    static_cast<CListCtrl*>(GetDlgItem(IdBar))->InsertItem(index, name);
}

// Gives the first selected item, or -1 when none is selected or the list does not exist. Callers
// use the result as an index into m_bar.
int CHkButtonBarDlg::SelectedButton() const
{
    const auto* bar = static_cast<const CListCtrl*>(GetDlgItem(IdBar));
    return bar ? bar->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CHkButtonBarDlg::AddSelected()
{
    auto* hotKeys = static_cast<CListBox*>(GetDlgItem(IdHotKeys));
    const int sel = hotKeys->GetCurSel();
    // This limit also protects OnOK, which copies m_bar into m_buttons without checking the count.
    if (sel < 0 || BarCount() >= MaxButtons)
        return;
    CString name;
    hotKeys->GetText(sel, name);
    // The new button takes the colours the two colour buttons show at the moment.
    m_bar.push_back({static_cast<UINT>(hotKeys->GetItemData(sel)), m_back->GetColor(), m_text->GetColor()});
    InsertBarItem(BarCount() - 1, name);
    hotKeys->DeleteString(static_cast<UINT>(sel));
    UpdateControls();
}

void CHkButtonBarDlg::RemoveSelected()
{
    const int sel = SelectedButton();
    if (sel < 0)
        return;
    auto* bar = static_cast<CListCtrl*>(GetDlgItem(IdBar));
    auto* hotKeys = static_cast<CListBox*>(GetDlgItem(IdHotKeys));
    // Name and Id are handed back to the left list before the bar's item and its m_bar entry are
    // deleted. The button's own colours are dropped.
    const int item = hotKeys->AddString(bar->GetItemText(sel, 0));
    hotKeys->SetItemData(item, m_bar[static_cast<std::size_t>(sel)].Id);
    bar->DeleteItem(sel);
    m_bar.erase(m_bar.begin() + sel);
    UpdateControls();
}

// Swaps the selected button with the one step places away: item 2 with step -1 trades places with
// item 1. A move past either end, or with several items selected, does nothing. The list needs
// only its texts swapped, since the colours are drawn from m_bar, and the selection follows the
// button so that it can be moved again.
void CHkButtonBarDlg::MoveSelected(int step)
{
    auto* bar = static_cast<CListCtrl*>(GetDlgItem(IdBar));
    const int sel = SelectedButton();
    const int to = sel + step;
    if (sel < 0 || bar->GetSelectedCount() != 1 || to < 0 || to >= BarCount())
        return;
    const CString a = bar->GetItemText(sel, 0), b = bar->GetItemText(to, 0);
    bar->SetItemText(sel, 0, b);
    bar->SetItemText(to, 0, a);
    std::swap(m_bar[static_cast<std::size_t>(sel)], m_bar[static_cast<std::size_t>(to)]);
    bar->SetItemState(sel, 0, LVIS_SELECTED | LVIS_FOCUSED);
    bar->SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateControls();
}

void CHkButtonBarDlg::OnBarDblClk(NMHDR*, LRESULT* pResult)
{
    RemoveSelected();
    *pResult = 0;
}

void CHkButtonBarDlg::OnBarCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list sends the per-item stage only if this first stage asks for it. At that stage the
    // item's colours come from m_bar, and the index check covers an item without an entry there.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const auto item = static_cast<std::size_t>(cd->nmcd.dwItemSpec);
        if (item < m_bar.size()) {
            cd->clrText = m_bar[item].Text;
            cd->clrTextBk = m_bar[item].Back;
        }
    }
}

LRESULT CHkButtonBarDlg::OnColour(WPARAM, LPARAM lParam)
{
    // The button's own colour: "Default" arrives as CLR_DEFAULT, which the
    // button has already turned into its default colour.
    const int sel = SelectedButton();
    // With nothing selected, the picked colour just stays on the colour button and applies to the
    // next button added.
    if (sel < 0)
        return 0;
    CHkButton& b = m_bar[static_cast<std::size_t>(sel)];
    if (static_cast<UINT>(lParam) == IdBack)
        b.Back = m_back->GetColor();
    else if (static_cast<UINT>(lParam) == IdText)
        b.Text = m_text->GetColor();
    // The list holds no colours itself; the repaint makes OnBarCustomDraw read the changed entry.
    GetDlgItem(IdBar)->Invalidate();
    return 0;
}

LRESULT CHkButtonBarDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateControls();
    const int sel = SelectedButton();
    // The colour buttons follow the selection only while the bar list has the focus. Otherwise
    // idle processing could overwrite a colour the user is setting there.
    if (sel >= 0 && ::GetFocus() == ::GetDlgItem(m_hWnd, IdBar)) {
        m_back->SetColor(m_bar[static_cast<std::size_t>(sel)].Back);
        m_text->SetColor(m_bar[static_cast<std::size_t>(sel)].Text);
    }
    return 0;
}

// Runs the update handlers of the child controls. FALSE keeps controls without a handler from
// being disabled.
void CHkButtonBarDlg::UpdateControls() { UpdateDialogControls(this, FALSE); }

void CHkButtonBarDlg::OnUpdateAdd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(static_cast<CListBox*>(GetDlgItem(IdHotKeys))->GetCurSel() >= 0 && BarCount() < MaxButtons);
}
void CHkButtonBarDlg::OnUpdateRemove(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedButton() >= 0); }
// Greater than 0 rules out both no selection (-1) and the first button (0), which cannot move up.
void CHkButtonBarDlg::OnUpdateUp(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedButton() > 0); }
void CHkButtonBarDlg::OnUpdateDown(CCmdUI* pCmdUI)
{
    const int sel = SelectedButton();
    // Of three buttons, 0 and 1 can move down, but 2 cannot.
    pCmdUI->Enable(sel >= 0 && sel < BarCount() - 1);
}

void CHkButtonBarDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // An empty bar is accepted only when the row count is fixed.
    if (m_bar.empty() && !m_bFixedRows) {
        ShowAppMessageBox(this, LoadResString(3644), LoadResString(3645), MB_OK | MB_ICONWARNING);
        GetDlgItem(IdHotKeys)->SetFocus();
        return;
    }
    // All slots are reset first, so a bar that became shorter leaves no old buttons behind the new
    // ones.
    for (CHkButton& b : m_buttons)
        b = CHkButton{};
    for (std::size_t i = 0; i < m_bar.size(); ++i)
        m_buttons[i] = m_bar[i];
    // Never more rows than buttons, and never none: the windows divide
    // their bar by the rows, also a fixed-rows bar left empty.
    const int chosen = m_nRowChoice >= 0 ? m_nRowChoice + 1 : m_nRows;
    // Choosing 3 rows for 2 buttons gives 2, and an empty bar gives 1. Without a choice, the
    // previous row count goes through the same limits.
    m_nRows = std::max(1, std::min(chosen, BarCount()));
    EndDialog(IDOK);
}
