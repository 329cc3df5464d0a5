// CAttribLegendDlg: the small modeless window that explains the letters of
// a list's attribute column, one key and one description a row ("Key"
// centred, "Description"), resizable. The owner frame keeps one pointer to
// its open legend (Open brings it forward or makes it); OK, Cancel and the
// close box destroy the window, which then clears the owner's pointer and
// deletes itself. An owner that closes destroys its legend first
// (CloseLegend), so that no legend outlives the frame it points into.
//
// The account list's legend (template 831) and the trader list's (321)
// have their rows here; each list's family names its own legend over this
// class (CAlAttribLegendDlg, CTlAttribLegendDlg).
#pragma once

#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

#include <vector>

// One row: the key, and the description's string (0: the fixed text).
struct LegendEntry {
    LPCTSTR Key;
    UINT StringId;
    LPCTSTR Text;
};
// The description in the current language (the fixed text when the string
// table has none).
CString LegendDescription(const LegendEntry& entry);

// The account list's legend (65 rows) and the trader list's (71 rows).
const std::vector<LegendEntry>& AccountAttributeLegend();
const std::vector<LegendEntry>& TraderAttributeLegend();

class CAttribLegendDlg : public CDialog {
public:
    static constexpr UINT AccountTemplate = 831, TraderTemplate = 321;
    static constexpr UINT ListId = 1233;

    // `slot` is the owner's pointer, cleared when the window goes (none:
    // the owner hears of it through OnGone); `iconId` the small icon's
    // resource (the application's, 1, when the module lacks it).
    CAttribLegendDlg(CWnd* owner, CAttribLegendDlg** slot, UINT templateId, CString caption,
                     const std::vector<LegendEntry>& rows, UINT iconId = 1);
    ~CAttribLegendDlg() override;

    // The open legend of `slot` brought to the front, or a new one made and
    // shown; null when the window cannot be made.
    static CAttribLegendDlg* Open(CWnd* owner, CAttribLegendDlg*& slot, UINT templateId, const CString& caption,
                                  const std::vector<LegendEntry>& rows);
    // `legend` (new, owned by the window from here on) recorded in `slot`,
    // created from its template and shown; the open legend of `slot`
    // brought to the front instead (and `legend` deleted) when there is one;
    // null when the window cannot be made.
    static CAttribLegendDlg* Show(CAttribLegendDlg*& slot, CAttribLegendDlg* legend);
    // Destroys the legend of `slot` (which clears it).
    static void CloseLegend(CAttribLegendDlg*& slot);

    CQelListCtrl List;

    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void PostNcDestroy() override;
    // The window is gone, just before the object deletes itself.
    virtual void OnGone() {}
    afx_msg void OnClose() { DestroyWindow(); }
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_templateId;
    CWnd* m_owner;
    CAttribLegendDlg** m_slot;
    CString m_caption;
    const std::vector<LegendEntry>& m_rows;
    UINT m_iconId;
    HICON m_icon = nullptr;
};

// A list's own legend: the shared window with its template and its rows
// (the owner frame's pointer in `slot`, cleared when the window goes).
template <UINT TemplateId, const std::vector<LegendEntry>& (*Rows)()>
class CListLegendDlg : public CAttribLegendDlg {
public:
    static constexpr UINT IDD = TemplateId;
    CListLegendDlg(CWnd* owner, CAttribLegendDlg** slot) : CAttribLegendDlg(owner, slot, IDD, CString(), Rows()) {}
};
