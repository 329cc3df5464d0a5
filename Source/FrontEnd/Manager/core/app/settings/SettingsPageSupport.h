// What the settings pages share: their file choices and their warnings.
#pragma once

#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/WinCtrl.h"

#include <functional>
#include <initializer_list>
#include <memory>

class CComboBox;
class CFont;
class CDataExchange;
class COeValuePage;
class CListCtrl;
class CPriceSpinCombo;

namespace qel::settings {

// Runs a page's file dialog modally; the program's modal runner by default
// (CGlobal::DoModalDialog without disabling the frames), tests put their own.
using FileDialogRunner = std::function<INT_PTR(CFileDialog&)>;
FileDialogRunner& PageFileDialogRunner();
using FontDialogRunner = std::function<INT_PTR(CFontDialog&)>;
FontDialogRunner& PageFontDialogRunner();

// An open-file dialog for an existing file that leaves the working folder
// as it is; the chosen path, or empty when cancelled.
CString ChooseExistingFile(CWnd* owner, LPCTSTR defaultExt, LPCTSTR initialName, LPCTSTR filter);
// The settings' sound file choice: a ".wav" file, the dialog started in the
// system's sounds folder; the chosen path, or empty when cancelled.
CString ChooseSoundFile(CWnd* owner);

// The box of a page check: the text, the caption, OK and the icon (a
// warning unless told); then the focus goes to the control. Always FALSE,
// for the check to return.
BOOL RefusePage(CWnd& page, const CString& text, const CString& caption, UINT focusId, UINT icon = MB_ICONWARNING);

// The item a list's Edit and Delete act on: the selection mark when exactly
// one item is selected, else -1.
int SingleSelection(const CListCtrl& list);

// A font's description on a settings page: "%s %d pt" with the face and
// the point size at the screen's resolution, " Bold", " Italic"; empty
// without a font.
CString DescribeScreenFont(CFont* font);

// A new font of the same description; null without one.
std::unique_ptr<CFont> CopyFont(CFont* font);
// The settings pages' font dialog (screen fonts that exist, no script
// choice) over `font` (none: the dialog's own start) through the page font
// runner; with `exclusive` (a window's own font command) through
// CGlobal::DoModalDialog with the other windows disabled instead. On OK the
// choice in `chosen` and its description ("%s %d pt", " Bold", " Italic");
// empty when cancelled.
CString RunPageFontDialog(CWnd& page, CFont* font, LOGFONT& chosen, bool exclusive = false);
// The page's font through that dialog: on OK `font` is made again from the
// choice and the label `labelId` describes it; false when cancelled (or
// when no font could be made).
bool ChoosePageFont(CWnd& page, std::unique_ptr<CFont>& font, UINT labelId);
// The label `labelId` of a page (once it has a window) describing `font`.
void ShowPageFont(CWnd& page, UINT labelId, CFont* font);

// The part of a path after its last backslash or slash.
CString FileNameOf(const CString& path);

// --- The order-entry defaults' controls (the "Equities" page and a Level I
// window's own defaults dialog share them).
// The selected entry's text; empty without a selection or a window.
CString ComboText(const CComboBox& box);
CString WindowTextOf(const CWnd& control);
// Selects the entry whose text is exactly `text` (none when the list lacks it).
void SelectExact(CComboBox& box, const CString& text);
// Appends the texts to the page's combo box `id` (none when it is missing).
void FillCombo(CWnd& page, UINT id, std::initializer_list<CString> items);
// Appends the string resources `textIds` to the page's combo box `id`.
void FillComboTexts(CWnd& page, UINT id, std::initializer_list<UINT> textIds);
// Enables or disables a control when its state differs.
void EnableControl(CWnd& control, bool enable);
// A stop type list: an empty entry (0), "STP" (1) unless the station's risk
// level is 'L', "S-STP" (2) with server-side stops; the item data hold the
// stop types.
void FillStopTypeList(CComboBox& box, wchar_t riskLevel, bool serverStops);
// The entry of a stop type (none for a type the list lacks), and back (-1:
// no selection).
void SelectStopType(CComboBox& box, int stopType);
int SelectedStopType(const CComboBox& box);
// A price spin combo over the hidden placeholder `placeholderId` (its
// rectangle grown by a pixel), placed in the tab order after `after` (0:
// where the placeholder is), stepping by the four increments (plain,
// last-digit, shift, shift last-digit; null: the edit's own), its list
// filled with the price words unless `fill` is false.
void CreatePriceSpinCombo(CWnd& parent, CPriceSpinCombo& combo, UINT id, UINT placeholderId, UINT after,
    const double* increments, bool fill = true);

// A check box and the flag key of a page value it shows.
struct CCheckKey {
    UINT id;
    LPCTSTR section, key;
};
// The check boxes from the values, or back (with a data exchange, either way).
void ShowChecks(CWnd& page, const COeValuePage& values, std::initializer_list<CCheckKey> checks);
void ReadChecks(const CWnd& page, COeValuePage& values, std::initializer_list<CCheckKey> checks);
void ExchangeChecks(CDataExchange* pDX, COeValuePage& values, std::initializer_list<CCheckKey> checks);
// A whole number of decimal digits (no sign, no blanks, at most nine) into `value`.
bool WholeNumber(const CString& text, int& value);

// A prefill price combo and its stop type list: the list is disabled and
// cleared while the price is empty or no bracketed base, else enabled with
// `prefill`; the price combo and its spin buttons are enabled with `prefill`.
void UpdatePriceAndStopControls(CPriceSpinCombo& price, CComboBox& stop, bool prefill);

} // namespace qel::settings
