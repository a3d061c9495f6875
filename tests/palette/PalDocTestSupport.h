// Helpers of the palette document tests: a document whose defaults folder, options and
// new-palette answer are chosen by the test, and palette views that record what the
// document asks of them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "PaletteTestSupport.h"
#include "palette/ColorWord.h"
#include "palette/PalDoc.h"
#include "palette/PaletteDocViews.h"

class TestPalDoc : public CPalDoc
{
public:
    std::string m_defaults = "Z:\\no-such-folder-for-defaults";
    bool m_frameCreated = false;  // the new-palette dialog is asked
    int m_option = 0;             // NewPalDocOption
    int m_answer = -1;            // kind the dialog answers; -1 cancels
    int m_askedWith = -1;         // kind the dialog was preset with
    int m_undoLevels = 100;
    bool* m_destroyed = nullptr;  // set by the destructor
    int m_closeCalls = 0;

    ~TestPalDoc() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    CString GetDefaultPaletteFolder() const override { return m_defaults.c_str(); }
    void OnCloseDocument() override
    {
        ++m_closeCalls;
        CPalDoc::OnCloseDocument();
    }
    // Every colour, row by row, as shown.
    std::vector<DWORD> Shown() const
    {
        const DWORD* colors = CPaletteData::GetColorArray();
        return colors ? std::vector<DWORD>(colors, colors + GetColorCount()) : std::vector<DWORD>();
    }
    // Sets every colour from a function of the entry index.
    template <typename F>
    void Fill(F colorOf)
    {
        for (int row = 0; row < GetHeight(); ++row)
            for (int column = 0; column < GetWidth(); ++column)
                SetColor(column, row, colorOf(row * GetWidth() + column));
    }

protected:
    bool IsMainFrameCreated() const override { return m_frameCreated; }
    int GetNewPaletteOption() const override { return m_option; }
    void StoreNewPaletteOption(int kind) override { m_option = kind; }
    int GetUndoLevelsOption() const override { return m_undoLevels; }
    BOOL AskPaletteKind(int& kind) override
    {
        m_askedWith = kind;
        if (m_answer < 0)
            return FALSE;
        kind = m_answer;
        return TRUE;
    }
};

// A colour palette view that lists documents and records the requests.
class FakePaletteViews : public IPaletteDocViews
{
public:
    std::vector<CPalDoc*> m_docs;
    bool m_refuseAdd = false;
    bool m_refuseRemove = false;
    int m_entryRefreshes = 0;
    int m_gridReloads = 0;
    int m_selectionRefreshes = 0;
    int m_gridWrites = 0;
    std::vector<DWORD> m_grid = std::vector<DWORD>(256, 0);
    int m_extended = -1;
    CPalDoc* m_current = nullptr;

    bool HasPaletteDoc(CPalDoc* doc) override
    {
        for (CPalDoc* listed : m_docs)
            if (listed == doc)
                return true;
        return false;
    }
    bool AddPaletteDoc(CPalDoc* doc) override
    {
        if (m_refuseAdd)
            return false;
        m_docs.push_back(doc);
        return true;
    }
    bool RemovePaletteDoc(CPalDoc* doc) override
    {
        if (m_refuseRemove)
            return false;
        for (size_t i = 0; i < m_docs.size(); ++i)
            if (m_docs[i] == doc)
                m_docs.erase(m_docs.begin() + static_cast<long>(i));
        return true;
    }
    void RefreshPaletteDocEntry(CPalDoc*) override { ++m_entryRefreshes; }
    void ReloadGridIfShown(CPalDoc*) override { ++m_gridReloads; }
    void RefreshSelectionPanel(CPalDoc*) override { ++m_selectionRefreshes; }
    void WriteColorsToGrid(CPalDoc*) override { ++m_gridWrites; }
    const DWORD* GetGridColors() override { return m_grid.data(); }
    int GetShownExtendedPalette() override { return m_extended; }
    CPalDoc* GetCurrentPaletteDoc() override { return m_current; }
};

// Registers a fake view under a docking-window id for the life of the object.
class RegisteredViews
{
public:
    explicit RegisteredViews(int id) : m_id(id) { SetPaletteDocViews(id, &m_views); }
    ~RegisteredViews() { SetPaletteDocViews(m_id, nullptr); }
    RegisteredViews(const RegisteredViews&) = delete;
    RegisteredViews& operator=(const RegisteredViews&) = delete;
    FakePaletteViews* operator->() { return &m_views; }
    FakePaletteViews& Get() { return m_views; }

private:
    int m_id;
    FakePaletteViews m_views;
};

// A colour that survives the file: made from a word.
inline DWORD FileColor(int index) { return WordToColor(static_cast<WORD>((index * 2654435761u) >> 17)); }
