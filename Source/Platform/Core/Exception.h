// The class library's exception base. As there, exceptions are thrown as
// pointers to objects made with new, and the handler that catches one
// releases it with Delete:
//
//     try { CFile f(name, CFile::modeRead); ... }
//     catch (CFileException* e) { ...; e->Delete(); }
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CException {
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    virtual ~CException() = default;

    // The message into `buffer` of `size` characters (cut to fit);
    // `helpContext` receives 0. FALSE when there is no message.
    virtual BOOL GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext = nullptr) const;
    void Delete() { delete this; }
};

inline BOOL CException::GetErrorMessage(LPTSTR buffer, UINT size, UINT* helpContext) const
{
    if (helpContext) *helpContext = 0;
    if (buffer && size > 0) buffer[0] = 0;
    return FALSE;
}
