// Every command of the application's message map in one table: that the application has a
// handler for it (so it is carried out when no window on the way handles it), and how its
// update handler enables it with nothing open: no document, no view, no scene, no project
// and no preview link.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/MainFrameFixture.h"
#include "app/TessarinApp.h"
#include "platform/CmdTarget.h"
#include "res/resource.h"
#include "support/MessageBoxRecorder.h"

namespace {

// What an update handler did: -1 where it did not call.
struct UpdateRecorder : CCmdUI {
    int enabled = -1;
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int) override {}
};

// The expected state: enabled, disabled, or no update handler (the command is then always
// available).
enum Expected { kEnabled = 1, kDisabled = 0, kAlways = -1 };

struct CommandRow {
    UINT first, last;
    Expected expected;
};

const CommandRow kCommands[] = {
    {ID_APP_ABOUT, ID_APP_ABOUT, kAlways},
    {ID_FILE_NEW, ID_FILE_OPEN, kAlways},
    {ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP, kAlways},
    {ID_TOOL_ZOOM, ID_TOOL_PATTERN_FILL, kDisabled},
    {ID_EDIT_UNDO, ID_EDIT_REDO, kDisabled},
    {ID_TOOL_CHARACTER_SELECT, ID_TOOL_CHARACTER_SELECT, kDisabled},
    {ID_IMPORT_BMP_COMMAND, ID_IMPORT_PREVIOUS_COMMAND, kAlways},
    {ID_IMPORT_BMP_KCG_COMMAND, ID_IMPORT_KOB_COMMAND, kAlways},
    {ID_IMPORT_BMP_MULTIPLE_COMMAND, ID_IMPORT_BMP_MULTIPLE_COMMAND, kAlways},
    {ID_OPTIONS, ID_OPTIONS, kAlways},
    {ID_HELP_HOMEPAGE, ID_HELP_SUPPORT_MAIL, kAlways},
    {ID_TOOL_PASTE_TRANSPARENT, ID_TOOL_PASTE_TRANSPARENT, kDisabled},
    {ID_TOOL_KEEP_ATTRIBUTES, ID_TOOL_KEEP_ATTRIBUTES, kDisabled},
    {ID_TOOL_DROPPER, ID_TOOL_DROPPER, kDisabled},
    {ID_APP_SELECT_ALL, ID_APP_SELECT_ALL, kEnabled},
    {ID_TOOL_NOTHING, ID_TOOL_NOTHING, kAlways},
    {ID_PEN_SIZE1, ID_PEN_SIZE5, kDisabled},
    {ID_VIEW_ZOOM1, ID_VIEW_ZOOM16, kDisabled},
    {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, kDisabled},
    {ID_VIEW_GRID, ID_VIEW_GRID, kDisabled},
    {ID_PREVIEW_CONNECT, ID_PREVIEW_CONNECT, kEnabled},
    {ID_PREVIEW_DISCONNECT, ID_PREVIEW_DISCONNECT, kDisabled},
    {ID_SCENE_SAVE, ID_SCENE_CLOSE, kDisabled},
    {ID_SCENE_SAVE_AS, ID_SCENE_SAVE_AS, kAlways},
    {ID_PROJECT_SPECIFY_FOLDER, ID_PROJECT_SPECIFY_FOLDER, kAlways},
    {ID_PROJECT_CLOSE, ID_PROJECT_CLOSE, kDisabled},
    {ID_PROJECT_RESCAN_ALL, ID_PROJECT_RESCAN_ALL, kDisabled},
    {ID_EXPORT_SCENE, ID_EXPORT_SCENE, kDisabled},
    {ID_CELL_FILE_MERGE, ID_CELL_FILE_MERGE, kAlways},
    {ID_FILE_SAVE_ALL, ID_FILE_SAVE_ALL, kDisabled},
    {ID_PREVIEW_RUN, ID_PREVIEW_RUN, kAlways},
};

}  // namespace

TEST(AppCommandTable, EveryCommandIsHandledAndEnabledAsWithNothingOpen)
{
    MessageBoxRecorder boxes;
    CTessarinApp app;
    ASSERT_EQ(nullptr, app.GetPreviewSession().GetLink());
    CMainFrame* frame = OpenMainFrame(app);
    ASSERT_NE(nullptr, frame);
    app.m_pMainFrame = frame;
    for (const CommandRow& row : kCommands) {
        for (UINT id = row.first; id <= row.last; ++id) {
            SCOPED_TRACE(id);
            AFX_CMDHANDLERINFO info = {};
            EXPECT_TRUE(app.OnCmdMsg(id, CN_COMMAND, nullptr, &info));
            UpdateRecorder ui;
            ui.m_nID = id;
            app.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
            EXPECT_EQ(static_cast<int>(row.expected), ui.enabled);
        }
    }
    // A command the application does not know is left to the others.
    AFX_CMDHANDLERINFO info = {};
    EXPECT_FALSE(app.OnCmdMsg(ID_FILE_PRINT, CN_COMMAND, nullptr, &info));
    app.m_pMainFrame = nullptr;
    DestroyMainFrame(app, frame);
    EXPECT_EQ(0u, boxes.Count());
}
