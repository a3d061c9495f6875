// CSnapshotHistory: an undo history of whole snapshots of a document, oldest first, with
// the shown (head) snapshot, runs of continuous edits that overwrite the newest step, a
// depth limit, the reuse of the oldest snapshot when memory runs out, and the mark of the
// snapshot that matches the file on disk. The document says how a snapshot is taken and
// restored; the history only keeps them in order. The cell, screen and multi-cell
// documents keep their undo steps here.
//
// Each snapshot carries the number of its content: a step that only changed what is selected
// keeps the number of the step before it, every other step takes a new one. The file matches
// every snapshot with the number of the one that was clean, so selecting and undoing a
// selection leave a saved document unmodified.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

template <class Snapshot>
class CSnapshotHistory
{
public:
    // What Push did.
    enum PushResult { PushFailed = 0, PushBase, PushOverwritten, PushNewStep };

    // Records the current state through save(Snapshot&):
    // - the first push takes the base snapshot, which is clean unless modified; PushFailed
    //   only when it cannot be allocated;
    // - while a continuous run is open, a continuous push overwrites the head (a clean mark
    //   on it is dropped: the file no longer matches it);
    // - otherwise the run opens (continuous) or closes, the newer steps are dropped, a new
    //   head is taken (or, out of memory, the oldest is reused), and the head and at most
    //   depth older snapshots are kept.
    // selectionOnly says that the state differs from the head's only in what is selected.
    template <class SaveFn>
    PushResult Push(bool continuous, bool modified, int depth, SaveFn save, bool selectionOnly = false)
    {
        if (m_head < 0) {
            try {
                m_snapshots.push_back(Entry{std::make_unique<Snapshot>(), NewContent()});
            } catch (const std::bad_alloc&) {
                return PushFailed;
            }
            m_head = 0;
            m_cleanContent = modified ? 0 : m_snapshots.front().content;
            m_continuous = false;
            save(*m_snapshots.front().snapshot);
            return PushBase;
        }
        const unsigned headContent = m_snapshots[static_cast<size_t>(m_head)].content;
        const unsigned content = selectionOnly ? headContent : NewContent();
        if (m_continuous && continuous) {
            Entry& head = m_snapshots[static_cast<size_t>(m_head)];
            head.content = content;
            save(*head.snapshot);
            return PushOverwritten;
        }
        m_continuous = continuous;
        m_snapshots.resize(static_cast<size_t>(m_head) + 1);
        std::unique_ptr<Snapshot> snapshot;
        try {
            snapshot = std::make_unique<Snapshot>();
        } catch (const std::bad_alloc&) {
            snapshot = std::move(m_snapshots.front().snapshot);
            m_snapshots.erase(m_snapshots.begin());
        }
        save(*snapshot);
        m_snapshots.push_back(Entry{std::move(snapshot), content});
        const size_t keep = static_cast<size_t>(std::max(1, depth)) + 1;
        while (m_snapshots.size() > keep)
            m_snapshots.erase(m_snapshots.begin());
        m_head = static_cast<int>(m_snapshots.size()) - 1;
        return PushNewStep;
    }

    // The head snapshot; nullptr when there is none.
    const Snapshot* GetHead() const
    {
        return m_head >= 0 ? m_snapshots[static_cast<size_t>(m_head)].snapshot.get() : nullptr;
    }
    // True when an older / a newer snapshot exists.
    bool CanUndo() const { return m_head > 0; }
    bool CanRedo() const { return m_head >= 0 && m_head + 1 < static_cast<int>(m_snapshots.size()); }
    // Moves the head one step older (-1) or newer (+1) and closes a continuous run; the new
    // head, or nullptr (nothing moved) when there is none that way.
    const Snapshot* Step(int direction)
    {
        if (direction < 0 ? !CanUndo() : !CanRedo())
            return nullptr;
        m_head += direction < 0 ? -1 : 1;
        m_continuous = false;
        return m_snapshots[static_cast<size_t>(m_head)].snapshot.get();
    }
    // True when the head's content is the content of the file.
    bool IsAtClean() const
    {
        return m_head >= 0 && m_cleanContent != 0 &&
               m_snapshots[static_cast<size_t>(m_head)].content == m_cleanContent;
    }
    // The head now matches the file (after a save); the continuous run closes.
    void MarkClean()
    {
        MarkCleanInRun();
        m_continuous = false;
    }
    // The head now matches the file; an open continuous run stays open, so the next
    // continuous push overwrites the saved head and drops the mark.
    void MarkCleanInRun()
    {
        m_cleanContent = m_head >= 0 ? m_snapshots[static_cast<size_t>(m_head)].content : 0;
    }
    // Frees every snapshot: no head, no clean mark, no run.
    void Clear()
    {
        m_snapshots.clear();
        m_head = -1;
        m_cleanContent = 0;
        m_continuous = false;
    }
    // Snapshots held, the head's position (0 the oldest, -1 none), whether a run is open.
    int GetCount() const { return static_cast<int>(m_snapshots.size()); }
    int GetPosition() const { return m_head; }
    bool IsContinuous() const { return m_continuous; }

private:
    struct Entry {
        std::unique_ptr<Snapshot> snapshot;
        unsigned content = 0;  // the number of the content it holds (0 none)
    };
    // A number no snapshot of this history had before (0 stays "none").
    unsigned NewContent()
    {
        if (++m_lastContent == 0)
            ++m_lastContent;
        return m_lastContent;
    }

    std::vector<Entry> m_snapshots;
    int m_head = -1;
    unsigned m_cleanContent = 0;  // the content of the file, 0 when no snapshot holds it
    unsigned m_lastContent = 0;
    bool m_continuous = false;
};
