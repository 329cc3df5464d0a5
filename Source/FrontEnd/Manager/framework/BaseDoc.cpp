/*
 * Turns a nonzero result of the framework's new-document step into TRUE.
 */
#include "FrontEnd/Manager/framework/BaseDoc.h"

IMPLEMENT_DYNCREATE(CBaseDoc, CDocument)

BOOL CBaseDoc::OnNewDocument()
{
    return CDocument::OnNewDocument() ? TRUE : FALSE;
}
