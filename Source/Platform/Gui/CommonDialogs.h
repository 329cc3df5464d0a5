// The common dialogs: file open and save, colour, font, folder choice and
// print set-up, in the Windows shapes (GetOpenFileName and OPENFILENAME,
// CFileDialog ...) over the toolkit's own (non-native) dialogs, run modally.
//
// File names go in and come out in the program's form (backslashes, names
// relative to the working folder allowed on the way in), so a chosen path
// opens with the platform's file functions. The dialogs never change the
// working folder, whatever OFN_NOCHANGEDIR says: relative names of the
// program's own files (".\$QelGlobal.ini") must keep meaning the same file.
//
// Tests answer a dialog without a person: each dialog takes the oldest
// answer queued for its kind and does with it what it does with a person's
// choice (the default extension added, existence checks, the overwrite
// question as a message box). With no answer queued the dialog waits for
// the user. Every dialog shown is recorded.
#pragma once

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinGdi.h"

#include <vector>

class CDC;

// ------------------------------------------------------------- file names
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

// CommDlgExtendedError.
#define CDERR_GENERALCODES 0x0000
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_SUBCLASSFAILURE 0x3001
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    // Pairs of description and pattern list ("*.txt;*.log"), each ending
    // in a zero, the whole ending in two.
    LPCTSTR lpstrFilter;
    LPTSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // 1-based
    // In: the initial name; out: the path, or with OFN_ALLOWMULTISELECT and
    // more than one file the folder and the names, each ending in a zero,
    // the whole ending in two.
    LPTSTR lpstrFile;
    DWORD nMaxFile;
    LPTSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCTSTR lpstrDefExt;      // added to a name without an extension; without its dot
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
};
using LPOPENFILENAME = OPENFILENAME*;
using OPENFILENAMEW = OPENFILENAME;

BOOL GetOpenFileName(LPOPENFILENAME lpofn);
BOOL GetSaveFileName(LPOPENFILENAME lpofn);
// Why the last dialog answered FALSE; 0 for a cancel.
DWORD CommDlgExtendedError();

// ----------------------------------------------------------------- colour
#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_ENABLETEMPLATE 0x00000020
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLOR {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;   // 16 colours, read and written back
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
};
using LPCHOOSECOLOR = CHOOSECOLOR*;
BOOL ChooseColor(LPCHOOSECOLOR lpcc);

// ------------------------------------------------------------------- font
#define CF_SCREENFONTS 0x00000001
#define CF_PRINTERFONTS 0x00000002
#define CF_BOTH (CF_SCREENFONTS | CF_PRINTERFONTS)
#define CF_SHOWHELP 0x00000004
#define CF_ENABLEHOOK 0x00000008
#define CF_ENABLETEMPLATE 0x00000010
#define CF_INITTOLOGFONTSTRUCT 0x00000040
#define CF_USESTYLE 0x00000080
#define CF_EFFECTS 0x00000100
#define CF_APPLY 0x00000200
#define CF_ANSIONLY 0x00000400
#define CF_SCRIPTSONLY CF_ANSIONLY
#define CF_NOVECTORFONTS 0x00000800
#define CF_NOSIMULATIONS 0x00001000
#define CF_LIMITSIZE 0x00002000
#define CF_FIXEDPITCHONLY 0x00004000
#define CF_WYSIWYG 0x00008000
#define CF_FORCEFONTEXIST 0x00010000
#define CF_SCALABLEONLY 0x00020000
#define CF_TTONLY 0x00040000
#define CF_NOFACESEL 0x00080000
#define CF_NOSTYLESEL 0x00100000
#define CF_NOSIZESEL 0x00200000
#define CF_SELECTSCRIPT 0x00400000
#define CF_NOSCRIPTSEL 0x00800000
#define CF_NOVERTFONTS 0x01000000

struct CHOOSEFONT {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LPLOGFONT lpLogFont;      // in with CF_INITTOLOGFONTSTRUCT, always out
    INT iPointSize;           // out: tenths of a point
    DWORD Flags;
    COLORREF rgbColors;       // CF_EFFECTS: in and out
    LPARAM lCustData;
    void* lpfnHook;
    LPCTSTR lpTemplateName;
    HINSTANCE hInstance;
    LPTSTR lpszStyle;
    WORD nFontType;
    INT nSizeMin;
    INT nSizeMax;
};
using LPCHOOSEFONT = CHOOSEFONT*;
BOOL ChooseFont(LPCHOOSEFONT lpcf);

// ----------------------------------------------------------------- folder
#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

// An item of the shell's name space: here always a folder of the file system.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFO {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;
    LPTSTR pszDisplayName;    // MAX_PATH characters: the folder's own name
    LPCTSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFO = BROWSEINFO*;

// The folder chosen (free it with CoTaskMemFree), null for a cancel.
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO lpbi);
// The folder's path into a buffer of MAX_PATH characters.
BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPTSTR pszPath);
void* CoTaskMemAlloc(SIZE_T cb);
void CoTaskMemFree(void* pv);
inline void ILFree(PIDLIST_ABSOLUTE pidl) { CoTaskMemFree(pidl); }

// ------------------------------------------------------------------ print
#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_NOWARNING 0x00000080
#define PD_RETURNDC 0x00000100
#define PD_RETURNIC 0x00000200
#define PD_RETURNDEFAULT 0x00000400
#define PD_SHOWHELP 0x00000800
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_USEDEVMODECOPIESANDCOLLATE 0x00040000
#define PD_DISABLEPRINTTOFILE 0x00080000
#define PD_HIDEPRINTTOFILE 0x00100000
#define PD_NONETWORKBUTTON 0x00200000

struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;                  // PD_RETURNDC: the printer's DC (the caller deletes it)
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
};
using LPPRINTDLG = PRINTDLG*;

// ------------------------------------------------------ class library
class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // lpszFilter is the class library's form: "Text Files (*.txt)|*.txt|All
    // Files (*.*)|*.*||". lpszDefExt may carry its dot (".txt").
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
        DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
        CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);

    OPENFILENAME m_ofn;

    // IDOK or IDCANCEL.
    INT_PTR DoModal() override;

    CString GetPathName() const;      // the (first) file's whole path
    CString GetFileName() const;      // its name with the extension
    CString GetFileExt() const;       // its extension without the dot
    CString GetFileTitle() const;     // its name without the extension
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const;
    // The chosen files of a multiple selection (one file works too).
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& pos) const;

protected:
    BOOL m_bOpenFileDialog;
    std::vector<TCHAR> m_szFilter;   // zero-separated, ending in two zeros
    CString m_strDefExt;
    std::vector<TCHAR> m_szFileName;
    TCHAR m_szFileTitle[64];
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLOR m_cc;

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; }
    // The 16 custom colours the colour dialogs of the program share.
    static COLORREF* GetSavedCustomColors();
};

class CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(LPLOGFONT lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
        CDC* pdcPrinter = nullptr, CWnd* pParentWnd = nullptr);

    CHOOSEFONT m_cf;
    LOGFONT m_lf;

    INT_PTR DoModal() override;
    void GetCurrentFont(LPLOGFONT lplf) const;
    CString GetFaceName() const;
    CString GetStyleName() const;
    int GetSize() const;              // tenths of a point
    COLORREF GetColor() const;
    int GetWeight() const;
    BOOL IsStrikeOut() const;
    BOOL IsUnderline() const;
    BOOL IsBold() const;
    BOOL IsItalic() const;

protected:
    TCHAR m_szStyleName[64];
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
        DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
        CWnd* pParentWnd = nullptr);

    PRINTDLG m_pd;
    // What the dialog chose (it starts from the program's current set-up); a
    // print set-up dialog's OK makes it the program's current set-up.
    qel::gui::PrinterSetup m_setup;

    INT_PTR DoModal() override;
    // The current set-up without showing anything (PD_RETURNDEFAULT).
    BOOL GetDefaults();
    CString GetDeviceName() const;    // empty: the system's default printer
    CString GetDriverName() const;
    CString GetPortName() const;
    int GetCopies() const;
    BOOL PrintAll() const;
    BOOL PrintCollate() const;
    BOOL PrintRange() const;
    BOOL PrintSelection() const;
    BOOL PrintToFile() const;
    int GetFromPage() const;
    int GetToPage() const;
    BOOL IsLandscape() const { return m_setup.landscape ? TRUE : FALSE; }
    // The DC made by DoModal with PD_RETURNDC, else a new one of the set-up
    // (the caller deletes it); null without a printer.
    HDC GetPrinterDC() const;
    HDC CreatePrinterDC();
};

// ------------------------------------------------------------ test answers
namespace qel::gui {

// A person's choice in a file dialog: the paths (program form or system
// form; relative ones name files of the working folder), the filter chosen
// (1-based; 0 keeps the dialog's), the read-only box.
struct FileDialogAnswer {
    bool ok = true;
    std::vector<CString> paths;
    DWORD filterIndex = 0;
    bool readOnly = false;
};
struct FileDialogFilter {
    CString description;
    std::vector<CString> patterns;  // "*.txt"
};
struct FileDialogRecord {
    bool open = true;
    CString title;
    CString initialFolder;           // system form
    CString initialName;
    std::vector<FileDialogFilter> filters;
    DWORD filterIndex = 1;
    CString defaultExtension;
    DWORD flags = 0;
    HWND owner = nullptr;
    bool ok = false;
    std::vector<CString> chosen;     // program form, as the caller got them
};
void QueueFileDialogAnswer(const FileDialogAnswer& answer);
void ClearFileDialogAnswers();
std::vector<FileDialogRecord> TakeFileDialogRecords();

struct ColorDialogAnswer {
    bool ok = true;
    COLORREF color = 0;
};
struct ColorDialogRecord {
    COLORREF initial = 0;
    DWORD flags = 0;
    HWND owner = nullptr;
    bool ok = false;
    COLORREF chosen = 0;
};
void QueueColorDialogAnswer(const ColorDialogAnswer& answer);
void ClearColorDialogAnswers();
std::vector<ColorDialogRecord> TakeColorDialogRecords();

struct FontDialogAnswer {
    bool ok = true;
    CString faceName;
    int pointSize = 100;            // tenths of a point
    LONG weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = 0;
    int charSet = -1;               // the Script box's character set; -1 keeps the one it started with
};
struct FontDialogRecord {
    LOGFONT initial{};              // as the dialog started (lfFaceName empty: none)
    DWORD flags = 0;
    HWND owner = nullptr;
    bool ok = false;
    LOGFONT chosen{};
};
void QueueFontDialogAnswer(const FontDialogAnswer& answer);
void ClearFontDialogAnswers();
std::vector<FontDialogRecord> TakeFontDialogRecords();

struct FolderDialogAnswer {
    bool ok = true;
    CString path;
};
struct FolderDialogRecord {
    CString title;
    UINT flags = 0;
    HWND owner = nullptr;
    bool ok = false;
    CString chosen;
};
void QueueFolderDialogAnswer(const FolderDialogAnswer& answer);
void ClearFolderDialogAnswers();
std::vector<FolderDialogRecord> TakeFolderDialogRecords();

struct PrintDialogAnswer {
    bool ok = true;
    PrinterSetup setup;
    // The page range chosen (PD_PAGENUMS) when from is not 0.
    WORD fromPage = 0;
    WORD toPage = 0;
    bool selection = false;
};
struct PrintDialogRecord {
    bool setupOnly = false;
    DWORD flags = 0;
    HWND owner = nullptr;
    bool ok = false;
    PrinterSetup chosen;
};
void QueuePrintDialogAnswer(const PrintDialogAnswer& answer);
void ClearPrintDialogAnswers();
std::vector<PrintDialogRecord> TakePrintDialogRecords();

// The filter list of a filter string in either form ('|' separated, or
// zero separated ending in two zeros).
std::vector<FileDialogFilter> ParseFileDialogFilter(const CString& filter);

} // namespace qel::gui
