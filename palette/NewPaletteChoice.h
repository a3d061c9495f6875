// CNewPaletteChoice: the rules of the new-palette dialog without its window: the three
// palette kinds its radio group offers (in the group's order, which is not the order of
// the control ids), the kind Reset restores, and the kind a remembered option preselects.
#pragma once

class CNewPaletteChoice
{
public:
    // The radio buttons of the kinds 0 (16 x 16), 1 (256 x 1) and 2 (256 x 16).
    enum { RadioKind16x16 = 1020, RadioKind256x16 = 1021, RadioKind256x1 = 1022 };
    // The Reset button of the dialog.
    enum { ResetButton = 2314 };

    // The kind Reset restores: 16 x 16.
    static int ResetKind() { return 0; }
    // The kind to preselect for a remembered option: the option when it is 0, 1 or 2,
    // else the Reset kind (a damaged stored value must not leave the palette without a shape).
    static int KindFromOption(int option) { return IsKind(option) ? option : ResetKind(); }
    // True for the kinds 0, 1 and 2.
    static bool IsKind(int kind) { return kind >= 0 && kind <= 2; }
    // The radio button of a kind; 0 for another value.
    static int RadioOfKind(int kind);
    // The kind of a radio button; -1 for another control.
    static int KindOfRadio(int controlId);
};

inline int CNewPaletteChoice::RadioOfKind(int kind)
{
    switch (kind) {
    case 0: return RadioKind16x16;
    case 1: return RadioKind256x1;
    case 2: return RadioKind256x16;
    default: return 0;
    }
}

inline int CNewPaletteChoice::KindOfRadio(int controlId)
{
    switch (controlId) {
    case RadioKind16x16: return 0;
    case RadioKind256x1: return 1;
    case RadioKind256x16: return 2;
    default: return -1;
    }
}
