// CPreviewReplyList: the kept replies of the viewer under one lock.
#include "preview/PreviewReplyList.h"

#include "preview/ViewerWire.h"

// Holds the viewer's replies between the thread that reads them and the one that asks for them.
// Add checks a reply, drops it if an abandoned request still has one due, and otherwise stores it;
// the Take methods remove the first match. The list and both late counts change only under m_lock.
BOOL CPreviewReplyList::Add(const BYTE* reply, size_t bytesRead)
{
    WORD type = 0;
    WORD length = 0;
    if (reply == nullptr || !CViewerWire::ReadReplyHead(reply, bytesRead, type, length) ||
        !CViewerWire::IsKeptReply(type))
        return FALSE;
    std::lock_guard<std::mutex> hold(m_lock);
    int* late = LateCount(type);
    if (late != nullptr && *late > 0) {
        --*late;
        return FALSE;
    }
    m_replies.emplace_back(reply, reply + length);
    return TRUE;
}

// The caller must hold m_lock while it uses the pointer, which leads straight to a guarded count.
int* CPreviewReplyList::LateCount(WORD type)
{
    if (type == WireRegisterReadReply)
        return &m_lateRegisterReplies;
    if (type == WireAnimationPositionReply)
        return &m_latePositionReplies;
    return nullptr;
}

void CPreviewReplyList::GiveUpReply(WORD type)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // An unchanged size after the drop means the reply had not come yet, so one more is counted as
    // late. With the count at 2, Add drops the next two replies of that type and keeps the third.
    const size_t before = m_replies.size();
    DropRepliesOfTypeLocked(type);
    int* late = LateCount(type);
    if (m_replies.size() == before && late != nullptr)
        ++*late;
}

BOOL CPreviewReplyList::TakeRegisterValue(DWORD size, void* value, size_t capacity)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
        if (CViewerWire::TakeRegisterValue(it->data(), it->size(), size, value, capacity)) {
            // Erasing invalidates the iterator, so the loop must end here.
            m_replies.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CPreviewReplyList::TakeAnimationPosition(WORD index, short& x, short& y)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
        if (CViewerWire::TakeAnimationPosition(it->data(), it->size(), index, x, y)) {
            m_replies.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void CPreviewReplyList::DropRegisterReplies() { DropRepliesOfType(WireRegisterReadReply); }

void CPreviewReplyList::DropPositionReplies() { DropRepliesOfType(WireAnimationPositionReply); }

void CPreviewReplyList::DropRepliesOfType(WORD dropped)
{
    std::lock_guard<std::mutex> hold(m_lock);
    // The lock is taken out here because GiveUpReply calls the same helper while already holding
    // it, and a std::mutex cannot be locked twice by one thread.
    DropRepliesOfTypeLocked(dropped);
}

void CPreviewReplyList::DropRepliesOfTypeLocked(WORD dropped)
{
    std::vector<std::vector<BYTE>> kept;
    for (auto& reply : m_replies) {
        WORD type = 0;
        WORD length = 0;
        // Replies that stay keep their order, which the Take methods rely on to find the oldest
        // match first.
        if (CViewerWire::ReadReplyHead(reply.data(), reply.size(), type, length) && type != dropped)
            kept.push_back(std::move(reply));
    }
    m_replies.swap(kept);
}

void CPreviewReplyList::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_replies.clear();
    m_lateRegisterReplies = 0;
    m_latePositionReplies = 0;
}

size_t CPreviewReplyList::GetCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_replies.size();
}
