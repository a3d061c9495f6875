// Files opened through File > Open in the assembled program: a refused file always says
// what happened, and an older cell file is imported straight away, without the new-cell
// dialog, its errors shown before any question.
#include "support/AssembledProgram.h"
#include "support/LoadedString.h"

#include "app/DialogDriver.h"
#include "cell/ObjDoc.h"
#include "res/resource.h"

#include <string>
#include <vector>

namespace {

class RecordBytes
{
public:
    RecordBytes& Record(const char (&tag)[5], const std::vector<BYTE>& data)
    {
        m_bytes.insert(m_bytes.end(), tag, tag + 4);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(BYTE(data.size() >> (8 * i)));
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        return *this;
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// An in-house or older cell file of one cell with one OBJ and an animation of one frame,
// closed by the version text.
std::vector<BYTE> CellRecords(const char* version)
{
    RecordBytes file;
    file.Record("KVA ", {1, 1, 0, 0, 0, 0, 0, 12, 0});  // one cell: OBJ count 1, its three words
    file.Record("OBJ ", {1, 1, 12, 0});
    file.Record("GRP ", {1, 1, 0});
    file.Record("ANIM", {1, 0, 0, 0, 0, 1, 0, 0, 4, 0});
    file.Record("2DM ", {0});
    file.Record("LINK", {1, 0});
    file.Record("VER ", std::vector<BYTE>(version, version + 8));
    file.Record("END ", {});
    return file.Bytes();
}

// A ".vsc" of a 1 x 1 text screen whose trailer gives the size 0 x 0.
std::vector<BYTE> VscWithoutSize()
{
    RecordBytes file;
    std::vector<BYTE> bytes = {5, 0};  // the one cell
    file.Record("CLRF", {0});
    file.Record("MODE", {0, 0});
    file.Record("SIZE", {0, 0, 0, 0});
    file.Record("VER ", {'B', 'W', '-', 'V', 'S', 'C', '0', '1'});
    file.Record("END ", {});
    bytes.insert(bytes.end(), file.Bytes().begin(), file.Bytes().end());
    return bytes;
}

class FileRefusals : public AssembledProgram
{};

}  // namespace

TEST_F(FileRefusals, EveryRefusedOpenSaysWhatHappened)
{
    std::vector<BYTE> damagedVob = CellRecords("BW-VOB02");
    for (size_t i = damagedVob.size() - 24; i < damagedVob.size(); ++i)
        damagedVob[i] = BYTE(0xA5 ^ i);
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        UINT format;  // the message, with the path for its "%s"
    } cases[] = {
        {"tail.vob", damagedVob, IDS_DAMAGED_FILE},
        {"nosize.vsc", VscWithoutSize(), IDS_DAMAGED_FILE},
        {"tiles.map", {1, 2, 3, 4}, IDS_SCR_MAP_NOT_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.Write(c.name, c.bytes);
        m_boxes.Clear();
        EXPECT_EQ(OpenThroughMenu(path), nullptr);
        ASSERT_EQ(m_boxes.Count(), 1u);
        const CString text = m_boxes.Last().text;
        EXPECT_NE(text.Find(path.c_str()), -1) << text.GetString();
        EXPECT_NE(text.Find(MessageBoxRecorder::LongestFixedPart(Loaded(c.format))), -1) << text.GetString();
        EXPECT_TRUE(OpenDocuments().empty());
    }
}

TEST_F(FileRefusals, AnOlderCellFileOpensWithoutTheNewCellDialog)
{
    DialogDriver dialogs;
    const std::string path = m_folder.Write("walker.kob", CellRecords("BW-KOB05"));
    CDocument* doc = OpenThroughMenu(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(dialogs.Unexpected(), 0);  // no "Create New Cell" came first
    EXPECT_EQ(m_boxes.Count(), 0u);
    CObjDoc* cells = dynamic_cast<CObjDoc*>(doc);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->GetCellCount(), 1);
    EXPECT_EQ(cells->GetPathName().Right(4).MakeLower(), CString(".zce"));
    EXPECT_TRUE(cells->IsModified());
}

TEST_F(FileRefusals, ADamagedOlderCellFileGivesItsErrorWithoutAnyDialog)
{
    DialogDriver dialogs;
    const std::string path = m_folder.Write("broken.kob", {'f', 'a', 'i', 'l'});
    EXPECT_EQ(OpenThroughMenu(path), nullptr);
    EXPECT_EQ(dialogs.Unexpected(), 0);
    EXPECT_EQ(m_boxes.Count(), 1u);
    EXPECT_TRUE(OpenDocuments().empty());
}

// A file whose name has characters the program's code page lacks (Korean letters are in
// neither the Western nor the Japanese one) reaches the program with '?' in their place: the
// message says that the name cannot be held, and names the code page, instead of saying that
// the path does not exist.
TEST_F(FileRefusals, ANameTheCodePageCannotHoldIsRefusedSayingSo)
{
    const std::wstring folder(m_folder.Folder().begin(), m_folder.Folder().end());
    const std::wstring widePath = folder + L"\\\uD55C\uAE00.zcg";
    HANDLE file = ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(file, "zcg", 3, &written, nullptr);
    ::CloseHandle(file);
    // The name as the file dialog of the program hands it over.
    char narrow[MAX_PATH] = "";
    ::WideCharToMultiByte(CP_ACP, 0, widePath.c_str(), -1, narrow, MAX_PATH, nullptr, nullptr);
    const std::string path = narrow;
    ASSERT_NE(path.find('?'), std::string::npos) << path;

    m_boxes.Clear();
    EXPECT_EQ(OpenThroughMenu(path), nullptr);
    ASSERT_EQ(m_boxes.Count(), 1u);
    const CString text = m_boxes.Last().text;
    CString expected;
    expected.Format(Loaded(IDS_PATH_NOT_REPRESENTABLE).GetString(), path.c_str(), ::GetACP());
    EXPECT_STREQ(text.GetString(), expected.GetString());
    EXPECT_NE(text.Find(std::to_string(::GetACP()).c_str()), -1) << text.GetString();
    EXPECT_TRUE(OpenDocuments().empty());
    ::DeleteFileW(widePath.c_str());
}
