// The class library's resource exception: a window class, a bitmap or
// another user-interface resource the system would not make. Thrown as a
// pointer made with new, as every exception of the class library.
#pragma once

#include "Platform/Core/Exception.h"

class CResourceException : public CException {
};

[[noreturn]] inline void AfxThrowResourceException() { throw new CResourceException; }
