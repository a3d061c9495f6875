// The platform's part of the control's persistent stream: version, extent, stock properties.
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>

#include <vector>

#include "controls/gridora/GridoraCtrl.h"

namespace {

// The editor's palette form carries this stream for the control (after a leading word).
const unsigned char kInitialStream[] = {
    0x04, 0x00, 0x01, 0x00,  // version 1.4
    0x7F, 0x18, 0x00, 0x00,  // extent width 6271
    0x90, 0x1A, 0x00, 0x00,  // extent height 6800
    0x60, 0x00, 0x00, 0x00,  // stock mask
    0x00, 0x00,              // BorderStyle
    0x01,                    // Enabled
    0,    0,    0,    0,    0, 0, 0,    0,    0,    0,    0,    0,    0,    0,
    0,    0,    60,   0,    0, 0, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
};
// The platform part takes 4 + 8 + 4 + 2 + 1 = 19 bytes and the control's own state the other 28.
// The tests below rely on that boundary at 19.
static_assert(sizeof kInitialStream == 47, "51 bytes less the leading word");

// Returns a memory stream holding a copy of the bytes. The caller owns the one reference, and
// releasing it frees the memory too.
IStream* StreamOf(const unsigned char* bytes, size_t size)
{
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    ULONG written = 0;
    stream->Write(bytes, static_cast<ULONG>(size), &written);
    LARGE_INTEGER zero = {};
    // Writing leaves the position at the end, where a Load would find nothing to read.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Reads the whole stream whatever its current position: the size comes from Stat and the position
// is set back to the start first.
std::vector<unsigned char> BytesOf(IStream* stream)
{
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::vector<unsigned char> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero = {};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes;
}

// Works on a bare control without window or container. The test holds the reference that new
// gives, and TearDown drops it while OLE is still initialized.
class GridoraPersist : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OleInitialize(nullptr);
        control = new CGridoraCtrl;
    }
    void TearDown() override
    {
        control->Release();
        OleUninitialize();
    }
    CGridoraCtrl* control = nullptr;
};

TEST_F(GridoraPersist, InitialStreamOfTheEditorsFormLoads)
{
    IStream* stream = StreamOf(kInitialStream, sizeof kInitialStream);
    // Both properties start opposite to the stream's values, so the checks below pass only if Load
    // really sets them.
    control->SetEnabled(FALSE);
    control->SetBorderStyle(1);
    ASSERT_EQ(S_OK, control->Load(stream));
    SIZEL extent = {};
    control->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(6271, extent.cx);
    EXPECT_EQ(6800, extent.cy);
    EXPECT_TRUE(control->GetEnabled());
    EXPECT_EQ(0, control->GetBorderStyle());
    EXPECT_FALSE(control->IsModified());
    stream->Release();
}

TEST_F(GridoraPersist, SavedPlatformPartMatchesTheInitialStream)
{
    IStream* in = StreamOf(kInitialStream, sizeof kInitialStream);
    ASSERT_EQ(S_OK, control->Load(in));
    in->Release();
    IStream* out = nullptr;
    CreateStreamOnHGlobal(nullptr, TRUE, &out);
    // Makes the control dirty so that the check after Save shows the flag being cleared, which the
    // TRUE argument asks for.
    control->SetModifiedFlag();
    ASSERT_EQ(S_OK, control->Save(out, TRUE));
    EXPECT_FALSE(control->IsModified());
    const std::vector<unsigned char> saved = BytesOf(out);
    out->Release();
    // Guards the range below, which would otherwise run past the end of a shorter result.
    ASSERT_GE(saved.size(), 19u);
    // The comparison stops at byte 19, so the control's own state may differ here without failing
    // the test.
    EXPECT_EQ(std::vector<unsigned char>(kInitialStream, kInitialStream + 19),
              std::vector<unsigned char>(saved.begin(), saved.begin() + 19));
}

TEST_F(GridoraPersist, ShortOrDisablingStreamsLoadWhatTheyHold)
{
    // Exactly the platform part and nothing of the control's state, and Load must still succeed.
    // BorderStyle starts at 4 + 8 + 4 = 16 and Enabled follows at 18.
    unsigned char disabled[19];
    memcpy(disabled, kInitialStream, 19);
    disabled[16] = 1;  // BorderStyle 1
    disabled[18] = 0;  // Enabled FALSE
    IStream* stream = StreamOf(disabled, sizeof disabled);
    ASSERT_EQ(S_OK, control->Load(stream));
    stream->Release();
    EXPECT_FALSE(control->GetEnabled());
    EXPECT_EQ(1, control->GetBorderStyle());

    // A stream that ends inside the extent leaves the stock properties at their values.
    stream = StreamOf(kInitialStream, 6);
    // The load before left the control disabled, so a TRUE afterwards shows that the six bytes,
    // the version and half the width, did not touch it.
    control->SetEnabled(TRUE);
    ASSERT_EQ(S_OK, control->Load(stream));
    stream->Release();
    EXPECT_TRUE(control->GetEnabled());
}

}  // namespace
