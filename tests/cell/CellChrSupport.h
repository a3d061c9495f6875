// Helpers of the cell document tests that draw: the cells find a test character document
// by its path.
#pragma once
#include <windows.h>

#include "character/ChrDoc.h"
#include "graphics/ObjSet.h"

// The cells find the character document's image by its path while this lives.
class ChrDocLookup : public ICharacterImageLookup
{
public:
    explicit ChrDocLookup(CChrDoc& doc) : m_doc(doc) { m_previous = SetCharacterImageLookup(this); }
    ~ChrDocLookup() override { SetCharacterImageLookup(m_previous); }
    ChrDocLookup(const ChrDocLookup&) = delete;
    ChrDocLookup& operator=(const ChrDocLookup&) = delete;
    CChrImage* FindCharacterImage(const char* path) override
    {
        return lstrcmpiA(path, m_doc.GetPathName()) == 0 ? m_doc.GetImage() : nullptr;
    }

private:
    CChrDoc& m_doc;
    ICharacterImageLookup* m_previous;
};
