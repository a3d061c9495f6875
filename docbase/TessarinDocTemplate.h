// CTessarinDocTemplate: the document template of every kind of document of the editor, an
// MDI template that adds three things: opening a scene first lets the documents be saved
// and closes the current scene (or, with no scene open, every other document); a new frame
// gets its layout from the workspace and is shown in the project tree; and the frame class
// can be swapped for the next frame (SetFrameClass of the platform template), which the
// cell and multi-cell editors use for their animation frames, whose class the template
// also keeps for the scenes that reopen them.
#pragma once

#include "platform/DocTemplate.h"

class CFrameWnd;
class CDocument;

class CTessarinDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CTessarinDocTemplate)
public:
    // The resource id (menu, accelerators, icon, document string) and the three classes.
    CTessarinDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                         CRuntimeClass* pViewClass);

    // Restores the frame's stored layout (outside a batch open, or while the opened paths
    // are collected) unless the template's first view is the hidden placeholder view of
    // the palette, preview and scene templates; then synchronises the project tree with
    // the document's path; then shows and activates the frame as the platform does.
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE) override;
    // The scene template first runs the application's SaveAllModified (nullptr when the
    // user cancelled), then closes the open scene or, with none and a path given, every
    // document of the other templates; every template then opens or creates the document
    // as the platform does. Returns the document, nullptr on failure.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;

    // True when this template is the scene template.
    bool IsSceneTemplate() const;

    // The frame class of the documents' animation windows (cell and multi-cell documents);
    // nullptr for the templates whose documents have none.
    void SetAnimationFrameClass(CRuntimeClass* frameClass) { m_animationFrameClass = frameClass; }
    CRuntimeClass* GetAnimationFrameClass() const { return m_animationFrameClass; }
    // A further window of the open document, an animation window when animation is set and
    // the template has that class, else of the template's frame class, given its initial
    // update and shown; nullptr when it cannot be made.
    CFrameWnd* CreateShownFrame(CDocument* pDoc, bool animation);

    // Who restores a frame's stored layout from the workspace (installed by the program
    // with the workspace layouts; none: frames keep their default placement).
    typedef void (*FrameLayoutRestorer)(CFrameWnd* pFrame, CDocument* pDoc);
    // Installs the restorer; returns the previous one.
    static FrameLayoutRestorer SetFrameLayoutRestorer(FrameLayoutRestorer restorer);

private:
    static FrameLayoutRestorer s_restoreLayout;
    CRuntimeClass* m_animationFrameClass = nullptr;
};
