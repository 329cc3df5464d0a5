// The clipboard over QClipboard, and the conversions between clipboard
// formats and QMimeData that drag and drop shares.
#include "Platform/Gui/Clipboard.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/LastError.h"
#include "Platform/Gui/detail/DataTransfer.h"
#include "Platform/Gui/detail/ToolkitText.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/detail/WindowHost.h"

#include <QClipboard>
#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace qel::gui::detail {

// Marks data this process put out. Its value is the process id, so data of another running
// instance of the same program does not count as our own.
const char* const kOwnDataMime = "application/x-qel-own-data";

namespace {

std::vector<CString>& RegisteredNames()
{
    // Created once and never deleted, so the names stay usable while other static objects are
    // destroyed at exit. An entry's index gives its format number, so names may only be appended,
    // never removed or reordered.
    static auto* names = new std::vector<CString>;
    return *names;
}

constexpr UINT kFirstRegistered = 0xC000;

bool IsTextFormat(UINT format) { return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT; }

QString MimeNameOf(UINT format)
{
    // Registered formats travel by name, since numbers follow the order of registration and can
    // differ between two programs. A format named Foo becomes "application/x-qel-cf.Foo", while
    // CF_DIB becomes "application/x-qel-cf-8".
    if (format >= kFirstRegistered) {
        const auto& names = RegisteredNames();
        const std::size_t i = format - kFirstRegistered;
        if (i < names.size())
            return QStringLiteral("application/x-qel-cf.") + QString::fromStdString(qel::WideToUtf8(names[i].GetString()));
    }
    return QStringLiteral("application/x-qel-cf-%1").arg(format);
}

QString TextOfBlock(UINT format, const QByteArray& bytes)
{
    if (format == CF_UNICODETEXT) {
        const auto* p = reinterpret_cast<const wchar_t*>(bytes.constData());
        // A block can be longer than its text or lack the closing zero, so the scan stops at the
        // first zero or at the end of the block. The count is in whole wchar_t units, not bytes.
        const std::size_t max = static_cast<std::size_t>(bytes.size()) / sizeof(wchar_t);
        std::size_t n = 0;
        while (n < max && p[n] != 0)
            ++n;
        return QString::fromWCharArray(p, static_cast<qsizetype>(n));
    }
    const std::size_t n = ::strnlen(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const CString wide = qel::AnsiToWide(bytes.constData(), n);
    return ToQString(wide);
}

} // namespace

std::unique_ptr<QMimeData> MimeFromFormats(const FormatBytes& formats)
{
    auto mime = std::make_unique<QMimeData>();
    // The toolkit holds one text for all text formats. The Unicode block is preferred because the
    // narrow ones may have lost characters; the order of these tests matters when a program sets
    // several.
    const auto unicode = formats.find(CF_UNICODETEXT);
    if (unicode != formats.end())
        mime->setText(TextOfBlock(CF_UNICODETEXT, unicode->second));
    else if (const auto ansi = formats.find(CF_TEXT); ansi != formats.end())
        mime->setText(TextOfBlock(CF_TEXT, ansi->second));
    else if (const auto oem = formats.find(CF_OEMTEXT); oem != formats.end())
        mime->setText(TextOfBlock(CF_OEMTEXT, oem->second));
    for (const auto& [format, bytes] : formats)
        if (!IsTextFormat(format))
            mime->setData(MimeNameOf(format), bytes);
    mime->setData(QString::fromLatin1(kOwnDataMime), QByteArray::number(static_cast<qlonglong>(::getpid())));
    return mime;
}

bool MimeHasFormat(const QMimeData* mime, UINT format)
{
    if (mime == nullptr)
        return false;
    // Any text answers for all three text formats, so a program that set only CF_UNICODETEXT can
    // be asked for CF_TEXT; BlockFromMime converts.
    if (IsTextFormat(format))
        return mime->hasText();
    return mime->hasFormat(MimeNameOf(format));
}

// Makes a new block on each call, which the caller must free, or null when the format is not
// there.
HGLOBAL BlockFromMime(const QMimeData* mime, UINT format)
{
    if (!MimeHasFormat(mime, format))
        return nullptr;
    if (format == CF_UNICODETEXT) {
        const std::wstring text = mime->text().toStdWString();
        // The closing zero is counted in: "ab" takes three wchar_t. The narrow branch below uses
        // the converted length, as one character may take several bytes.
        return qel::GlobalFromBytes(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    if (IsTextFormat(format)) {
        const std::wstring text = mime->text().toStdWString();
        const CStringA ansi = qel::WideToAnsi(text.c_str(), text.size());
        return qel::GlobalFromBytes(ansi.GetString(), static_cast<std::size_t>(ansi.GetLength()) + 1);
    }
    const QByteArray bytes = mime->data(MimeNameOf(format));
    return qel::GlobalFromBytes(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The order is fixed for given data: text, then the listed system formats, then registered ones by
// number. EnumClipboardFormats relies on it, because it builds the list anew on each call.
std::vector<UINT> FormatsOf(const QMimeData* mime)
{
    std::vector<UINT> formats;
    if (mime == nullptr)
        return formats;
    if (mime->hasText()) {
        formats.push_back(CF_UNICODETEXT);
        formats.push_back(CF_TEXT);
    }
    for (UINT f : {static_cast<UINT>(CF_BITMAP), static_cast<UINT>(CF_DIB), static_cast<UINT>(CF_HDROP), static_cast<UINT>(CF_LOCALE)})
        if (mime->hasFormat(MimeNameOf(f)))
            formats.push_back(f);
    for (std::size_t i = 0; i < RegisteredNames().size(); ++i) {
        const UINT f = kFirstRegistered + static_cast<UINT>(i);
        if (mime->hasFormat(MimeNameOf(f)))
            formats.push_back(f);
    }
    return formats;
}

bool IsOwnData(const QMimeData* mime)
{
    return mime != nullptr && mime->data(QString::fromLatin1(kOwnDataMime)) == QByteArray::number(static_cast<qlonglong>(::getpid()));
}

QByteArray BytesOfBlock(HGLOBAL block)
{
    // A size of 0 also comes back for an invalid handle, so such a block is never locked.
    // Otherwise the whole block is copied, with any bytes after the text.
    const SIZE_T size = GlobalSize(block);
    if (size == 0)
        return QByteArray();
    const void* p = GlobalLock(block);
    QByteArray bytes(static_cast<const char*>(p), static_cast<qsizetype>(size));
    GlobalUnlock(block);
    return bytes;
}

UINT RegisterFormatName(const CString& name)
{
    if (name.IsEmpty())
        return 0;
    auto& names = RegisteredNames();
    // Names are compared without regard to case, so registering one again gives the same number.
    // The first new name gets 0xC000, the next 0xC001.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return kFirstRegistered + static_cast<UINT>(i);
    // Keeps the highest number at 0xC000 + 0x3FFE = 0xFFFE; a full list answers 0, which is no
    // format.
    if (names.size() >= 0x3FFF)
        return 0;
    names.push_back(name);
    return kFirstRegistered + static_cast<UINT>(names.size() - 1);
}

CString RegisteredFormatName(UINT format)
{
    const auto& names = RegisteredNames();
    if (format < kFirstRegistered || format - kFirstRegistered >= names.size())
        return CString();
    return names[format - kFirstRegistered];
}

} // namespace qel::gui::detail

using namespace qel::gui::detail;

namespace {

struct ClipboardState {
    bool open = false;
    HWND opener = nullptr;
    HWND owner = nullptr;
    // The formats set since the clipboard was opened. The toolkit takes all formats in one object,
    // so each SetClipboardData rebuilds it from this map.
    FormatBytes pending;
    // Blocks handed in by SetClipboardData and out by GetClipboardData: the
    // clipboard's until it is closed.
    std::vector<HGLOBAL> blocks;
};

ClipboardState& Clip()
{
    static ClipboardState state;
    return state;
}

QClipboard* Toolkit()
{
    // QGuiApplication must exist before its clipboard is asked for, and a clipboard call may be
    // the first use of the toolkit.
    qel::gui::EnsureToolkit();
    return QGuiApplication::clipboard();
}

const QMimeData* Current()
{
    QClipboard* clipboard = Toolkit();
    return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

void FreeBlocks(ClipboardState& s)
{
    for (HGLOBAL h : s.blocks)
        GlobalFree(h);
    s.blocks.clear();
}

} // namespace

BOOL OpenClipboard(HWND hWndNewOwner)
{
    ClipboardState& s = Clip();
    // A second open fails, even for the same window, until CloseClipboard. Opening leaves the
    // present contents alone; only the pending formats start afresh.
    if (s.open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.opener = hWndNewOwner;
    s.pending.clear();
    return TRUE;
}

BOOL CloseClipboard()
{
    ClipboardState& s = Clip();
    if (!s.open)
        return FALSE;
    // The data went to the toolkit in SetClipboardData, so closing publishes nothing. It ends the
    // life of every block handed in or out since the opening; handles from GetClipboardData must
    // not be used after it.
    FreeBlocks(s);
    s.open = false;
    s.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& s = Clip();
    if (!s.open)
        return FALSE;
    s.pending.clear();
    // Ownership passes to the window that opened the clipboard only here, and it outlasts the
    // closing.
    s.owner = s.opener;
    if (QClipboard* clipboard = Toolkit())
        clipboard->clear(QClipboard::Clipboard);
    return TRUE;
}

// On success the block belongs to the clipboard and is freed on closing; on a null answer it is
// still the caller's.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem)
{
    ClipboardState& s = Clip();
    if (!s.open || hMem == nullptr || uFormat == 0)
        return nullptr;
    QClipboard* clipboard = Toolkit();
    if (clipboard == nullptr)
        return nullptr;
    // Bitmaps travel as GDI handles, not blocks: not offered here.
    if (uFormat == CF_BITMAP)
        return nullptr;
    s.pending[uFormat] = BytesOfBlock(hMem);
    // One handle may be set under two formats, but it must be listed once, or FreeBlocks would
    // free it twice.
    if (std::find(s.blocks.begin(), s.blocks.end(), hMem) == s.blocks.end())
        s.blocks.push_back(hMem);
    // setMimeData takes ownership of the object, hence the release.
    clipboard->setMimeData(MimeFromFormats(s.pending).release(), QClipboard::Clipboard);
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat)
{
    ClipboardState& s = Clip();
    if (!s.open)
        return nullptr;
    HGLOBAL block = BlockFromMime(Current(), uFormat);
    if (block != nullptr)
        s.blocks.push_back(block);
    return block;
}

BOOL IsClipboardFormatAvailable(UINT format) { return MimeHasFormat(Current(), format) ? TRUE : FALSE; }

int CountClipboardFormats() { return static_cast<int>(FormatsOf(Current()).size()); }

// Starts with 0 and is then given its last answer. For text with a CF_DIB the list is 13, 1, 8, so
// the calls answer 13, 1, 8 and then 0.
UINT EnumClipboardFormats(UINT format)
{
    if (!Clip().open)
        return 0;
    const std::vector<UINT> formats = FormatsOf(Current());
    if (format == 0)
        return formats.empty() ? 0 : formats.front();
    const auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

UINT RegisterClipboardFormat(LPCTSTR lpszFormat) { return lpszFormat ? RegisterFormatName(lpszFormat) : 0; }

int GetClipboardFormatName(UINT format, LPTSTR lpszFormatName, int cchMaxCount)
{
    const CString name = RegisteredFormatName(format);
    if (name.IsEmpty() || lpszFormatName == nullptr || cchMaxCount <= 0)
        return 0;
    // Leaves room for the closing zero: a name of nine characters in a buffer of five is cut to
    // four, and 4 is returned.
    const int n = std::min(name.GetLength(), cchMaxCount - 1);
    std::wmemcpy(lpszFormatName, name.GetString(), static_cast<std::size_t>(n));
    lpszFormatName[n] = 0;
    return n;
}

// The stored owner counts only while the contents carry this process's mark; once another program
// has replaced them it is out of date.
HWND GetClipboardOwner() { return IsOwnData(Current()) ? Clip().owner : nullptr; }
HWND GetOpenClipboardWindow() { return Clip().open ? Clip().opener : nullptr; }

namespace qel::gui {

CString GetClipboardText()
{
    const QMimeData* mime = Current();
    if (mime == nullptr || !mime->hasText())
        return CString();
    return FromQString(mime->text());
}

bool SetClipboardText(const CString& text, HWND owner)
{
    // Fails without touching the contents if the clipboard is already open in this program.
    if (!OpenClipboard(owner))
        return false;
    EmptyClipboard();
    HGLOBAL block = qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
    const bool ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    // The refused block was not listed for freeing, so it is freed here; an accepted one is freed
    // by CloseClipboard.
    if (!ok)
        GlobalFree(block);
    CloseClipboard();
    return ok;
}

bool ClipboardHoldsOwnData() { return IsOwnData(Current()); }

} // namespace qel::gui
