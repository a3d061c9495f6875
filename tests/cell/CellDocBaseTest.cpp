// The animation table of the cell documents: default names, add, insert, delete and move
// with their index remap notices, the full table, the name rule and the item usage count.
#include "CellTestSupport.h"

#include "platform/Exceptions.h"

namespace {

class CellDocBaseTest : public ::testing::Test
{
protected:
    // The remap notices carry the document's path, so it has to be set before any animation
    // changes.
    void SetUp() override { m_doc.SetPathName("C:\\cells\\hero.zce", FALSE); }
    // n animations named CellAnime0 .. n-1, with a label per index to tell them apart later.
    void MakeAnimations(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_doc.AddAnimation(m_doc.GetAnimationCount(), 0));
        // Adding the animations can send notices of its own; clearing them leaves a test only
        // those of the operation it checks.
        m_notices.Clear();
    }
    TestObjDoc m_doc;
    NoticeRecorder m_notices;
};

// Renaming CellAnime1 to Walk frees number 1, so the next animation becomes CellAnime1 although it
// stands at index 3. A new animation starts with one frame and with looping on.
TEST_F(CellDocBaseTest, NewAnimationsTakeTheLowestFreeDefaultNumber)
{
    MakeAnimations(3);
    m_doc.SetAnimationName(1, "Walk", 0);
    ASSERT_TRUE(m_doc.AddAnimation(3, 0));
    EXPECT_EQ(AnimationLabels(m_doc),
              (std::vector<std::string>{"CellAnime0", "Walk", "CellAnime2", "CellAnime1"}));
    EXPECT_EQ(m_doc.GetAnimation(3)->GetFrameCount(), 1);
    EXPECT_EQ(m_doc.GetAnimation(3)->GetLoop(), 1);
    // A name that only looks like a default one does not hold its number.
    m_doc.SetAnimationName(0, "CellAnime04", 0);
    // Number 0 became free with the renaming of animation 0, while 1 and 2 are still held, so the
    // new animation takes 0.
    ASSERT_TRUE(m_doc.AddAnimation(4, 0));
    EXPECT_EQ(m_doc.GetAnimation(4)->GetLabel(), "CellAnime0");
}

// One change to a table of count default animations, with the notice and the labels it must leave
// behind.
struct RemapCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    int count;
    char op;  // 'i' insert at a, 'd' delete a, 'm' move a before b
    // For 'm', b is a position in the table before the move and may equal count, which means the
    // end. Inserts and deletes ignore b.
    int a, b;
    // Pairs of new index, then old index, in the order sent. No pair's new index is the old index
    // of a later pair, so applying them one after another never shifts the same reference twice.
    std::vector<DWORD> entries;
    std::vector<std::string> labels;
};

class CellDocRemapTest : public CellDocBaseTest, public ::testing::WithParamInterface<RemapCase>
{};

TEST_P(CellDocRemapTest, SendsTheExactIndexPairs)
{
    const RemapCase& c = GetParam();
    MakeAnimations(c.count);
    if (c.op == 'i')
        EXPECT_EQ(m_doc.InsertAnimation(c.a, 0), 1);
    else if (c.op == 'd')
        m_doc.DeleteAnimation(c.a, 0);
    else
        m_doc.MoveAnimation(c.a, c.b);
    // Exactly one notice is due even when it holds no pairs, as for an insert at the end. ASSERT
    // stops here otherwise, before index 0 is read.
    ASSERT_EQ(m_notices.m_notices.size(), 1u);
    EXPECT_EQ(m_notices.m_notices[0], c.entries);
    EXPECT_EQ(m_notices.m_paths[0], "C:\\cells\\hero.zce");
    EXPECT_EQ(AnimationLabels(m_doc), c.labels);
}

// Stands in the place of the new index for an animation that is gone: Entry(kDeleted, 1) says that
// old index 1 was deleted.
const DWORD kDeleted = 0xFFFF;

// Only indices that shift are listed. Moving 1 before 4 sends 2 to 1 and 3 to 2; the moved
// animation, now at 3, has no pair of its own. Deleting the only animation reports index 0 as
// deleted, yet the table still holds one CellAnime0 afterwards.
INSTANTIATE_TEST_SUITE_P(
    Table, CellDocRemapTest,
    ::testing::Values(RemapCase{"InsertAtFront",
                                3,
                                'i',
                                0,
                                0,
                                {Entry(3, 2), Entry(2, 1), Entry(1, 0)},
                                {"CellAnime3", "CellAnime0", "CellAnime1", "CellAnime2"}},
                      RemapCase{"InsertAtEnd", 2, 'i', 2, 0, {}, {"CellAnime0", "CellAnime1", "CellAnime2"}},
                      RemapCase{"DeleteInside",
                                4,
                                'd',
                                1,
                                0,
                                {Entry(kDeleted, 1), Entry(1, 2), Entry(2, 3)},
                                {"CellAnime0", "CellAnime2", "CellAnime3"}},
                      RemapCase{"DeleteTheOnlyOne", 1, 'd', 0, 0, {Entry(kDeleted, 0)}, {"CellAnime0"}},
                      RemapCase{"MoveDown",
                                5,
                                'm',
                                1,
                                4,
                                {Entry(1, 2), Entry(2, 3)},
                                {"CellAnime0", "CellAnime2", "CellAnime3", "CellAnime1", "CellAnime4"}},
                      RemapCase{"MoveUp",
                                5,
                                'm',
                                3,
                                1,
                                {Entry(3, 2), Entry(2, 1)},
                                {"CellAnime0", "CellAnime3", "CellAnime1", "CellAnime2", "CellAnime4"}},
                      RemapCase{"MoveToTheEnd",
                                3,
                                'm',
                                0,
                                3,
                                {Entry(0, 1), Entry(1, 2)},
                                {"CellAnime1", "CellAnime2", "CellAnime0"}}),
    [](const ::testing::TestParamInfo<RemapCase>& info) { return std::string(info.param.name); });

// With 3 animations, 3 is still a valid insert position or move target but not a valid index to
// delete, and 4 is out of range for each. A refused insert returns 0; a refused delete returns 3,
// equal to the unchanged count.
TEST_F(CellDocBaseTest, BadIndicesChangeNothingAndSendNothing)
{
    MakeAnimations(3);
    EXPECT_EQ(m_doc.InsertAnimation(4, 0), 0);
    EXPECT_EQ(m_doc.InsertAnimation(-1, 0), 0);
    EXPECT_EQ(m_doc.DeleteAnimation(3, 0), 3);
    EXPECT_EQ(m_doc.DeleteAnimation(-1, 0), 3);
    m_doc.MoveAnimation(0, 1);  // onto itself
    m_doc.MoveAnimation(0, 4);
    m_doc.MoveAnimation(-1, 2);
    EXPECT_TRUE(m_notices.m_notices.empty());
    EXPECT_EQ(AnimationLabels(m_doc), (std::vector<std::string>{"CellAnime0", "CellAnime1", "CellAnime2"}));
    EXPECT_EQ(m_doc.GetAnimation(3), nullptr);
    EXPECT_EQ(m_doc.GetAnimation(-1), m_doc.GetAnimation(0));  // the current animation
}

// Refusal reads differently by method: AddAnimation and InsertAnimation return 0, AppendAnimation
// returns -1. The refused insert at the front must not have shifted anything, so index 0 keeps its
// label.
TEST_F(CellDocBaseTest, AFullTableRefusesNewAnimations)
{
    MakeAnimations(CCellDocBase::MaxAnimations);
    EXPECT_EQ(m_doc.GetAnimation(4095)->GetLabel(), "CellAnime4095");
    EXPECT_EQ(m_doc.AddAnimation(4095, 0), 0);
    EXPECT_EQ(m_doc.AppendAnimation(), -1);
    EXPECT_EQ(m_doc.InsertAnimation(0, 1), 0);
    EXPECT_EQ(m_doc.GetAnimationCount(), CCellDocBase::MaxAnimations);
    EXPECT_EQ(m_doc.GetAnimation(0)->GetLabel(), "CellAnime0");
    EXPECT_TRUE(m_notices.m_notices.empty());
}

// Reasons: 0 valid, 1 empty or null, 2 a character that is not allowed, 3 no letter at the start,
// 4 already taken. An underscore is fine inside a name but not first, and names differing only in
// case count as different.
TEST_F(CellDocBaseTest, AnimationNamesFollowTheRule)
{
    MakeAnimations(2);
    struct {
        const char* name;
        // Index of the animation whose own name does not count as taken, so it can keep its label;
        // -1 skips none.
        int skip;
        int valid;
        int reason;
    } cases[] = {
        {"Run_2", -1, 1, 0},      {"", -1, 0, 1},          {nullptr, -1, 0, 1},
        {"run-fast", -1, 0, 2},   {"2run", -1, 0, 3},      {"_run", -1, 0, 3},
        {"CellAnime1", -1, 0, 4}, {"CellAnime1", 1, 1, 0}, {"cellanime1", -1, 1, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value that is no reason, which shows that a valid name also writes its 0.
        int reason = -1;
        EXPECT_EQ(m_doc.ValidateAnimationName(c.name, &reason, c.skip), c.valid)
            << (c.name ? c.name : "null");
        EXPECT_EQ(reason, c.reason) << (c.name ? c.name : "null");
    }
}

TEST_F(CellDocBaseTest, CountsHowOftenTheAnimationsUseEachItem)
{
    // Starts with a stale entry to show that the call replaces the contents instead of adding to
    // them.
    std::vector<unsigned> counts{7};
    EXPECT_EQ(m_doc.CountItemUses(counts), 0);  // no items yet
    EXPECT_TRUE(counts.empty());
    for (int i = 0; i < 3; ++i)
        m_doc.AddCell();
    MakeAnimations(2);
    m_doc.GetAnimation(0)->AddFrame(2, 4, 1, 1, 0, 0, 0, "");  // frames show cells 0 and 2
    m_doc.GetAnimation(1)->AddFrame(2, 4, 1, 1, 0, 0, 0, "");  // frames show cells 0 and 2
    EXPECT_EQ(m_doc.CountItemUses(counts), 2);
    EXPECT_EQ(counts, (std::vector<unsigned>{2, 0, 2}));

    // Only cells 0 to 2 exist, so a frame showing cell 5 has no counter, and the count throws
    // instead of skipping it.
    m_doc.GetAnimation(1)->AddFrame(5, 4, 1, 1, 0, 0, 0, "");
    bool thrown = false;
    // The exception is thrown as a pointer and the handler has to release it with Delete.
    // EXPECT_THROW would not hand over the pointer, hence the written-out try and the flag.
    try {
        m_doc.CountItemUses(counts);
    } catch (CInvalidArgException* e) {
        thrown = true;
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

}  // namespace
