// CBaseDoc: the one document class of the trading windows. A window's data
// lives in its frame and the cache, so the document never saves and never
// asks to.
#pragma once

#include "Platform/Gui/Document.h"

class CBaseDoc : public CDocument {
    DECLARE_DYNCREATE(CBaseDoc)
public:
    BOOL SaveModified() override { return TRUE; }
    BOOL IsModified() override { return FALSE; }
};
