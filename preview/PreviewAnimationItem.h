// CPreviewAnimationItem: one animation entry of the OBJ layer: which animation of the cell or
// multi-cell file it shows (by number and by label), where, and the comment it shows.
// State: bit 0 shown, bit 1 an animation of the multi-cell file (else of the cell file),
// bit 2 the label was not found in the open document.
#pragma once

#include "preview/PreviewItem.h"

struct CPreviewAnimationFacts;

class CPreviewAnimationItem : public CPreviewItem
{
public:
    enum : DWORD { StateShown = 0x1, StateMultiCell = 0x2, StateLabelNotFound = 0x4 };

    // An entry of prefix "Animation_" after Reset.
    CPreviewAnimationItem();

    // LabelId 0, empty label, position (128, 96), State 0; the comment stays.
    void Reset() override;
    // State, LabelId, LabelName, PositionX, PositionY and the escaped Comment.
    int Write(CPropertyList* list, const char* parentKey) const override;
    // The same entries (the comment unescaped for a current file), then ResolveLabel for the
    // entry's own kind.
    int Read(const CPropertyList* list, const char* parentKey) override;

    // Finds the entry's animation in the open multi-cell (multi) or cell document of the OBJ
    // layer: by label first (takes its number and comment, 0), else by number (takes its
    // label and comment, 1), else sets bit 2 (1). Without an open document: bit 2, 1.
    int ResolveLabel(bool multi);
    // The comment of the animation LabelId (-1: the current one) of the open document, else
    // the stored comment.
    CString GetDisplayComment() const;
    // The label name.
    CString GetLabelName() const { return m_labelName; }

    int m_labelId = 0;  // animation number; -1 = the document's current animation
    CString m_labelName;
    int m_positionX = 128;
    int m_positionY = 96;
    CString m_comment;

private:
    // The animations of the open document of the entry's kind; false when none is open.
    bool GetAnimations(bool multi, CPreviewAnimationFacts& facts) const;
};
