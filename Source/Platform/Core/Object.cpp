/*
 * Answers class tests and name lookups from static CRuntimeClass records. Registrar objects built
 * during static initialisation push the address of each record into one vector behind a mutex, and
 * FromName searches that vector. IsKindOf does not use it: it starts at the object's own record
 * and follows the base getters from record to record. CObject's record is not in the vector and
 * ends the chain, its base getter being null.
 */
#include "Platform/Core/Object.h"

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Filled during static initialisation, read afterwards; the mutex covers
// libraries whose initialisers run on another thread.
std::mutex& RegistryMutex()
{
    // Local to the function so that it exists before the first registrar locks it, whichever
    // source file's statics are initialised first.
    static std::mutex m;
    return m;
}

std::vector<CRuntimeClass*>& Registry()
{
    static std::vector<CRuntimeClass*> classes;
    return classes;
}

} // namespace

qel::detail::RuntimeClassRegistrar::RuntimeClassRegistrar(CRuntimeClass* pClass)
{
    std::lock_guard lock(RegistryMutex());
    Registry().push_back(pClass);
}

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetThisClass() { return &classCObject; }

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// 0xFFFF is the schema that IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE store; IMPLEMENT_SERIAL
// passes its own.
BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }

void CObject::Serialize(CArchive&) {}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// The walk tests its own record first, so a class counts as derived from itself. A null pBaseClass
// matches no record and gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : nullptr) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // CObject has no registrar, so the search below would miss it.
    if (std::strcmp(lpszClassName, "CObject") == 0)
        return &CObject::classCObject;
    std::lock_guard lock(RegistryMutex());
    for (CRuntimeClass* p : Registry()) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    // Class names are plain ASCII identifiers.
    std::string narrow;
    for (const wchar_t* p = lpszClassName; *p; ++p)
        narrow += (*p < 0x80) ? static_cast<char>(*p) : '?';
    return FromName(narrow.c_str());
}
