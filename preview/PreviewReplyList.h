// PreviewReplyList.h - CPreviewReplyList, the viewer's replies the pipe thread keeps until a
// request of the user-interface thread takes them. One lock guards the list; each reply is a
// copy bounded by the bytes read and by its own length field.
#pragma once

#include <windows.h>

#include <mutex>
#include <vector>

class CPreviewReplyList
{
public:
    // Keeps a copy of the reply (bytesRead bytes) when it is of a kept type and its length
    // field equals the bytes read; TRUE when kept. Anything else is dropped.
    BOOL Add(const BYTE* reply, size_t bytesRead);
    // Takes (removes) the first register-read reply for a read of size bytes with result 0
    // and copies its value into value (capacity bytes); FALSE when none is there.
    BOOL TakeRegisterValue(DWORD size, void* value, size_t capacity);
    // Takes the first position reply for animation index (result 0); FALSE when none.
    BOOL TakeAnimationPosition(WORD index, short& x, short& y);
    // Drops every kept register-read reply: a late answer to an earlier read must never be
    // taken for the next one.
    void DropRegisterReplies();
    // Drops every reply.
    void Clear();
    // The number of kept replies.
    size_t GetCount() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::vector<BYTE>> m_replies;
};
