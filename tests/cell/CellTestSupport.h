// Helpers of the cell document tests: a recorder of index remap notices, a cell document
// whose options and linked character document the test chooses, and a view that records
// update hints.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include "cell/ObjDoc.h"
#include "platform/View.h"

#include <string>
#include <vector>

// Collects every remap notice sent while it lives.
class NoticeRecorder
{
public:
    NoticeRecorder()
    {
        m_previous =
            CCellDocBase::SetRemapNoticeSink([this](const CString& path, const std::vector<DWORD>& entries) {
                m_paths.push_back(path.GetString());
                m_notices.push_back(entries);
            });
    }
    ~NoticeRecorder() { CCellDocBase::SetRemapNoticeSink(m_previous); }
    void Clear()
    {
        m_paths.clear();
        m_notices.clear();
    }
    std::vector<std::string> m_paths;
    std::vector<std::vector<DWORD>> m_notices;

private:
    CCellDocBase::RemapNoticeSink m_previous;
};

// A cell document with the test's undo levels, new-cell choice and linked document.
class TestObjDoc : public CObjDoc
{
public:
    int m_undoLevels = 100;
    int m_newOption[3] = {0, 0, 1};
    CAssocDoc* m_linked = nullptr;

    // The test owns the document: a view it removes again must not make it delete itself.
    TestObjDoc() { m_bAutoDelete = FALSE; }
    CAssocDoc* GetLinkedDocument() override { return m_linkedPath.IsEmpty() ? nullptr : m_linked; }
    using CObjDoc::m_loading;

protected:
    int GetUndoLevels() const override { return m_undoLevels; }
    void GetNewCellOption(int option[3]) const override
    {
        for (int i = 0; i < 3; ++i)
            option[i] = m_newOption[i];
    }
    void StoreNewCellOption(const int option[3]) override
    {
        for (int i = 0; i < 3; ++i)
            m_newOption[i] = option[i];
    }
};

// Records the update hints it is sent.
class CellHintView : public CView
{
public:
    std::vector<LPARAM> m_hints;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
};

// The labels of all animations of a document.
inline std::vector<std::string> AnimationLabels(CCellDocBase& doc)
{
    std::vector<std::string> labels;
    for (int i = 0; i < doc.GetAnimationCount(); ++i)
        labels.push_back(doc.GetAnimation(i)->GetLabel().GetString());
    return labels;
}

// A notice entry.
inline DWORD Entry(int newIndex, int oldIndex) { return CCellDocBase::RemapEntry(newIndex, oldIndex); }
