// The specific ECNs dialog in its two modes: the names in and out (sorted,
// no empty ones), the duplicate and empty checks, and the destinations it
// offers from the cache.
#include "LevelTwoFixture.h"

#include "../MakerDialogsTestSupport.h"

#include "FrontEnd/Manager/trading/ticket/HighlightListDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using dlgtest::Narrow;
using namespace makerdlg_test;

// The tests drive a real CSpecificEcnsDlg: they fill its public members before dlgtest::RunModal,
// work the controls inside the callback, and end the dialog there with IDOK or IDCANCEL. The
// controls are checked inside the callback, while the window exists; Entries is read after
// RunModal returns, which shows what the closing button kept.
class SpecificEcns : public DialogFixture {
protected:
    // Appends one destination to the global cache, which the dialog reads in destinations mode, so
    // call it before RunModal. Instrument and type are separate fields that both happen to use
    // 'E'; the default type suits the plain destinations.
    void AddDest(const char* name, char instrument, char type = 'E')
    {
        auto* record = new CPropDestItemEx;
        record->Dest = name;
        record->Instrument = instrument;
        record->Type = type;
        Global->Cache.m_listPropDest.AddTail(record);
    }
    // Reads the box in its display order, so comparing the result with a vector checks the sorting
    // as well as the names.
    static std::vector<std::string> Offered(CComboBox& box)
    {
        std::vector<std::string> names;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            names.push_back(Narrow(text));
        }
        return names;
    }
    // Keeps the array's order, so the expected vectors also prove that the names come back sorted.
    static std::vector<std::string> Entries(const CStringArray& entries)
    {
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            out.push_back(Narrow(entries[i]));
        return out;
    }
};

TEST_F(SpecificEcns, MakersComeBackSortedWithoutEmptiesOrRepeats)
{
    CSpecificEcnsDlg dialog;
    // Out of order and with an empty name, so the list's "ARCA", "NSDQ" below shows both the
    // sorting and the skipping.
    for (LPCTSTR name : {_T("NSDQ"), _T(""), _T("ARCA")})
        dialog.Entries.Add(name);
    EXPECT_EQ(dlgtest::RunModal(dialog,
                                [&] {
                                    CString caption;
                                    dialog.GetWindowText(caption);
                                    EXPECT_EQ(Narrow(caption), "Highlighted Makers");
                                    EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_SE_LABEL)), "Maker:");
                                    EXPECT_TRUE(dialog.MakerBox.IsWindowVisible());
                                    EXPECT_FALSE(dialog.DestBox.IsWindowVisible());
                                    EXPECT_EQ(Lines(dialog.List), (std::vector<std::string>{"ARCA", "NSDQ"}));
                                    // Nothing is typed and no row is selected yet, so neither
                                    // button has anything to act on.
                                    EXPECT_FALSE(Enabled(dialog, IDC_SE_ADD));
                                    EXPECT_FALSE(Enabled(dialog, IDC_SE_DELETE));
                                    struct Entry {
                                        LPCTSTR text;
                                        std::vector<std::string> boxes;
                                    };
                                    // Each text is paired with the message boxes it should raise,
                                    // as "title|text". "arca" counts as a repeat of ARCA despite
                                    // its case, blanks alone count as no name, and " EDGX " is
                                    // accepted and stored trimmed.
                                    const Entry entries[] = {
                                        {_T("arca"), {"Highlighted Makers|Market maker is already in list."}},
                                        {_T("   "), {"Highlighted Makers|Please enter a market maker."}},
                                        {_T(" EDGX "), {}},
                                        {_T("BATS"), {}},
                                    };
                                    for (const Entry& e : entries) {
                                        SCOPED_TRACE(Narrow(e.text));
                                        dialog.MakerBox.SetWindowText(e.text);
                                        EXPECT_EQ(Press(dialog, IDC_SE_ADD), e.boxes);
                                    }
                                    // A successful Add, BATS being the last, empties the box for
                                    // the next name.
                                    EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_SE_MAKER)), "");
                                    // The list now holds ARCA, BATS, EDGX, NSDQ, so row 0 is ARCA.
                                    dialog.List.SetCurSel(0);
                                    EXPECT_TRUE(Enabled(dialog, IDC_SE_DELETE));
                                    dlgtest::Click(dialog, IDC_SE_DELETE); // ARCA
                                    dlgtest::Click(dialog, IDOK);
                                }),
              IDOK);
    EXPECT_EQ(Entries(dialog.Entries), (std::vector<std::string>{"BATS", "EDGX", "NSDQ"}));
}

TEST_F(SpecificEcns, CancelAndDeleteAllAnsweredNoKeepTheNames)
{
    CSpecificEcnsDlg dialog;
    dialog.Entries.Add(_T("ARCA"));
    dialog.Entries.Add(_T("NSDQ"));
    EXPECT_EQ(dlgtest::RunModal(dialog,
                                [&] {
                                    EXPECT_EQ(Press(dialog, IDC_SE_DELETE_ALL, IDNO),
                                              std::vector<std::string>{"Delete All Entries Confirmation|Are you sure "
                                                                       "you want to delete all of the entries?"});
                                    EXPECT_EQ(dialog.List.GetCount(), 2);
                                    // The question's text was checked above, so only the effect of
                                    // Yes matters.
                                    Press(dialog, IDC_SE_DELETE_ALL, IDYES);
                                    EXPECT_EQ(dialog.List.GetCount(), 0);
                                    dlgtest::Click(dialog, IDCANCEL);
                                }),
              IDCANCEL);
    // The list was emptied before Cancel, yet both names remain: edits stay in the list until OK.
    EXPECT_EQ(Entries(dialog.Entries), (std::vector<std::string>{"ARCA", "NSDQ"}));
}

TEST_F(SpecificEcns, DestinationsModeOffersTheInstrumentsOwnDestinations)
{
    // For 'E' only NSDQ and ARCA pass: "*" is left out by its name, ALGO by its type 'A' and OPTX
    // by its instrument. NSDQ is added before ARCA so that the expected order proves the sorting.
    AddDest("NSDQ", 'E');
    AddDest("*", 'E');
    AddDest("ALGO", 'E', 'A');
    AddDest("OPTX", 'O');
    AddDest("ARCA", 'E');
    struct Case {
        TCHAR instrument;
        std::vector<std::string> offered;
    };
    // No record has instrument 'F', which covers the empty box.
    const Case cases[] = {{_T('E'), {"ARCA", "NSDQ"}}, {_T('O'), {"OPTX"}}, {_T('F'), {}}};
    for (const Case& c : cases) {
        // TCHAR can be a wide type, which a narrow stream would not print as a letter.
        SCOPED_TRACE(static_cast<char>(c.instrument));
        CSpecificEcnsDlg dialog;
        dialog.DestinationsMode = true;
        dialog.Instrument = c.instrument;
        dlgtest::RunModal(dialog, [&] {
            EXPECT_EQ(Offered(dialog.DestBox), c.offered);
            // No destination is chosen in advance, which is why Add can ask for one further down.
            EXPECT_EQ(dialog.DestBox.GetCurSel(), CB_ERR);
            dlgtest::Click(dialog, IDCANCEL);
        });
    }

    CSpecificEcnsDlg dialog;
    dialog.DestinationsMode = true;
    // Instrument keeps its default in this dialog, and the 'E' destinations can still be selected.
    dialog.Entries.Add(_T("NSDQ"));
    dlgtest::RunModal(dialog, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(Narrow(caption), "Destinations");
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_SE_LABEL)), "Destination:");
        EXPECT_FALSE(dialog.MakerBox.IsWindowVisible());
        EXPECT_EQ(Press(dialog, IDC_SE_ADD), std::vector<std::string>{"Destinations|Please select a destination."});
        // SelectString searches from the top when given -1. Selecting from code sends the dialog
        // no CBN_SELCHANGE, so Add must become enabled without that notification.
        dialog.DestBox.SelectString(-1, _T("NSDQ"));
        EXPECT_TRUE(Enabled(dialog, IDC_SE_ADD));
        EXPECT_EQ(Press(dialog, IDC_SE_ADD), std::vector<std::string>{"Destinations|Destination is already in list."});
        dialog.DestBox.SelectString(-1, _T("ARCA"));
        EXPECT_EQ(Press(dialog, IDC_SE_ADD), std::vector<std::string>{});
        // Unlike the maker box, which is emptied after an Add, the destination box keeps its
        // selection.
        EXPECT_EQ(Narrow(dlgtest::TextOf(dialog, IDC_SE_DEST)), "ARCA") << "the choice stays";
        dlgtest::Click(dialog, IDOK);
    });
    EXPECT_EQ(Entries(dialog.Entries), (std::vector<std::string>{"ARCA", "NSDQ"}));
}

TEST_F(SpecificEcns, TheDialogIsPictured)
{
    CSpecificEcnsDlg dialog;
    for (LPCTSTR name : {_T("ARCA"), _T("BATS"), _T("EDGX"), _T("NSDQ")})
        dialog.Entries.Add(name);
    dlgtest::RunModal(dialog, [&] {
        dialog.MakerBox.SetWindowText(_T("IEXG"));
        // Row 2 is EDGX; with a row selected and a name typed, the picture shows the buttons in
        // use.
        dialog.List.SetCurSel(2);
        // Sent by hand so that the buttons' enabled state is brought up to date before the picture
        // is taken.
        dialog.SendMessage(WM_KICKIDLE, 0, 0);
        // RDW_UPDATENOW paints before the call returns and RDW_ALLCHILDREN includes the controls,
        // so the grab does not catch a half-painted dialog.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                              qel::Utf8ToWide(leveltwo_test::PngPath("specific-ecns.png").c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0);
        }
        dlgtest::Click(dialog, IDCANCEL);
    });
}

} // namespace
