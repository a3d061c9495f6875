// GDI wrappers: object ownership, temporary wrappers and the drawing calls.
#include "platform/Gdi.h"
#include "platform/ResourceLoader.h"
#include "platform/Wnd.h"
#include "platform/WndHandleMap.h"

// Wraps GDI handles in C++ objects that track who has to free them. Creation calls such as
// CreatePen hand the new handle to Attach, which takes ownership, while stock and system handles
// are marked with m_bStock and left alone. FromHandle returns temporary wrappers that do not own
// their handle and last until DeleteTempMap. CDC sends drawing to m_hDC and most attribute queries
// to m_hAttribDC. The window DC classes get their handle in the constructor and return it in the
// destructor, before ~CDC could see it.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// Temporary wrappers: one map per wrapper class, freed together at idle time.
class CGdiTempMaps
{
public:
    // Looks the handle up first, so asking twice for one handle gives the same wrapper until the
    // map is emptied. The maps are separate by class: an HFONT asked for as CFont and as
    // CGdiObject gets two wrappers. A null handle gives nullptr.
    template <class T>
    static T* Wrap(HGDIOBJ h)
    {
        if (h == nullptr)
            return nullptr;
        auto& map = ThreadHandleMap<T, HGDIOBJ>();
        if (T* existing = map.LookupTemporary(h))
            return existing;
        return map.AddTemporary(h, [h] {
            auto object = std::make_unique<T>();
            object->m_hObject = h;
            object->m_bStock = true;  // never deleted by a temporary wrapper
            return object;
        });
    }
    template <class T>
    static void Free()
    {
        // The handle is cleared before the wrapper goes, so ~CGdiObject finds nothing to delete
        // even if m_bStock was reset on the wrapper in the meantime.
        ThreadHandleMap<T, HGDIOBJ>().DeleteTemporaries([](T* object) { object->m_hObject = nullptr; });
    }
    // Same scheme as Wrap, for device contexts. The handle is stored directly and not through
    // Attach, which would set m_bOwned and have ~CDC delete a DC that belongs to someone else.
    static CDC* WrapDC(HDC h)
    {
        if (h == nullptr)
            return nullptr;
        auto& map = ThreadHandleMap<CDC, HDC>();
        if (CDC* existing = map.LookupTemporary(h))
            return existing;
        return map.AddTemporary(h, [h] {
            auto dc = std::make_unique<CDC>();
            dc->m_hDC = dc->m_hAttribDC = h;
            return dc;
        });
    }
    static void FreeDCs()
    {
        ThreadHandleMap<CDC, HDC>().DeleteTemporaries([](CDC* dc) { dc->m_hDC = dc->m_hAttribDC = nullptr; });
    }
};

namespace {
// Throws a pointer to a heap object, so a handler has to catch CResourceException* and not a
// reference.
void ThrowResource() { throw new CResourceException; }
}  // namespace

// ---------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject()
{
    // Stock objects and handles held by temporary wrappers carry m_bStock and survive. An owned
    // object must be selected out of its DC before this runs, since GDI does not delete pens,
    // brushes or bitmaps that are still selected.
    if (m_hObject != nullptr && !m_bStock)
        ::DeleteObject(m_hObject);
}

// The result is a temporary wrapper: use it at once and do not store or delete it, because
// DeleteTempMap frees it.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return CGdiTempMaps::Wrap<CGdiObject>(hObject); }

// Each wrapper class has its own map, so a new one needs a line here or its temporaries pile up.
// Pointers obtained earlier from FromHandle or SelectObject dangle after this call. CDC wrappers
// are freed by CDC::DeleteTempMap.
void CGdiObject::DeleteTempMap()
{
    CGdiTempMaps::Free<CGdiObject>();
    CGdiTempMaps::Free<CPen>();
    CGdiTempMaps::Free<CBrush>();
    CGdiTempMaps::Free<CFont>();
    CGdiTempMaps::Free<CBitmap>();
    CGdiTempMaps::Free<CPalette>();
    CGdiTempMaps::Free<CRgn>();
}

HGDIOBJ CGdiObject::GetSafeHandle() const
{
    const CGdiObject* self = this;
    // The empty asm hides from the compiler where self came from. Without it the compiler may
    // assume that this is never null and drop the test in the next line. CDC's SelectObject,
    // FillRect and others count on a null pointer giving a null handle.
    asm("" : "+r"(self));  // callers may ask through a null pointer
    return self ? self->m_hObject : nullptr;
}

// Takes ownership of the handle and deletes the one held before unless it was a stock object. A
// null handle changes nothing and returns FALSE, so a failed creation call leaves the old object
// in place. The handle passed must not be the one already held.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    if (m_hObject != nullptr && !m_bStock)
        ::DeleteObject(m_hObject);
    m_hObject = hObject;
    // The new handle is owned even if a stock object was held before; callers that attach a shared
    // handle must set the flag again afterwards, as CreateSysColorBrush does.
    m_bStock = false;
    return TRUE;
}

// The object is left empty and can be used again. Deleting the returned handle is now up to the
// caller.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    m_bStock = false;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    HGDIOBJ h = Detach();
    return m_bStock ? TRUE : ::DeleteObject(h);
}

// The ANSI call, so a font is described by a LOGFONTA. Returns the number of bytes stored, 0 on
// failure; the typed getters such as GetLogBrush pass that count on.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

// The old object is deleted only once the stock handle is known to exist. Attach is not used
// because it would mark the handle as owned.
BOOL CGdiObject::CreateStockObject(int nIndex)
{
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (h == nullptr)
        return FALSE;
    if (m_hObject != nullptr && !m_bStock)
        ::DeleteObject(m_hObject);
    m_hObject = h;
    m_bStock = true;
    return TRUE;
}

BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

// ---------------------------------------------------------------------------
// Pens, brushes, fonts, bitmaps, palettes, regions

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor cannot return FALSE, so failure is thrown. The default constructor followed by
    // CreatePen lets the caller test the result instead.
    if (!CreatePen(nPenStyle, nWidth, crColor))
        ThrowResource();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        ThrowResource();
}

CPen* CPen::FromHandle(HPEN hPen) { return CGdiTempMaps::Wrap<CPen>(hPen); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
int CPen::GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        ThrowResource();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    // A null pBitmap makes CreatePatternBrush return FALSE and so ends in the exception as well.
    if (!CreatePatternBrush(pBitmap))
        ThrowResource();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return CGdiTempMaps::Wrap<CBrush>(hBrush); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

// GDI copies the pattern into the brush, so the bitmap may be deleted as soon as this returns.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap ? Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle())) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // The system owns this brush. Attach clears m_bStock, so the flag can be set only after it,
    // and && leaves it untouched when Attach fails. The assignment yields true, which becomes the
    // return value.
    return Attach(::GetSysColorBrush(nIndex)) && ((m_bStock = true));
}
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }

// One brush made on the first call and shared by all callers, so nobody may delete it or attach
// another handle to it. DrawDragRect falls back on it.
CBrush* CBrush::GetHalftoneBrush()
{
    static CBrush* halftone = [] {
        WORD pattern[8];
        // Even rows get 0x5555 and odd rows 0xAAAA. CreateBitmap wants each row padded to 16 bits,
        // so 8 pixels use one byte of the WORD: 01010101, then 10101010, a checkerboard of single
        // pixels.
        for (int i = 0; i < 8; ++i)
            pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        CBrush* brush = new CBrush;
        // The brush has its own copy of the pattern, which is why the bitmap can be deleted right
        // after.
        brush->Attach(::CreatePatternBrush(bitmap));
        ::DeleteObject(bitmap);
        return brush;
    }();
    return halftone;
}

CFont* CFont::FromHandle(HFONT hFont) { return CGdiTempMaps::Wrap<CFont>(hFont); }
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision,
                       BYTE nClipPrecision, BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality,
                                nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point: 120 means 12 points. It travels in lfHeight, where
// CreatePointFontIndirect expects it. A face name too long for LF_FACESIZE is cut and still
// terminated.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName)
        lstrcpynA(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    // lfHeight holds tenths of a point; turn it into device pixels of pDC (or the screen).
    HDC hDC = pDC ? pDC->m_hAttribDC : ::GetDC(nullptr);
    // Worked on as a copy, so the caller's structure keeps its point size.
    LOGFONTA logFont = *lpLogFont;
    // 720 is 72 points to the inch times 10 for tenths. At 96 pixels per inch, 120 tenths give 96
    // * 120 / 720 = 16 pixels.
    POINT point = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
    ::DPtoLP(hDC, &point, 1);
    // The origin is converted too and subtracted, so a shifted window or viewport origin does not
    // change the height; only the scale of the mapping mode remains.
    POINT origin = {0, 0};
    ::DPtoLP(hDC, &origin, 1);
    // A negative lfHeight asks for the character height without internal leading, which is what a
    // point size means. abs covers mapping modes whose y axis points up.
    logFont.lfHeight = -abs(point.y - origin.y);
    // Only the screen DC obtained above is released; the caller's DC stays with the caller.
    if (!pDC)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONTA), pLogFont); }

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) { return CGdiTempMaps::Wrap<CBitmap>(hBitmap); }
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return Attach(LoadBitmapForLanguage(nIDResource)); }
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) { return Attach(LoadBitmapForLanguage(lpszResourceName)); }
// A null instance selects the bitmaps built into the system, so nIDBitmap is a system id and not
// one of the program's resources.
BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }

// pDC must not be null. The bitmap takes the color format of what is selected into pDC: a new
// memory DC holds a monochrome bitmap and gives a monochrome result, so pass the window's DC for a
// color one.
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// The bitmap is an ordinary compatible one, and its contents stay until it is deleted.
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }

// These are the dimensions an application assigns to a bitmap, zero if it never did. GetBitmap
// gives the size in pixels.
CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    ::GetBitmapDimensionEx((HBITMAP)m_hObject, &size);
    return CSize(size);
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return ::GetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return ::SetBitmapBits((HBITMAP)m_hObject, dwCount, lpBits);
}

CPalette* CPalette::FromHandle(HPALETTE hPalette) { return CGdiTempMaps::Wrap<CPalette>(hPalette); }
BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC ? pDC->m_hDC : nullptr));
}

// For a palette GetObject stores just a WORD with the number of entries. count stays 0 if the call
// fails.
int CPalette::GetEntryCount() const
{
    WORD count = 0;
    ::GetObjectA(m_hObject, sizeof count, &count);
    return count;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return ::SetPaletteEntries((HPALETTE)m_hObject, nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    return ::GetNearestPaletteIndex((HPALETTE)m_hObject, crColor);
}

CRgn* CRgn::FromHandle(HRGN hRgn) { return CGdiTempMaps::Wrap<CRgn>(hRgn); }
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// Writes into the region this object already holds, so one must have been created first, for
// example by CreateRectRgn(0, 0, 0, 0). The returned value is the kind of region, with ERROR for
// failure.
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)pRgn2->GetSafeHandle(),
                        nCombineMode);
}

// RGN_COPY uses the first source alone, hence the nullptr. As with CombineRgn, the target region
// must exist.
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgnSrc->GetSafeHandle(), nullptr, RGN_COPY);
}
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
// Reshapes the existing region and keeps its handle, where CreateRectRgn attaches a new one.
BOOL CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    return ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2);
}

// ---------------------------------------------------------------------------
// CDC

CDC::~CDC()
{
    // Reached with m_hDC already cleared for the window DC classes, whose handles must be released
    // and not deleted.
    if (m_hDC != nullptr && m_bOwned)
        ::DeleteDC(m_hDC);
}

CDC* CDC::FromHandle(HDC hDC) { return CGdiTempMaps::WrapDC(hDC); }
void CDC::DeleteTempMap() { CGdiTempMaps::FreeDCs(); }

HDC CDC::GetSafeHdc() const
{
    const CDC* self = this;
    asm("" : "+r"(self));  // callers may ask through a null pointer
    return self ? self->m_hDC : nullptr;
}

// The DC will be deleted with DeleteDC. One that came from GetDC must therefore be taken out again
// with Detach and given back with ReleaseDC.
BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    m_bOwned = true;
    return TRUE;
}

// Clears m_bOwned as well, so the caller has to free the returned DC in the way it was obtained.
HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwned = false;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Read before Detach, which resets the flag. A DC that is not owned is only let go, and the
    // call reports TRUE.
    bool owned = m_bOwned;
    HDC h = Detach();
    return owned ? ::DeleteDC(h) : TRUE;
}

// A null pDC gives a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr)); }

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

BOOL CDC::CreateIC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData));
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const
{
    // With page values set, these indexes are answered from them instead of the device. Page size
    // and printable size are the same and the offsets are 0, so callers see a page without
    // margins, on a raster printer. Other indexes go to the attribute DC. Code that passes the
    // handle to ::GetDeviceCaps itself, as CreatePointFontIndirect does, still gets the real
    // device's values.
    if (m_bPageCaps) {
        switch (nIndex) {
        case HORZRES:
        case PHYSICALWIDTH: return m_pageCaps[0];
        case VERTRES:
        case PHYSICALHEIGHT: return m_pageCaps[1];
        case HORZSIZE: return m_pageCaps[2];
        case VERTSIZE: return m_pageCaps[3];
        case LOGPIXELSX: return m_pageCaps[4];
        case LOGPIXELSY: return m_pageCaps[5];
        case PHYSICALOFFSETX:
        case PHYSICALOFFSETY: return 0;
        case TECHNOLOGY: return DT_RASPRINTER;
        default: break;
        }
    }
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

void CDC::SetPageDeviceCaps(const CPageDeviceCaps* caps)
{
    // A null pointer switches back to the device's own values. Otherwise the values are copied, so
    // caps need not outlive the call.
    m_bPageCaps = caps != nullptr;
    if (caps != nullptr) {
        // The positions in m_pageCaps are fixed by the cases in GetDeviceCaps; change both
        // together.
        m_pageCaps[0] = caps->horzRes;
        m_pageCaps[1] = caps->vertRes;
        m_pageCaps[2] = caps->horzSize;
        m_pageCaps[3] = caps->vertSize;
        m_pageCaps[4] = caps->logPixelsX;
        m_pageCaps[5] = caps->logPixelsY;
    }
}

// Returns the pen that was selected before, to be selected again when drawing is done. It is a
// temporary wrapper even if that pen has a CPen of its own, so it must be used before
// DeleteTempMap runs. The same holds for the brush, font and bitmap versions.
CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen->GetSafeHandle()));
}
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush->GetSafeHandle()));
}
CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont->GetSafeHandle()));
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}
// Differs from the other overloads: the DC copies the region, so pRgn stays free to change or
// delete, and the result is the kind of clip region and not the old object. A null pRgn removes
// the clipping.
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle()));
}
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

// Palettes cannot go through ::SelectObject. The new colors take effect only after RealizePalette.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(
        ::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(m_hDC); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP));
}

COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
// Queries use m_hAttribDC while changes go to m_hDC. Attach and the window DC constructors set
// both to one handle, so a value set is the value read back.
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Preset so that a failed call returns (0, 0) and not stray memory; the origin and extent
    // methods below do the same.
    POINT old = {0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old.x, old.y);
}

CPoint CDC::SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

CPoint CDC::GetBrushOrg() const
{
    POINT org = {0, 0};
    ::GetBrushOrgEx(m_hDC, &org);
    return CPoint(org.x, org.y);
}

UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old.x, old.y);
}

CPoint CDC::SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }

CPoint CDC::GetViewportOrg() const
{
    POINT org = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &org);
    return CPoint(org.x, org.y);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT old = {0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return CPoint(old.x, old.y);
}

// Extents count only under MM_ISOTROPIC and MM_ANISOTROPIC; the other mapping modes have fixed
// ones. For MM_ISOTROPIC set the window extent first, since GDI adjusts the viewport extent to it.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CSize CDC::SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return CSize(size);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old = {0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old.x, old.y);
}

CPoint CDC::SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }

CPoint CDC::GetWindowOrg() const
{
    POINT org = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &org);
    return CPoint(org.x, org.y);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old = {0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CSize CDC::SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return CSize(size);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
// A RECT has the memory layout of two POINTs, left/top and right/bottom, so it is converted as two
// points. Under a mapping mode with y pointing up, top may come out greater than bottom.
void CDC::DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }

void CDC::DPtoLP(LPSIZE lpSize) const
{
    // A size has no position, so (0, 0) and (cx, cy) are converted and subtracted. With MM_TEXT
    // and a viewport origin of (10, 20), a size of 100 by 50 becomes (-10, -20) and (90, 30), and
    // the difference is 100 by 50 again.
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::DPtoLP(m_hAttribDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
void CDC::LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }

void CDC::LPtoDP(LPSIZE lpSize) const
{
    // The reverse of DPtoLP for sizes. With the same origin, 100 by 50 becomes (10, 20) and (110,
    // 70), whose difference is 100 by 50. The sign is kept, so cy can turn negative when y points
    // up.
    POINT points[2] = {{0, 0}, {lpSize->cx, lpSize->cy}};
    ::LPtoDP(m_hAttribDC, points, 2);
    lpSize->cx = points[1].x - points[0].x;
    lpSize->cy = points[1].y - points[0].y;
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
// A null pRgn removes the clip region. GDI keeps a copy, so the region can be deleted afterwards.
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
// Can only shrink the clip area. To get the larger area back, bracket the drawing with SaveDC and
// RestoreDC.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return ::IntersectClipRect(m_hDC, x1, y1, x2, y2);
}
int CDC::IntersectClipRect(LPCRECT r)
{
    return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom);
}
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = {0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old.x, old.y);
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }

CPoint CDC::GetCurrentPosition() const
{
    POINT point = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &point);
    return CPoint(point.x, point.y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
}
void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle());
}
void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // ETO_OPAQUE fills the rectangle with the background color, and the text has length 0, so
    // nothing else is drawn. This needs no brush; the old background color is put back afterwards.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom lie just outside the filled area, so exactly cx by cy units are covered.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Four lines one unit thick. For 10 by 5 at (0, 0) the top line covers x 0 to 8 and the left
    // one y 0 to 3, while the right line covers y 0 to 4 at x 9 and the bottom one x 0 to 9 at y
    // 4. The top right and bottom left corners thus get clrBottomRight.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen,
                    CBrush* pBrush)
{
    // The text type is combined with nFlags, so nFlags should carry only the state bits and no
    // type of its own.
    UINT type = bPrefixText ? DST_PREFIXTEXT : DST_TEXT;
    return ::DrawStateA(m_hDC, (HBRUSH)pBrush->GetSafeHandle(), nullptr, (LPARAM)lpszText, (WPARAM)nTextLen,
                        pt.x, pt.y, size.cx, size.cy, nFlags | type);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle());
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(), nWidth, nHeight);
}

BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
BOOL CDC::InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                       CBrush* pBrushLast)
{
    // The frame between the rectangle and its inset by size, drawn with PATINVERT; the last
    // frame is erased by drawing it again.
    auto frame = [this](LPCRECT r, SIZE s, CBrush* brush) {
        // Lets the first call of a drag pass no last rectangle, and the final call pass no new
        // one.
        if (r == nullptr || ::IsRectEmpty(r))
            return;
        HGDIOBJ old = ::SelectObject(m_hDC, brush->GetSafeHandle());
        // The side strips leave out the corners, which the top and bottom strips already cover:
        // PATINVERT applied twice would cancel there. A rectangle 60 high with size 4 by 4 gets
        // side strips 52 high.
        int w = r->right - r->left, h = r->bottom - r->top;
        ::PatBlt(m_hDC, r->left, r->top, w, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left, r->bottom - s.cy, w, s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->left, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
        ::PatBlt(m_hDC, r->right - s.cx, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
        ::SelectObject(m_hDC, old);
    };
    CBrush* brush = pBrush ? pBrush : CBrush::GetHalftoneBrush();
    // Erasing works only with the same rectangle, size and brush as the drawing before. If the
    // caller changes brushes between calls, pBrushLast must name the earlier one.
    CBrush* brushLast = pBrushLast ? pBrushLast : brush;
    frame(lpRectLast, sizeLast, brushLast);
    frame(lpRect, size, brush);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

// Passes the string's own length, so the text is not measured again by looking for a terminator.
int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, str.GetString(), str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}
BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ::TextOutA(m_hDC, x, y, str.GetString(), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

// Measured with the font selected in the attribute DC, in logical units, so select the font before
// asking. Returns 0 by 0 if the call fails.
CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
COLORREF CDC::SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }

// pSrcDC may be null for raster operations that use no source, since GetSafeHdc then gives a null
// handle.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, nSrcWidth, nSrcHeight,
                        dwRop);
}

// Paints with the brush selected in the DC, so select it first.
BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

int CDC::StretchDIBits(int x, int y, int nWidth, int nHeight, int xSrc, int ySrc, int nSrcWidth,
                       int nSrcHeight, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT iUsage,
                       DWORD dwRop)
{
    return ::StretchDIBits(m_hDC, x, y, nWidth, nHeight, xSrc, ySrc, nSrcWidth, nSrcHeight, lpBits,
                           lpBitsInfo, iUsage, dwRop);
}

int CDC::SetDIBitsToDevice(int x, int y, DWORD nWidth, DWORD nHeight, int xSrc, int ySrc, UINT uStartScan,
                           UINT cScanLines, const void* lpBits, const BITMAPINFO* lpBitsInfo, UINT uColorUse)
{
    return ::SetDIBitsToDevice(m_hDC, x, y, nWidth, nHeight, xSrc, ySrc, uStartScan, cScanLines, lpBits,
                               lpBitsInfo, uColorUse);
}

// ---------------------------------------------------------------------------
// Window DCs

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // BeginPaint also marks the update region as painted, so this class belongs in WM_PAINT
    // handling only. If the constructor throws, the destructor does not run and EndPaint is not
    // called.
    HDC hDC = ::BeginPaint(m_hWnd, &m_ps);
    if (hDC == nullptr)
        ThrowResource();
    // Stored without Attach, so m_bOwned is not set and ~CDC does not take the DC for its own.
    m_hDC = m_hAttribDC = hDC;
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_ps);
    // The DC went back with EndPaint; clearing both handles keeps ~CDC, which runs next, from
    // touching it.
    m_hDC = m_hAttribDC = nullptr;
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // With a null window handle GetDC returns the DC of the whole screen.
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        ThrowResource();
    m_hDC = m_hAttribDC = hDC;
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // Covers the whole window with its caption and borders, and (0, 0) is the window's top left
    // corner, not that of the client area.
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        ThrowResource();
    m_hDC = m_hAttribDC = hDC;
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, m_hDC);
    m_hDC = m_hAttribDC = nullptr;
}

BYTE NarrowTextCharset()
{
    // With TCI_SRCCODEPAGE the first argument carries the code page number itself in place of a
    // pointer, hence the casts. Code page 932, for instance, gives SHIFTJIS_CHARSET. If there is
    // no match, DEFAULT_CHARSET is returned.
    CHARSETINFO info = {};
    if (::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(::GetACP())), &info,
                               TCI_SRCCODEPAGE))
        return static_cast<BYTE>(info.ciCharset);
    return DEFAULT_CHARSET;
}

BITMAPINFO TopDownDib32Info(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height puts the first row at the top. At 32 bits per pixel rows need no
    // padding, so pixel (x, y) is at index y * width + x: with width 10, pixel (3, 2) is at 23.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The caller owns the bitmap and frees it with ::DeleteObject, after which *bits is no longer
// valid. bits must not be null; on failure nullptr is stored there and returned. Call GdiFlush
// before touching the pixels directly after GDI has drawn into the bitmap.
HBITMAP CreateTopDownDib32(int width, int height, DWORD** bits)
{
    const BITMAPINFO info = TopDownDib32Info(width, height);
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    *bits = bitmap != nullptr ? static_cast<DWORD*>(pixels) : nullptr;
    return bitmap;
}
