/*
 * Runs the two click-to-type pads, a symbol keypad and a number pad, on a shared dialog base. A
 * key's command id is turned into text, AppendText passes that through the rules of PressPadKey,
 * and the result goes back into the display edit. While the pad is open the edit holds the current
 * text; m_strText receives it in the data exchange when the dialog is confirmed. Each derived pad
 * names its themed keys through PlainKeys, which the base calls while the dialog is being set up.
 */
#include "FrontEnd/Manager/framework/controls/KeypadDlgs.h"

#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(KeypadDlgs);

namespace {

// The digit of a key id: 1168..1176 are 7 8 9 4 5 6 1 2 3, 1177 is 0.
wchar_t DigitOf(UINT id)
{
    // The string follows the id order, so id 1171 gives index 3 and '4'. An id outside the range
    // gives the null character, which is not the digit '0'.
    static constexpr wchar_t digits[] = L"7894561230";
    return id >= IDC_PAD_7 && id <= IDC_PAD_0 ? digits[id - IDC_PAD_7] : 0;
}

// The keypad's letters, in the order of their ids.
constexpr wchar_t kLetters[] = L"QWERTYUIOPASDFGHJKLZXCVBNM";

// The empty check is needed because an empty key would equal its own empty span.
bool IsZeroRun(const CString& key) { return !key.IsEmpty() && key.SpanIncluding(L"0") == key; }

} // namespace

CRect PlacePadRect(const CRect& anchor, CSize size, const CRect& screen)
{
    // On a 1920 x 1080 screen, a 200 x 150 pad for a field at (1800, 1000)-(1900, 1020) starts at
    // (1800, 1020), shifts 80 left to end at 1920, then moves up 170 so that its bottom meets the
    // field's top at 1000.
    CRect placed(anchor.left, anchor.bottom, anchor.left + size.cx, anchor.bottom + size.cy);
    if (placed.right > screen.right)
        placed.OffsetRect(screen.right - placed.right, 0);
    if (placed.bottom > screen.bottom)
        placed.OffsetRect(0, anchor.top - placed.bottom);
    return placed;
}

CString PressPadKey(const CString& text, const CString& key)
{
    // Only an empty text refuses zeros: "5" and "00" give "500", and "." may be followed by "0".
    if (IsZeroRun(key) && text.IsEmpty())
        return text;
    if (key == L".")
        return text.Find(L'.') >= 0 ? text : text + key;
    return text + key;
}

BEGIN_MESSAGE_MAP(CPadDlg, CDialog)
    ON_COMMAND(IDC_PAD_BACK, &CPadDlg::OnBack)
    ON_COMMAND(IDC_PAD_CLEAR, &CPadDlg::OnClear)
END_MESSAGE_MAP()

CPadDlg::CPadDlg(UINT templateId, const RECT& anchor, CWnd* parent) : CDialog(templateId, parent), m_rcAnchor(anchor) {}

void CPadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PAD_TEXT, m_editText);
    DDX_Text(pDX, IDC_PAD_TEXT, m_strText);
}

BOOL CPadDlg::OnInitDialog()
{
    // Must come before the base call, whose data exchange writes m_strText into the edit;
    // otherwise a reused dialog would open with its previous text.
    m_strText.Empty();
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    // The virtual screen's origin is negative when a monitor lies left of or above the primary
    // one, so right and bottom are origin plus size.
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const CRect screen(left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    const CRect placed = PlacePadRect(m_rcAnchor, window.Size(), screen);
    SetWindowPos(nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The keys carry no images: without the icon style each draws its text.
    m_keys.clear();
    for (const int id : PlainKeys()) {
        auto key = std::make_unique<CThemedImageButton>();
        if (!key->SubclassDlgItem(id, this))
            continue;
        key->ModifyStyle(BS_ICON, 0);
        // The wrapper has to outlive this loop because the button's messages now go through it.
        // Holding it by pointer keeps its address fixed while the vector grows.
        m_keys.push_back(std::move(key));
    }
    return TRUE;
}

void CPadDlg::AppendText(const CString& text)
{
    CString current;
    // Read from the edit, since m_strText is not updated between key presses.
    m_editText.GetWindowText(current);
    m_editText.SetWindowText(PressPadKey(current, text));
}

void CPadDlg::AppendDigit(UINT id)
{
    if (const wchar_t digit = DigitOf(id); digit != 0)
        AppendText(CString(digit));
}

void CPadDlg::OnBack()
{
    CString current;
    m_editText.GetWindowText(current);
    if (!current.IsEmpty())
        m_editText.SetWindowText(current.Left(current.GetLength() - 1));
}

void CPadDlg::OnClear() { m_editText.SetWindowText(L""); }

// ------------------------------------------------------------------ keypad

BEGIN_MESSAGE_MAP(CKeypadDlg, CPadDlg)
    ON_COMMAND_RANGE(IDC_PAD_7, IDC_PAD_0, &CKeypadDlg::OnDigit)
    ON_COMMAND_RANGE(IDC_PAD_Q, IDC_PAD_M, &CKeypadDlg::OnLetter)
    ON_COMMAND(IDC_PAD_SLASH, &CKeypadDlg::OnSlash)
END_MESSAGE_MAP()

CKeypadDlg::CKeypadDlg(const RECT& anchor, CWnd* parent) : CPadDlg(IDD, anchor, parent) {}

std::vector<int> CKeypadDlg::PlainKeys() const
{
    std::vector<int> ids{IDC_PAD_BACK, IDC_PAD_CLEAR};
    for (int id = IDC_PAD_7; id <= IDC_PAD_0; ++id)
        ids.push_back(id);
    return ids;
}

void CKeypadDlg::OnDigit(UINT id) { AppendDigit(id); }

void CKeypadDlg::OnLetter(UINT id)
{
    // The ids run without gaps in the order of kLetters: 1178 gives 'Q' and 1203, index 25, gives
    // 'M'.
    if (id >= IDC_PAD_Q && id <= IDC_PAD_M)
        AppendText(CString(kLetters[id - IDC_PAD_Q]));
}

void CKeypadDlg::OnSlash() { AppendText(L"/"); }

// -------------------------------------------------------------- number pad

BEGIN_MESSAGE_MAP(CNumpadDlg, CPadDlg)
    ON_COMMAND_RANGE(IDC_PAD_7, IDC_PAD_0, &CNumpadDlg::OnDigit)
    ON_COMMAND_RANGE(IDC_PAD_00, IDC_PAD_000, &CNumpadDlg::OnZeros)
    ON_COMMAND(IDC_PAD_POINT, &CNumpadDlg::OnPoint)
END_MESSAGE_MAP()

CNumpadDlg::CNumpadDlg(const RECT& anchor, BOOL decimal, CWnd* parent)
    : CPadDlg(IDD, anchor, parent), m_bDecimal(decimal)
{
}

BOOL CNumpadDlg::OnInitDialog()
{
    CPadDlg::OnInitDialog();
    // The keys are enabled or disabled once, here, while OnZeros and OnPoint read m_bDecimal at
    // each press; set it before the dialog opens and leave it alone afterwards.
    const bool decimal = m_bDecimal != FALSE;
    for (const int id : {IDC_PAD_00, IDC_PAD_000})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(!decimal);
    if (CWnd* point = GetDlgItem(IDC_PAD_POINT))
        point->EnableWindow(decimal);
    return TRUE;
}

std::vector<int> CNumpadDlg::PlainKeys() const
{
    std::vector<int> ids{IDC_PAD_BACK, IDC_PAD_CLEAR, IDC_PAD_00, IDC_PAD_000, IDC_PAD_POINT};
    for (int id = IDC_PAD_7; id <= IDC_PAD_0; ++id)
        ids.push_back(id);
    return ids;
}

void CNumpadDlg::OnDigit(UINT id) { AppendDigit(id); }

// A disabled key sends nothing; the checks keep a sent command to the pad's kind.
void CNumpadDlg::OnZeros(UINT id)
{
    if (!m_bDecimal)
        AppendText(id == IDC_PAD_00 ? L"00" : L"000");
}

void CNumpadDlg::OnPoint()
{
    if (m_bDecimal)
        AppendText(L".");
}
