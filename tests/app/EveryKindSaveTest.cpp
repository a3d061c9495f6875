// Every kind of document saves the same way: a full disk, a file held by another program, a
// read-only file and a path too long each end the save with one message that names the
// user's file and the cause, leave the file and the document as they were (still modified),
// and leave no scratch file; the read-only question comes without the save dialog.
#include "tests/app/OpenDocumentsTestSupport.h"

#include "app/SceneDoc.h"
#include "cell/ObjDoc.h"
#include "character/ChrDoc.h"
#include "character/ScrDoc.h"
#include "multicell/MultiCellDoc.h"
#include "palette/PalDoc.h"
#include "platform/CommonDialogs.h"
#include "platform/WholeFileSave.h"
#include "preview/PreviewDoc.h"
#include "res/FrameworkIds.h"
#include "support/FullDiskFile.h"

#include <string>
#include <vector>

namespace {

struct Kind {
    DocKind kind;
    CRuntimeClass* docClass;
    const char* extension;
};

class EveryKindSaveTest : public OpenDocumentsFixture
{
protected:
    void SetUp() override
    {
        OpenDocumentsFixture::SetUp();
        m_app->m_readOnlyOverWrite = 0;
        SetFileDialogHook([this](CFileDialog& dialog) -> INT_PTR {
            ++m_fileDialogs;
            if (m_answerPath.empty())
                return IDCANCEL;
            dialog.SetResultPath(m_answerPath.c_str());
            m_answerPath.clear();
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetScratchFileOpener(nullptr);
        SetFileDialogHook(nullptr);
        OpenDocumentsFixture::TearDown();
    }
    // A new document of the kind, saved once under path through Save and its dialog.
    CAssocDoc* SavedDocument(const Kind& kind, const std::string& path)
    {
        m_templates[kind.kind]->m_pDocClass = kind.docClass;
        auto* doc = dynamic_cast<CAssocDoc*>(m_templates[kind.kind]->OpenDocumentFile(nullptr));
        if (doc == nullptr)
            return nullptr;
        // A cell file mapped in 1D carries characters that no open character file gives here.
        if (auto* cell = dynamic_cast<CObjDoc*>(doc))
            cell->SetMappingMode(1);
        m_answerPath = path;
        if (!doc->DoFileSave())
            return nullptr;
        return doc;
    }
    // The one message of a failed save, after which the document is still modified and
    // its file and folder are as before.
    void ExpectKept(CAssocDoc* doc, const std::string& path, const std::vector<BYTE>& bytes,
                    const CString& message)
    {
        ASSERT_EQ(m_boxes.Count(), 1u);
        EXPECT_STREQ(m_boxes.Last().text, message);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_STREQ(doc->GetPathName(), path.c_str());
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(FilesIn(m_folder.Folder(), "~*"), std::vector<std::string>());
    }

    std::string m_answerPath;
    int m_fileDialogs = 0;
};

const Kind kKinds[] = {
    {kindPalette, RUNTIME_CLASS(CPalDoc), ".zcl"},         {kindCharacter, RUNTIME_CLASS(CChrDoc), ".zcg"},
    {kindScreen, RUNTIME_CLASS(CScrDoc), ".zsc"},          {kindCell, RUNTIME_CLASS(CObjDoc), ".zce"},
    {kindMultiCell, RUNTIME_CLASS(CMultiCellDoc), ".zmc"}, {kindPreview, RUNTIME_CLASS(CPreviewDoc), ".zpv"},
    {kindScene, RUNTIME_CLASS(CSceneDoc), ".zsn"},
};

}  // namespace

TEST_F(EveryKindSaveTest, AFailedSaveNamesTheFileAndItsCauseAndKeepsFileAndDocument)
{
    // A path beyond the limit, in folders that exist as far as they can.
    std::string longFolder = m_folder.Folder();
    std::vector<std::string> folders;
    while (longFolder.size() < MAX_PATH) {
        longFolder += "\\" + std::string(60, 'f');
        if (CreateDirectoryA(longFolder.c_str(), nullptr))
            folders.push_back(longFolder);
    }
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.extension);
        const std::string path = m_folder.Path(std::string("saved") + kind.extension);
        CAssocDoc* doc = SavedDocument(kind, path);
        ASSERT_NE(doc, nullptr) << (m_boxes.Count() != 0 ? m_boxes.Last().text.GetString() : "no message");
        const std::vector<BYTE> bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty());

        // A full disk.
        doc->SetModifiedFlag(TRUE);
        m_boxes.Clear();
        CSmallDiskFile::Budget() = 0;
        SetScratchFileOpener(&CSmallDiskFile::OpenScratch);
        EXPECT_FALSE(doc->DoFileSave());
        SetScratchFileOpener(nullptr);
        ExpectKept(doc, path, bytes, ("Disk full while accessing " + path + ".").c_str());

        // The file held open by another program, which lets nobody replace it.
        HANDLE held =
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        m_boxes.Clear();
        EXPECT_FALSE(doc->DoFileSave());
        CloseHandle(held);
        ExpectKept(doc, path, bytes, ("Access to " + path + " was denied.").c_str());

        // A read-only file: refused when protected, else asked about at once, without the
        // save dialog.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
        m_app->m_readOnlyOverWrite = 1;
        m_boxes.Clear();
        m_fileDialogs = 0;
        EXPECT_FALSE(doc->DoFileSave());
        ExpectKept(doc, path, bytes,
                   (path + "\n\nThis is a read-only file. It cannot be overwritten.").c_str());
        m_app->m_readOnlyOverWrite = 0;
        m_boxes.Clear();
        m_boxes.Answer(IDNO);
        EXPECT_FALSE(doc->DoFileSave());
        ExpectKept(doc, path, bytes, (path + "\n\nRead only file. Continue with overwrite?").c_str());
        EXPECT_EQ(m_fileDialogs, 0);
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

        // A path too long.
        const std::string longPath = longFolder + "\\saved" + kind.extension;
        m_boxes.Clear();
        EXPECT_FALSE(doc->DoSave(longPath.c_str()));
        CString tooLong;
        AfxFormatString1(tooLong, IDS_FW_PATH_TOO_LONG, longPath.c_str());
        ExpectKept(doc, path, bytes, tooLong);

        // The next save writes the file and leaves nothing else.
        m_boxes.Clear();
        EXPECT_TRUE(doc->DoFileSave());
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(m_boxes.Count(), 0u);
        EXPECT_EQ(FilesIn(m_folder.Folder(), "~*"), std::vector<std::string>());
        doc->SetModifiedFlag(FALSE);
        doc->OnCloseDocument();
    }
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        RemoveDirectoryA(it->c_str());
}
