// CChrImportServices: what a picture import asks of the application, installed by the
// program: new palette documents (listed in the colour palette windows and shown in the
// first one), the progress window with its Cancel over the main window, and the redraw of
// the converted characters in the view that shows them.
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
    // Redraws the characters of the tile rectangle in view (a CChrView; nothing for null).
    void InvalidateCharacters(void* view, RECT tiles) override;

    // Forgets the palette document made last: an import starts.
    void ForgetNewPalette() { m_lastPalette = nullptr; }
    // Closes the palette document made since ForgetNewPalette, unsaved (an import that was
    // cancelled or failed leaves none behind); nothing when none was made or it is gone.
    void DiscardNewPalette();

protected:
    // Called once the progress window is shown (tests press its buttons here).
    virtual void OnProgressShown(CProgressDlg& progress);

private:
    CDocument* m_lastPalette = nullptr;
};
