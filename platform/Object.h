// CObject and run-time class information: class names, kind tests through the base
// chain, dynamic creation, and creation by class name. Classes that use the
// IMPLEMENT_ macros register their name when the program starts; a class in a static
// library is found by name only when its object file is linked into the program.
#pragma once
#include <windows.h>

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;      // the class name as written in code
    int m_nObjectSize;                // sizeof the class
    CObject* (*m_pfnCreateObject)();  // creates an object; nullptr when not creatable
    CRuntimeClass* m_pBaseClass;      // the base class; nullptr for CObject

    // New object of this class (nullptr when not dynamically creatable or creation failed).
    CObject* CreateObject() const;
    // TRUE when this class is base or one of its derived classes.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
    // The registered class of that name; nullptr when unknown.
    static CRuntimeClass* FromName(const char* className);
    // New object of the registered class of that name; nullptr when unknown or not creatable.
    static CObject* CreateObject(const char* className);
};

// Adds a class to the by-name registry; used by the IMPLEMENT_ macros.
struct CRuntimeClassRegistrar {
    explicit CRuntimeClassRegistrar(CRuntimeClass* runtimeClass);
};

class CObject
{
public:
    virtual ~CObject();
    // The run-time class of the object's most derived class.
    virtual CRuntimeClass* GetRuntimeClass() const;
    // The run-time class of CObject.
    static CRuntimeClass* GetThisClass();
    // TRUE when the object is of that class or derived from it.
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;
    // Saves or loads the object; the base does nothing.
    virtual void Serialize(CArchive& ar);
    // Consistency check hook; the base does nothing.
    virtual void AssertValid() const {}

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    [[maybe_unused]] static CRuntimeClass* GetThisClass();                                                   \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define TESSARIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, create)                                       \
    CRuntimeClass class_name::class##class_name = {#class_name, (int)sizeof(class_name), create,             \
                                                   RUNTIME_CLASS(base_name)};                                \
    CRuntimeClass* class_name::GetThisClass() { return &class_name::class##class_name; }                     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class_name::class##class_name; }            \
    static const CRuntimeClassRegistrar tessarinRegistrar_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                                             \
    TESSARIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                                           \
    CObject* class_name::CreateObject() { return new class_name; }                                           \
    TESSARIN_IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema) IMPLEMENT_DYNCREATE(class_name, base_name)

// The object as T* when it is of the kind of cls, else nullptr (DYNAMIC_DOWNCAST's work).
template <class T, class O>
T* DowncastToKind(O* object, CRuntimeClass* cls)
{
    return object != nullptr && object->IsKindOf(cls) ? static_cast<T*>(object) : nullptr;
}

// The object as class_name* when it is of that kind, else nullptr. The object expression
// is evaluated once, so it may be a call such as GetNextView(pos).
#define DYNAMIC_DOWNCAST(class_name, object) DowncastToKind<class_name>((object), RUNTIME_CLASS(class_name))
