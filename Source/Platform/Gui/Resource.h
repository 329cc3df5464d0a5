// The program's resources: dialog templates, string tables, menus,
// accelerator tables and images, looked up by id the way the Windows
// resource functions do.
//
// Resources are written as .rc text next to the code that uses them. The
// build compiles each .rc file into tables of the records below
// (Source/Platform/ResourceCompiler) and the tables register themselves at
// start-up as one module per file. A file whose first statement is
// MODULE "<name>" is a loadable module (a language module): its resources
// are found only through the handle LoadLibrary returns for <name>; every
// other file belongs to the program itself.
//
// Look-ups follow the class library's order: the module of the handle given
// (the class library passes AfxGetResourceHandle(), which a language module
// replaces at start-up), then the program's own resources, so a language
// module need only hold what it translates. Any other handle (the program's
// instance, null) names the program's own resources.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/WinUser.h"

#include <cstddef>

namespace qel::gui::res {

// A resource name: a number (text null) or a text, as MAKEINTRESOURCE and
// named resources are on Windows.
struct Name {
    UINT id;
    const wchar_t* text;

    bool Matches(LPCTSTR name) const;
};

// One control of a dialog template; the place is in dialog units.
struct DialogControl {
    const wchar_t* className;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SCROLLBAR" or a registered class
    Name text;                 // the window text; a number names an image (SS_ICON, SS_BITMAP)
    int id;
    DWORD style;               // WS_CHILD and WS_VISIBLE included unless the template took them away
    DWORD exStyle;
    short x, y, cx, cy;
};

struct Dialog {
    Name name;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;        // dialog units
    const wchar_t* caption;
    Name menu;                 // id 0 and no text: none
    const wchar_t* className;  // null: the dialog class
    WORD pointSize;            // 0: no FONT statement, the system's dialog font
    WORD weight;
    BYTE italic;
    BYTE charSet;
    const wchar_t* faceName;
    const DialogControl* controls;
    int controlCount;
};

struct String {
    UINT id;
    const wchar_t* text;
};

// A menu in document order: a pop-up's items follow it one level deeper, as
// the menu statement nests them. Flags are MF_POPUP, MF_SEPARATOR, MF_GRAYED,
// MF_DISABLED, MF_CHECKED, MF_MENUBARBREAK, MF_MENUBREAK and MF_HELP.
struct MenuItem {
    UINT flags;
    UINT id;
    const wchar_t* text;
    int level;
};

struct Menu {
    Name name;
    const MenuItem* items;
    int count;
};

struct Accelerators {
    Name name;
    const ACCEL* entries;
    int count;
};

// A tool bar: the size of its buttons and their command ids (0 for a
// separator), in the order of the images of the bitmap of the same name.
struct Toolbar {
    Name name;
    short cx, cy;
    const UINT* ids;
    int count;
};

enum class ImageKind { Bitmap, Icon, Cursor };

// A PNG file's bytes; cursors carry their hot spot.
struct Image {
    ImageKind kind;
    Name name;
    const unsigned char* data;
    std::size_t size;
    short hotX, hotY;
};

struct Module {
    const wchar_t* name;       // the MODULE name, or the .rc file's name for the program's own
    bool loadable;
    const Dialog* dialogs;
    int dialogCount;
    const String* strings;
    int stringCount;
    const Menu* menus;
    int menuCount;
    const Accelerators* accelerators;
    int acceleratorCount;
    const Image* images;
    int imageCount;
    const Toolbar* toolbars;
    int toolbarCount;
};

void RegisterModule(const Module& module);

struct ModuleRegistrar {
    explicit ModuleRegistrar(const Module& module) { RegisterModule(module); }
};

// Look-ups in the order described above; nullptr when no module has it.
const Dialog* FindDialog(HINSTANCE hInstance, LPCTSTR name);
const Menu* FindMenu(HINSTANCE hInstance, LPCTSTR name);
const Accelerators* FindAccelerators(HINSTANCE hInstance, LPCTSTR name);
const Image* FindImage(HINSTANCE hInstance, ImageKind kind, LPCTSTR name);
const Toolbar* FindToolbar(HINSTANCE hInstance, LPCTSTR name);
const wchar_t* FindString(HINSTANCE hInstance, UINT id);
// A string of the module the handle names alone (the program's own
// resources for any other handle), as Windows' LoadString looks: a language
// module that lacks the id gives nullptr, not the program's text.
const wchar_t* FindStringInModule(HINSTANCE hInstance, UINT id);

} // namespace qel::gui::res

// A library that holds a .rc file is linked whole only when the program
// names its resources: QEL_USE_RESOURCES(<file name>) at namespace scope of
// any source file of the program (a test, the application's start-up).
#define QEL_USE_RESOURCES(fileName)                                                                \
    void QelLinkResources_##fileName();                                                            \
    [[maybe_unused]] static const bool qelUsesResources_##fileName = (QelLinkResources_##fileName(), true)

// ------------------------------------------------------------- Windows API
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

#define LR_DEFAULTCOLOR 0x00000000
#define LR_MONOCHROME 0x00000001
#define LR_LOADFROMFILE 0x00000010
#define LR_LOADTRANSPARENT 0x00000020
#define LR_DEFAULTSIZE 0x00000040
#define LR_LOADMAP3DCOLORS 0x00001000
#define LR_CREATEDIBSECTION 0x00002000
#define LR_SHARED 0x00008000

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_LIBRARY_AS_IMAGE_RESOURCE 0x00000020

// The length copied (without the terminating zero), 0 when there is no such
// string. With cchBufferMax 0, *lpBuffer receives a pointer to the text
// itself, which lives as long as the program.
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax);
inline int LoadStringW(HINSTANCE h, UINT id, LPTSTR b, int n) { return LoadString(h, id, b, n); }
HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName);
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName);
// Images by resource name (LR_LOADFROMFILE: a PNG file name). cx, cy 0 keep
// the image's size (LR_DEFAULTSIZE: the system size for icons and cursors).
// LR_SHARED answers the same handle for the same image and size, which
// DestroyIcon and DeleteObject leave alone.
HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad);

// Loads a resource module (a language module) by its file name: the folder
// and the extension are ignored, "Verbis_POR.dll" finds MODULE "Verbis_POR".
// nullptr with GetLastError() ERROR_MOD_NOT_FOUND when there is none.
HINSTANCE LoadLibrary(LPCTSTR lpLibFileName);
HINSTANCE LoadLibraryEx(LPCTSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
BOOL FreeLibrary(HINSTANCE hLibModule);

// The class library's string loader (the resource module, then the program).
int AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf = 256);

// Replaces %1 (and %2) in string resource nIDS with the texts given.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

namespace qel::gui {
// The text of string resource nID from the resource module or the program
// (empty when there is none).
CString LoadResourceString(UINT nID);
} // namespace qel::gui
