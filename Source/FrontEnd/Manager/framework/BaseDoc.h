// CBaseDoc: the one document class of the trading windows. A window's data
// lives in its frame and the cache, so the document is never saved and
// closing a window never asks to save it. Its title is the window's (see
// CBaseFrame::SetWindowTitle).
#pragma once

#include "Platform/Gui/Document.h"

class CBaseDoc : public CDocument {
    DECLARE_DYNCREATE(CBaseDoc)
public:
    // The framework's new document, its result as a yes or no.
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override {}
    BOOL SaveModified() override { return TRUE; }
    BOOL IsModified() override { return FALSE; }
};
