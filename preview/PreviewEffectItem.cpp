// CPreviewEffectItem: the effect values and their entries.
#include "preview/PreviewEffectItem.h"

// Holds seven integer effect values that start at zero and are stored under keys built from the
// parent key. Reset, Write and Read all go through ForEachField, so a value added to that one list
// is cleared, saved and loaded alike.
CPreviewEffectItem::CPreviewEffectItem() : CPreviewItem("Effect_", StatePerBgNumber)
{
    CPreviewEffectItem::Reset();
}

// Self is deduced as const in Write and non-const in Read and Reset, so one list serves both
// directions. The name strings form the stored keys: changing one stops existing values from being
// found.
template <class Self, class F>
void CPreviewEffectItem::ForEachField(Self& self, F f)
{
    f("AlphaCoefficient0", self.m_alphaCoefficient0);
    f("AlphaCoefficient1", self.m_alphaCoefficient1);
    f("BrightCoefficient", self.m_brightCoefficient);
    f("BgMosaicSizeX", self.m_bgMosaicSizeX);
    f("BgMosaicSizeY", self.m_bgMosaicSizeY);
    f("ObjMosaicSizeX", self.m_objMosaicSizeX);
    f("ObjMosaicSizeY", self.m_objMosaicSizeY);
}

void CPreviewEffectItem::Reset()
{
    m_state = StatePerBgNumber;
    ForEachField(*this, [](const char*, int& value) { value = 0; });
}

int CPreviewEffectItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    // Results are combined with &=, so the remaining fields are still written after one fails.
    ForEachField(*this,
                 [&](const char* name, const int& value) { result &= WriteInt(list, key + name, value); });
    return result;
}

int CPreviewEffectItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    ForEachField(*this, [&](const char* name, int& value) { result &= ReadInt(list, key + name, value); });
    return result;
}
