// CPreviewReplyList: the kept replies of the viewer under one lock.
#include "preview/PreviewReplyList.h"

#include "preview/ViewerWire.h"

BOOL CPreviewReplyList::Add(const BYTE* reply, size_t bytesRead)
{
    WORD type = 0;
    WORD length = 0;
    if (reply == nullptr || !CViewerWire::ReadReplyHead(reply, bytesRead, type, length) ||
        !CViewerWire::IsKeptReply(type))
        return FALSE;
    std::lock_guard<std::mutex> hold(m_lock);
    m_replies.emplace_back(reply, reply + length);
    return TRUE;
}

BOOL CPreviewReplyList::TakeRegisterValue(DWORD size, void* value, size_t capacity)
{
    std::lock_guard<std::mutex> hold(m_lock);
    for (auto it = m_replies.begin(); it != m_replies.end(); ++it) {
        if (CViewerWire::TakeRegisterValue(it->data(), it->size(), size, value, capacity)) {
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

void CPreviewReplyList::DropRegisterReplies()
{
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<std::vector<BYTE>> kept;
    for (auto& reply : m_replies) {
        WORD type = 0;
        WORD length = 0;
        if (CViewerWire::ReadReplyHead(reply.data(), reply.size(), type, length) &&
            type != WireRegisterReadReply)
            kept.push_back(std::move(reply));
    }
    m_replies.swap(kept);
}

void CPreviewReplyList::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_replies.clear();
}

size_t CPreviewReplyList::GetCount() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_replies.size();
}
