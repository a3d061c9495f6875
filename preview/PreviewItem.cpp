// CPreviewItem: keys, State, the entry readers and writers, and the text escaping.
#include "preview/PreviewItem.h"

#include "preview/DisplayRegisters.h"

#include <cstring>
#include <cstdio>
#include <string>

// Items form a tree in which keys grow downwards, each item adding its prefix to its parent's key,
// while questions about the file travel upwards through m_parent until an override answers or the
// top item gives the default. The entry helpers return 1 or 0 so that callers can AND the results
// and still process every entry. Parents are raw pointers and must outlive their use by the
// children.
CPreviewItem::CPreviewItem(const char* prefix, DWORD state) : m_prefix(prefix ? prefix : ""), m_state(state)
{}

CPreviewItem::~CPreviewItem() = default;

CPreviewItem* CPreviewItem::GetParent() const { return m_parent; }
CString CPreviewItem::GetPrefix() const { return m_prefix; }
DWORD CPreviewItem::GetState() const { return m_state; }

CPreviewPosition CPreviewItem::RotatePoint(const CPreviewPosition& point, const CPreviewPosition& centre,
                                           double degrees) const
{
    return CDisplayRegisters::RotatePoint(point, centre, degrees);
}

void CPreviewItem::SetParent(CPreviewItem* parent) { m_parent = parent; }
void CPreviewItem::SetPrefix(const char* prefix) { m_prefix = prefix ? prefix : ""; }
void CPreviewItem::SetState(DWORD state) { m_state = state; }
// Bits are not limited to mask: 0xB with mask 0x8 and bits 0 gives 0x3, but any bit outside mask
// is set too.
void CPreviewItem::ModifyState(DWORD mask, DWORD bits) { m_state = (m_state & ~mask) | bits; }
void CPreviewItem::Reset() {}

int CPreviewItem::WriteInt(CPropertyList* list, const char* key, long value) const
{
    if (list == nullptr || key == nullptr)
        return 0;
    list->SetIntValue(key, value);
    return 1;
}

int CPreviewItem::WriteString(CPropertyList* list, const char* key, const char* text) const
{
    if (list == nullptr || key == nullptr)
        return 0;
    list->SetValue(key, text ? text : "");
    return 1;
}

int CPreviewItem::ReadInt(const CPropertyList* list, const char* key, int& out) const
{
    CString value;
    if (list == nullptr || key == nullptr || !list->GetValueOf(key, value))
        return 0;
    // Parsing into a local keeps out intact on failure. Trailing text is ignored, so "12abc" reads
    // as 12.
    int number = 0;
    if (sscanf(value.GetString(), "%d", &number) != 1)
        return 0;
    out = number;
    return 1;
}

int CPreviewItem::ReadString(const CPropertyList* list, const char* key, CString& out) const
{
    if (list == nullptr || key == nullptr)
        return 0;
    return list->GetValueOf(key, out) ? 1 : 0;
}

int CPreviewItem::ReadComment(const CPropertyList* list, const char* key, CString& out) const
{
    CString text;
    if (!ReadString(list, key, text))
        return 0;
    // An item without a parent reports version 4, so its comments are unescaped.
    const bool escaped = GetFileVersion() == 4 || GetFileVersion() == 1;
    out = escaped ? UnescapePreviewText(text) : text;
    return 1;
}

int CPreviewItem::Write(CPropertyList* list, const char* parentKey) const
{
    return WriteInt(list, MakeKey(parentKey) + "State", (long)m_state);
}

int CPreviewItem::Read(const CPropertyList* list, const char* parentKey)
{
    // Starting from the current State makes the unconditional assignment below harmless when the
    // entry is missing.
    int state = (int)m_state;
    const int result = ReadInt(list, MakeKey(parentKey) + "State", state);
    m_state = (DWORD)state;
    return result;
}

CString CPreviewItem::GetBasePath() const { return m_parent ? m_parent->GetBasePath() : CString(); }

CPreviewItem* CPreviewItem::GetRoot() { return m_parent ? m_parent->GetRoot() : this; }

int CPreviewItem::GetFileVersion() const { return m_parent ? m_parent->GetFileVersion() : 4; }

void CPreviewItem::MarkDamaged()
{
    if (m_parent)
        m_parent->MarkDamaged();
}

bool CPreviewItem::ReadCount(const CPropertyList* list, const char* key, int maxCount, int& count)
{
    // ReadInt leaves its output alone on failure, so this zero is what a missing entry yields, and
    // that still returns true. With maxCount 4, a stored 5 or -1 gives count 0 and false.
    count = 0;
    ReadInt(list, key, count);
    if (count < 0 || count > maxCount) {
        count = 0;
        MarkDamaged();
        return false;
    }
    return true;
}

CString CPreviewItem::MakeKey(const char* parentKey) const
{
    CString key(parentKey ? parentKey : "");
    // No separator is added: parent key "A_" and prefix "File_" give "A_File_", to which callers
    // append the field name.
    key += m_prefix;
    return key;
}

CString CPreviewItem::IndexedKey(const CString& key, int index)
{
    CString indexed;
    // Four digits are a minimum: 12 becomes "0012", while 10000 takes five.
    indexed.Format("%s%04d", key.GetString(), index);
    return indexed;
}

// ---------------------------------------------------------------------------------------
// texts

namespace {
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // The terminating zero also lands here, which stops the escape test in UnescapePreviewText at
    // the end of the text.
    return -1;
}
}  // namespace

CString EscapePreviewText(const char* text)
{
    // The property list's own escaping; only the reading differs (see below).
    const char* plain = text ? text : "";
    CString escaped;
    EscapePropertyValue(escaped, (const BYTE*)plain, (int)strlen(plain));
    return escaped;
}

// Unlike the property list's decoding, a broken escape stays as written and a zero byte is
// dropped instead of ending the text, so comments written by older versions read back whole.
CString UnescapePreviewText(const char* text)
{
    std::string decoded;
    for (const char* p = text ? text : ""; *p != '\0'; ++p) {
        // The tests run left to right, so p[2] is read only after p[1] proved to be a digit. A
        // text ending in "%4" therefore keeps both characters.
        if (p[0] == '%' && HexValue(p[1]) >= 0 && HexValue(p[2]) >= 0) {
            const char byte = (char)(HexValue(p[1]) * 16 + HexValue(p[2]));
            // A zero byte would end the text: it is dropped.
            if (byte != '\0')
                decoded += byte;
            // With the loop's own step this passes all three characters. Decoded bytes are not
            // examined again: "%2541" becomes "%41", not "A".
            p += 2;
        } else {
            decoded += *p;
        }
    }
    return CString(decoded.c_str());
}

bool IsUnsetFileName(const char* name)
{
    // Only a single blank counts as unset; two blanks, or a blank followed by text, are a name.
    return name == nullptr || name[0] == '\0' || (name[0] == ' ' && name[1] == '\0');
}
