// The resource modules: registration, look-up by name, and the Windows
// resource functions over them.
#include <QByteArray>
#include <QImage>
#include <QString>

#include "Platform/Gui/Resource.h"

#include "Platform/Core/LastError.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/detail/GdiHost.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <cwchar>
#include <cwctype>
#include <list>
#include <map>
#include <mutex>
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#ifndef ERROR_MOD_NOT_FOUND
// Windows' own error numbers, defined here just where the included headers do not bring them.
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif

namespace qel::gui::res {
namespace {

// One module that LoadLibraryEx has handed out. refs goes up with each load and down with each
// FreeLibrary; look-ups by handle do not test it, so an entry at 0 still answers.
struct LoadedModule {
    const Module* module;
    int refs;
};

// A module's string table sorted by id, equal ids in table order: a string
// look-up is a binary search, not a walk of the table.
using StringIndex = std::vector<std::pair<UINT, const wchar_t*>>;

// The mutex guards the containers below it. It is not recursive: code that already holds it must
// call the helpers marked as needing the lock, not LoadedFromHandle or SearchOrder, which take it
// themselves. The modules in program are searched in the order they were registered; those in
// loadable take part only once LoadLibraryEx has moved them into loaded.
struct Registry {
    std::mutex mutex;
    std::vector<const Module*> program;
    std::vector<const Module*> loadable;
    // Stable addresses: a loaded module's handle is the address of its entry.
    std::list<LoadedModule> loaded;
    std::unordered_map<const Module*, StringIndex> strings; // of every registered module
};

Registry& Modules()
{
    // Made on first use and not destroyed, so modules can register from static initialisers in
    // whatever order these run, and look-ups still work while statics are torn down at exit.
    static auto* registry = new Registry;
    return *registry;
}

bool SameNoCase(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b)))
            return false;
    }
    // The loop stops at the first terminator, so the strings are equal only if both ended there:
    // "ab" against "abc" leaves 0 against 'c' and fails.
    return *a == *b;
}

// "Verbis_POR.dll" and ".\\Verbis_POR.dll" -> "Verbis_POR".
CString ModuleStem(LPCTSTR fileName)
{
    CString stem(fileName);
    // ReverseFind gives -1 when the character is absent, so the larger value is the last separator
    // of either kind, and -1 means a bare file name.
    const int slash = std::max(stem.ReverseFind(L'\\'), stem.ReverseFind(L'/'));
    if (slash >= 0)
        stem = stem.Mid(slash + 1);
    const int dot = stem.ReverseFind(L'.');
    // Only the last extension goes, so "a.b.dll" gives "a.b". A dot in first place is kept, as
    // cutting there would leave an empty name.
    if (dot > 0)
        stem = stem.Left(dot);
    return stem;
}

// The caller holds the registry's lock.
const Module* LoadedFromHandleLocked(Registry& r, HINSTANCE hInstance)
{
    if (hInstance == nullptr)
        return nullptr;
    // A handle is compared by address and not dereferenced, so an arbitrary value, such as the
    // program's own instance, simply finds nothing.
    for (LoadedModule& m : r.loaded) {
        if (reinterpret_cast<HINSTANCE>(&m) == hInstance)
            return m.module;
    }
    return nullptr;
}

const Module* LoadedFromHandle(HINSTANCE hInstance)
{
    Registry& r = Modules();
    std::lock_guard lock(r.mutex);
    return LoadedFromHandleLocked(r, hInstance);
}

// The modules to search for hInstance, in order: a loaded module, then the
// program's own resources (any other handle names the program).
std::vector<const Module*> SearchOrder(HINSTANCE hInstance)
{
    std::vector<const Module*> order;
    // LoadedFromHandle takes and releases the lock itself, so it has to finish before the lock is
    // taken below; calling it under that lock would deadlock.
    if (const Module* first = LoadedFromHandle(hInstance))
        order.push_back(first);
    Registry& r = Modules();
    std::lock_guard lock(r.mutex);
    order.insert(order.end(), r.program.begin(), r.program.end());
    return order;
}

// Linear search in which the first matching entry wins. The result points into the module's own
// table, so it stays usable after the registry's lock is released.
template <typename T> const T* FindIn(const T* items, int count, LPCTSTR name)
{
    for (int i = 0; i < count; ++i) {
        if (items[i].name.Matches(name))
            return &items[i];
    }
    return nullptr;
}

} // namespace

// An entry is named either by text or by number, and text == nullptr marks a numbered one. The
// argument can be a MAKEINTRESOURCE value, a "#number" string or plain text, and must be tested in
// that order: a MAKEINTRESOURCE value is not a pointer, so reading name[0] first would access a
// bad address.
bool Name::Matches(LPCTSTR name) const
{
    if (name == nullptr)
        return false;
    if (IS_INTRESOURCE(name))
        return text == nullptr && id == static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] == L'#') {
        // "#129" names resource 129.
        wchar_t* end = nullptr;
        const unsigned long n = std::wcstoul(name + 1, &end, 10);
        // The whole rest of the string has to be digits: "#" alone leaves end at name + 1 and
        // "#12a" leaves *end at 'a', and both are refused. A string that starts with '#' is never
        // compared as text.
        return text == nullptr && end != name + 1 && *end == 0 && n == id;
    }
    return text != nullptr && SameNoCase(text, name);
}

// Keeps the module's address and pointers to its texts, not copies, so the module and its tables
// must outlive every later look-up.
void RegisterModule(const Module& module)
{
    Registry& r = Modules();
    std::lock_guard lock(r.mutex);
    (module.loadable ? r.loadable : r.program).push_back(&module);
    StringIndex& index = r.strings[&module];
    // Registering the same module again rebuilds its index instead of doubling the entries.
    index.clear();
    for (int i = 0; i < module.stringCount; ++i)
        index.emplace_back(module.strings[i].id, module.strings[i].text);
    // The sort must be stable for the first of several equal ids to win: ids 7, 3, 7 become 3, 7,
    // 7 with the earlier 7 still ahead, and the binary search in StringIn lands on that one.
    std::stable_sort(index.begin(), index.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const Dialog* FindDialog(HINSTANCE hInstance, LPCTSTR name)
{
    for (const Module* m : SearchOrder(hInstance)) {
        if (const Dialog* d = FindIn(m->dialogs, m->dialogCount, name))
            return d;
    }
    return nullptr;
}

const Menu* FindMenu(HINSTANCE hInstance, LPCTSTR name)
{
    for (const Module* m : SearchOrder(hInstance)) {
        if (const Menu* menu = FindIn(m->menus, m->menuCount, name))
            return menu;
    }
    return nullptr;
}

const Accelerators* FindAccelerators(HINSTANCE hInstance, LPCTSTR name)
{
    for (const Module* m : SearchOrder(hInstance)) {
        if (const Accelerators* a = FindIn(m->accelerators, m->acceleratorCount, name))
            return a;
    }
    return nullptr;
}

const Image* FindImage(HINSTANCE hInstance, ImageKind kind, LPCTSTR name)
{
    for (const Module* m : SearchOrder(hInstance)) {
        for (int i = 0; i < m->imageCount; ++i) {
            // Kind and name must both match, so a bitmap and an icon may share the number 129
            // without hiding each other.
            if (m->images[i].kind == kind && m->images[i].name.Matches(name))
                return &m->images[i];
        }
    }
    return nullptr;
}

const Toolbar* FindToolbar(HINSTANCE hInstance, LPCTSTR name)
{
    for (const Module* m : SearchOrder(hInstance)) {
        if (const Toolbar* t = FindIn(m->toolbars, m->toolbarCount, name))
            return t;
    }
    return nullptr;
}

namespace {

// The caller holds the registry's lock.
const wchar_t* StringIn(Registry& r, const Module& m, UINT id)
{
    const auto found = r.strings.find(&m);
    if (found == r.strings.end())
        return nullptr; // registered modules only
    const StringIndex& index = found->second;
    const auto it = std::lower_bound(index.begin(), index.end(), id,
                                     [](const std::pair<UINT, const wchar_t*>& e, UINT key) { return e.first < key; });
    // lower_bound gives the first entry whose id is not below the key, which may be a larger id or
    // the end. With ids 3 and 7, a search for 5 stops at 7 and must answer null.
    return it != index.end() && it->first == id ? it->second : nullptr;
}

} // namespace

// Searches the loaded module first, then the program's modules, so a text that a language module
// lacks is still found in the program. The lock is held throughout, hence the Locked helper.
const wchar_t* FindString(HINSTANCE hInstance, UINT id)
{
    Registry& r = Modules();
    std::lock_guard lock(r.mutex);
    if (const Module* first = LoadedFromHandleLocked(r, hInstance)) {
        if (const wchar_t* text = StringIn(r, *first, id))
            return text;
    }
    for (const Module* m : r.program) {
        if (const wchar_t* text = StringIn(r, *m, id))
            return text;
    }
    return nullptr;
}

// Unlike FindString, a handle of a loaded module is final here: if that module has no such id the
// answer is null, without a second try in the program. Any other handle searches the program's
// modules.
const wchar_t* FindStringInModule(HINSTANCE hInstance, UINT id)
{
    Registry& r = Modules();
    std::lock_guard lock(r.mutex);
    if (const Module* loaded = LoadedFromHandleLocked(r, hInstance))
        return StringIn(r, *loaded, id);
    for (const Module* m : r.program) {
        if (const wchar_t* text = StringIn(r, *m, id))
            return text;
    }
    return nullptr;
}

} // namespace qel::gui::res

using namespace qel::gui;
using namespace qel::gui::detail;

// ----------------------------------------------------------------- images
namespace {

// The data is read as PNG whatever the image's kind, and a null image comes back if that fails.
// Callers have to test for it before they make a handle.
QImage DecodeImage(const res::Image& image)
{
    QImage decoded = QImage::fromData(image.data, static_cast<int>(image.size), "PNG");
    if (decoded.isNull())
        return decoded;
    return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A side of zero or less means "not given". With neither side given the image keeps its size; with
// one given, the other follows from the proportions: a 64 x 32 image asked for cy 16 gets cx = 64
// * 16 / 32 = 32. With both given it is stretched to fit. The divisors are at least 1, so a null
// image does not divide by zero.
QImage Sized(const QImage& image, int cx, int cy)
{
    if (cx <= 0 && cy <= 0)
        return image;
    if (cx <= 0)
        cx = image.width() * cy / std::max(1, image.height());
    if (cy <= 0)
        cy = image.height() * cx / std::max(1, image.width());
    if (image.width() == cx && image.height() == cy)
        return image;
    return image.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Shared icons and cursors: one handle per image and size for the program's life.
HANDLE SharedImage(const res::Image* image, int cx, int cy, bool cursor)
{
    static std::map<std::tuple<const res::Image*, int, int>, HANDLE> cache;
    // The key holds the size as requested, not the resulting one: asking for 0 x 0 and asking for
    // the natural size by number give two separate handles.
    const auto key = std::make_tuple(image, cx, cy);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    const QImage original = DecodeImage(*image);
    // A failed decode is not stored, so the next request tries again.
    if (original.isNull())
        return nullptr;
    const QImage decoded = Sized(original, cx, cy);
    HANDLE h;
    if (cursor) {
        // The hot spot scales with the image.
        const QPoint hot(image->hotX * decoded.width() / std::max(1, original.width()),
            image->hotY * decoded.height() / std::max(1, original.height()));
        h = reinterpret_cast<HANDLE>(CreateCursorFromImage(decoded, hot));
    } else {
        h = reinterpret_cast<HANDLE>(CreateIconFromImage(decoded));
    }
    if (GdiIcon* icon = IconOf(reinterpret_cast<HICON>(h)))
        icon->stock = true;
    cache[key] = h;
    return h;
}

// Each call makes a new bitmap; bitmaps do not go through the shared cache that icons and cursors
// use.
HBITMAP LoadBitmapResource(HINSTANCE hInstance, LPCTSTR name)
{
    const res::Image* image = res::FindImage(hInstance, res::ImageKind::Bitmap, name);
    if (image == nullptr)
        return nullptr;
    const QImage decoded = DecodeImage(*image);
    return decoded.isNull() ? nullptr : CreateBitmapFromImage(decoded);
}

HICON LoadIconResource(HINSTANCE hInstance, LPCTSTR name, int cx, int cy)
{
    const res::Image* image = res::FindImage(hInstance, res::ImageKind::Icon, name);
    return image ? reinterpret_cast<HICON>(SharedImage(image, cx, cy, false)) : nullptr;
}

HCURSOR LoadCursorResource(HINSTANCE hInstance, LPCTSTR name)
{
    const res::Image* image = res::FindImage(hInstance, res::ImageKind::Cursor, name);
    return image ? reinterpret_cast<HCURSOR>(SharedImage(image, 0, 0, true)) : nullptr;
}

bool LoadStringForCString(UINT id, std::wstring& text)
{
    // The resource handle is asked for on every call, so a change of the current resource module
    // takes effect with the next string.
    const wchar_t* found = res::FindString(AfxGetResourceHandle(), id);
    if (found == nullptr)
        return false;
    text = found;
    return true;
}

// LoadBitmap, LoadIcon, LoadCursor and CString::LoadString find the
// program's resources through these.
const bool g_loadersInstalled = [] {
    SetResourceImageLoaders(ResourceImageLoaders{&LoadBitmapResource, &LoadIconResource, &LoadCursorResource});
    qel::detail::SetStringResourceLoader(&LoadStringForCString);
    return true;
}();

} // namespace

HANDLE LoadImage(HINSTANCE hInst, LPCTSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (name == nullptr || type > IMAGE_CURSOR)
        return nullptr;
    // Only a side left at 0 gets the system size. Without LR_DEFAULTSIZE a 0 goes through to
    // Sized, where it means the natural or proportional size.
    if ((fuLoad & LR_DEFAULTSIZE) && type != IMAGE_BITMAP) {
        if (cx == 0)
            cx = GetSystemMetrics(type == IMAGE_ICON ? SM_CXICON : SM_CXCURSOR);
        if (cy == 0)
            cy = GetSystemMetrics(type == IMAGE_ICON ? SM_CYICON : SM_CYCURSOR);
    }
    if (fuLoad & LR_LOADFROMFILE) {
        // With LR_LOADFROMFILE the name is a path, and a numeric id is no string that could be
        // read as one.
        if (IS_INTRESOURCE(name))
            return nullptr;
        QImage image(QString::fromWCharArray(name));
        if (image.isNull())
            return nullptr;
        image = Sized(image.convertToFormat(QImage::Format_ARGB32_Premultiplied), cx, cy);
        if (type == IMAGE_BITMAP)
            return reinterpret_cast<HANDLE>(CreateBitmapFromImage(image));
        if (type == IMAGE_ICON)
            return reinterpret_cast<HANDLE>(CreateIconFromImage(image));
        return reinterpret_cast<HANDLE>(CreateCursorFromImage(image, QPoint(0, 0)));
    }
    // Only numeric names with a null instance mean system images. A text name with a null instance
    // goes on to the search below, which then covers the program's modules.
    if (hInst == nullptr && IS_INTRESOURCE(name)) {
        // The system's images.
        if (type == IMAGE_ICON)
            return reinterpret_cast<HANDLE>(LoadIcon(nullptr, name));
        if (type == IMAGE_CURSOR)
            return reinterpret_cast<HANDLE>(LoadCursor(nullptr, name));
        return nullptr;
    }
    const res::ImageKind kind =
        type == IMAGE_BITMAP ? res::ImageKind::Bitmap : type == IMAGE_ICON ? res::ImageKind::Icon : res::ImageKind::Cursor;
    const res::Image* image = res::FindImage(hInst, kind, name);
    if (image == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // Shared icons and cursors come from the cache, so equal requests return the same handle.
    // Without LR_SHARED each call below makes a new one, and bitmaps are made anew even with the
    // flag.
    if ((fuLoad & LR_SHARED) && type != IMAGE_BITMAP)
        return SharedImage(image, cx, cy, type == IMAGE_CURSOR);
    const QImage decoded = Sized(DecodeImage(*image), cx, cy);
    if (decoded.isNull())
        return nullptr;
    if (type == IMAGE_BITMAP)
        return reinterpret_cast<HANDLE>(CreateBitmapFromImage(decoded));
    if (type == IMAGE_ICON)
        return reinterpret_cast<HANDLE>(CreateIconFromImage(decoded));
    return reinterpret_cast<HANDLE>(CreateCursorFromImage(decoded, QPoint(image->hotX, image->hotY)));
}

// ---------------------------------------------------------------- strings
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax)
{
    if (lpBuffer == nullptr)
        return 0;
    const wchar_t* text = res::FindString(hInstance, uID);
    // With a size of 0, lpBuffer is not a text buffer but the place for a pointer: it receives the
    // address of the resource text itself, to be read and not changed, and the length is returned.
    // An unknown id stores null and returns 0.
    if (cchBufferMax == 0) {
        *reinterpret_cast<const wchar_t**>(lpBuffer) = text;
        return text ? static_cast<int>(std::wcslen(text)) : 0;
    }
    if (text == nullptr) {
        lpBuffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    // One place is kept for the terminator: a text of 10 characters in a buffer of 5 gives n = 4,
    // and the return value is 4, the number copied.
    const int n = std::min(static_cast<int>(std::wcslen(text)), cchBufferMax - 1);
    std::wmemcpy(lpBuffer, text, static_cast<std::size_t>(n));
    lpBuffer[n] = 0;
    return n;
}

int AfxLoadString(UINT nIDS, LPTSTR lpszBuf, UINT nMaxBuf)
{
    return LoadString(AfxGetResourceHandle(), nIDS, lpszBuf, static_cast<int>(nMaxBuf));
}

CString qel::gui::LoadResourceString(UINT nID)
{
    const wchar_t* text = res::FindString(AfxGetResourceHandle(), nID);
    return text ? CString(text) : CString();
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    rString = LoadResourceString(nIDS);
    // Replaces each %1 in the text; a null argument counts as empty.
    rString.Replace(L"%1", lpsz1 ? lpsz1 : L"");
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    // One pass, so that a %2 inside the first argument stays as it is.
    const CString pattern = LoadResourceString(nIDS);
    CString out;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        // A '%' at the end, or before anything but 1 or 2, is copied as it stands. The length test
        // keeps the look at the next character inside the pattern.
        if (pattern[i] == L'%' && i + 1 < pattern.GetLength() && (pattern[i + 1] == L'1' || pattern[i + 1] == L'2')) {
            const LPCTSTR arg = pattern[i + 1] == L'1' ? lpsz1 : lpsz2;
            out += arg ? arg : L"";
            ++i;
        } else {
            out += pattern[i];
        }
    }
    // Assigned only at the end, so an argument that points into rString's old text stays readable
    // while the result is built.
    rString = out;
}

// ------------------------------------------------------- menus and keys
HMENU LoadMenu(HINSTANCE hInstance, LPCTSTR lpMenuName)
{
    const res::Menu* menu = res::FindMenu(hInstance, lpMenuName);
    if (menu == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HMENU root = CreateMenu();
    // The open pop-ups, one per level.
    std::vector<HMENU> stack{root};
    for (int i = 0; i < menu->count; ++i) {
        const res::MenuItem& item = menu->items[i];
        const std::size_t level = static_cast<std::size_t>(std::max(0, item.level));
        if (level + 1 > stack.size())
            continue; // an item deeper than any open pop-up: a broken table
        // Closes the pop-ups deeper than this item. The test above has ruled out growth, so this
        // only shrinks the stack and back() is the item's parent.
        stack.resize(level + 1);
        HMENU parent = stack.back();
        if (item.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            AppendMenu(parent, item.flags, reinterpret_cast<UINT_PTR>(popup), item.text);
            stack.push_back(popup);
        } else if (item.flags & MF_SEPARATOR) {
            AppendMenu(parent, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(parent, item.flags, item.id, item.text);
        }
    }
    return root;
}

HACCEL LoadAccelerators(HINSTANCE hInstance, LPCTSTR lpTableName)
{
    const res::Accelerators* table = res::FindAccelerators(hInstance, lpTableName);
    if (table == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    // One table per resource, as Windows shares them.
    static std::map<const res::Accelerators*, HACCEL> loaded;
    if (auto it = loaded.find(table); it != loaded.end())
        return it->second;
    // A copy is made because the table is const, while CreateAcceleratorTable may take a pointer
    // it could write through.
    std::vector<ACCEL> entries(table->entries, table->entries + table->count);
    HACCEL h = CreateAcceleratorTable(entries.data(), static_cast<int>(entries.size()));
    loaded[table] = h;
    return h;
}

// -------------------------------------------------------- resource modules
HINSTANCE LoadLibraryEx(LPCTSTR lpLibFileName, HANDLE, DWORD)
{
    if (lpLibFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const CString stem = res::ModuleStem(lpLibFileName);
    res::Registry& r = res::Modules();
    std::lock_guard lock(r.mutex);
    for (res::LoadedModule& m : r.loaded) {
        if (res::SameNoCase(m.module->name, stem)) {
            ++m.refs;
            return reinterpret_cast<HINSTANCE>(&m);
        }
    }
    for (const res::Module* module : r.loadable) {
        if (res::SameNoCase(module->name, stem)) {
            r.loaded.push_back(res::LoadedModule{module, 1});
            // The handle is the entry's address, so it must be taken from the element inside the
            // list, not from the temporary that was pushed.
            return reinterpret_cast<HINSTANCE>(&r.loaded.back());
        }
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HINSTANCE LoadLibrary(LPCTSTR lpLibFileName) { return LoadLibraryEx(lpLibFileName, nullptr, 0); }

// Lowers the count, which stops at 0, so one call too many still returns TRUE. Only a handle that
// LoadLibraryEx did not give out fails.
BOOL FreeLibrary(HINSTANCE hLibModule)
{
    res::Registry& r = res::Modules();
    std::lock_guard lock(r.mutex);
    for (res::LoadedModule& m : r.loaded) {
        if (reinterpret_cast<HINSTANCE>(&m) == hLibModule) {
            // The entry stays, so that a stale handle keeps naming the module
            // rather than memory that was given back.
            if (m.refs > 0)
                --m.refs;
            return TRUE;
        }
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
