// CBmpImportQuestions: the application's questions before a BMP import, installed by the
// program. The file is checked (message 358 for a damaged file, 509 for a top-down one, 507
// for a depth other than 4, 8 or 24 bits, and the names of a compressed file and of a
// header of another kind), and a picture too large for a character bitmap is refused with the
// reason; an indexed file asks "Import Mode Selection";
// the import options are asked with "Import Options" and stored in the application's
// options. During a batch (files dropped together) the first answers serve every file.
#pragma once

#include "character/InstalledBmpImportQuestions.h"
#include "graphics/BmpFileReader.h"

// Tells the user why the BMP file at path is refused: the path, an empty line and the
// reason (nothing for a file that could not be read, already reported).
void ReportBmpRefusal(BmpFileResult result, const char* path);

class CBmpImportQuestions : public IBmpImportQuestions
{
public:
    // -1 (refused after its message, or cancelled), 0 (colours converted) or 1 (an indexed
    // file's palette kept).
    int ProbeBmpFile(const char* path) override;
    // The options dialog filled from the stored options (nothing is shown during a batch
    // whose options were asked); FALSE when cancelled, else the options are stored.
    BOOL AskBmpImportOptions() override;
    void BeginBatch() override;
    void EndBatch() override;

    // True while a batch runs.
    bool IsBatch() const { return m_batch; }

protected:
    // The indexed-BMP question: mode 1 preset; false when cancelled, else mode gets the
    // choice (0 modify, 1 keep).
    virtual bool AskIndexedMode(int& mode);
    // The layout (0, 1, 2) of the palette shown in colour palette window 1; 0 without one.
    virtual int ShownPaletteLayout();

private:
    bool m_batch = false;
    int m_storedAnswer = -1;
    bool m_optionsAsked = false;
};
