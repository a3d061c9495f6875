// CPreviewAnimationItem: the stored fields of an animation entry and its label resolution.
#include "preview/PreviewAnimationItem.h"

#include "preview/PreviewCellItem.h"
#include "preview/PreviewDocuments.h"

// Stores one animation entry of the preview and keeps its label and number in step with the
// document they refer to. Write and Read carry the fields through a property list, and Read then
// has ResolveLabel match them against the animations that GetAnimations fetches through the parent
// cell item. GetDisplayComment makes the same lookup when asked, so its answer can differ from the
// stored comment.
CPreviewAnimationItem::CPreviewAnimationItem() : CPreviewItem("Animation_", 0)
{
    CPreviewAnimationItem::Reset();
}

void CPreviewAnimationItem::Reset()
{
    m_state = 0;
    m_labelId = 0;
    m_labelName.Empty();
    m_positionX = 128;
    m_positionY = 96;
}

int CPreviewAnimationItem::Write(CPropertyList* list, const char* parentKey) const
{
    const CString key = MakeKey(parentKey);
    // Joining with &= still writes the later entries after a failure, while any 0 keeps the result
    // at 0.
    int result = CPreviewItem::Write(list, parentKey);
    result &= WriteInt(list, key + "LabelId", m_labelId);
    result &= WriteString(list, key + "LabelName", m_labelName);
    result &= WriteInt(list, key + "PositionX", m_positionX);
    result &= WriteInt(list, key + "PositionY", m_positionY);
    result &= WriteString(list, key + "Comment", EscapePreviewText(m_comment));
    return result;
}

int CPreviewAnimationItem::Read(const CPropertyList* list, const char* parentKey)
{
    const CString key = MakeKey(parentKey);
    int result = CPreviewItem::Read(list, parentKey);
    result &= ReadInt(list, key + "LabelId", m_labelId);
    result &= ReadString(list, key + "LabelName", m_labelName);
    result &= ReadInt(list, key + "PositionX", m_positionX);
    result &= ReadInt(list, key + "PositionY", m_positionY);
    result &= ReadComment(list, key + "Comment", m_comment);
    // This comes last because it needs the state, number and label just read; its result is
    // dropped, so an unknown label doesn't make the read fail.
    ResolveLabel(HasState(StateMultiCell));
    return result;
}

bool CPreviewAnimationItem::GetAnimations(bool multi, CPreviewAnimationFacts& facts) const
{
    const CPreviewCellItem* cell = dynamic_cast<const CPreviewCellItem*>(GetParent());
    if (cell == nullptr)
        return false;
    IPreviewDocuments& documents = GetPreviewDocuments();
    if (multi) {
        CPreviewMultiCellFacts multiCell;
        if (!cell->m_multiCellFile.IsNamed() ||
            !documents.GetMultiCell(cell->m_multiCellFile.m_fileName, multiCell))
            return false;
        facts = multiCell.animations;
        return true;
    }
    CPreviewCellFacts cellFacts;
    if (!cell->m_cellFile.IsNamed() || !documents.GetCell(cell->m_cellFile.m_fileName, cellFacts))
        return false;
    facts = cellFacts.animations;
    return true;
}

int CPreviewAnimationItem::ResolveLabel(bool multi)
{
    ModifyState(StateLabelNotFound, 0);
    CPreviewAnimationFacts facts;
    if (!GetAnimations(multi, facts)) {
        ModifyState(StateLabelNotFound, StateLabelNotFound);
        return 1;
    }
    // The label wins over the number, so an entry stored as number 2 follows its label to number 5
    // if the document's order has changed.
    const int byName = facts.FindLabel(m_labelName);
    if (byName >= 0) {
        m_labelId = byName;
        m_comment = facts.comments[(size_t)byName];
        return 0;
    }
    // m_labelId itself is left alone here, so -1 goes on meaning the current animation. A current
    // of -1 fails the range check below.
    const int byNumber = m_labelId == -1 ? facts.current : m_labelId;
    if (byNumber >= 0 && byNumber < facts.GetCount()) {
        m_labelName = facts.labels[(size_t)byNumber];
        m_comment = facts.comments[(size_t)byNumber];
        return 1;
    }
    ModifyState(StateLabelNotFound, StateLabelNotFound);
    return 1;
}

CString CPreviewAnimationItem::GetDisplayComment() const
{
    CPreviewAnimationFacts facts;
    if (GetAnimations(HasState(StateMultiCell), facts)) {
        const int index = m_labelId == -1 ? facts.current : m_labelId;
        if (index >= 0 && index < facts.GetCount())
            return facts.comments[(size_t)index];
    }
    return m_comment;
}
