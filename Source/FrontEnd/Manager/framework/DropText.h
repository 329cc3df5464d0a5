// The text of dropped or pasted data.
#pragma once

#include "Platform/Core/String.h"

class COleDataObject;

// True with `text` when the data offers Unicode text; read up to its NUL and
// never past its block.
bool ReadDroppedText(const COleDataObject* data, CString& text);

// Drags `text` as Unicode text with the copy effect; nothing for an empty
// text.
void DragUnicodeText(const CString& text);
