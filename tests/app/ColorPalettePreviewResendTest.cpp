// Edited palettes reach the preview: the colour palette view hands the shown document to the
// application's preview transfer map (a recording stand-in here) after every stored change,
// undo and live edit, with 512 bytes for a palette of 256 colours and 8192 bytes and the
// shown extended palette for a 256 x 16 document.
#include "preview/PreviewSession.h"
#include "preview/PreviewTransferMap.h"
#include "tests/app/ColorPaletteWindowFixture.h"

#include <vector>

using namespace palette_window_test;

namespace {

struct Resend {
    CDocument* doc;
    int size;
    int paletteNumber;
};

// The transfer map of these tests: it records what the view resends.
class RecordingTransferMap : public CPreviewTransferMap
{
public:
    void ResendEditedData() override {}
    BOOL ResendPalette(CDocument* paletteDoc, int size, int paletteNumber) override
    {
        s_resends.push_back({paletteDoc, size, paletteNumber});
        return TRUE;
    }
    static inline std::vector<Resend> s_resends;
};

class ColorPalettePreviewResendTest : public ColorPaletteWindowTest
{
protected:
    std::unique_ptr<CTessarinApp> MakeApp() override
    {
        RecordingTransferMap::s_resends.clear();
        auto app = std::make_unique<CTessarinApp>();
        app->GetPreviewSession().SetTransferMap(std::make_unique<RecordingTransferMap>());
        return app;
    }
    void Select(int first, int last)
    {
        m_view->GetGrid().SetSelection(0, (short)first);
        m_view->GetGrid().SetSelections((short)(first % 16), (short)(first / 16), (short)(last % 16),
                                        (short)(last / 16));
        m_view->OnGridSelectionChanged(TRUE);
    }
    // The resends since the last call; each must be of doc with the size and number given.
    size_t TakeResends(CDocument* doc, int size, int paletteNumber)
    {
        const std::vector<Resend> resends = RecordingTransferMap::s_resends;
        RecordingTransferMap::s_resends.clear();
        for (const Resend& r : resends) {
            EXPECT_EQ(r.doc, doc);
            EXPECT_EQ(r.size, size);
            EXPECT_EQ(r.paletteNumber, paletteNumber);
        }
        return resends.size();
    }
    void Command(UINT id)
    {
        m_view->SendMessage(WM_COMMAND, id, 0);
        PumpMessages();
    }
};

}  // namespace

TEST_F(ColorPalettePreviewResendTest, EveryStoredChangeOfAPaletteIsResentWith512Bytes)
{
    CPalDoc* doc = OpenPalette("resend.zcl", 2);
    ASSERT_NE(GetPreviewTransferMap(), nullptr);
    TakeResends(doc, 512, -1);
    Select(0x10, 0x3F);
    Command(ID_PALETTE_INVERT_COLORS);
    EXPECT_GE(TakeResends(doc, 512, -1), 1u);
    Command(ID_EDIT_UNDO);
    EXPECT_GE(TakeResends(doc, 512, -1), 1u);
    Command(ID_EDIT_REDO);
    EXPECT_GE(TakeResends(doc, 512, -1), 1u);
    // A value still being dragged on the panel is shown live, and resent as well.
    Select(0x21, 0x21);
    m_view->GetPanelRow(CColorPaletteView::RowRed).SetValue(3, 0, TRUE);
    PumpMessages();
    EXPECT_GE(TakeResends(doc, 512, -1), 1u);
    m_view->EndLiveEdit();
    TakeResends(doc, 512, -1);
    // Selecting colours changes nothing and sends nothing.
    Select(0x30, 0x33);
    EXPECT_EQ(TakeResends(doc, 512, -1), 0u);
}

TEST_F(ColorPalettePreviewResendTest, AnExtendedPaletteIsResentWith8192BytesAndTheShownPalette)
{
    CPalDoc* doc = OpenExtendedPalette("resend-extended.zcl");
    ASSERT_EQ(doc->GetPaletteType(), 2);
    m_view->GetPanelRow(CColorPaletteView::RowPaletteNumber).SetValue(3, 0, TRUE);
    PumpMessages();
    ASSERT_EQ(m_view->GetExtendedPalette(), 3);
    RecordingTransferMap::s_resends.clear();
    Select(0x00, 0x0F);
    Command(ID_PALETTE_GRAYSCALE);
    EXPECT_GE(TakeResends(doc, 8192, 3), 1u);
}

TEST_F(ColorPalettePreviewResendTest, WithoutAShownDocumentNothingIsResent)
{
    m_view->SendMessage(WM_COMMAND, ID_PALETTE_INVERT_COLORS, 0);
    PumpMessages();
    EXPECT_TRUE(RecordingTransferMap::s_resends.empty());
}
