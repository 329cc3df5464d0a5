#include "FrontEnd/Manager/framework/DropText.h"

#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Ole.h"

#include <cstring>

bool ReadDroppedText(const COleDataObject* data, CString& text)
{
    text.Empty();
    if (data == nullptr || !data->IsDataAvailable(CF_UNICODETEXT))
        return false;
    HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT);
    if (block == nullptr)
        return false;
    if (const auto* chars = static_cast<const TCHAR*>(::GlobalLock(block))) {
        const SIZE_T most = ::GlobalSize(block) / sizeof(TCHAR);
        SIZE_T length = 0;
        while (length < most && chars[length] != 0)
            ++length;
        text = CString(chars, static_cast<int>(length));
        ::GlobalUnlock(block);
    }
    ::GlobalFree(block);
    return true;
}

CString DroppedSymbol(const CString& text)
{
    CDragAndDropInfo info;
    info.DecodeFixString(text);
    return DroppedSymbol(info);
}

CString DroppedSymbol(const CDragAndDropInfo& info)
{
    CString symbol = !info.m_AcctList.IsEmpty() ? info.m_AcctList.GetHead() : CString();
    if (symbol.IsEmpty() && !info.m_SymList.IsEmpty())
        symbol = info.m_SymList.GetHead();
    return symbol;
}

void DragUnicodeText(const CString& text, const tagRECT* image)
{
    if (text.IsEmpty())
        return;
    // The wide text with its terminating zero.
    HGLOBAL block =
        qel::GlobalFromBytes(text.GetString(), (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(TCHAR));
    if (block == nullptr)
        return;
    COleDataSource source;
    source.CacheGlobalData(CF_UNICODETEXT, block);
    source.DoDragDrop(DROPEFFECT_COPY, image);
}

void DragListRowsText(CListCtrl& list, const CString& text)
{
    CRect image;
    const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && list.GetItemRect(focused, &image, LVIR_BOUNDS)) {
        list.ClientToScreen(&image);
        DragUnicodeText(text, &image);
    } else {
        DragUnicodeText(text);
    }
}

HGLOBAL UnicodeTextBlock(const CString& text)
{
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, bytes);
    if (block == nullptr)
        return nullptr;
    void* at = ::GlobalLock(block);
    if (at == nullptr) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(at, text.GetString(), bytes);
    ::GlobalUnlock(block);
    return block;
}

void CopyTextToClipboard(const CString& text)
{
    HGLOBAL block = UnicodeTextBlock(text);
    if (block == nullptr)
        return;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, block);
    source->SetClipboard();
}

void SelectAllListRows(CListCtrl& list)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
}
