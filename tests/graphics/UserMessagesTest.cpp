// The data library's messages: they go to the installed user messages and to no window of
// their own; without an installed one nothing is shown unless a message-box hook listens.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "graphics/ChrImage.h"
#include "graphics/FileMessages.h"
#include "graphics/UserMessages.h"
#include "platform/Exceptions.h"
#include "res/resource.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps every message it is given.
class RecordedMessages : public IUserMessages
{
public:
    int ShowText(const char* text, UINT type) override
    {
        texts.push_back(text);
        types.push_back(type);
        return IDOK;
    }
    int ShowString(UINT stringId, UINT type) override
    {
        ids.push_back(stringId);
        types.push_back(type);
        return IDOK;
    }
    void ReportException(const CException& e) override
    {
        reported.push_back(dynamic_cast<const CFileException*>(&e) != nullptr);
    }

    std::vector<std::string> texts;
    std::vector<UINT> ids;
    std::vector<UINT> types;
    std::vector<bool> reported;  // one entry per report: true for a file exception
};

// Installs messages for the scope.
class Installed
{
public:
    explicit Installed(IUserMessages* messages) : m_previous(SetUserMessages(messages)) {}
    ~Installed() { SetUserMessages(m_previous); }

private:
    IUserMessages* m_previous;
};

}  // namespace

TEST(UserMessages, TheReadersMessagesGoToTheInstalledOnesAndToNoBoxOfTheirOwn)
{
    MessageRecorder boxes;
    RecordedMessages messages;
    Installed installed(&messages);

    ReportDamagedFile("C:\\pictures\\broken.zcg");
    ReportFileMessage(IDS_NEWER_VERSION);
    CChrImage image;
    EXPECT_EQ(0, image.ReadZcg("C:\\tessarin-no-such-folder\\missing.zcg"));

    CString damaged;
    damaged.Format(static_cast<UINT>(IDS_DAMAGED_FILE), "C:\\pictures\\broken.zcg");
    EXPECT_EQ((std::vector<std::string>{static_cast<const char*>(damaged)}), messages.texts);
    EXPECT_EQ((std::vector<UINT>{IDS_NEWER_VERSION}), messages.ids);
    EXPECT_EQ((std::vector<UINT>{MB_OK | MB_ICONERROR, MB_OK | MB_ICONERROR}), messages.types);
    EXPECT_EQ((std::vector<bool>{true}), messages.reported);  // the missing file's own report
    EXPECT_EQ(0u, boxes.Count());
}

TEST(UserMessages, WithoutInstalledOnesAHookedBoxGetsTheSameRequest)
{
    MessageRecorder boxes;
    ReportDamagedFile("C:\\pictures\\broken.zcg");
    ReportFileMessage(IDS_NEWER_VERSION);

    CString damaged;
    damaged.Format(static_cast<UINT>(IDS_DAMAGED_FILE), "C:\\pictures\\broken.zcg");
    ASSERT_EQ(2u, boxes.Count());
    EXPECT_STREQ(damaged, boxes.Requests()[0].text);
    EXPECT_EQ(0u, boxes.Requests()[0].stringId);
    EXPECT_EQ(static_cast<UINT>(IDS_NEWER_VERSION), boxes.Requests()[1].stringId);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONERROR), boxes.Requests()[1].type);
}

TEST(UserMessages, WithoutInstalledOnesAndWithoutAHookNoWindowIsShown)
{
    // Any box of this program is seen and closed, so a fault ends the test rather than
    // waiting on a box nobody answers.
    std::atomic<bool> done{false};
    std::atomic<bool> boxSeen{false};
    const DWORD process = ::GetCurrentProcessId();
    MessageBoxHook previous = SetMessageBoxHook({});
    std::thread watch([&] {
        while (!done) {
            for (HWND box = ::FindWindowA("#32770", nullptr); box != nullptr;
                 box = ::FindWindowExA(nullptr, box, "#32770", nullptr)) {
                DWORD owner = 0;
                ::GetWindowThreadProcessId(box, &owner);
                if (owner == process) {
                    boxSeen = true;
                    ::PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                }
            }
            ::Sleep(50);
        }
    });
    struct Case {
        UINT type;
        int answer;  // the button that backs out
    };
    const Case cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO}, {MB_YESNOCANCEL, IDCANCEL}};
    std::vector<int> texts, strings;
    for (const Case& c : cases) {
        texts.push_back(GetUserMessages().ShowText("unseen", c.type | MB_ICONERROR));
        strings.push_back(GetUserMessages().ShowString(IDS_NEWER_VERSION, c.type));
    }
    CFileException missing(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "C:\\missing.zcg");
    GetUserMessages().ReportException(missing);
    ::Sleep(200);
    done = true;
    watch.join();
    SetMessageBoxHook(previous);

    EXPECT_FALSE(boxSeen);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].answer, texts[i]) << cases[i].type;
        EXPECT_EQ(cases[i].answer, strings[i]) << cases[i].type;
    }
}
