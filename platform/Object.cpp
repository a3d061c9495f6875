// Run-time classes: the kind test walks the base chain; the by-name registry lives in a
// function so that it exists before any class registers during static initialisation.
#include "Object.h"
#include "Exceptions.h"
#include <cstring>
#include <map>
#include <new>
#include <string>

namespace {
std::map<std::string, CRuntimeClass*>& Registry()
{
    static std::map<std::string, CRuntimeClass*> registry;
    return registry;
}
}  // namespace

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr, nullptr};
static const CRuntimeClassRegistrar tessarinRegistrar_CObject(&CObject::classCObject);

CRuntimeClassRegistrar::CRuntimeClassRegistrar(CRuntimeClass* runtimeClass)
{
    // The first class of a name wins; a duplicate name would be a programming error.
    Registry().emplace(runtimeClass->m_lpszClassName, runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == base)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (className == nullptr)
        return nullptr;
    auto found = Registry().find(className);
    return found == Registry().end() ? nullptr : found->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* runtimeClass = FromName(className);
    return runtimeClass ? runtimeClass->CreateObject() : nullptr;
}

CObject::~CObject() = default;
CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }
CRuntimeClass* CObject::GetThisClass() { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

void CObject::Serialize(CArchive&) {}
