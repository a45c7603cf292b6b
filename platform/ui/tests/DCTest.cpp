/*
 * Checks the DC's lines, shapes, fonts and text by drawing into small bitmaps and examining the
 * pixels, or by comparing returned measures. Two helpers turn pixels into something easy to
 * compare: the box the ink covers, and a row written as characters. The tests of Polygons,
 * Ellipses and Polyline instead draw the same figures on two bitmaps, once through the batching
 * call and once piece by piece, and demand equal pixels. These tests rely on a new bitmap being
 * white.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace ui;

namespace {

// The four colours must stay distinct, since Row gives each its own character and InkBox counts
// whatever is not exactly white.
constexpr unsigned long kWhite = Rgb(255, 255, 255);
constexpr unsigned long kBlack = Rgb(0, 0, 0);
constexpr unsigned long kRed = Rgb(200, 0, 0);
constexpr unsigned long kBlue = Rgb(0, 0, 200);

// The box the non-white pixels cover (right and bottom exclusive).
Rect InkBox(const Bitmap& bitmap) {
    // The box starts inside out, so the first inked pixel replaces all four sides. A blank bitmap
    // leaves these start values unchanged, and the test of thin solid lines compares against them
    // to show that nothing was drawn.
    Rect box{1 << 20, 1 << 20, -1, -1};
    const Size size = bitmap.GetSize();
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            if (bitmap.GetPixel(x, y) != kWhite)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
    return box;
}

std::string Row(const Bitmap& bitmap, int y, int from, int to) {
    std::string row;
    for (int x = from; x < to; ++x) {
        const unsigned long c = bitmap.GetPixel(x, y);
        // A colour outside the four shows as a question mark, so a blended or wrong pixel fails
        // the comparison and is visible in the printed row.
        row += c == kWhite ? '.' : c == kBlack ? '#' : c == kRed ? 'r' : c == kBlue ? 'b' : '?';
    }
    return row;
}

// Batched drawing must match drawing one by one pixel for pixel over the 48 x 40 test bitmap
// (blue top half, white bottom half), and something must have been drawn.
void ExpectSamePixelsAndSomeInk(const Bitmap& batched, const Bitmap& single) {
    int differing = 0, drawn = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 48; ++x) {
            differing += batched.GetPixel(x, y) != single.GetPixel(x, y) ? 1 : 0;
            // Ink is what differs from the two-coloured ground. Without this count, two bitmaps on
            // which nothing was drawn would pass as equal.
            drawn += single.GetPixel(x, y) != (y < 20 ? kBlue : kWhite) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 0);
}


// A drawing state of the batching tests.
struct BatchCase {
    const char* name;
    Pen pen;
    Brush brush;
    // With R2_COPYPEN a pixel painted twice looks as if painted once. With R2_NOT the second
    // painting turns it back, so a batch that merges overlapping shapes or paints a joint twice
    // shows up.
    int rop2;
    Point origin;
};

// Draws on the test bitmap in the case's state once batched and once shape by shape, and
// expects the same pixels.
template <class Batched, class OneByOne>
void ExpectBatchedAsOneByOne(const BatchCase& c, Batched drawBatched, OneByOne drawOneByOne) {
    SCOPED_TRACE(c.name);
    Bitmap batched(48, 40), single(48, 40);
    for (Bitmap* bitmap : {&batched, &single}) {
        DC dc(*bitmap);
        // The ground is laid before the origin and the raster operation are set; done later, it
        // would be shifted or combined with what is there, and the ink count would no longer match
        // its halves.
        dc.FillSolidRect({0, 0, 48, 20}, kBlue);
        dc.SetViewportOrg(c.origin.x, c.origin.y);
        dc.SelectPen(c.pen);
        dc.SelectBrush(c.brush);
        dc.SetROP2(c.rop2);
        // The address tells which of the two bitmaps is being drawn; all the state set above is
        // the same for both.
        if (bitmap == &batched) drawBatched(dc);
        else drawOneByOne(dc);
    }
    ExpectSamePixelsAndSomeInk(batched, single);
}
} // namespace

TEST_F(UiTest, ThinPensLeaveTheEndPixelOutAndRunTheirStyle) {
    struct Case {
        const char* name;
        Pen pen;
        int bkMode;
        const char* row;  // pixels 0..19 of a line from x = 0 to 18 at y = 5
    };
    // The line covers pixels 0 to 17, as the end at 18 is left out. The dot pattern is three on
    // and three off, so its last gap is 15 to 17, and opaque mode paints the gaps in the
    // background colour. The dash shows no gap because its first stroke is at least as long as
    // this line.
    const Case cases[] = {
        {"solid, width 0", {PS_SOLID, 0, kBlack}, TRANSPARENT, "##################.."},
        {"solid, width 1", {PS_SOLID, 1, kBlack}, TRANSPARENT, "##################.."},
        {"dot", {PS_DOT, 0, kBlack}, TRANSPARENT, "###...###...###...."},
        {"dot, opaque", {PS_DOT, 0, kBlack}, OPAQUE, "###rrr###rrr###rrr.."},
        {"dash", {PS_DASH, 1, kBlack}, TRANSPARENT, "##################.."},
        {"null", {PS_NULL, 1, kBlack}, TRANSPARENT, "...................."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(20, 10);
        {
            DC dc(bitmap);
            dc.SelectPen(c.pen);
            dc.SetBkMode(c.bkMode);
            dc.SetBkColor(kRed);
            dc.MoveTo(0, 5);
            dc.LineTo(18, 5);
            // The position moves to the end point although that pixel was not painted, so a
            // following LineTo starts by painting it.
            EXPECT_EQ(dc.GetCurrentPosition(), (Point{18, 5}));
        }
        std::string expected = c.row;
        // Fills a shorter pattern up with white to the 20 pixels that Row returns; the dotted row
        // above has only 19 characters.
        expected.resize(20, '.');
        EXPECT_EQ(Row(bitmap, 5, 0, 20), expected);
    }
}

TEST_F(UiTest, ThinSolidLinesLeaveTheEndPixelOutInEveryDirection) {
    struct Case {
        const char* name;
        Point from, to;
        Rect ink;  // right and bottom exclusive
    };
    // The start pixel is painted and the end pixel is not, whichever way the line runs. Going left
    // from 12 to 2 therefore inks 12 down to 3, which gives a box from 3 to 13 with the right side
    // exclusive.
    const Case cases[] = {
        {"rightwards", {2, 5}, {12, 5}, {2, 5, 12, 6}},
        {"leftwards", {12, 5}, {2, 5}, {3, 5, 13, 6}},
        {"downwards", {5, 2}, {5, 12}, {5, 2, 6, 12}},
        {"upwards", {5, 12}, {5, 2}, {5, 3, 6, 13}},
        {"one pixel", {4, 4}, {5, 4}, {4, 4, 5, 5}},
        {"diagonal", {2, 2}, {8, 8}, {2, 2, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap(16, 16);
        {
            DC dc(bitmap);
            dc.SelectPen({PS_SOLID, 1, kBlue});
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        EXPECT_EQ(InkBox(bitmap), c.ink);
        EXPECT_EQ(bitmap.GetPixel(c.from.x, c.from.y), kBlue);
        EXPECT_EQ(bitmap.GetPixel(c.to.x, c.to.y), kWhite);
    }
    // A line that ends where it starts has only an end pixel, so nothing is painted and InkBox
    // returns its untouched start values.
    Bitmap empty(8, 8);
    {
        DC dc(empty);
        dc.MoveTo(3, 3);
        dc.LineTo(3, 3);
    }
    EXPECT_EQ(InkBox(empty), (Rect{1 << 20, 1 << 20, -1, -1}));
}

TEST_F(UiTest, WidePensDrawTheStyleAskedFor) {
    Bitmap bitmap(120, 20);
    {
        DC dc(bitmap);
        dc.SelectPen({PS_DASH, 5, kBlack});
        dc.MoveTo(5, 10);
        dc.LineTo(115, 10);
    }
    const std::string row = Row(bitmap, 10, 0, 120);
    // One black pixel followed by two white ones is enough to prove a gap; the exact dash lengths
    // of a wide pen are left open.
    EXPECT_NE(row.find("#.."), std::string::npos) << row;  // gaps along the line
    int thick = 0;
    // Column 10 lies five pixels into the line, within the first dash, so the black pixels counted
    // there give the pen's thickness: 5, with one pixel of tolerance either way.
    for (int y = 0; y < 20; ++y) thick += bitmap.GetPixel(10, y) == kBlack ? 1 : 0;
    EXPECT_GE(thick, 4);
    EXPECT_LE(thick, 6);
}

TEST_F(UiTest, ShapesLeaveOutTheirRightAndBottomEdges) {
    Bitmap bitmap(60, 40);
    {
        DC dc(bitmap);
        dc.SelectPen({PS_SOLID, 1, kBlack});
        dc.SelectBrush({Brush::Solid, 0, kBlue});
        dc.Rectangle({10, 10, 20, 20});
        dc.FillRect({30, 10, 35, 15}, {Brush::Solid, 0, kRed});
        // A null brush must leave the area alone even though it carries a colour; the white pixel
        // at (32, 22) checks this.
        dc.FillRect({30, 20, 35, 25}, {Brush::Null, 0, kRed});
        dc.SelectBrush({Brush::Null, 0, 0});
        dc.Ellipse({40, 10, 50, 20});
        const Point triangle[] = {{10, 30}, {20, 30}, {15, 38}};
        dc.SelectBrush({Brush::Solid, 0, kRed});
        dc.Polygon(triangle, 3);
        const Point run[] = {{30, 30}, {40, 30}, {40, 35}};
        dc.MoveTo(1, 1);
        // Polyline neither starts from the current position nor moves it, unlike LineTo, so the
        // point set just before must still be there afterwards.
        dc.Polyline(run, 3);
        EXPECT_EQ(dc.GetCurrentPosition(), (Point{1, 1}));
    }
    // The rectangle from 10 to 20 has its outline in columns 10 and 19 and its fill in 11 to 18,
    // so column 20 stays white. Row 19 is the bottom outline.
    EXPECT_EQ(Row(bitmap, 15, 9, 21), ".#bbbbbbbb#.");
    EXPECT_EQ(Row(bitmap, 19, 9, 21), ".##########.");
    EXPECT_EQ(bitmap.GetPixel(15, 20), kWhite);
    EXPECT_EQ(Row(bitmap, 14, 29, 36), ".rrrrr.");
    EXPECT_EQ(bitmap.GetPixel(30, 15), kWhite);
    EXPECT_EQ(bitmap.GetPixel(32, 22), kWhite);
    // The ellipse keeps inside its box and stays hollow with the null brush.
    for (int y = 8; y < 22; ++y) {
        // Columns 39 and 50 lie directly beside the ellipse's box from 40 to 50. Two rows above
        // and below are read as well, to catch an outline that spills over.
        EXPECT_EQ(bitmap.GetPixel(50, y), kWhite);
        EXPECT_EQ(bitmap.GetPixel(39, y), kWhite);
    }
    EXPECT_EQ(bitmap.GetPixel(45, 15), kWhite);
    EXPECT_NE(Row(bitmap, 10, 42, 48).find('#'), std::string::npos);
    EXPECT_EQ(bitmap.GetPixel(15, 32), kRed);
    EXPECT_EQ(bitmap.GetPixel(15, 30), kBlack);
    // The polyline's last pixel is left out; its corners are drawn.
    EXPECT_EQ(bitmap.GetPixel(40, 30), kBlack);
    // The last segment runs down from (40, 30) to (40, 35), so 34 is its last painted pixel.
    EXPECT_EQ(bitmap.GetPixel(40, 34), kBlack);
    EXPECT_EQ(bitmap.GetPixel(40, 35), kWhite);
}

// Polygons batches polygons painted in one colour; whatever it batches must come out as the
// polygons drawn one by one: overlapping, crossing, level and slanted edges, a bow tie, shapes
// over the bitmap's edge, a polygon of one point, over a moved origin and in every other state.
TEST_F(UiTest, PolygonsDrawAsPolygonDrawsEachInTurn) {
    // The third shape is the bow tie: two of its edges cross at (24, 16). The first shapes overlap
    // one another, so the order of painting matters as soon as outline and fill differ in colour.
    const std::vector<std::vector<Point>> shapes = {
        {{10, 10}, {18, 6}, {18, 14}},
        {{14, 8}, {22, 8}, {22, 16}, {14, 16}},
        {{20, 20}, {28, 20}, {20, 12}, {28, 12}},
        {{-3, 30}, {5, 26}, {5, 34}},
        {{36, 0}, {44, -4}, {44, 4}, {40, 2}},
        {{30, 30}},
        {{25, 25}, {25, 25}, {31, 33}},
        {{12, 12}, {16, 10}, {20, 12}, {16, 14}},
    };
    // Polygons takes one flat run of points plus the number of points in each polygon, so both
    // lists must be built in the same order.
    std::vector<Point> points;
    std::vector<int> counts;
    for (const auto& shape : shapes) {
        points.insert(points.end(), shape.begin(), shape.end());
        counts.push_back(static_cast<int>(shape.size()));
    }
    // The first three cases paint in a single colour, where overlapping shapes can be merged
    // without a visible difference. In the others merging could show: a later red fill must cover
    // an earlier black outline, for instance, and inverting must flip a pixel once for each
    // polygon that paints it.
    const BatchCase cases[] = {
        {"outlines", {PS_SOLID, 1, kBlack}, {Brush::Null, 0, 0}, R2_COPYPEN, {0, 0}},
        {"filled in the pen's colour", {PS_SOLID, 0, kRed}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"moved origin", {PS_SOLID, 1, kBlue}, {Brush::Solid, 0, kBlue}, R2_COPYPEN, {7, 5}},
        {"filled in another colour", {PS_SOLID, 1, kBlack}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"hatched", {PS_SOLID, 1, kBlack}, {Brush::Hatched, HS_CROSS, kBlack}, R2_COPYPEN, {0, 0}},
        {"dashed", {PS_DASH, 1, kBlack}, {Brush::Null, 0, 0}, R2_COPYPEN, {0, 0}},
        {"wide pen", {PS_SOLID, 3, kBlack}, {Brush::Solid, 0, kBlack}, R2_COPYPEN, {0, 0}},
        {"inverting", {PS_SOLID, 1, kBlack}, {Brush::Null, 0, 0}, R2_NOT, {0, 0}},
    };
    for (const BatchCase& c : cases)
        ExpectBatchedAsOneByOne(
            c, [&](DC& dc) { dc.Polygons(points.data(), counts.data(), static_cast<int>(counts.size())); },
            [&](DC& dc) {
                const Point* at = points.data();
                for (int count : counts) {
                    dc.Polygon(at, count);
                    // Moves on past the polygon just drawn; the flat list has no separators, so
                    // the counts alone mark where the next one begins.
                    at += count;
                }
            });
}

// Polygons of one shape moved about (graph markers) may go into the image's pixels directly;
// they must come out as the polygons drawn one by one, over every edge and a moved origin.
TEST_F(UiTest, PolygonsOfOneShapeDrawAsPolygonDrawsEachInTurn) {
    // A triangle, a diamond, a plus sign with inward corners, and a bow tie whose edges cross at
    // its centre. The last two cover outlines that are not convex, where filling between the
    // outermost edges of a row would be wrong.
    const std::vector<std::vector<Point>> shapes = {
        {{-4, 0}, {4, -4}, {4, 4}},
        {{0, 4}, {4, 0}, {0, -4}, {-4, 0}},
        {{-5, 2}, {-2, 2}, {-2, 5}, {2, 5}, {2, 2}, {5, 2}, {5, -2}, {2, -2}, {2, -5}, {-2, -5}, {-2, -2}, {-5, -2}},
        {{-4, 4}, {4, 4}, {-4, -4}, {4, -4}},
    };
    // The first three centres are close enough for markers to overlap, one centre is repeated, and
    // several lie near or beyond an edge so that only part of a marker falls on the bitmap.
    const std::vector<Point> centres = {{10, 10}, {13, 11}, {12, 14}, {1, 1}, {46, 38}, {-3, 20}, {24, 42},
                                        {30, -2}, {20, 20}, {20, 20}, {35, 25}, {38, 27}};
    struct Case {
        const char* name;
        Brush brush;
        Point origin;
    };
    // The moved origin shifts centre (1, 1) to (-5, 5). The triangle reaches only 4 to the right
    // of its centre, so that marker lies wholly outside, while others are cut at new places.
    const Case cases[] = {
        {"outlines", {Brush::Null, 0, 0}, {0, 0}},
        {"filled", {Brush::Solid, 0, kRed}, {0, 0}},
        {"moved origin", {Brush::Solid, 0, kRed}, {-6, 4}},
    };
    for (const auto& shape : shapes) {
        std::vector<Point> points;
        std::vector<int> counts;
        for (const Point& c : centres) {
            // Each marker is the same list of offsets added to a centre, so all polygons of the
            // call share one shape and one point count.
            for (const Point& p : shape) points.push_back({c.x + p.x, c.y + p.y});
            counts.push_back(static_cast<int>(shape.size()));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", shape of " << shape.size() << " points");
            Bitmap batched(48, 40), single(48, 40);
            for (Bitmap* bitmap : {&batched, &single}) {
                DC dc(*bitmap);
                dc.FillSolidRect({0, 0, 48, 20}, kBlue);
                dc.SetViewportOrg(c.origin.x, c.origin.y);
                dc.SelectPen({PS_SOLID, 1, kRed});
                dc.SelectBrush(c.brush);
                if (bitmap == &batched) {
                    dc.Polygons(points.data(), counts.data(), static_cast<int>(counts.size()));
                } else {
                    // All polygons have the same number of points, so polygon k begins at k times
                    // that number: for the triangle, polygon 3 begins at point 9.
                    for (std::size_t k = 0; k < counts.size(); ++k) dc.Polygon(points.data() + k * shape.size(), counts[k]);
                }
            }
            ExpectSamePixelsAndSomeInk(batched, single);
        }
    }
}

// A thin polyline may put all its segments' pixels out at once; it must come out as its
// segments drawn one by one with LineTo: a pattern running on across segments, level and
// upright runs, steps of one pixel, a point repeated, lines over the edges.
TEST_F(UiTest, ThinPolylineDrawsAsItsSegmentsInTurn) {
    // The repeated points make segments of no length, which must neither paint a pixel nor advance
    // the pattern differently from LineTo. The stretch through (52, 44) leaves the bitmap at its
    // lower right and comes back.
    const std::vector<Point> line = {{-3, 5},  {4, 5},   {4, 12},  {5, 13},  {6, 13},  {7, 15},  {7, 15},
                                     {20, 30}, {20, 2},  {33, 9},  {34, 9},  {35, 10}, {47, 39}, {52, 44},
                                     {40, 38}, {12, 38}, {12, 20}, {30, 20}, {30, 20}, {31, 21}};
    struct Case {
        const char* name;
        Pen pen;
        int bkMode;
        int rop2;
        Point origin;
    };
    const Case cases[] = {
        {"solid", {PS_SOLID, 1, kRed}, TRANSPARENT, R2_COPYPEN, {0, 0}},
        {"solid without width", {PS_SOLID, 0, kBlack}, OPAQUE, R2_COPYPEN, {0, 0}},
        {"dashed", {PS_DASH, 1, kBlack}, TRANSPARENT, R2_COPYPEN, {0, 0}},
        {"dash-dotted", {PS_DASHDOT, 1, kRed}, TRANSPARENT, R2_COPYPEN, {3, -2}},
        {"dotted, gaps shown", {PS_DOT, 1, kBlack}, OPAQUE, R2_COPYPEN, {0, 0}},
        {"inverting", {PS_SOLID, 1, kBlack}, TRANSPARENT, R2_NOT, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap batched(48, 40), single(48, 40);
        for (Bitmap* bitmap : {&batched, &single}) {
            DC dc(*bitmap);
            dc.FillSolidRect({0, 0, 48, 20}, kBlue);
            dc.SetViewportOrg(c.origin.x, c.origin.y);
            dc.SelectPen(c.pen);
            dc.SetBkMode(c.bkMode);
            // The background colour equals the upper half of the ground, so the opaque gaps can be
            // seen only in the white lower half.
            dc.SetBkColor(kBlue);
            dc.SetROP2(c.rop2);
            if (bitmap == &batched) {
                dc.Polyline(line.data(), static_cast<int>(line.size()));
            } else {
                dc.MoveTo(line[0].x, line[0].y);
                // Each segment paints its start and leaves out its end, so a joint is painted
                // once, by the segment that follows. In the inverting case a joint painted twice
                // would vanish.
                for (std::size_t i = 1; i < line.size(); ++i) dc.LineTo(line[i].x, line[i].y);
            }
        }
        ExpectSamePixelsAndSomeInk(batched, single);
    }
}

// A thin line reaching past the bitmap is walked only near it: the pixels inside, and the pen's
// pattern running on from segment to segment, are those a bitmap holding the whole line shows
// (random polylines in both, the larger one seen through a moved origin); and a line across
// billions of pixels, as a curve drawn at a huge scale gives, is drawn at once.
TEST_F(UiTest, ThinLinesPastTheBitmapDrawTheirPixelsInside) {
    // The fixed seed makes a failing polyline come back on the next run.
    std::mt19937 random(20261218);
    // With the origin at 180, these coordinates land between 10 and 390 on the larger bitmap, so
    // no line is cut off there and it can serve as the reference. Widening the range means
    // enlarging that bitmap or changing its origin.
    std::uniform_int_distribution<int> coordinate(-170, 210);
    for (int style : {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOTDOT}) {
        for (int bkMode : {TRANSPARENT, OPAQUE}) {
            SCOPED_TRACE(std::to_string(style) + (bkMode == OPAQUE ? " opaque" : " transparent"));
            std::vector<Point> line(12);
            for (Point& p : line) p = {coordinate(random), coordinate(random)};
            Bitmap small(40, 30), whole(400, 400);
            for (Bitmap* bitmap : {&small, &whole}) {
                DC dc(*bitmap);
                if (bitmap == &whole) dc.SetViewportOrg(180, 180);
                dc.SelectPen({style, 1, kBlack});
                dc.SetBkMode(bkMode);
                dc.SetBkColor(kRed);
                dc.Polyline(line.data(), static_cast<int>(line.size()));
                dc.MoveTo(line[0].x, line[0].y);
                // Draws a second figure with x and y exchanged, so LineTo is tested past the edges
                // as well as Polyline, and lines that were mostly level become mostly upright.
                for (const Point& p : line) dc.LineTo(p.y, p.x);
            }
            int differing = 0;
            // Pixel (x, y) of the small bitmap corresponds to (x + 180, y + 180) of the large one;
            // what lies outside this 40 x 30 window is not compared.
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) differing += small.GetPixel(x, y) != whole.GetPixel(x + 180, y + 180) ? 1 : 0;
            EXPECT_EQ(differing, 0);
        }
    }

    Bitmap bitmap(20, 10);
    {
        DC dc(bitmap);
        dc.SelectPen({PS_SOLID, 1, kBlack});
        // The first segment follows y = x and the third x + y = 19, while the second stays far to
        // the right. Row 3 thus has ink at 3 and 16, row 9 at 9 and 10. The segments span
        // 4,000,000,000 pixels, more than a 32-bit int holds, so differences of coordinates need a
        // wider type.
        const Point huge[] = {{-2000000000, -2000000000}, {2000000000, 2000000000}, {2000000000, -1999999981}, {-2000000000, 2000000019}};
        dc.Polyline(huge, 4);
    }
    EXPECT_EQ(Row(bitmap, 3, 0, 20), "...#............#...");
    EXPECT_EQ(Row(bitmap, 9, 0, 20), ".........##.........");
}

// Ellipses may put many ellipses into the image's pixels itself; they must come out as the
// painter draws them one by one: overlapping in two colours, odd and even sizes, tiny boxes,
// boxes over every edge of the bitmap, empty boxes, over a moved origin and in the states the
// painter keeps for itself.
TEST_F(UiTest, EllipsesDrawAsEllipseDrawsEachInTurn) {
    // Two boxes appear twice, one is a single pixel, and {20, 20, 20, 28} has no width. Several
    // neighbours are 9 x 9 and overlap, so a wrong painting order shows where outline and fill
    // differ.
    const std::vector<Rect> boxes = {
        {10, 10, 19, 19}, {14, 12, 23, 21}, {12, 14, 21, 23}, {30, 8, 40, 16},  {2, 30, 3, 31},   {5, 30, 7, 32},
        {8, 29, 11, 33},  {-4, -3, 5, 6},   {43, 35, 52, 44}, {-5, 20, 4, 29},  {44, -4, 53, 5},  {20, 20, 20, 28},
        {25, 26, 34, 35}, {26, 26, 35, 35}, {14, 12, 23, 21}, {30, 20, 43, 30}, {30, 20, 43, 30}, {18, 30, 26, 36},
    };
    // With a fill in another colour, each ellipse must cover the outlines of earlier ones beneath
    // it, so outlines and fills cannot be gathered separately. The moved origin takes box {-4, -3,
    // 5, 6} to {3, -8, 12, 1}, leaving a single row on the bitmap.
    const BatchCase cases[] = {
        {"outlines", {PS_SOLID, 1, kBlack}, {Brush::Null, 0, 0}, R2_COPYPEN, {0, 0}},
        {"filled in the pen's colour", {PS_SOLID, 0, kRed}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"filled in another colour", {PS_SOLID, 1, kBlack}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"filled without a pen", {PS_NULL, 1, kBlack}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"moved origin", {PS_SOLID, 1, kBlue}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {7, -5}},
        {"dashed thin pen", {PS_DASH, 1, kBlack}, {Brush::Solid, 0, kBlue}, R2_COPYPEN, {0, 0}},
        {"hatched", {PS_SOLID, 1, kBlack}, {Brush::Hatched, HS_CROSS, kRed}, R2_COPYPEN, {0, 0}},
        {"wide pen", {PS_SOLID, 3, kBlack}, {Brush::Solid, 0, kRed}, R2_COPYPEN, {0, 0}},
        {"inverting", {PS_SOLID, 1, kBlack}, {Brush::Null, 0, 0}, R2_NOT, {0, 0}},
    };
    for (const BatchCase& c : cases)
        ExpectBatchedAsOneByOne(
            c, [&](DC& dc) { dc.Ellipses(boxes.data(), static_cast<int>(boxes.size())); },
            [&](DC& dc) {
                for (const Rect& box : boxes) dc.Ellipse(box);
            });
}

TEST_F(UiTest, HatchedBrushesShowTheBackgroundOnlyWhenOpaque) {
    // Counts through the hatch styles, relying on their constants being consecutive numbers.
    for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
        for (int mode : {TRANSPARENT, OPAQUE}) {
            SCOPED_TRACE(testing::Message() << "hatch " << hatch << " mode " << mode);
            Bitmap bitmap(20, 20);
            {
                DC dc(bitmap);
                dc.SetBkMode(mode);
                dc.SetBkColor(kRed);
                dc.FillRect({0, 0, 16, 16}, {Brush::Hatched, hatch, kBlue});
            }
            int blue = 0, red = 0, white = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const unsigned long c = bitmap.GetPixel(x, y);
                    blue += c == kBlue;
                    red += c == kRed;
                    white += c == kWhite;
                }
            }
            EXPECT_GT(blue, 0);
            // Between the hatch lines, opaque mode must show only the red background and
            // transparent mode only the white bitmap; the next check demands that the other colour
            // is absent altogether.
            EXPECT_GT(mode == OPAQUE ? red : white, 0);
            EXPECT_EQ(mode == OPAQUE ? white : red, 0);
            EXPECT_EQ(bitmap.GetPixel(16, 16), kWhite);
        }
    }
}

TEST_F(UiTest, SaveAndRestoreTakeBackTheWholeState) {
    Bitmap bitmap(10, 10);
    DC dc(bitmap);
    const Pen pen{PS_DOT, 0, kRed};
    dc.SelectPen(pen);
    dc.SetTextColor(kBlue);
    // What is set before this call, the dotted pen and the blue text, is what the last restore
    // must bring back. The brush and font are still the defaults here, hence the comparisons with
    // default values below.
    const int first = dc.SaveDC();
    dc.SelectPen({PS_SOLID, 3, kBlack});
    dc.SelectBrush({Brush::Null, 0, 0});
    dc.SelectFont({-30, 700, 900, false, false, u""});
    dc.SetTextColor(kBlack);
    dc.SetBkMode(OPAQUE);
    // Each save returns its level, one higher than the save before.
    EXPECT_EQ(dc.SaveDC(), first + 1);
    // A negative number counts back from the newest save. That save was made after the changes, so
    // the font of height -30 is still selected afterwards.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetFont().height, -30);
    // A positive number names a level, here the first one, and brings back the state held there.
    EXPECT_TRUE(dc.RestoreDC(first));
    EXPECT_EQ(dc.GetPen(), pen);
    EXPECT_EQ(dc.GetBrush(), Brush{});
    EXPECT_EQ(dc.GetFont(), LogFont{});
    EXPECT_EQ(dc.GetTextColor(), kBlue);
    // SetBkMode returns the mode it replaces, so this shows that the opaque mode was undone too.
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), TRANSPARENT);
    // Both saves are used up by now, so neither a relative nor an absolute level can be restored.
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(first));
}

TEST_F(UiTest, LogicalFontsTheirMetricsAndTurnedText) {
    Bitmap bitmap(10, 10);
    DC dc(bitmap);
    // A negative height asks for the size of the characters, a positive one for the whole line
    // cell. At -20 the line is therefore taller than 20, while at 20 it is about 20 itself.
    dc.SelectFont({-20, 400, 0, false, false, u""});
    const TextMetrics character = dc.GetTextMetrics();
    const Size normal = dc.GetTextExtent(u"Sample");
    EXPECT_GT(character.height, 20);
    dc.SelectFont({20, 400, 0, false, false, u""});
    EXPECT_NEAR(dc.GetTextMetrics().height, 20, 1);
    dc.SelectFont({-20, 700, 0, false, false, u""});
    EXPECT_GT(dc.GetTextExtent(u"Sample").cx, normal.cx);
    // A face the machine lacks gives the pinned font; escapement leaves the extent alone.
    dc.SelectFont({-20, 400, 900, false, false, u"No Such Face 17"});
    EXPECT_EQ(dc.GetTextExtent(u"Sample"), normal);

    struct Case {
        int escapement;
        unsigned align;
        Rect within;  // where the ink of "Sample" written at (100, 100) must lie
    };
    const int w = normal.cx, h = normal.cy;
    // Escapement counts tenths of a degree counterclockwise. At 900 the text runs upwards from the
    // point and its top side faces left, so it covers h pixels to the right and w pixels up. At
    // 2700 it runs downwards and lies to the left. Centring then works along the turned line, half
    // above the point and half below.
    const Case cases[] = {
        {0, TA_LEFT | TA_TOP, {100, 100, 100 + w + 1, 100 + h + 1}},
        {0, TA_RIGHT | TA_BOTTOM, {100 - w - 1, 100 - h - 1, 100, 100}},
        {900, TA_LEFT | TA_TOP, {100, 100 - w - 1, 100 + h + 1, 100}},
        {2700, TA_LEFT | TA_TOP, {100 - h - 1, 100, 100, 100 + w + 1}},
        {900, TA_CENTER | TA_TOP, {100, 100 - w / 2 - 1, 100 + h + 1, 100 + w / 2 + 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.escapement << " " << c.align);
        Bitmap page(200, 200);
        {
            DC text(page);
            text.SelectFont({-20, 400, c.escapement, false, false, u""});
            text.SetTextAlign(c.align);
            text.TextOut(100, 100, u"Sample");
        }
        const Rect ink = InkBox(page);
        // Stops here when nothing was drawn, as the start values of InkBox would make the
        // comparisons below meaningless.
        ASSERT_FALSE(ink.IsEmpty());
        // A pixel of slack for the rasteriser at the edges.
        EXPECT_GE(ink.left, c.within.left - 1);
        EXPECT_GE(ink.top, c.within.top - 1);
        EXPECT_LE(ink.right, c.within.right + 1);
        EXPECT_LE(ink.bottom, c.within.bottom + 1);
        // Turned text is taller than wide.
        EXPECT_EQ(ink.Height() > ink.Width(), c.escapement != 0);
    }
}

TEST_F(UiTest, DrawTextMeasuresWrapsAndCentres) {
    Bitmap bitmap(300, 200);
    DC dc(bitmap);
    dc.SelectFont({-16, 400, 0, false, false, u""});
    const int line = dc.GetTextMetrics().height;
    const int word = dc.GetTextExtent(u"gamma").cx;  // the widest of the words
    // DT_CALCRECT only measures and draws nothing, so the bitmap is still white when the centred
    // text is drawn near the end of the test.
    const unsigned calc = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
    struct Case {
        const char16_t* text;
        int width;
        int lines;
        bool widened;
    };
    // A width of the widest word plus 4 holds one word but not two, so three words give three
    // lines. Text without blanks cannot be broken, so it stays on one line and the rectangle grows
    // to the right instead.
    const Case cases[] = {
        {u"alpha beta gamma", 1000, 1, false},
        {u"alpha beta gamma", word + 4, 3, false},
        {u"alpha\nbeta", 1000, 2, false},
        {u"alpha-beta-gamma-delta", word, 1, true},  // breaks only at blanks
        {u"alpha-beta-gamma-delta ", word, 1, true},  // trailing blanks make no line of their own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        // The rectangle starts with no height; measuring must set its bottom to the top, 20, plus
        // the height of the lines.
        Rect rect{10, 20, 10 + c.width, 20};
        EXPECT_EQ(dc.DrawText(c.text, rect, calc), c.lines * line);
        EXPECT_EQ(rect.bottom, 20 + c.lines * line);
        EXPECT_EQ(rect.right > 10 + c.width, c.widened);
    }
    // Prefixes: "&&" is one "&" unless no-prefix is asked.
    Rect prefixed{0, 0, 1000, 0}, plain{0, 0, 1000, 0};
    // Measuring also draws the right side in from 1000 to the width of the text, and since the
    // left is 0, the right side is that width.
    dc.DrawText(u"a&&b", prefixed, DT_CALCRECT);
    dc.DrawText(u"a&&b", plain, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(prefixed.right, dc.GetTextExtent(u"a&b").cx);
    EXPECT_EQ(plain.right, dc.GetTextExtent(u"a&&b").cx);

    Rect box{0, 0, 300, 100};
    const int height = dc.DrawText(u"centred", box, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(height, line);
    const Rect ink = InkBox(bitmap);
    // The box is 300 wide, so its middle is 150. The tolerance of 3 allows for ink that does not
    // fill the text's extent evenly on both sides.
    const int middle = (ink.left + ink.right) / 2;
    EXPECT_NEAR(middle, 150, 3);
    EXPECT_LE(ink.bottom, line);
}

TEST_F(UiTest, DeviceCapsOfABitmapAndOfTheTestPrinter) {
    Bitmap bitmap(960, 480);
    {
        DC dc(bitmap);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 96);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
        EXPECT_EQ(dc.GetDeviceCaps(NUMCOLORS), -1);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 960);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 480);
        // 960 pixels at 96 per inch are 10 inches, which is 254 millimetres.
        EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 254);
    }
    // The same bitmap now answers as a printer: the capabilities come from the second argument and
    // not from the bitmap drawn on.
    DC printer(bitmap, DeviceCaps::TestPrinter());
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(printer.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(printer.GetDeviceCaps(NUMCOLORS), 2);
}

// The quick bound on number texts never claims a text narrower than it is, nor lets DrawText
// break one it passes, in any face, size or style; and it does pass generous widths.
TEST_F(UiTest, QuickNumberBoundNeverUnderstatesAnExtent) {
    Bitmap bitmap(64, 64);
    DC dc(bitmap);
    std::mt19937 random(7);
    const std::u16string characters = u" 0123456789.,-+eE";
    std::vector<std::u16string> texts = {u"0", u"-1.5e+07", u"  1,234.50", u"1111111", u"e-e-e-", u"   ", u"+0.0001"};
    for (int i = 0; i < 120; ++i) {
        std::u16string text;
        const std::size_t length = 1 + random() % 24;
        // Takes the engine's raw numbers instead of a distribution, so the texts are the same with
        // every standard library. Blanks are among the characters and give DrawText places where
        // it could break.
        for (std::size_t k = 0; k < length; ++k) text += characters[random() % characters.size()];
        texts.push_back(text);
    }
    const unsigned calc = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX;
    for (const char16_t* face : {u"", u"DejaVu Serif", u"DejaVu Sans Mono"}) {
        for (const int height : {-7, -11, -16, -23, -40}) {
            for (const auto& [weight, italic] : {std::pair{400, false}, std::pair{700, false}, std::pair{400, true}}) {
                dc.SelectFont({height, weight, 0, italic, false, face});
                // An empty text still has the height of a line, which gives the value to expect
                // from DrawText when nothing is broken.
                const int line = dc.GetTextExtent(u"").cy;
                for (const std::u16string& text : texts) {
                    SCOPED_TRACE(std::string(text.begin(), text.end()) + " at " + std::to_string(height));
                    const int extent = dc.GetTextExtent(text).cx;
                    // A bound that always refused would satisfy the other claims, so a generous
                    // width has to pass. This is an ASSERT because the search below ends only when
                    // some width is accepted.
                    ASSERT_TRUE(dc.IsTextSurelyNarrower(text, 2 * extent + 64));
                    // The narrowest width it passes is the hardest case for both claims.
                    int width = extent - 4;
                    while (!dc.IsTextSurelyNarrower(text, width)) ++width;
                    EXPECT_LT(extent, width);
                    Rect rect{0, 0, width, 0};
                    // A text that was passed must fit on one line even with word breaking on.
                    // Callers can then skip measuring without changing the layout.
                    EXPECT_EQ(dc.DrawText(text, rect, calc), line);
                }
                // A width that passes any text of a length passes each such text.
                for (const std::size_t length : {1, 7, 16, 24}) {
                    // Finds the smallest width accepted for a length alone; the loop ends only
                    // because a large enough width is accepted for each of these lengths.
                    int width = 1;
                    while (!dc.IsNumberTextSurelyNarrower(length, width)) ++width;
                    for (const std::u16string& text : texts) {
                        // The width found for a length must also do for shorter texts, so all
                        // texts up to that length are tried.
                        if (text.size() <= length) {
                            EXPECT_TRUE(dc.IsTextSurelyNarrower(text, width)) << length;
                        }
                    }
                }
            }
        }
    }
    dc.SelectFont({-16, 400, 0, false, false, u""});
    // The bound must refuse what it cannot judge, however wide the space: an empty text, letters,
    // a no-break space with a unit after it, and a text of 65 characters. A refusal says nothing
    // about the real width, so the caller still has to measure.
    for (const std::u16string& text : {std::u16string(), std::u16string(u"abc"), std::u16string(u"1.5\u00A0kg"), std::u16string(65, u'1')})
        EXPECT_FALSE(dc.IsTextSurelyNarrower(text, 100000));
    // The variant that takes only a length refuses the same limits, 0 and 65.
    EXPECT_FALSE(dc.IsNumberTextSurelyNarrower(0, 100000));
    EXPECT_FALSE(dc.IsNumberTextSurelyNarrower(65, 100000));
}
