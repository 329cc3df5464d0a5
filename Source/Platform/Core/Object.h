// CObject and run-time class information: IsKindOf, RUNTIME_CLASS and
// creation of an object from its class (the document templates create frames,
// documents and views that way).
//
// A class takes part with DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC (class test
// only) or DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE (also creatable; the class
// needs a default constructor, which may be protected). Each class's record
// names its base record, so IsKindOf walks a chain of static records.
#pragma once

#include "Platform/Core/WinTypes.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();

    // A new object of the class, or nullptr when the class is not creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // The record of a class that took part in IMPLEMENT_*, by its name.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
};

namespace qel::detail {
// Makes a class findable by name; IMPLEMENT_* places one per class.
struct RuntimeClassRegistrar {
    explicit RuntimeClassRegistrar(CRuntimeClass* pClass);
};
} // namespace qel::detail

class CObject {
public:
    virtual ~CObject() = default;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    static CRuntimeClass* GetThisClass();                                                          \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define QEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                   \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
        wSchema, pfnNew, &base_class_name::GetThisClass};                                          \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }           \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; } \
    static const qel::detail::RuntimeClassRegistrar qelRegistrar##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    QEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    QEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    QEL_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, &class_name::CreateObject)

// Checked down-casts: nullptr (DYNAMIC_DOWNCAST) when the object is not of the class.
#define DYNAMIC_DOWNCAST(class_name, object)                                                       \
    ((object) != nullptr && (object)->IsKindOf(RUNTIME_CLASS(class_name))                          \
            ? static_cast<class_name*>(object)                                                     \
            : nullptr)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
