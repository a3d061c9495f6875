// Runs an action and returns the kind and details of the platform exception it threw.
#pragma once
#include <functional>
#include "platform/Exceptions.h"

struct ThrownException {
    bool thrown = false;
    CRuntimeClass* kind = nullptr;
    int cause = -1;    // file or archive cause, -1 for other kinds
    CString fileName;  // file or archive name
};

inline ThrownException CatchThrown(const std::function<void()>& action)
{
    ThrownException result;
    try {
        action();
    } catch (CException* e) {
        result.thrown = true;
        result.kind = e->GetRuntimeClass();
        if (auto* f = DYNAMIC_DOWNCAST(CFileException, e)) {
            result.cause = f->m_cause;
            result.fileName = f->m_strFileName;
        } else if (auto* a = DYNAMIC_DOWNCAST(CArchiveException, e)) {
            result.cause = a->m_cause;
            result.fileName = a->m_strFileName;
        }
        e->Delete();
    }
    return result;
}

inline bool ThrowsInvalidArg(const std::function<void()>& action)
{
    return CatchThrown(action).kind == RUNTIME_CLASS(CInvalidArgException);
}
