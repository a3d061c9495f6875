// The rename notice of the cell and multi-cell documents' animations: a label typed over
// an animation's label is announced to the preview's receiver, while a new animation taking
// its first name (added, inserted, or the fresh one after the last was deleted) and a label
// set without the announce flag are not.
#include <gtest/gtest.h>

#include "cell/ObjDoc.h"
#include "multicell/MultiCellDoc.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The renames the documents announce, as "old>new".
class RenameRecorder : public CCellDocBase::IPreviewNotices
{
public:
    RenameRecorder() { m_previous = CCellDocBase::SetPreviewNotices(this); }
    ~RenameRecorder() override { CCellDocBase::SetPreviewNotices(m_previous); }
    void AnimationRenamed(CCellDocBase& /*doc*/, const char* oldName, const char* newName) override
    {
        m_renames.push_back(std::string(oldName) + ">" + newName);
    }
    void AnimationsChanged(CCellDocBase& /*doc*/) override {}
    void DataChanged(CCellDocBase& /*doc*/) override {}
    void CharacterSizeChanged(CCellDocBase& /*doc*/, int /*bytes*/) override {}

    std::vector<std::string> m_renames;

private:
    CCellDocBase::IPreviewNotices* m_previous = nullptr;
};

class TestCellDoc : public CObjDoc
{
public:
    TestCellDoc() { m_bAutoDelete = FALSE; }

protected:
    int GetUndoLevels() const override { return 10; }
};

class TestMultiCellDoc : public CMultiCellDoc
{
public:
    TestMultiCellDoc() { m_bAutoDelete = FALSE; }

protected:
    int GetUndoLevels() const override { return 10; }
};

enum class Kind { Cell, MultiCell };

struct RenameCase {
    const char* name;
    void (*act)(CCellDocBase& doc);
    std::vector<std::string> renames;  // what the receiver hears
    std::vector<std::string> labels;   // the labels afterwards
};

std::vector<std::string> Labels(CCellDocBase& doc)
{
    std::vector<std::string> labels;
    for (int i = 0; i < doc.GetAnimationCount(); ++i)
        labels.push_back(doc.GetAnimation(i)->GetLabel().GetString());
    return labels;
}

class AnimationRenameNotice : public testing::TestWithParam<std::tuple<Kind, RenameCase>>
{};

TEST_P(AnimationRenameNotice, OnlyAnAnnouncedLabelChangeReachesThePreview)
{
    const Kind kind = std::get<0>(GetParam());
    const RenameCase& c = std::get<1>(GetParam());
    std::unique_ptr<CCellDocBase> doc;
    if (kind == Kind::Cell)
        doc = std::make_unique<TestCellDoc>();
    else
        doc = std::make_unique<TestMultiCellDoc>();
    doc->SetPathName(kind == Kind::Cell ? "C:\\art\\hero.zce" : "C:\\art\\scene.zmc", FALSE);
    // One animation "Walk", set up without a word to the preview.
    ASSERT_TRUE(doc->AddAnimation(0, 0));
    doc->SetAnimationName(0, "Walk", 0);
    RenameRecorder recorder;
    c.act(*doc);
    EXPECT_EQ(recorder.m_renames, c.renames);
    EXPECT_EQ(Labels(*doc), c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AnimationRenameNotice,
    testing::Combine(
        testing::Values(Kind::Cell, Kind::MultiCell),
        testing::Values(
            RenameCase{"Appended",
                       [](CCellDocBase& d) { EXPECT_EQ(d.AppendAnimation(), 1); },
                       {},
                       {"Walk", "CellAnime0"}},
            RenameCase{"Inserted",
                       [](CCellDocBase& d) { EXPECT_EQ(d.InsertAnimation(0, 1), 1); },
                       {},
                       {"CellAnime0", "Walk"}},
            RenameCase{"FreshAfterTheLastDeleted",
                       [](CCellDocBase& d) { EXPECT_EQ(d.DeleteAnimation(0, 1), 1); },
                       {},
                       {"CellAnime0"}},
            RenameCase{
                "TypedOver", [](CCellDocBase& d) { d.SetAnimationName(0, "Run", 1); }, {"Walk>Run"}, {"Run"}},
            RenameCase{"SetQuietly", [](CCellDocBase& d) { d.SetAnimationName(0, "Run", 0); }, {}, {"Run"}},
            RenameCase{"TypedOverWithItsOwnName",
                       [](CCellDocBase& d) { d.SetAnimationName(0, "Walk", 1); },
                       {},
                       {"Walk"}})),
    [](const testing::TestParamInfo<std::tuple<Kind, RenameCase>>& info) {
        return std::string(std::get<0>(info.param) == Kind::Cell ? "Cell" : "MultiCell") + "_" +
               std::get<1>(info.param).name;
    });

}  // namespace
