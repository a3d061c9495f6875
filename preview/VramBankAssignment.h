// CVramBankAssignment: the automatic choice of the video memory banks A-G that hold a preview
// setup's BG characters and screens, its OBJ characters and its BG and OBJ extended palettes,
// and of where each BG layer's characters and screen begin. A backtracking search runs the
// four layer steps nested in one of seven orders; each step walks fixed lists of bank
// combinations and keeps its place between calls, so that a failing inner step makes the
// outer one try its next combination. Banks reserved for 3D are never touched.
#pragma once

#include "preview/PreviewDetail.h"

#include <vector>

class CVramBankAssignment
{
public:
    // The steps of an order.
    enum Step { StepBg, StepObj, StepBgExtPalette, StepObjExtPalette };
    // A place in a list of bank combinations; past the end the step has nothing left.
    struct ListCursor {
        const DWORD* list = nullptr;
        int position = 0;
    };
    // The BG step's place: the A-D entries run fastest within each E-G entry.
    struct BgCursor {
        ListCursor main;   // banks A-D
        ListCursor small;  // banks E-G
    };

    // Works on setup's bank item, banks, BG group and OBJ layer.
    explicit CVramBankAssignment(CPreviewDetail& setup);

    // Runs the orders from order on (0 from the reassignment), each after the banks not
    // reserved for 3D were emptied, until one places every shown layer: 1, with the bank
    // item's "cannot be allocated" bits telling which layer an order 5 or 6 left out. When
    // no order succeeds: 0, every bank, offset and block as before the call, and both "cannot
    // be allocated" bits set.
    int AssignVramBanks(int order);
    // The orders the last AssignVramBanks tried, in turn.
    const std::vector<int>& GetOrdersTried() const { return m_ordersTried; }

    // The four steps. Each continues after the last combination it wrote, and returns 1 when
    // it wrote an assignment or its layer needs no banks (once: the next call fails), 0 when
    // its list is used up.
    int AssignBgBanks(BgCursor& cursor, bool mustFit);
    int AssignObjBanks(ListCursor& cursor, bool mustFit);
    int AssignBgExtPaletteBanks(ListCursor& cursor);
    int AssignObjExtPaletteBanks(ListCursor& cursor);

    // The fixed lists of bank combinations: per bank i (A = 0) the 4-bit field at bit 4i is 0
    // (bank left out) or 1, 2, 4, 8 (offset slot 0-3); each list ends with kListEnd.
    static const DWORD kListEnd = 0xFFFFFFFF;
    static const DWORD kBgMainGrowing[], kBgMainShrinking[], kBgSmallGrowing[], kBgSmallShrinking[];
    static const DWORD kObjGrowing[], kObjShrinking[], kBgExtPalette[], kObjExtPalette[];
    // The order tried when order fails with OBJ priority set or not; -1 after orders 5 and 6.
    static int GetNextOrder(int order, bool objPriority);

private:
    struct OrderStep {
        Step step;
        bool shrinking;
        bool mustFit;
    };
    struct BgLayout;
    struct Snapshot;

    bool RunOrder(int order);
    bool RunSteps(const OrderStep* steps, int count, int index);
    int CallStep(const OrderStep& step, BgCursor& bg, ListCursor& list);

    bool IsUsable(DWORD combination) const;
    static LONGLONG GetCapacity(DWORD combination);
    void Release(int use);
    void Place(int bank, int use, int slot, LONGLONG size);
    bool IsBgNeeded() const;
    BgLayout LayOutBgData();
    void FillBgBanks(DWORD combination, const BgLayout& layout, LONGLONG characterCapacity,
                     LONGLONG screenCapacity, bool charactersFirst);
    void FillObjBanks(DWORD combination, LONGLONG need);
    void PlaceBgExtPalettes(DWORD combination, int count, bool lower, bool upper);

    Snapshot Save() const;
    void Restore(const Snapshot& snapshot);

    CPreviewDetail& m_setup;
    CPreviewRambankItem& m_banks;
    std::vector<int> m_ordersTried;
};
