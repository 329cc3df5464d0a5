// The algo order window's settings dialog: its lists, the defaults it hands
// back to the form and the quote bar's columns it shows or hides.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoSettingsDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"

#include "Platform/Core/Convert.h"

#include <functional>

namespace {

using namespace algo_test;

class AlgoSettings : public AlgoWindow {
protected:
    CAlgoFrame* OpenWindow()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CSettings& settings = H.Global->Settings;
        for (const wchar_t* tif : {L"DAY", L"OPG", L"IOC"})
            if (settings.TifList.Find(tif) == nullptr)
                settings.TifList.AddTail(tif);
        if (settings.TypeList.Find(L"CLO") == nullptr)
            settings.TypeList.AddTail(L"CLO");
        return Open();
    }
    // Runs the settings command; `edit` works on the shown dialog, whose
    // values are then read as OK reads them (`ok` false: Cancel).
    void RunSettings(CAlgoFrame& frame, const std::function<void(CAlgoSettingsDlg&)>& edit, bool ok)
    {
        H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
            auto* settings = dynamic_cast<CAlgoSettingsDlg*>(dialog);
            if (settings == nullptr || !settings->Create(CAlgoSettingsDlg::TemplateId, &frame))
                return IDCANCEL;
            edit(*settings);
            const bool read = ok && settings->ReadValues();
            settings->DestroyWindow();
            return read ? IDOK : IDCANCEL;
        };
        frame.View()->SendMessage(WM_COMMAND, 33113);
        H.Global->ModalDialogHook = nullptr;
    }
    static std::vector<std::wstring> Items(CDialog& dialog, UINT id)
    {
        return Entries(*static_cast<CComboBox*>(dialog.GetDlgItem(id)));
    }
    static void Pick(CDialog& dialog, UINT id, LPCTSTR text)
    {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
        combo->SetCurSel(combo->FindStringExact(-1, text));
    }
};

TEST_F(AlgoSettings, OkHandsBackTheDefaultsAndTheColumnsCancelChangesNothing)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    ASSERT_GT(bar.ColumnWidth(3), 0) << "Bid shows";
    ASSERT_EQ(bar.ColumnWidth(6), 0) << "High starts hidden";

    std::vector<std::wstring> tifs, strategies;
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        tifs = Items(d, 1317);
        Pick(d, 1262, L"ITG");
        d.FillStrategies();
        Pick(d, 1263, L"VWAP");
        Pick(d, 1262, L"CANTOR");
        d.FillStrategies();
        strategies = Items(d, 1263);
        d.GetDlgItem(1607)->SetWindowText(L"700");
        d.Columns().SetCheck(3, 0); // Bid
        d.Columns().SetCheck(6, 1); // High
        d.ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(),
                                              qel::Utf8ToWide(PngNextToTests("algo-oe-settings.png").c_str())));
    }, true);
    EXPECT_EQ(tifs, (std::vector<std::wstring>{L"DAY", L"OPG", L"IOC", L"CLO"}));
    EXPECT_EQ(strategies, (std::vector<std::wstring>{L"CLOSE", L"iSEEK", L"POV", L"SOR", L"TWAP", L"VWAP"}));
    const CAlgoView& view = *frame->View();
    EXPECT_EQ(view.Default.Destination, CString(L"CANTOR"));
    EXPECT_EQ(view.Default.Strategy, CString(L"VWAP")) << "both lists hold it";
    EXPECT_EQ(view.Default.Qty, 700);
    EXPECT_EQ(bar.ColumnWidth(3), 0);
    EXPECT_EQ(bar.ColumnWidth(6), 70);
    // The last column takes up what the shown columns leave of the bar.
    CRect client;
    bar.List().GetClientRect(&client);
    int used = 0;
    for (int i = 0; i <= CAlgoQuoteBar::ColumnCount; ++i)
        used += bar.List().GetColumnWidth(i);
    EXPECT_EQ(used, std::max(client.Width(), used - bar.List().GetColumnWidth(CAlgoQuoteBar::ColumnCount)));
    EXPECT_EQ(CAlgoView::TextOf(view.m_edQty), CString(L"700")) << "the form reset to the new defaults";

    // iSEEK is not CITADEL's; Cancel keeps everything.
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) {
        Pick(d, 1263, L"iSEEK");
        Pick(d, 1262, L"CITADEL");
        d.FillStrategies();
        EXPECT_EQ(static_cast<CComboBox*>(d.GetDlgItem(1263))->GetCurSel(), -1);
        d.Columns().SetCheck(3, 1);
    }, false);
    EXPECT_EQ(view.Default.Destination, CString(L"CANTOR"));
    EXPECT_EQ(bar.ColumnWidth(3), 0);
}

TEST_F(AlgoSettings, ADayOnlyStationOffersDayAlone)
{
    CAlgoFrame* frame = OpenWindow();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStationCfg& station = H.Global->StationCfg;
    station.Features3 |= CStationCfg::LiteModeFlag;
    station.LiteMode = L'L';
    std::vector<std::wstring> tifs;
    RunSettings(*frame, [&](CAlgoSettingsDlg& d) { tifs = Items(d, 1317); }, false);
    EXPECT_EQ(tifs, (std::vector<std::wstring>{L"DAY"}));
}

} // namespace
