// The per-thread maps from system handles to the layer's wrapper objects: permanent
// entries for objects that own their handle, temporary wrappers for foreign handles that
// live until the next idle time. Used by CWnd, CMenu, CDC and the GDI objects.
#pragma once

#include <windows.h>

#include <memory>
#include <unordered_map>
#include <vector>

template <class Object, class Handle>
class HandleMap
{
public:
    // The permanent object of h, or nullptr.
    Object* LookupPermanent(Handle h) const
    {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    // The temporary wrapper of h, or nullptr.
    Object* LookupTemporary(Handle h) const
    {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second.get();
    }
    void SetPermanent(Handle h, Object* object) { m_permanent[h] = object; }
    void RemovePermanent(Handle h, Object* object)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == object)
            m_permanent.erase(it);
    }
    // Stores a new temporary wrapper made by make(); returns it.
    template <class Make>
    Object* AddTemporary(Handle h, Make make)
    {
        std::unique_ptr<Object> object = make();
        Object* raw = object.get();
        m_temporary[h] = std::move(object);
        return raw;
    }
    // Deletes every temporary wrapper; release() detaches the handle first so the wrapper's
    // destructor does not free a handle it never owned.
    template <class Release>
    void DeleteTemporaries(Release release)
    {
        // Move out first: a destructor may call back into the map.
        std::unordered_map<Handle, std::unique_ptr<Object>> doomed;
        doomed.swap(m_temporary);
        for (auto& entry : doomed)
            release(entry.second.get());
        doomed.clear();
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, std::unique_ptr<Object>> m_temporary;
};

// One map per thread and wrapper kind; never destroyed (no thread-exit destructors).
template <class Object, class Handle>
HandleMap<Object, Handle>& ThreadHandleMap()
{
    thread_local HandleMap<Object, Handle>* map = nullptr;
    if (map == nullptr)
        map = new HandleMap<Object, Handle>;
    return *map;
}
