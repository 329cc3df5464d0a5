#include "FrontEnd/Manager/framework/DropText.h"

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/Ole.h"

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

void DragUnicodeText(const CString& text)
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
    source.DoDragDrop(DROPEFFECT_COPY);
}
