// CPreviewRunRecord::ReadVersion0: the record as the oldest preview files stored it, under
// its own keys ("_regView", "_Bg_bPreview_0", "_Obj_0_nDisplayFlag_0", ...).
#include "preview/PreviewRunRecord.h"

#include "preview/PreviewDocuments.h"
#include "preview/PreviewItem.h"

#include <cstdio>

namespace {
// Reads the keys of one record, remembering whether every one was there and parsed.
class CVersion0Reader
{
public:
    // Loads a run record from a property list by asking for each key by name: the OBJ layers and
    // their count, the BG set, the registers and the comment. ReadVersion0 passes one reader
    // through the helpers, and the reader collects failures: a missing or unparsable key clears
    // its completeness flag but the read goes on, so one pass fills whatever is available. Only a
    // count out of range ends the read early, and m_damaged tells that apart from an incomplete
    // read.
    explicit CVersion0Reader(const CPropertyList& list) : m_list(list) {}

    // name + "_%d" of index (no index for -1).
    static CString Key(const CString& name, int index = -1)
    {
        CString key(name);
        if (index >= 0) {
            CString suffix;
            suffix.Format("_%d", index);
            key += suffix;
        }
        return key;
    }
    // The integer of the key; value unchanged (and the read incomplete) when missing.
    void Int(const CString& key, int& value)
    {
        CString text;
        int number = 0;
        // Parsing goes into a local first, so a text that is no number can't disturb value. sscanf
        // accepts leading digits, so "12abc" reads as 12.
        if (m_list.GetValueOf(key, text) && sscanf(text.GetString(), "%d", &number) == 1)
            value = number;
        else
            m_complete = false;
    }
    // The same for a register of 16 bits (its low bits kept) or 32 bits.
    void Word(const CString& key, WORD& value)
    {
        // Starting from the current value makes a missing key write back what was there. A stored
        // -1 becomes 0xFFFF and 65537 becomes 1.
        int number = value;
        Int(key, number);
        value = (WORD)(number & 0xFFFF);
    }
    void Dword(const CString& key, DWORD& value)
    {
        // A register with its top bit set can be stored as a negative decimal: -2147483648 becomes
        // 0x80000000.
        int number = (int)value;
        Int(key, number);
        value = (DWORD)number;
    }
    // The text of the key as stored.
    void Text(const CString& key, CString& value)
    {
        if (!m_list.GetValueOf(key, value))
            m_complete = false;
    }
    // The file named under key + "_File", resolved as a linked file.
    void File(const CString& key, CPreviewRunFile& file)
    {
        CString name;
        // The document is dropped before the key is looked up, so a missing key keeps the former
        // path but not the document found for it.
        file.document = nullptr;
        if (!m_list.GetValueOf(key + "_File", name)) {
            m_complete = false;
            return;
        }
        name = DecodePathValue(name);
        // An unset name gives an empty path and still counts as read; only a missing key makes the
        // read incomplete.
        file.path = IsUnsetFileName(name) ? CString() : GetPreviewDocuments().ResolveFileName(name, nullptr);
    }
    bool IsComplete() const { return m_complete; }
    void SetIncomplete() { m_complete = false; }

private:
    const CPropertyList& m_list;
    bool m_complete = true;
};

// One OBJ layer under its prefix; false when its entry count is out of range.
bool ReadObjLayer(CVersion0Reader& reader, const CString& prefix, CPreviewRunObjLayer& layer)
{
    reader.Int(prefix + "_bPreview", layer.shown);
    reader.File(prefix + "_Chr", layer.characterFile);
    reader.File(prefix + "_Obj", layer.cellFile);
    reader.File(prefix + "_Pal", layer.paletteFile);
    reader.File(prefix + "_MultiCell", layer.multiCellFile);
    reader.Int(prefix + "_bUseExPal", layer.usesExtendedPalette);
    int count = 0;
    reader.Int(prefix + "_nDisplayCnt", count);
    // The limit is checked before the resize, so a wild count can't allocate memory. A missing
    // count key leaves 0, which empties the entries, and the priority is still read.
    if (count < 0 || count > MaxPreviewAnimations)
        return false;
    layer.entries.resize((size_t)count);
    for (int k = 0; k < count; ++k) {
        PreviewRunAnimationEntry& entry = layer.entries[(size_t)k];
        CString key;
        // For k = 1 and a prefix ending in "_Obj_0" this gives a key ending in
        // "_Obj_0_nDisplayFlag_1".
        key.Format("%s_nDisplayFlag_%d", prefix.GetString(), k);
        reader.Int(key, entry.shown);
        key.Format("%s_nAnimNum_%d", prefix.GetString(), k);
        reader.Int(key, entry.animationNumber);
        key.Format("%s_ptCoordinate_X_%d", prefix.GetString(), k);
        reader.Int(key, entry.x);
        key.Format("%s_ptCoordinate_Y_%d", prefix.GetString(), k);
        reader.Int(key, entry.y);
        key.Format("%s_strComment_%d", prefix.GetString(), k);
        reader.Text(key, entry.text);
        key.Format("%s_nIsMultiCell_%d", prefix.GetString(), k);
        reader.Int(key, entry.multiCell);
    }
    reader.Int(prefix + "_nPriority", layer.priority);
    return true;
}

void ReadBgSet(CVersion0Reader& reader, const CString& bg, CPreviewRunBgSet& set)
{
    reader.Int(bg + "_bEnable", set.enabled);
    for (int i = 0; i < 4; ++i) {
        reader.Int(CVersion0Reader::Key(bg + "_bPreview", i), set.shown[i]);
        reader.File(CVersion0Reader::Key(bg + "_Chr", i), set.characterFile[i]);
        reader.File(CVersion0Reader::Key(bg + "_Scr", i), set.screenFile[i]);
        reader.File(CVersion0Reader::Key(bg + "_ExPal", i), set.extPaletteFile[i]);
        reader.Int(CVersion0Reader::Key(bg + "_bUseExPal", i), set.usesExtendedPalette[i]);
        reader.Int(CVersion0Reader::Key(bg + "_nPriority", i), set.priority[i]);
        // The fields of POINT are LONG and can't bind to an int reference, so the coordinates pass
        // through locals; a missing key therefore gives 0 here instead of keeping the former
        // scroll value.
        int x = 0, y = 0;
        reader.Int(CVersion0Reader::Key(bg + "_ptCoordinate_X", i), x);
        reader.Int(CVersion0Reader::Key(bg + "_ptCoordinate_Y", i), y);
        set.scroll[i].x = x;
        set.scroll[i].y = y;
        reader.Text(CVersion0Reader::Key(bg + "_strComment", i), set.text[i]);
    }
    reader.File(bg + "_Pal", set.normalPaletteFile);
}
}  // namespace

bool CPreviewRunRecord::ReadVersion0(const CPropertyList& list, const char* prefix)
{
    const CString p(prefix ? prefix : "");
    CVersion0Reader reader(list);
    m_damaged = false;

    int layers = 0;
    reader.Int(p + "_nObjs", layers);
    if (layers < 0 || layers > MaxVersion0ObjLayers) {
        m_damaged = true;
        return false;
    }
    CPreviewRunObjLayer* layer = &m_objLayers;
    // The layer is read before the count is tested, since the record always has its first layer: a
    // count of 0 or 1 reads only layer 0, while 3 reads layers 0, 1 and 2 and appends twice.
    for (int j = 0;; ++j) {
        CString layerPrefix;
        layerPrefix.Format("%s_%d", (p + "_Obj").GetString(), j);
        if (!ReadObjLayer(reader, layerPrefix, *layer)) {
            m_damaged = true;
            return false;
        }
        if (j >= layers - 1)
            break;
        layer = AppendObjLayer(*layer);
    }

    ReadBgSet(reader, p + "_Bg", m_bg);
    reader.Dword(p + "_regView", m_displayControl);
    for (int i = 0; i < 4; ++i)
        reader.Word(CVersion0Reader::Key(p + "_regBg", i), m_bgControl[i]);
    reader.Dword(p + "_regRamBank0", m_bankControl[0]);
    reader.Dword(p + "_regRamBank1", m_bankControl[1]);
    reader.Word(p + "_regInsideWnd", m_insideWindow);
    reader.Word(p + "_regOutsideWnd", m_outsideWindow);
    for (int i = 0; i < 2; ++i) {
        reader.Word(CVersion0Reader::Key(p + "_regWndPosX", i), m_windowHorizontal[i]);
        reader.Word(CVersion0Reader::Key(p + "_regWndPosY", i), m_windowVertical[i]);
    }
    reader.Word(p + "_regColorEffect", m_colorEffect);
    reader.Word(p + "_regAlphaBlending", m_alphaBlending);
    reader.Word(p + "_regBrightness", m_brightness);
    reader.Word(p + "_regMosaicSize", m_mosaicSize);
    reader.Word(p + "_regMasterBrightness", m_masterBrightness);
    CString comment;
    reader.Text(p + "_Comment", comment);
    // The text goes through a local to be unescaped, so m_comment is replaced even when its key is
    // missing, unlike the register fields, which then keep their values.
    m_comment = UnescapePreviewText(comment);
    return reader.IsComplete();
}
