// CPreviewWindowItem: the window rectangles and their entries.
#include "preview/PreviewWindowItem.h"

// Keeps the two window rectangles of a preview setup and stores them as named entries of a
// property list. Write and Read let CPreviewItem handle its part first, then both go through
// ForEachSide, so that entry names and order cannot differ between them.
CPreviewWindowItem::CPreviewWindowItem() : CPreviewItem("Window_", StatePerBgNumber)
{
    CPreviewWindowItem::Reset();
}

namespace {
// The fields of rectangle r with their entry names, in file order.
template <class Rect, class F>
void ForEachSide(Rect& rect, int r, F f)
{
    CString name;
    name.Format("WindowRect%dLeft", r);
    f(name, rect.left);
    name.Format("WindowRect%dRight", r);
    f(name, rect.right);
    name.Format("WindowRect%dTop", r);
    f(name, rect.top);
    name.Format("WindowRect%dBottom", r);
    f(name, rect.bottom);
}
}  // namespace

void CPreviewWindowItem::Reset()
{
    m_state = StatePerBgNumber;
    m_windowRect[0] = m_windowRect[1] = RECT{};
}

int CPreviewWindowItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Write(list, parentKey);
    for (int r = 0; r < 2; ++r)
        ForEachSide(m_windowRect[r], r, [&](const CString& name, const LONG& value) {
            result &= WriteInt(list, key + name, value);
        });
    return result;
}

int CPreviewWindowItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    for (int r = 0; r < 2; ++r)
        ForEachSide(m_windowRect[r], r, [&](const CString& name, LONG& value) {
            // ReadInt works on an int while the field is a LONG, so the value passes through
            // number. It starts with the current field, which therefore survives when ReadInt
            // leaves number alone.
            int number = (int)value;
            result &= ReadInt(list, key + name, number);
            value = number;
        });
    return result;
}
