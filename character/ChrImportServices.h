// CChrImportServices: what a picture import asks of the application, installed by the
// program: new palette documents (listed in the colour palette windows and shown in the
// first one), and the progress window with its Cancel over the main window.
#pragma once

#include "graphics/BmpImport.h"

class CDocument;
class CProgressDlg;

class CChrImportServices : public IImportServices
{
public:
    // A new palette document named after name (untitled, ".zcl"), in the colour palette
    // windows' lists; nullptr when the palette template or the windows are missing.
    IPaletteEditor* CreatePaletteDocument(const char* name) override;
    // Shows the palette document made last in the first colour palette window.
    void RefreshColorPaletteWindow() override;
    // The progress window shown over the main window (nullptr when it cannot be made).
    std::unique_ptr<IImportProgress> CreateProgress() override;
    // Imports run before their document has a view: nothing to redraw.
    void InvalidateCharacters(void* view, RECT tiles) override;

protected:
    // Called once the progress window is shown (tests press its buttons here).
    virtual void OnProgressShown(CProgressDlg& progress);

private:
    CDocument* m_lastPalette = nullptr;
};
