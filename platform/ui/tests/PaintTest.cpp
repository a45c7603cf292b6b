/*
 * Checks drawing by reading pixels back, once from a shown window and once from a bitmap in
 * memory. The window test also tries to pump messages from inside its paint handler and expects a
 * refusal.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

using namespace ui;

namespace {

class Painted : public Window {
public:
    int paints = 0;
    // Starts as true, so the test's false can only come from a paint that ran and was refused.
    bool pumpedInPaint = true;
    unsigned long color = Rgb(200, 30, 30);

protected:
    void OnPaint(DC& dc) override {
        ++paints;
        dc.FillSolidRect(GetClientRect(), Rgb(255, 255, 255));
        dc.FillSolidRect({10, 10, 50, 50}, color);
        dc.SetPenColor(Rgb(0, 0, 255));
        dc.MoveTo(0, 70);
        dc.LineTo(100, 70);
        // Qt forbids painting re-entrantly: the loop refuses to run here.
        pumpedInPaint = Application::Instance().PumpMessage();
    }
};

} // namespace

TEST_F(UiTest, WindowPaintsThroughItsDeviceContextAndNeverPumpsInsideAPaint) {
    Painted w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", WS_VISIBLE, {0, 0, 120, 100}, nullptr, 0));
    test::ProcessPending();
    // The three points fall inside the square, to the right of it on the background, and on the
    // line at y = 70.
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 20, 20), Rgb(200, 30, 30));
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 60, 20), Rgb(255, 255, 255));
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 50, 70), Rgb(0, 0, 255));
    EXPECT_GT(w.paints, 0);
    EXPECT_FALSE(w.pumpedInPaint);
    // Invalidated, it paints again with what it holds now.
    w.color = Rgb(0, 128, 0);
    w.Invalidate();
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 20, 20), Rgb(0, 128, 0));
}

TEST_F(UiTest, MemoryBitmapTakesFillsLinesAndText) {
    Bitmap bitmap(80, 40);
    {
        // The inner block ends the DC's life before the bitmap's pixels are read.
        DC dc(bitmap);
        dc.FillSolidRect({0, 0, 80, 40}, Rgb(255, 255, 255));
        dc.FillSolidRect({0, 0, 10, 10}, Rgb(1, 2, 3));
        dc.SetTextColor(Rgb(0, 0, 0));
        dc.TextOut(12, 12, u"Ag");
        Size extent = dc.GetTextExtent(u"Ag");
        EXPECT_GT(extent.cx, 8);
        EXPECT_GT(extent.cy, 8);
    }
    EXPECT_EQ(bitmap.GetPixel(5, 5), Rgb(1, 2, 3));
    // The far corner of an 80 by 40 bitmap: right and bottom edges are exclusive, so 79, 39 is the
    // last pixel filled.
    EXPECT_EQ(bitmap.GetPixel(79, 39), Rgb(255, 255, 255));
    bool inked = false;
    // The scan starts at the text's origin, clear of the 10 by 10 coloured square, so only the
    // text can leave a pixel that is not white.
    for (int y = 12; y < 30; ++y)
        for (int x = 12; x < 40; ++x) inked = inked || bitmap.GetPixel(x, y) != Rgb(255, 255, 255);
    EXPECT_TRUE(inked);
    // Outside the bitmap the result has all 32 bits set, which differs from white, 0xFFFFFF.
    EXPECT_EQ(bitmap.GetPixel(100, 100), 0xFFFFFFFFul);
}
