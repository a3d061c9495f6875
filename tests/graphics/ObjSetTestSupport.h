// Helpers of the object-set tests: OBJ records, a character-image lookup that answers one
// path, and a check for the platform's invalid-argument exception.
#pragma once
#include <functional>
#include <string>

#include "graphics/ChrImage.h"
#include "graphics/ObjSet.h"
#include "platform/Exceptions.h"

inline ObjRecord MakeObj(int x, int y, int sizeCode = 0x11, int name = 0, int mode = 7)
{
    ObjRecord r = {};
    r.x = x;
    r.y = y;
    r.sizeCode = BYTE(sizeCode);
    r.name = WORD(name);
    r.mode = WORD(mode);
    return r;
}

// Answers one path with one character image while it lives.
class FakeCharacterLookup : public ICharacterImageLookup
{
public:
    FakeCharacterLookup(const char* path, CChrImage* image) : m_path(path), m_image(image)
    {
        m_previous = SetCharacterImageLookup(this);
    }
    ~FakeCharacterLookup() override { SetCharacterImageLookup(m_previous); }
    CChrImage* FindCharacterImage(const char* path) override
    {
        return lstrcmpiA(path, m_path.c_str()) == 0 ? m_image : nullptr;
    }

private:
    std::string m_path;
    CChrImage* m_image;
    ICharacterImageLookup* m_previous;
};

// True when the action throws the platform's invalid-argument exception.
inline bool ThrowsInvalidArg(const std::function<void()>& action)
{
    try {
        action();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// An object set whose Shift key state the test decides.
class TestObjSet : public CObjSet
{
public:
    TestObjSet() : CObjSet("chars.zcg") {}
    bool shift = false;

protected:
    bool IsShiftHeld() const override { return shift; }
};
