// CPreviewDetail: the root's entries and the version switch of the reader.
#include "preview/PreviewDetail.h"

#include "preview/PreviewRunRecord.h"

// Holds the setup's five parts as one tree and moves it to and from a property list. The
// constructor makes this object the parent of each part before resetting them. Write and Read pass
// the root's key down to the parts in the order GetItems gives, while a version 0 list goes
// through a run record instead.
CPreviewDetail::CPreviewDetail() : CPreviewItem("PreviewDetail_", 0)
{
    for (CPreviewItem* item : GetItems())
        item->SetParent(this);
    CPreviewDetail::Reset();
}

std::vector<CPreviewItem*> CPreviewDetail::GetItems() const
{
    CPreviewDetail* self = const_cast<CPreviewDetail*>(this);
    return {&self->m_group, &self->m_cell, &self->m_rambank, &self->m_effect, &self->m_window};
}

void CPreviewDetail::Reset()
{
    m_state = 0;
    m_version = CurrentVersion;
    for (CPreviewItem* item : GetItems())
        item->Reset();
}

int CPreviewDetail::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    // &= does not short-circuit: after one failed entry the rest are still written, and the result
    // is 0.
    int result = CPreviewItem::Write(list, parentKey);
    result &= WriteInt(list, key + "Version", m_version);
    result &= WriteString(list, key + "Comment", EscapePreviewText(m_comment));
    for (const CPreviewItem* item : GetItems())
        result &= item->Write(list, key);
    return result;
}

int CPreviewDetail::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    m_damaged = false;
    Reset();
    int result = CPreviewItem::Read(list, parentKey);
    // Reset has set 4, so 0 is put in first: a list without a Version entry is then taken as
    // version 0.
    m_version = 0;
    ReadInt(list, key + "Version", m_version);
    if (m_version == 0) {
        result = ReadVersion0(list);
    } else if (m_version < 0 || m_version > CurrentVersion) {
        // Worked out before Reset, which sets m_version back to 4. Version 5 gives ReadNewer, -1
        // ReadDamaged.
        const bool newer = m_version > CurrentVersion;
        Reset();
        m_readStatus = newer ? ReadNewer : ReadDamaged;
        return 0;
    } else {
        const bool current = m_version == 4 || m_version == 1;
        result &= ReadComment(list, key + "Comment", m_comment);
        for (CPreviewItem* item : GetItems())
            result &= item->Read(list, key);
        if (m_version == 2)
            for (auto& layer : m_group.m_screens)
                layer->m_startPositionX = layer->m_startPositionY = 0;
        // Versions 2 and 3 become 4, but only now, as the items can ask GetFileVersion while they
        // read. Version 1 keeps its number and is written back as 1.
        if (!current)
            m_version = CurrentVersion;
    }
    m_readStatus = m_damaged ? ReadDamaged : (result ? ReadComplete : ReadPartial);
    return m_damaged ? 0 : result;
}

int CPreviewDetail::ReadVersion0(const CPropertyList* list)
{
    CString value;
    // A list without any key of the record is no preview setup at all.
    if (list == nullptr || (!list->GetValueOf("_regView", value) && !list->GetValueOf("_nObjs", value))) {
        m_damaged = true;
        return 0;
    }
    CPreviewRunRecord record;
    const bool complete = record.ReadVersion0(*list, nullptr);
    // Returning before ConvertRunRecord keeps a damaged record's contents out of the model.
    if (record.IsDamaged()) {
        m_damaged = true;
        return 0;
    }
    record.MigrateFileNames();
    ConvertRunRecord(record);
    return complete ? 1 : 0;
}
