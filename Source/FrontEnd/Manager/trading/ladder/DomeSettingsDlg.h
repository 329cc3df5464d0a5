// The ladder window's settings dialog, "Futures Order Entry Settings": one
// class over two templates, 309 for the price ladder (columns, quantity
// buttons, grid colours) and 525 for the book layout (themes, level I
// highlighting, default quantity, broker columns); both carry the font and
// the execution sound. The view copies its values in, runs the dialog and
// on OK takes them back (CDomeView::OnSettings); nothing is written to the
// ini file here.
#pragma once

#include "FrontEnd/Manager/core/cache/QelColumn.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/DragCheckListBox.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Core/Collections.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

#include <memory>

class CDomeView;

class CDomeSettingsDlg : public CDialog {
    DECLARE_DYNAMIC(CDomeSettingsDlg)
public:
    enum { IDD = 309, IDD_BOOK = 525 };
    static constexpr int ThemeSetCount = 10;
    static constexpr int NeonIndex = 3;
    using ColumnArray = CArray<CQelColumn, const CQelColumn&>;

    CDomeSettingsDlg(UINT templateId, CDomeView* view);
    ~CDomeSettingsDlg() override;

    UINT TemplateId() const { return m_TemplateId; }
    // The theme index of a combo text (any other text is Soft, 4), and the
    // colour set of a theme text in m_ThemeSets (-1 for Neon and unknown).
    static int ThemeIndexOfName(const CString& name);
    static int ThemeSetOfName(const CString& name);
    // The preset of a set (Custom and Soft: the Soft preset).
    static const COLORREF* ThemePreset(int set);
    // The font label: "%s %d pt", then " Bold" at weight 700, " Italic".
    static CString FontLabel(const CString& face, int points, LONG weight, bool italic);
    // The default quantity of a combo text: its leading integer, 0 without.
    static int DefaultQtyOfText(const CString& text);

    // Copies of the view's values.
    int m_DefQty = 0;
    int m_QtyButtonQty[6] = {};
    BOOL m_TradeSound = FALSE, m_ShowBrokerCode = FALSE, m_ShowBrokerName = FALSE, m_AutosizeCols = FALSE;
    BOOL m_ShowGrid = FALSE;
    BOOL m_BboHilite[5] = {};
    CString m_TradeWavFile;
    COLORREF m_SkinGridBack1 = 0, m_SkinGridText = 0, m_SkinGridLines = 0, m_SkinGridLastBack = 0,
             m_SkinGridLastText = 0, m_SkinGridBidBack = 0, m_SkinGridBidText = 0, m_SkinGridAskBack = 0,
             m_SkinGridAskText = 0;
    int m_Theme = 4;
    CString m_ThemeName;
    // Custom, Classic, Soft, Dark, Ocean, Storm, Fog, Copper, Gold, Lava.
    COLORREF m_ThemeSets[ThemeSetCount][7] = {};
    ColumnArray m_Columns;
    std::unique_ptr<CFont> m_Font;

    CDragCheckListBox m_ColumnList;
    CSkinQtyEdit m_QtyEdits[6];
    CColourButton m_SkinButtons[9];
    CColourButton m_ThemeButtons[7];
    CQelCombo m_ThemeCombo;
    CQtyCombo m_DefQtyCombo;

    afx_msg void OnSelectTheme();
    afx_msg void OnBrowseSound();
    afx_msg void OnChooseFont();
    afx_msg void OnUpdateBrowseSound(CCmdUI* pCmdUI);
    afx_msg void OnUpdateThemeColours(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    bool IsBookTemplate() const { return m_TemplateId == IDD_BOOK; }
    void FillColumnList();
    void ShowFontLabel();
    void CollectColumns();

    UINT m_TemplateId;
    CDomeView* m_View;
};
