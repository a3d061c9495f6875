// CCellDocBase: the animation table, its edits with their index remap notices, the name
// rule of animations and the item usage count.
#include "CellDocBase.h"

#include "platform/Exceptions.h"
#include "res/resource.h"

#include <cstdio>
#include <new>
#include <utility>

// Keeps a fixed table of animation slots in which the first m_animationCount are in use, and edits
// it by moving the owning pointers between slots. Adding, inserting and deleting share one path
// that fills an empty slot and picks a free default name. Edits that shift indices collect old and
// new index pairs while they shift, and insertion and deletion send them once the table is
// consistent again. Labels are changed in one place, which can also tell the preview receiver.
// That receiver and the remap sink are shared by all documents of the program, while undo, view
// updates and windows are left to overrides.
IMPLEMENT_DYNCREATE(CCellDocBase, CAssocDoc)

BEGIN_MESSAGE_MAP(CCellDocBase, CAssocDoc)
    ON_COMMAND(ID_JUMP_TO_REFERENCE, &CCellDocBase::OnJumpToReference)
    ON_UPDATE_COMMAND_UI(ID_JUMP_TO_REFERENCE, &CCellDocBase::OnUpdateJumpToReference)
END_MESSAGE_MAP()

namespace {
// A function-local static is built on first use, so the sink exists whenever a document or an
// installer first asks for it.
CCellDocBase::RemapNoticeSink& NoticeSink()
{
    static CCellDocBase::RemapNoticeSink sink;
    return sink;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Both vectors get their full size once and are never resized here, so an index below
// MaxAnimations can be used on either without growing it.
CCellDocBase::CCellDocBase() : m_animations(MaxAnimations), m_animationShown(MaxAnimations, 0) {}

CCellDocBase::~CCellDocBase() { FreeAnimations(); }

void CCellDocBase::OnUpdateJumpToReference(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// Empties the slots but keeps the vectors at full size, so the table can be filled again
// afterwards.
void CCellDocBase::FreeAnimations()
{
    for (auto& animation : m_animations)
        animation.reset();
    for (int& shown : m_animationShown)
        shown = 0;
    m_animationCount = 0;
}

void CCellDocBase::SaveAnimations(std::vector<std::unique_ptr<CAnimeSequence>>& copies) const
{
    CopyItems(m_animations, m_animationCount, copies, [] { return std::make_unique<CAnimeSequence>(); });
}

// Slots below count get newly made sequences, so a CAnimeSequence pointer obtained earlier is
// dangling after this call. copies must hold at least count entries. Shown flags and the current
// index are left as they are.
void CCellDocBase::LoadAnimations(const std::vector<std::unique_ptr<CAnimeSequence>>& copies, int count)
{
    RestoreItems(
        m_animations, copies, count, [] { return std::make_unique<CAnimeSequence>(); },
        [](CAnimeSequence&) {});
    m_animationCount = count;
}

void CCellDocBase::StoreLinkedPath(const char* path)
{
    // A null path is stored as an empty one, meaning no link.
    m_linkedPath = path ? path : "";
    if (m_linkedPath.GetLength() > MAX_PATH - 1)
        m_linkedPath = m_linkedPath.Left(MAX_PATH - 1);
}

CAnimeSequence* CCellDocBase::GetAnimation(int index)
{
    // Only -1 stands for the current animation; other negative values fail the range check below.
    // If the current index is itself -1, the check catches that too.
    if (index == -1)
        index = m_currentAnimation;
    if (index < 0 || index >= m_animationCount)
        return nullptr;
    return m_animations[static_cast<size_t>(index)].get();
}

CAnimeSequence* CCellDocBase::AnimationAt(int index) { return index >= 0 ? GetAnimation(index) : nullptr; }

int CCellDocBase::GetAnimationShown(int index) const
{
    // The limit is the table size, not the animation count, so a flag can be read or set for a
    // slot that holds no animation yet.
    return index >= 0 && index < MaxAnimations ? m_animationShown[static_cast<size_t>(index)] : 0;
}

void CCellDocBase::SetAnimationShown(int index, int shown)
{
    if (index >= 0 && index < MaxAnimations)
        m_animationShown[static_cast<size_t>(index)] = shown;
}

int CCellDocBase::CountItemUses(std::vector<unsigned>& counts)
{
    counts.clear();
    if (m_itemCount <= 0)
        return 0;
    counts.assign(static_cast<size_t>(m_itemCount), 0u);
    for (int a = 0; a < m_animationCount; ++a) {
        const CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get();
        if (!animation)
            continue;
        for (int f = 0; f < animation->GetFrameCount(); ++f) {
            const int item = animation->GetFrame(f).cell;
            // An index outside the items would write past counts, so it throws instead. The
            // caller's vector then holds a partial tally.
            if (item < 0 || item >= m_itemCount)
                AfxThrowInvalidArgException();
            ++counts[static_cast<size_t>(item)];
        }
    }
    return m_animationCount;
}

CString CCellDocBase::DefaultAnimationName(int n)
{
    CString name;
    name.Format("CellAnime%d", n);
    return name;
}

int CCellDocBase::AddAnimation(int index, int notify)
{
    // A slot in use is refused rather than overwritten, which is why insertion empties the slot
    // before calling here.
    if (m_animationCount >= MaxAnimations || index < 0 || index >= MaxAnimations ||
        m_animations[static_cast<size_t>(index)])
        return 0;
    std::unique_ptr<CAnimeSequence> animation;
    try {
        animation = std::make_unique<CAnimeSequence>();
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Counted before the slot is filled: during an insertion the last animation already sits one
    // slot further up, and the name searches below and the label lookup at the end reach only
    // slots under the count.
    ++m_animationCount;
    // The lowest number whose name no animation has yet. The numbers the default names
    // already take are skipped without asking, so that filling the table stays linear.
    std::vector<bool> taken(static_cast<size_t>(MaxAnimations) + 1, false);
    for (int a = 0; a < m_animationCount; ++a) {
        const CAnimeSequence* other = m_animations[static_cast<size_t>(a)].get();
        int number = -1;
        char tail = 0;
        // The extra %c detects trailing text: CellAnime5 converts one field, CellAnime5x converts
        // two and is skipped.
        if (other && std::sscanf(other->GetLabel().GetString(), "CellAnime%d%c", &number, &tail) == 1 &&
            number >= 0 && number <= MaxAnimations) {
            // Comparing with the regenerated name drops other spellings of the number, so
            // CellAnime05 does not block 5.
            if (other->GetLabel() == DefaultAnimationName(number))
                taken[static_cast<size_t>(number)] = true;
        }
    }
    CString name;
    // Ends because fewer labels exist than numbers to try. With CellAnime0 and CellAnime2 present,
    // 0 is skipped and 1 is chosen.
    for (int n = 0;; ++n) {
        if (n <= MaxAnimations && taken[static_cast<size_t>(n)])
            continue;
        name = DefaultAnimationName(n);
        if (ValidateAnimationName(name.GetString(), nullptr, -1))
            break;
    }
    // The slot must be filled before the name is set, since the label is written through a lookup
    // by index.
    m_animations[static_cast<size_t>(index)] = std::move(animation);
    SetAnimationName(index, name.GetString(), notify);
    NotifyViews(HintAnimationAdded, nullptr);
    return 1;
}

int CCellDocBase::AppendAnimation()
{
    if (!AddAnimation(m_animationCount, 0))
        return -1;
    // The undo step is recorded after the change, as in insertion and deletion. No remap notice is
    // needed because no existing index moved.
    PushUndoState(0, 0);
    return m_animationCount - 1;
}

int CCellDocBase::InsertAnimation(int index, int pushUndo)
{
    if (m_animationCount >= MaxAnimations || index < 0 || index > m_animationCount)
        return 0;
    std::vector<DWORD> notice;
    // Runs from the top down so that no animation is overwritten before it has moved. With 3
    // animations and index 1, slot 2 goes to 3 and slot 1 to 2, giving the entries (3, 2) and (2,
    // 1).
    for (int i = m_animationCount; i > index; --i) {
        m_animations[static_cast<size_t>(i)] = std::move(m_animations[static_cast<size_t>(i - 1)]);
        notice.push_back(RemapEntry(i, i - 1));
    }
    m_animations[static_cast<size_t>(index)].reset();
    AddAnimation(index, 0);
    if (pushUndo)
        PushUndoState(0, 0);
    SendRemapNotice(notice);
    return 1;
}

int CCellDocBase::DeleteAnimation(int index, int pushUndo)
{
    if (index < 0 || index >= m_animationCount)
        return m_animationCount;
    std::vector<DWORD> notice;
    m_animations[static_cast<size_t>(index)].reset();
    // The deletion entry goes first, followed by one entry for each later animation. Deleting 0 of
    // 3 gives (0xFFFF, 0), (0, 1) and (1, 2).
    notice.push_back(RemapEntry(DeletedIndex, index));
    for (int a = index; a < m_animationCount - 1; ++a) {
        m_animations[static_cast<size_t>(a)] = std::move(m_animations[static_cast<size_t>(a + 1)]);
        notice.push_back(RemapEntry(a, a + 1));
    }
    m_animations[static_cast<size_t>(m_animationCount - 1)].reset();
    --m_animationCount;
    // The count has to be 0 and slot 0 empty by now, or the replacement would be refused. The
    // function then returns 1, not 0.
    if (m_animationCount == 0)
        AddAnimation(0, 0);
    NotifyViews(HintContentsChanged, nullptr);
    NotifyViews(HintAnimationListChanged, nullptr);
    if (pushUndo)
        PushUndoState(0, 0);
    SendRemapNotice(notice);
    return m_animationCount;
}

std::vector<DWORD> CCellDocBase::MoveAnimationEntries(int from, int to)
{
    std::vector<DWORD> notice;
    // to is a gap before which the animation lands, so both from and from + 1 leave the order as
    // it is.
    if (from < 0 || from >= m_animationCount || to < 0 || to > m_animationCount || to == from ||
        to == from + 1)
        return notice;
    std::unique_ptr<CAnimeSequence> moved = std::move(m_animations[static_cast<size_t>(from)]);
    const int shown = m_animationShown[static_cast<size_t>(from)];
    int landing = to;
    // Moving towards the end closes the gap left behind, so the landing slot is one below to. From
    // 1 to 4, slots 2 and 3 drop to 1 and 2 and the animation lands in 3.
    if (from < to) {
        for (int i = from; i <= to - 2; ++i) {
            m_animations[static_cast<size_t>(i)] = std::move(m_animations[static_cast<size_t>(i + 1)]);
            m_animationShown[static_cast<size_t>(i)] = m_animationShown[static_cast<size_t>(i + 1)];
            notice.push_back(RemapEntry(i, i + 1));
        }
        landing = to - 1;
    } else {
        // Moving towards the front, the landing slot is to itself. From 3 to 1, slots 2 and 1 rise
        // to 3 and 2. The entries cover only these neighbours, not the moved animation.
        for (int i = from; i >= to + 1; --i) {
            m_animations[static_cast<size_t>(i)] = std::move(m_animations[static_cast<size_t>(i - 1)]);
            m_animationShown[static_cast<size_t>(i)] = m_animationShown[static_cast<size_t>(i - 1)];
            notice.push_back(RemapEntry(i, i - 1));
        }
    }
    m_animations[static_cast<size_t>(landing)] = std::move(moved);
    m_animationShown[static_cast<size_t>(landing)] = shown;
    return notice;
}

int CCellDocBase::PushUndoState(int /*continuous*/, int /*notify*/) { return 0; }
void CCellDocBase::MoveAnimation(int /*from*/, int /*to*/) {}
namespace {
// Holds a plain pointer that is not owned: whoever installs a receiver must replace it here before
// destroying it.
CCellDocBase::IPreviewNotices*& PreviewNotices()
{
    static CCellDocBase::IPreviewNotices* notices = nullptr;
    return notices;
}
}  // namespace

CCellDocBase::IPreviewNotices* CCellDocBase::SetPreviewNotices(IPreviewNotices* notices)
{
    IPreviewNotices* previous = PreviewNotices();
    PreviewNotices() = notices;
    return previous;
}

bool CCellDocBase::RenameAnimationAndTell(int index, const char* newName, bool announce)
{
    CAnimeSequence* animation = GetAnimation(index < 0 ? m_currentAnimation : index);
    if (animation == nullptr || newName == nullptr)
        return false;
    // Copied before the label changes, because both the comparison and the notice need the old
    // text afterwards.
    const CString oldName = animation->GetLabel();
    animation->SetLabel(newName);
    if (announce && oldName != newName && PreviewNotices() != nullptr)
        PreviewNotices()->AnimationRenamed(*this, oldName, newName);
    return true;
}

void CCellDocBase::NotifyPreviewCharacterSize(int bytes)
{
    if (PreviewNotices() != nullptr)
        PreviewNotices()->CharacterSizeChanged(*this, bytes);
}

void CCellDocBase::NotifyPreviewChanged()
{
    if (PreviewNotices() != nullptr)
        PreviewNotices()->AnimationsChanged(*this);
}
CAssocDoc* CCellDocBase::GetLinkedDocument() { return nullptr; }
int CCellDocBase::IsLinkReady() { return 0; }
void CCellDocBase::CreatePropertyRows() {}
int CCellDocBase::Undo() { return 0; }
int CCellDocBase::Redo() { return 0; }
void CCellDocBase::OpenItemWindow() {}
void CCellDocBase::OpenAnimationWindow() {}
int CCellDocBase::CopyItemsToClipboard(const int* /*indices*/, int /*count*/, CCadDataSource* /*source*/)
{
    return 0;
}
void CCellDocBase::SetItemColorLabel(int /*index*/, int /*value*/) {}
void CCellDocBase::SetItemComment(int /*index*/, const char* /*text*/) {}
int CCellDocBase::GetItemColorLabel(int /*index*/) { return 0; }
const char* CCellDocBase::GetItemComment(int /*index*/) { return nullptr; }
void CCellDocBase::NotifyViews(int /*hint*/, CObject* /*object*/) {}
void CCellDocBase::NotifyPreviewData()
{
    if (PreviewNotices() != nullptr)
        PreviewNotices()->DataChanged(*this);
}

int CCellDocBase::ValidateAnimationName(const char* name, int* error, int skip)
{
    int reason = NameValid;
    if (!name || !*name)
        reason = NameEmpty;
    else {
        // Characters are checked before the first letter, so 9-a reports NameBadCharacter while 9a
        // and _a report NameNoLeadingLetter. Duplicates are looked for only once the form is
        // valid.
        for (const char* p = name; *p && reason == NameValid; ++p)
            if (!IsAsciiLetter(*p) && !IsAsciiDigit(*p) && *p != '_')
                reason = NameBadCharacter;
        if (reason == NameValid && !IsAsciiLetter(name[0]))
            reason = NameNoLeadingLetter;
        for (int a = 0; a < m_animationCount && reason == NameValid; ++a) {
            const CAnimeSequence* animation = m_animations[static_cast<size_t>(a)].get();
            if (a != skip && animation && animation->GetLabel() == name)
                reason = NameTaken;
        }
    }
    if (error)
        *error = reason;
    return reason == NameValid ? 1 : 0;
}

void CCellDocBase::SetAnimationName(int index, const char* name, int announce)
{
    RenameAnimationAndTell(index, name, announce != 0);
}

CCellDocBase::RemapNoticeSink CCellDocBase::SetRemapNoticeSink(RemapNoticeSink sink)
{
    // The old sink is moved out and the slot assigned straight after, so the caller can keep the
    // result and put it back later.
    RemapNoticeSink previous = std::move(NoticeSink());
    NoticeSink() = std::move(sink);
    return previous;
}

void CCellDocBase::SendRemapNotice(const std::vector<DWORD>& entries)
{
    // Calling an empty std::function throws, so without a sink the notice is dropped.
    if (NoticeSink())
        NoticeSink()(GetPathName(), entries);
}
