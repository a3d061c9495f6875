// The share-mode plan of a preview run: a first plan that gives every layer its own banks,
// then, when the other tool holds some of them, a plan that packs the BG layers into the BG
// banks left and names what has to stay hidden.
#include "preview/ShareModeRefit.h"

#include "preview/PreviewDocuments.h"
#include "preview/PreviewRunRecord.h"

namespace {
// Plans the display control, BG controls and bank control words of a preview run and, if a planned
// bank is not usable, fits that plan to the banks left. PlanShareModeFit drives it: MakeFirstPlan
// fills a Plan, CheckBankAvailability compares its banks with the usable ones, and
// FitToUsableBanks then changes the Plan and notes in the ShareModeFit what has to stay hidden.
// The record is written last, after the check that BG0 is free. Two indexes run through the code:
// i is a layer of the record, n the BG number that layer uses.
const int kBankCount = 9;

// Bank control bytes of the plans: enable bit 7, mode bits 0-2, offset bits 3-4.
const BYTE kBankObj = 0x82;
const BYTE kBankBgOffset0 = 0x81;
// 0x89 is 0x80 + (1 << 3) + 1: enabled, offset 1, mode 1. The neighbours differ from it in the
// offset alone.
const BYTE kBankBgOffset1 = 0x89;
const BYTE kBankBgOffset2 = 0x91;
const BYTE kBankObjOffset1 = 0x8A;
const BYTE kBankBgExtendedPalettes = 0x84;
const BYTE kBankObjExtendedPalette = 0x85;
const BYTE kWorkRamControl = 3;

// Display control bits the plan keeps from the record.
const DWORD kKeptDisplayBits = 0x80 | 0xE000 | 0x40000 | 0x80000 | 0x800000;
// Taken out of each BG control before planning. MakeFirstPlan sets 0x80 again where the layer's
// colours need it; 0x2000 stays clear.
const DWORD kBgControlCleared = 0x80 | 0x2000;

// Where bank A + bank has its control byte: A-D in the first word, E-G in the second (whose
// byte 3 is the work memory control), H and I in the third.
void GetBankPlace(int bank, int& word, int& shift)
{
    word = bank < 4 ? 0 : bank < 7 ? 1 : 2;
    // The shift counts from the first bank of the word. Bank 5 (F) gives word 1, shift 8; bank 7
    // (H) gives word 2, shift 0, so no bank reaches byte 3 of word 1.
    shift = 8 * (bank - (word == 0 ? 0 : word == 1 ? 4 : 7));
}

BYTE GetBankByte(const DWORD words[3], int bank)
{
    int word = 0, shift = 0;
    GetBankPlace(bank, word, shift);
    return (BYTE)(words[word] >> shift);
}

// Replaces one byte and keeps the rest of the word: 0x03000000 with bank 4 and value 0x84 becomes
// 0x03000084.
void SetBankByte(DWORD words[3], int bank, BYTE value)
{
    int word = 0, shift = 0;
    GetBankPlace(bank, word, shift);
    words[word] = (words[word] & ~(0xFFu << shift)) | ((DWORD)value << shift);
}

// Bit 0 stands for bank A: 0x0B means that A, B and D are usable.
bool IsUsable(WORD usableBanks, int bank) { return (usableBanks & (1 << bank)) != 0; }

// The item may itself be a list, as the hidden BGs are in FitToUsableBanks.
void AppendListed(CString& text, const CString& item)
{
    if (!text.IsEmpty())
        text += ", ";
    text += item;
}

// Two empty paths do not match; otherwise layers without a file would count as sharing one. Case
// is ignored.
bool SamePath(const CString& a, const CString& b) { return !a.IsEmpty() && a.CompareNoCase(b) == 0; }

// What the open documents tell of one BG layer.
struct LayerFacts {
    bool open = false;  // character and screen files open
    bool colors256 = false;
    bool extended = false;
    bool affine = false;
    int widthCells = 0;
    int heightCells = 0;
};

// Both files must be named and known to the open documents; otherwise the defaults come back with
// open false.
LayerFacts GetLayerFacts(const CPreviewRunRecord& record, int i)
{
    LayerFacts facts;
    IPreviewDocuments& documents = GetPreviewDocuments();
    CPreviewCharacterFacts character;
    CPreviewScreenFacts screen;
    if (record.m_bg.characterFile[i].path.IsEmpty() || record.m_bg.screenFile[i].path.IsEmpty() ||
        !documents.GetCharacter(record.m_bg.characterFile[i].path, character) ||
        !documents.GetScreen(record.m_bg.screenFile[i].path, screen))
        return facts;
    facts.open = true;
    // Colour mode 7 is the one that does not count as 256 colours. Mode 8 sets both colors256 and
    // extended.
    facts.colors256 = character.colorMode != 7;
    facts.extended = character.colorMode == 8;
    facts.affine = screen.affine;
    facts.widthCells = screen.widthCells;
    facts.heightCells = screen.heightCells;
    return facts;
}

// Turns a number outside 0-3 into -1, so callers can test n < 0 before they index an array with
// it.
int GetBgNumberOf(const CPreviewRunRecord& record, int i)
{
    const int n = record.m_bg.bgNumber[i];
    return n >= 0 && n < 4 ? n : -1;
}

// The plan's state while it is made; written into the record only when it holds.
struct Plan {
    DWORD displayControl = 0;
    WORD bgControl[4] = {};
    DWORD banks[3] = {};
    // Indexed by BG number, like bgControl and sizeFactor; layers is indexed by the record's
    // layer.
    bool used[4] = {};
    // 2 for an extended layer, whose larger affine screens take twice the memory in GetScreenSize.
    int sizeFactor[4] = {1, 1, 1, 1};
    LayerFacts layers[4];
};

// Steps 1-5 and 8-9 of the first plan: colour and block fields of the BG controls, the
// display control and the banks.
void MakeFirstPlan(const CPreviewRunRecord& record, int affineCount, int extendedCount, Plan& plan)
{
    const CPreviewRunBgSet& bg = record.m_bg;
    bool bgExtendedPalettes = false;
    for (int i = 0; i < 4; ++i) {
        bgExtendedPalettes = bgExtendedPalettes || (bg.shown[i] && bg.usesExtendedPalette[i]);
        const int n = GetBgNumberOf(record, i);
        if (bg.enabled && bg.shown[i] && n >= 0)
            plan.used[n] = true;
    }
    for (int n = 0; n < 4; ++n)
        plan.bgControl[n] = record.m_bgControl[n];
    // Next free block of each kind, counted separately. The two areas do not start at the same
    // place, because the display control below gives characters a base offset of 2.
    int characterBlock = 0;
    int screenBlock = 0;
    for (int i = 0; i < 4; ++i) {
        const int n = GetBgNumberOf(record, i);
        if (!bg.shown[i] || n < 0)
            continue;
        plan.layers[i] = GetLayerFacts(record, i);
        const LayerFacts& layer = plan.layers[i];
        // Without its documents a layer cannot be measured, so its BG is dropped from the plan and
        // its display bit stays clear.
        if (!layer.open) {
            plan.used[n] = false;
            continue;
        }
        WORD control = (WORD)(plan.bgControl[n] & ~kBgControlCleared);
        // An extended affine layer keeps bit 7 clear although it has 256 colours.
        if (layer.colors256 && !(layer.extended && layer.affine))
            control |= 0x80;
        control = (WORD)((control & ~0x3C) | ((characterBlock & 0xF) << 2));
        control = (WORD)((control & ~0x1F00) | ((screenBlock & 0x1F) << 8));
        plan.bgControl[n] = control;
        plan.sizeFactor[n] = layer.extended ? 2 : 1;
        characterBlock += layer.colors256 ? 4 : 2;
        const int bytesPerCell = layer.affine && !layer.extended ? 1 : 2;
        // Rounds the screen up to whole 2048-byte blocks. A 32 x 32 text screen has 2048 bytes and
        // takes 1 block; 64 x 32 cells have 4096 bytes and take 2. Plain affine cells count one
        // byte, others two.
        screenBlock += (bytesPerCell * layer.widthCells * layer.heightCells + 2047) / 2048;
    }

    bool oneDimensional = false;
    int mappingSize = 0;
    const CPreviewRunObjLayer& obj = record.m_objLayers;
    CPreviewCellFacts cell;
    if (!obj.cellFile.path.IsEmpty() && GetPreviewDocuments().GetCell(obj.cellFile.path, cell) &&
        !cell.twoDimensional) {
        oneDimensional = true;
        mappingSize = cell.mappingIndex & 3;
    }

    DWORD display = record.m_displayControl & kKeptDisplayBits;
    display |= (DWORD)GetShareModeBgMode(affineCount, extendedCount);
    // Bit 4 goes with one-dimensional OBJ mapping; its size index is placed in bits 20-21 further
    // down and stays 0 for two-dimensional cells or when no cell file is open.
    if (oneDimensional)
        display |= 0x10;
    for (int n = 0; n < 4; ++n)
        if (plan.used[n])
            display |= 0x100u << n;
    if (obj.shown)
        display |= 0x1000;
    display |= 0x10000;
    display |= (DWORD)mappingSize << 20;
    display |= 0x2000000;  // character base offset 2
    if (bgExtendedPalettes)
        display |= 0x40000000;
    if (obj.usesExtendedPalette)
        display |= 0x80000000;
    plan.displayControl = display;

    SetBankByte(plan.banks, 0, kBankObj);
    // With BGs enabled, banks B, C and D follow each other as BG memory at offsets 0, 1 and 2.
    // Without them B extends the OBJ memory of bank A.
    if (bg.enabled) {
        SetBankByte(plan.banks, 1, kBankBgOffset0);
        SetBankByte(plan.banks, 2, kBankBgOffset1);
        SetBankByte(plan.banks, 3, kBankBgOffset2);
    } else {
        SetBankByte(plan.banks, 1, kBankObjOffset1);
    }
    if (bgExtendedPalettes)
        SetBankByte(plan.banks, 4, kBankBgExtendedPalettes);
    if (display & 0x80000000)
        SetBankByte(plan.banks, 5, kBankObjExtendedPalette);
    // Byte 3 of the second word belongs to no bank, so SetBankByte leaves this value alone later.
    plan.banks[1] |= (DWORD)kWorkRamControl << 24;
}

// The video memory of a layer's screen by the size field of its BG control.
int GetScreenSize(WORD control, bool affine, int sizeFactor)
{
    // Bits 14-15 choose the size. The factor is applied to affine sizes 2 and 3 only, since the
    // two smaller ones fit into a single 0x800 block even when extended. An extended layer of size
    // 2 takes 2 * 0x1000 = 0x2000 bytes.
    switch ((control >> 14) & 3) {
    case 0: return 0x800;
    case 1: return affine ? 0x800 : 0x1000;
    case 2: return affine ? sizeFactor * 0x1000 : 0x1000;
    default: return affine ? sizeFactor * 0x4000 : 0x2000;
    }
}

// Step 12: the plan fitted to the usable banks.
void FitToUsableBanks(const CPreviewRunRecord& record, WORD usable, const CString& extendedPaletteText,
                      Plan& plan, ShareModeFit& fit)
{
    const CPreviewRunBgSet& bg = record.m_bg;
    if (record.m_objLayers.shown && !IsUsable(usable, 0)) {
        SetBankByte(plan.banks, 0, 0);
        fit.cannotShow[ShareModeFit::Obj] = true;
        AppendListed(fit.cannotShowText, "OBJ");
    }
    int bgBanks = 0;
    // Banks 1-3 are B, C and D, the ones the first plan gives to the BGs. Each adds 0x20000 bytes,
    // so two usable banks give 0x40000.
    for (int bank = 1; bank <= 3; ++bank)
        bgBanks += IsUsable(usable, bank) ? 1 : 0;
    const int memory = 0x20000 * bgBanks;
    plan.displayControl = (plan.displayControl & ~0x3F000000u) | 0x2000000u;

    int characterSize[4] = {};
    int screenSize[4] = {};
    // The first earlier layer that uses the same file, or -1. Because the first match is kept, it
    // shares with no one itself, and one lookup reaches the layer that owns the data.
    int sharesCharacters[4] = {-1, -1, -1, -1};
    int sharesScreen[4] = {-1, -1, -1, -1};
    bool fits[4] = {};
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        const int n = GetBgNumberOf(record, i);
        if (!bg.shown[i] || n < 0)
            continue;
        characterSize[i] = record.GetCharacterCapacity(i);
        screenSize[i] = GetScreenSize(plan.bgControl[n], plan.layers[i].affine, plan.sizeFactor[n]);
        for (int j = 0; j < i; ++j) {
            if (!bg.shown[j] || GetBgNumberOf(record, j) < 0)
                continue;
            if (sharesCharacters[i] < 0 && SamePath(bg.characterFile[j].path, bg.characterFile[i].path))
                sharesCharacters[i] = j;
            if (sharesScreen[i] < 0 && SamePath(bg.screenFile[j].path, bg.screenFile[i].path))
                sharesScreen[i] = j;
        }
        // A shared file is counted once. With one usable bank (0x20000), two layers of 0x10000
        // character and 0x800 screen bytes reach 0x10800 and 0x21000, so the second does not fit;
        // with common characters the total is 0x11000 and both fit.
        total += (sharesCharacters[i] < 0 ? characterSize[i] : 0) + (sharesScreen[i] < 0 ? screenSize[i] : 0);
        fits[i] = total <= memory;
    }

    int screenBlock[4] = {};
    int s = 0;
    for (int i = 0; i < 4; ++i) {
        const int n = GetBgNumberOf(record, i);
        if (!bg.shown[i] || n < 0 || !fits[i])
            continue;
        // The owner of a shared screen comes earlier in the loop, so its block is already set.
        // Sharing uses no new blocks.
        if (sharesScreen[i] >= 0) {
            screenBlock[i] = screenBlock[sharesScreen[i]];
        } else {
            screenBlock[i] = s;
            s += screenSize[i] / 2048;
        }
        plan.bgControl[n] = (WORD)((plan.bgControl[n] & ~0x1F00) | ((screenBlock[i] & 0x1F) << 8));
    }
    // Screens beyond 64 KB move whole 64 KB units into bits 24-26 of the display control, and s
    // keeps the remainder. With s = 40, units is 1 and s becomes 8.
    if (s * 2048 > 0xFFFF) {
        const int units = s / 32;
        plan.displayControl = (plan.displayControl & ~0x7000000u) | ((DWORD)(units & 7) << 24);
        s -= units * 32;
    }

    int characterBlock[4] = {};
    // Eight screen blocks make one 0x4000 character block, so characters begin at the next whole
    // one: s = 3 gives c = 1.
    int c = (s + 7) / 8;
    for (int i = 0; i < 4; ++i) {
        const int n = GetBgNumberOf(record, i);
        if (!bg.shown[i] || n < 0)
            continue;
        bool placed = false;
        if (fits[i] && sharesCharacters[i] >= 0) {
            characterBlock[i] = characterBlock[sharesCharacters[i]];
            // The four-bit block field ends at 15, so a layer that would start at block 16 or
            // later is left out even if its bytes fit.
            placed = true;
        } else if (fits[i] && c < 16) {
            characterBlock[i] = c;
            c += characterSize[i] / 0x4000;
            placed = true;
        }
        fit.cannotShow[ShareModeFit::Bg0 + n] = !placed;
        if (placed)
            plan.bgControl[n] = (WORD)((plan.bgControl[n] & ~0x3C) | ((characterBlock[i] & 0xF) << 2));
    }

    // Extended palettes need a bank of their own, E for BG and F for OBJ. If it is not usable, its
    // control byte is cleared and the palette is named in the text.
    if (plan.displayControl & 0x40000000) {
        if (IsUsable(usable, 4)) {
            SetBankByte(plan.banks, 4, kBankBgExtendedPalettes);
        } else {
            SetBankByte(plan.banks, 4, 0);
            fit.cannotShow[ShareModeFit::BgExtendedPalettes] = true;
            AppendListed(fit.cannotShowText, "BG" + extendedPaletteText);
        }
    }
    if (plan.displayControl & 0x80000000) {
        if (IsUsable(usable, 5)) {
            SetBankByte(plan.banks, 5, kBankObjExtendedPalette);
        } else {
            SetBankByte(plan.banks, 5, 0);
            fit.cannotShow[ShareModeFit::ObjExtendedPalette] = true;
            AppendListed(fit.cannotShowText, "OBJ" + extendedPaletteText);
        }
    }
    // Takes the left-out layers out of the display control. This has to precede the list below,
    // which reads these bits.
    for (int n = 0; n < 4; ++n)
        if (fit.cannotShow[ShareModeFit::Bg0 + n])
            plan.displayControl &= ~(0x100u << n);
    if (fit.cannotShow[ShareModeFit::Obj])
        plan.displayControl &= ~0x1000u;

    // Goes by the display bits and not the flags, so a BG that MakeFirstPlan dropped is named too.
    // The name uses the layer's place, not its BG number: layer index 2 is "BG No.3".
    CString hidden;
    for (int i = 0; i < 4; ++i) {
        const int n = GetBgNumberOf(record, i);
        if (!bg.shown[i] || n < 0 || (plan.displayControl & (0x100u << n)) != 0)
            continue;
        CString item;
        item.Format("BG No.%d", i + 1);
        AppendListed(hidden, item);
    }
    if (!hidden.IsEmpty())
        AppendListed(fit.cannotShowText, hidden);
}
}  // namespace

// Starts at Bg1, so a left-out BG0 alone asks no question.
bool ShareModeFit::NeedsQuestion() const
{
    for (int flag = Bg1; flag < FlagCount; ++flag)
        if (cannotShow[flag])
            return true;
    return false;
}

bool CheckBankAvailability(const DWORD controlWords[3], WORD usableBanks, CString& text)
{
    text.Empty();
    bool all = true;
    for (int bank = 0; bank < kBankCount; ++bank) {
        // Banks the plan does not enable are skipped, whether usable or not.
        if ((GetBankByte(controlWords, bank) & 0x80) == 0 || IsUsable(usableBanks, bank))
            continue;
        all = false;
        CString name;
        name.Format("VRAM-%c", 'A' + bank);
        AppendListed(text, name);
    }
    return all;
}

int GetShareModeBgMode(int affineCount, int extendedCount)
{
    // Rows are affine counts, columns extended counts: (1, 1) gives mode 4, (0, 2) mode 5. The -1
    // entries, such as (1, 2), end up as 0.
    static const int kModes[3][3] = {{0, 3, 5}, {1, 4, -1}, {2, -1, -1}};
    if (affineCount < 0 || affineCount > 2 || extendedCount < 0 || extendedCount > 2)
        return 0;
    const int mode = kModes[affineCount][extendedCount];
    return mode < 0 ? 0 : mode;
}

bool PlanShareModeFit(CPreviewRunRecord& record, int affineCount, int extendedCount, bool shareMode,
                      WORD usableBanks, const CString& extendedPaletteText, ShareModeFit& fit)
{
    fit = ShareModeFit();
    Plan plan;
    MakeFirstPlan(record, affineCount, extendedCount, plan);
    // Tested after the first plan, since used holds just the BGs that are shown and have open
    // documents.
    if (plan.used[0] && shareMode) {
        fit.bg0Reserved = true;
        return false;
    }
    fit.allBanksUsable = CheckBankAvailability(plan.banks, usableBanks, fit.bankText);
    if (!fit.allBanksUsable)
        FitToUsableBanks(record, usableBanks, extendedPaletteText, plan, fit);
    // Written once the plan is complete, because FitToUsableBanks still reads the record.
    record.m_displayControl = plan.displayControl;
    for (int n = 0; n < 4; ++n)
        record.m_bgControl[n] = plan.bgControl[n];
    for (int w = 0; w < 3; ++w)
        record.m_bankControl[w] = plan.banks[w];
    return true;
}

void CountAffineLayers(const CPreviewRunRecord& record, int& affineCount, int& extendedCount)
{
    affineCount = 0;
    extendedCount = 0;
    for (int i = 0; i < 4; ++i) {
        int kind = CPreviewRunRecord::LayerText;
        // A layer whose kind cannot be told is not counted, and text layers add to neither number.
        if (!record.m_bg.shown[i] || !record.GetLayerKind(i, kind))
            continue;
        if (kind == CPreviewRunRecord::LayerAffine)
            ++affineCount;
        else if (kind == CPreviewRunRecord::LayerExtendedAffine)
            ++extendedCount;
    }
}
