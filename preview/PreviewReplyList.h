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
    // Drops every kept position reply, for the same reason.
    void DropPositionReplies();
    // A reader of type (386 or 647) gave up waiting: a reply of that type that is kept now is
    // dropped, or else the next one to come is, since the viewer answers in order and that
    // one belongs to the abandoned request.
    void GiveUpReply(WORD type);
    // Drops every reply and forgets the replies still to come for abandoned requests.
    void Clear();
    // The number of kept replies.
    size_t GetCount() const;

private:
    void DropRepliesOfType(WORD type);
    void DropRepliesOfTypeLocked(WORD type);

    // The count of late replies of type still to be dropped; nullptr for another type.
    int* LateCount(WORD type);

    mutable std::mutex m_lock;
    std::vector<std::vector<BYTE>> m_replies;
    int m_lateRegisterReplies = 0;
    int m_latePositionReplies = 0;
};
