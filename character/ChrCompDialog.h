// ChrCompDialog.h - CChrCompDialog, the "Duplicated Character Optimization" dialog: the
// choices of the character optimisation. The caller says whether a floating selection
// exists, runs DoModal and reads the choices after "Execute" (OK).
#pragma once

#include "platform/Dialog.h"

class CChrCompDialog : public CDialog
{
    DECLARE_DYNAMIC(CChrCompDialog)
public:
    // The dialog over its template, owned by pParent, with the default choices.
    explicit CChrCompDialog(CWnd* pParent = nullptr);

    // Without a region: "&Optimize selected region only" is unticked and disabled.
    // "Use &Flip" is enabled only while "Delete Duplicated Characters" is ticked.
    BOOL OnInitDialog() override;
    // Binds the five check boxes to the choices.
    void DoDataExchange(CDataExchange* pDX) override;

    // The choices after "Execute".
    bool GetDeleteDuplicates() const { return m_deleteDuplicates != 0; }
    bool GetUseFlip() const { return m_useFlip != 0; }
    bool GetDeleteUnused() const { return m_deleteUnused != 0; }
    bool GetRegionOnly() const { return m_regionOnly != 0; }
    bool GetCompress() const { return m_compress != 0; }
    // Sets whether a floating selection exists (before DoModal).
    void SetRegionAvailable(bool available) { m_regionAvailable = available ? 1 : 0; }

    int m_deleteDuplicates = 1;  // "Delete Duplicated Characters" (2326)
    int m_useFlip = 1;           // "Use &Flip" (2011)
    int m_deleteUnused = 0;      // "&Delete Unused Characters" (2042)
    int m_regionOnly = 0;        // "&Optimize selected region only" (2043)
    int m_compress = 1;          // "Com&press characters" (2134)
    int m_regionAvailable = 1;   // set by the caller: a floating selection exists

protected:
    // "Delete Duplicated Characters" clicked: "Use &Flip" follows it (its tick stays).
    void OnDeleteDuplicatesClicked();
    // Enables "Use &Flip" while duplicates are deleted.
    void EnableFlip();
    DECLARE_MESSAGE_MAP()
};
