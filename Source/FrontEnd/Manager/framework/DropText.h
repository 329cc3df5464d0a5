// The text of dropped, pasted and copied data.
#pragma once

#include "Platform/Core/GlobalMemory.h"
#include "Platform/Core/String.h"

struct tagRECT;
class CDragAndDropInfo;
class CListCtrl;
class COleDataObject;

// True with `text` when the data offers Unicode text; read up to its NUL and
// never past its block.
bool ReadDroppedText(const COleDataObject* data, CString& text);

// The symbol a dropped CDragAndDropInfo text names: the first entry of its
// second list (tag 2), else its first symbol; empty when it names none.
CString DroppedSymbol(const CString& text);
// The same for a record already read.
CString DroppedSymbol(const CDragAndDropInfo& info);

// Drags `text` as Unicode text with the copy effect; nothing for an empty
// text. `image`: the screen rectangle whose contents show as the drag image
// (none without it).
void DragUnicodeText(const CString& text, const tagRECT* image = nullptr);
// Drags `text` of a list's rows so; the focused row's rectangle (when a row
// has the focus) is the drag's image.
void DragListRowsText(CListCtrl& list, const CString& text);

// The text as a movable CF_UNICODETEXT block (nullptr when memory runs out).
HGLOBAL UnicodeTextBlock(const CString& text);
// The text on the clipboard as CF_UNICODETEXT.
void CopyTextToClipboard(const CString& text);
// Every row of a list selected.
void SelectAllListRows(CListCtrl& list);
