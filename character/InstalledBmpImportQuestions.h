// The questions asked before a BMP file is imported: the check of the file with the
// indexed-BMP question, and the import options. The program installs the character editor's
// dialogs (CBmpImportQuestions), a test its own answers; without any every file is accepted
// and no option is asked.
#pragma once

#include <windows.h>

class IBmpImportQuestions
{
public:
    virtual ~IBmpImportQuestions() = default;
    // Checks the BMP file at path: -1 refused (after its message) or cancelled, 0 its
    // colours are converted, 1 an indexed file's palette is taken over unchanged.
    virtual int ProbeBmpFile(const char* path) = 0;
    // Asks the import options and stores them; FALSE when cancelled.
    virtual BOOL AskBmpImportOptions() = 0;
    // Starts a batch of imports (files dropped together): the answers of the first file
    // serve the others. EndBatch forgets them.
    virtual void BeginBatch() = 0;
    virtual void EndBatch() = 0;
};

// Installs the questions (nullptr: none); returns the previous ones.
IBmpImportQuestions* SetBmpImportQuestions(IBmpImportQuestions* questions);
// The installed questions, or nullptr.
IBmpImportQuestions* GetBmpImportQuestions();
