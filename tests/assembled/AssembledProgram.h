// The program as a user meets it: the program's own application object, with the document
// templates, services, main frame, menus and tool windows it installs, started once for the
// whole test program on the entry's display and ended after the last test. Commands are
// chosen from the menu bar by their item texts (English or Japanese, as the program shows
// them), file dialogs are answered with a path, and every test ends with no document open.
#pragma once

#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TessarinApp.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class AssembledProgram : public testing::Test
{
public:
    // Starts the program once: its settings tree removed first, so it starts as on a new
    // machine, with its window shown.
    static void SetUpTestSuite();
    // Closes the main window and ends the program as its message loop would.
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    // Closes every document without asking and pumps the queue.
    void TearDown() override;

    static CTessarinApp& App();
    static CMainFrame& Frame();

    // True when the program shows its Japanese resources.
    static bool IsJapanese();
    // The English or the Japanese text, as the program shows.
    static const char* Text(const char* english, const char* japanese);

    // Chooses a command from the main window's menu bar as a user does: each step names
    // an item by its text without mnemonic and accelerator ("English|Japanese"); every popup
    // on the way is opened (so its items are enabled as they would be on screen), the item
    // must be there and enabled, and its command is sent. False, after a test failure,
    // when it is not.
    static bool ChooseMenu(std::initializer_list<const char*> path);

    // The next file dialogs (open or save) are answered, in order, with these paths; an
    // empty path cancels. Dialogs beyond the list are cancelled.
    void AnswerFileDialogs(std::vector<std::string> paths);
    // The number of file dialogs asked so far.
    int FileDialogsAsked() const { return m_fileDialogsAsked; }

    // Opens path through File > Open; returns the document it opened (nullptr when none).
    CDocument* OpenThroughMenu(const std::string& path);

    // The open documents of every template.
    static std::vector<CDocument*> OpenDocuments();

    // Pumps the queue until it is empty, then lets the idle handling run once.
    static void Settle();

    MessageBoxRecorder m_boxes;
    TempFolder m_folder;

private:
    std::vector<std::string> m_fileAnswers;
    int m_fileDialogsAsked = 0;
};

// The window rectangle's centre.
POINT CentreOf(HWND window);
