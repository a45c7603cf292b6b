// Measuring and drawing of an axis view: title, tick labels, axis line, ticks and grid.
#include "reportwindows/graph/CGraphAxisView.h"

#include "reportwindows/graph/GraphTickLabel.h"

#include "report/model/CReportGraphAxis.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportStyleFont.h"

#include "foundation/CStr.h"
#include "platform/ui/DC.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Slots handed to the report style font helpers. Measuring and drawing of the same text have to
// use the same slot, otherwise the room measured for it does not match what is painted.
constexpr int kTitleFont = 6;
constexpr int kLabelFont = 7;
constexpr unsigned long kGridGrey = ui::Rgb(192, 192, 192);

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Compares the representation, not the number: a NaN matches itself, so a key holding one can
// still be found again, while 0.0 and -0.0 count as different, which costs no more than one extra
// measurement.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What a text measurement depends on besides the text: the font and the device's resolution.
struct SMeasureFont {
    ui::LogFont font;
    int dpiX = 0;
    int dpiY = 0;
    int technology = 0;
    bool operator==(const SMeasureFont&) const = default;
};

// Builds the font part of a memo key from the style slot and the device context. Contexts with
// another resolution or technology get their own entries, so sizes measured for one kind of device
// are not reused for another.
SMeasureFont MeasureFontOf(int slot, ui::DC& dc) {
    SMeasureFont measure;
    MakeStyleLogFont(GetReportStyleFont(slot), 0, dc, measure.font);
    measure.dpiX = dc.GetDeviceCaps(ui::LOGPIXELSX);
    measure.dpiY = dc.GetDeviceCaps(ui::LOGPIXELSY);
    measure.technology = dc.GetDeviceCaps(ui::TECHNOLOGY);
    return measure;
}

// The last few measurements, answered again while their inputs stand: a drag lays the graphs
// out anew each step (three passes each), mostly with the ticks and titles of the step before.
template <class Key, class Value, std::size_t N = 16>
class CMeasureMemo {
public:
    // The value kept for `key`, else what `measure` answers, kept from now on.
    template <class Measure>
    Value Get(const Key& key, Measure measure) {
        for (std::size_t i = 0; i < used_; ++i)
            if (entries_[i].first == key) return entries_[i].second;
        // Measured before the ring is touched, so a measurement that throws leaves no half-filled
        // entry behind.
        const Value value = measure();
        entries_[next_] = {key, value};
        next_ = (next_ + 1) % N;
        // Grows with next_ until the first wrap, then stays at N. With N = 16 the 16th store sets
        // next_ to 0 and used_ to 16; the 17th sets next_ to 1, but the maximum keeps used_ at 16.
        used_ = std::max(used_, next_ == 0 ? N : next_);
        return value;
    }

private:
    std::array<std::pair<Key, Value>, N> entries_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

// The inputs of the label measurement: font, tick sequence (first tick, step, end) and label form.
// Whatever else comes to influence the label texts has to be added here and to the comparison.
struct STickLabelsKey {
    SMeasureFont font;
    double firstTick = 0.0;
    double majorStep = 0.0;
    double max = 0.0;
    bool linear = false;
    bool exponentLabels = false;
    bool mantissaLabels = false;
    bool operator==(const STickLabelsKey& o) const {
        return font == o.font && SameBits(firstTick, o.firstTick) && SameBits(majorStep, o.majorStep) &&
               SameBits(max, o.max) && linear == o.linear && exponentLabels == o.exponentLabels &&
               mantissaLabels == o.mantissaLabels;
    }
};

// The widest and the highest label.
struct STickLabelsSize {
    int cx = 0;
    int cy = 0;
};

struct STitleKey {
    SMeasureFont font;
    std::u16string title;
    int available = 0;
    bool operator==(const STitleKey&) const = default;
};

struct STitleSize {
    int height = 0;
    int lineHeight = 0;
    int width = 0;
};

} // namespace

// Cuts the text into words that keep their leading blanks, then fills the lines greedily.
// "Adsorbed water mass" in 2 lines has 19 characters, so n is 9: "Adsorbed" takes 8, " water"
// would make 14 and moves on, and the last line becomes "water mass".
std::vector<CStr> SplitTitleLines(const CStr& title, int lines) {
    const std::u16string& text = title.Str();
    lines = std::max(lines, 1);
    // At least one character a line, so a title never turns into empty lines.
    std::size_t n = std::max<std::size_t>(text.size() / static_cast<std::size_t>(lines), 1);
    std::vector<std::u16string> words;  // each with its leading blanks
    std::size_t longest = 0;            // the longest word without them
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && IsBlank(text[j])) ++j;
        // From here the word proper starts. Blanks at the end of the title form a last entry with
        // no word in it, which counts as length 0.
        const std::size_t start = j;
        while (j < text.size() && !IsBlank(text[j])) ++j;
        words.push_back(text.substr(i, j - i));
        longest = std::max(longest, j - start);
        i = j;
    }
    // Titles are wrapped at blanks when measured, so a word is never cut here either: a word longer
    // than a line widens the lines to it ("Adsorbed" once came out as "Adsorbe" and "d").
    n = std::max(n, longest);
    std::vector<CStr> result;
    std::size_t w = 0;
    for (int k = 0; k < lines; ++k) {
        std::u16string line;
        // The last line takes all remaining words even beyond n, so no text is lost when the
        // earlier lines filled up badly.
        if (k + 1 == lines) {
            while (w < words.size()) line += words[w++];
        } else {
            while (w < words.size() && (line.empty() || line.size() + words[w].size() <= n)) line += words[w++];
        }
        // Removes the blanks carried in front of the first word of a line, which would otherwise
        // shift centred text.
        CStr trimmed(line);
        trimmed.Trim();
        result.push_back(trimmed);
    }
    // Holds exactly `lines` entries; those after the words have run out are empty.
    return result;
}

// Bridges tick values, which are display values, and DataToPixel, which takes plot units. On a
// logarithmic axis the value has to be above 0.
double CGraphAxisView::ToPlot(double display) const { return IsLinear() ? display : std::log10(display); }

std::vector<double> CGraphAxisView::Ticks(double start, double step) const {
    std::vector<double> ticks;
    // The callback is a plain function pointer, so the lambda cannot capture; the vector travels
    // through the context argument instead. The sequence ends at max_.
    ForEachTick(start, max_, step, [](double v, void* c) { static_cast<std::vector<double>*>(c)->push_back(v); }, &ticks);
    return ticks;
}

// Wraps the title to the available length and derives the line count from the wrapped height,
// which DrawTitle later uses to split the text. A depth axis wraps to depthWidth_, so Measure sets
// that first.
void CGraphAxisView::MeasureTitle(ui::DC& dc, int length) {
    const int available = depthWidth_ != 0 ? depthWidth_ : length;
    const CStr title = axis_.GetTitleText(true);
    if (title.IsEmpty()) {
        // An empty title takes no height, so GetMargin adds nothing for it, yet it still counts as
        // one line.
        titleHeight_ = 0;
        titleWidth_ = available;
        titleLines_ = 1;
        return;
    }
    // One memo per thread, shared by all axis views on it, so no locking is needed and axes with
    // equal titles and fonts share a result.
    thread_local CMeasureMemo<STitleKey, STitleSize> memo;
    STitleKey key{MeasureFontOf(kTitleFont, dc), title.Str(), available};
    const STitleSize size = memo.Get(key, [&] {
        STitleSize measured;
        SStyleFontSelection font;
        SelectReportStyleFontColor(font, kTitleFont, axis_.titleColor, dc);
        ui::Rect wrapped{0, 0, available, 0};
        measured.height = dc.DrawText(title.Str(), wrapped, ui::DT_CALCRECT | ui::DT_WORDBREAK | ui::DT_NOPREFIX);
        // The unwrapped title gives the height of a single line; the floor of 1 keeps the division
        // below from dividing by zero.
        measured.lineHeight = std::max(dc.GetTextExtent(title.Str()).cy, 1);
        measured.width = wrapped.right - wrapped.left;
        RestoreReportStyleFont(font);
        return measured;
    });
    // A wrapped height of 48 with a line height of 16 gives 3 lines. The title height is then
    // rebuilt from the whole lines, so both values agree.
    titleLines_ = std::max(size.height / size.lineHeight, 1);
    titleHeight_ = titleLines_ * size.lineHeight;
    titleWidth_ = std::max(size.width, 0);
}

// Formats every major tick label as DrawAxis does and keeps the largest width and height. Until
// SetRect has given a rectangle there are no final ticks, so a provisional set for up to 25 labels
// is chosen first.
void CGraphAxisView::MeasureTickLabels(ui::DC& dc) {
    if (!rectSet_) ChooseTicks(25);
    thread_local CMeasureMemo<STickLabelsKey, STickLabelsSize> memo;
    const STickLabelsKey key{MeasureFontOf(kLabelFont, dc), firstTick_, majorStep_, max_, IsLinear(), exponentLabels_,
                             mantissaLabels_};
    const STickLabelsSize largest = memo.Get(key, [&] {
        STickLabelsSize measured;
        SStyleFontSelection font;
        SelectReportStyleFontColor(font, kLabelFont, axis_.labelColor, dc);
        for (double value : Ticks(firstTick_, majorStep_)) {
            CStr base, exponent;
            FormatTickLabel(value, majorStep_, base, exponent, IsLinear(), exponentLabels_, mantissaLabels_);
            const ui::Size size = MeasureExponentLabel(dc, base, exponent);
            measured.cx = std::max(measured.cx, size.cx);
            measured.cy = std::max(measured.cy, size.cy);
        }
        RestoreReportStyleFont(font);
        return measured;
    });
    // Beside a left or right axis the label width takes up room, on the other positions the
    // height. The other dimension runs along the axis.
    const bool vertical = axis_.position == 2 || axis_.position == 3;
    labelExtent_ = vertical ? largest.cx : largest.cy;
    const int along = vertical ? largest.cy : largest.cx;
    // A label centred on an end tick sticks out by half its size, plus one for the rounding: a
    // width of 30 gives 16 at either end.
    overhangBefore_ = overhangAfter_ = along / 2 + 1;
}

// Must run before drawing, which relies on the title, label and tick sizes stored here. The old
// sizes are kept first to detect changes.
void CGraphAxisView::Measure(ui::DC& dc, int itemWidth, int itemHeight, int length, bool* labelsChanged,
                             bool* overhangsChanged) {
    const int oldTitle = titleHeight_, oldExtent = labelExtent_, oldChar = charWidth_;
    const int oldBefore = overhangBefore_, oldAfter = overhangAfter_;
    const bool depth = axis_.position == 4 || axis_.position == 5;
    // Set before MeasureTitle, which reads the depth width. For other axes it is 0, and that makes
    // MeasureTitle use `length`.
    depthWidth_ = depth ? itemWidth / 4 : 0;
    depthHeight_ = depth ? itemHeight / 4 : 0;
    MeasureTitle(dc, length);
    MeasureTickLabels(dc);
    // The width of an "A" serves as the length of a major tick and as the gap between axis line
    // and labels.
    charWidth_ = dc.GetTextExtent(u"A").cx;
    // The flags are set to true but never cleared, so one flag can collect the changes of several
    // axes. The caller has to start it at false.
    if (labelsChanged != nullptr && (titleHeight_ != oldTitle || labelExtent_ != oldExtent || charWidth_ != oldChar))
        *labelsChanged = true;
    if (overhangsChanged != nullptr && (overhangBefore_ != oldBefore || overhangAfter_ != oldAfter)) *overhangsChanged = true;
}

int CGraphAxisView::MaxLabelExtent(const std::vector<CGraphAxisView*>& axes) {
    int extent = -1;
    for (const CGraphAxisView* axis : axes) extent = std::max(extent, axis->labelExtent_);
    return extent;
}

// A tick of 8, labels of 30 and a title height of 17 give 8 + 30 + 25 = 63, since 25.5 is cut to
// 25. The offset of the axis is not included.
int CGraphAxisView::GetMargin() const {
    return charWidth_ + labelExtent_ + static_cast<int>(std::trunc(1.5 * titleHeight_));
}

// Draws axis line, labelled major ticks, minor ticks and any pending cursor boxes. Positions 0 to
// 3 are bottom, top, left and right; 4 and 5 are depth axes, which get no line and no minor ticks
// here.
void CGraphAxisView::DrawAxis(ui::DC& dc) {
    SStyleFontSelection font;
    SelectReportStyleFontColor(font, kLabelFont, axis_.labelColor, dc);
    const unsigned previousAlign = dc.SetTextAlign(ui::TA_LEFT | ui::TA_TOP);
    const ui::Pen previousPen = dc.SelectPen({ui::PS_SOLID, 1, 0});
    const int position = axis_.position;
    const int c = charWidth_;
    const bool horizontal = position == 0 || position == 1;
    // The pixel of the axis line across its direction. A positive offset moves it away from the
    // plot: a bottom of 300 with offset 10 gives 310, a top of 50 gives 40.
    const int line = position == 0 ? offset_ + bottom_ : position == 1 ? top_ - offset_ : position == 2 ? left_ - offset_
                                                                                                       : offset_ + right_;
    // The outward direction of ticks and labels.
    const int out = position == 0 || position == 3 ? 1 : -1;
    if (position <= 3) {
        if (horizontal) {
            dc.MoveTo(left_, line);
            dc.LineTo(right_, line);
        } else {
            dc.MoveTo(line, bottom_);
            dc.LineTo(line, top_);
        }
    }
    for (double value : Ticks(firstTick_, majorStep_)) {
        CStr base, exponent;
        FormatTickLabel(value, majorStep_, base, exponent, IsLinear(), exponentLabels_, mantissaLabels_);
        if (position <= 3) {
            const int p = DataToPixel(ToPlot(value));
            if (horizontal) {
                dc.MoveTo(p, line + out * c);
                dc.LineTo(p, line);
                DrawExponentLabel(dc, base, exponent, p, line + out * c, position);
            } else {
                dc.MoveTo(line + out * c, p);
                dc.LineTo(line, p);
                DrawExponentLabel(dc, base, exponent, line + out * c, p, position);
            }
        } else if (position == 4 || position == 5) {
            // Depth ticks start at the lower right plot corner and follow the depth offsets, which
            // take the display value itself, not plot units. The tick is a horizontal stroke of
            // length c.
            const int x = right_ + DepthOffsetX(value) + c;
            const int y = bottom_ + DepthOffsetY(value);
            dc.MoveTo(x, y);
            dc.LineTo(x - c, y);
            DrawExponentLabel(dc, base, exponent, x, y, position);
        }
    }
    if (position <= 3 && minorStep_ > 0) {
        // Minor ticks start from the range minimum, not from the first major tick, so the stretch
        // before that tick is marked too. They are half as long as major ones.
        const double start = IsLinear() ? RoundUpToStep(min_, minorStep_) : LogRoundUp(min_, minorStep_);
        for (double value : Ticks(start, minorStep_)) {
            const int p = DataToPixel(ToPlot(value));
            if (horizontal) {
                dc.MoveTo(p, line + out * (c / 2));
                dc.LineTo(p, line);
            } else {
                dc.MoveTo(line + out * (c / 2), p);
                dc.LineTo(line, p);
            }
        }
    }
    dc.SelectPen(previousPen);
    dc.SetTextAlign(previousAlign);
    RestoreReportStyleFont(font);
    // Last, so the boxes lie over ticks and labels, and after the pen and alignment have been put
    // back.
    DrawCursorValues(dc);
}

// Prepares the box but does not paint it: text and rectangle are stored and marked pending, and
// the next DrawAxis paints them through DrawCursorValues. The axis needs its rectangle and
// measured sizes by then, since value and placement come from them.
void CGraphAxisView::ShowCursorValue(ui::Window* window, int slot, bool show, int x, int y) {
    const int position = axis_.position;
    if (slot < 0 || slot > 1 || position < 0 || position > 3) return;
    SCursorValue& box = cursor_[static_cast<std::size_t>(slot)];
    // The layer repaints whole windows; the box marks what has to be drawn.
    if (box.shown && window != nullptr) window->Invalidate(false);
    if (!show) {
        box.shown = box.pending = false;
        return;
    }
    const double value = PixelToData(position <= 1 ? x : y);
    // A tenth of the minor step is passed as the step, so the value under the cursor can be shown
    // more finely than the tick labels: with a minor step of 0.5 it is 0.05.
    FormatTickLabel(value, minorStep_ / 10, box.base, box.exponent, IsLinear(), exponentLabels_, true);
    // No device context is passed in, so the text is measured on one for a throwaway bitmap of one
    // pixel.
    ui::Bitmap probe(1, 1);
    ui::DC dc(probe);
    SStyleFontSelection font;
    SelectReportStyleFontAt(font, kLabelFont, 0, axis_.GetTextAngle(), dc);
    const ui::Size size = MeasureExponentLabel(dc, box.base, box.exponent);
    RestoreReportStyleFont(font);
    // One pixel of border on each side. A text of 30 x 12 makes a box of 32 x 14, which on a
    // bottom axis with the cursor at x = 100 runs from 84 to 116.
    const int w = size.cx + 2, h = size.cy + 2;
    int left = 0, top = 0;
    switch (position) {
    case 0:
        left = x - w / 2;
        // The box starts where the major ticks end and so covers the tick labels; the other sides
        // do the same with their outward direction.
        top = offset_ + bottom_ + charWidth_;
        break;
    case 1:
        left = x - w / 2;
        top = top_ - offset_ - charWidth_ - h;
        break;
    case 2:
        left = left_ - offset_ - charWidth_ - w;
        top = y - h / 2;
        break;
    default:
        left = offset_ + right_ + charWidth_;
        top = y - h / 2;
        break;
    }
    box.rect = {left, top, left + w, top + h};
    box.pending = true;
    if (window != nullptr) window->Invalidate(false);
}

void CGraphAxisView::DrawCursorValues(ui::DC& dc) {
    for (SCursorValue& box : cursor_) {
        if (!box.pending) continue;
        const ui::Pen previousPen = dc.SelectPen({ui::PS_SOLID, 1, 0});
        const ui::Brush previousBrush = dc.SelectBrush({ui::Brush::Solid, 0, ui::Rgb(255, 255, 128)});
        dc.Rectangle(box.rect);
        SStyleFontSelection font;
        SelectReportStyleFontColor(font, kLabelFont, 0, dc);
        // Position 3 is passed whatever side the axis is on, with the left edge and the middle of
        // the box as the anchor, as for the label of a right axis.
        DrawExponentLabel(dc, box.base, box.exponent, box.rect.left + 1, (box.rect.top + box.rect.bottom) / 2, 3);
        RestoreReportStyleFont(font);
        dc.SelectPen(previousPen);
        dc.SelectBrush(previousBrush);
        // A box is painted once per ShowCursorValue call; a later repaint leaves it out unless it
        // has been requested again. `shown` records that there is something on screen to
        // invalidate.
        box.pending = false;
        box.shown = true;
    }
}

// Places the title beyond ticks and labels, using the sizes left by the last Measure, and draws it
// in the number of lines found there.
void CGraphAxisView::DrawTitle(ui::DC& dc, int stripIndex) {
    const CStr title = axis_.GetTitleText(true);
    if (title.IsEmpty()) return;
    // Shifts the centre by half the difference of the overhangs. MeasureTickLabels sets both
    // alike, which makes the shift 0.
    const int d = overhangAfter_ - overhangBefore_;
    const int extra = static_cast<int>(std::trunc(1.5 * titleHeight_));
    int x = 0, y = 0;
    switch (axis_.position) {
    case 0:
        x = (left_ + right_ + d) / 2;
        y = offset_ + bottom_ + charWidth_ + labelExtent_;
        break;
    case 1:
        x = (left_ + right_ + d) / 2;
        y = top_ - offset_ - charWidth_ - labelExtent_ - titleHeight_;
        break;
    case 2:
        // The anchor lies one pixel inside the outer end of the margin: left 100, tick 8, labels
        // 30 and title height 16 (extra 24) give 100 - 24 - 8 - 30 + 1 = 39. In an even strip it
        // becomes 19.
        x = left_ - extra - offset_ - charWidth_ - labelExtent_ + 1;
        if (stripIndex >= 0 && stripIndex % 2 == 0) x -= 20;
        y = (bottom_ + top_ - d) / 2;
        break;
    case 3:
        x = right_ + offset_ + charWidth_ + labelExtent_ - 1 + extra;
        y = (bottom_ + top_ - d) / 2;
        break;
    default:
        x = depthWidth_ / 2 + 2 * titleHeight_ + offset_ + right_ + charWidth_ + labelExtent_ - 2;
        y = bottom_ - (depthHeight_ + labelExtent_) / 3;
        break;
    }
    SStyleFontSelection font;
    SelectReportStyleFontAt(font, kTitleFont, axis_.titleColor, axis_.GetTextAngle(), dc);
    const unsigned previousAlign = dc.SetTextAlign(ui::TA_CENTER | ui::TA_TOP);
    const int h = dc.GetTextExtent(title.Str()).cy;
    const std::vector<CStr> lines = titleLines_ > 1 ? SplitTitleLines(title, titleLines_) : std::vector<CStr>{title};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int step = static_cast<int>(k) * h;
        // Further lines of a left title step to the right and those of a right title to the left,
        // both towards the plot; the others step down.
        if (axis_.position == 2)
            dc.TextOut(x + step, y, lines[k].Str());
        else if (axis_.position == 3)
            dc.TextOut(x - step, y, lines[k].Str());
        else
            dc.TextOut(x, y + step, lines[k].Str());
    }
    dc.SetTextAlign(previousAlign);
    RestoreReportStyleFont(font);
}

void CGraphAxisView::DrawFull(ui::DC& dc) {
    if (axis_.visible == 0) return;
    if (axis_.position != 4) DrawTitle(dc);
    DrawAxis(dc);
}

void CGraphAxisView::DrawInStrip(ui::DC& dc, int stripIndex) {
    if (axis_.visible == 0) return;
    if (axis_.position != 4) DrawTitle(dc, stripIndex);
    DrawAxis(dc);
}

void CGraphAxisView::DrawAtOffset(ui::DC& dc, int at, bool drawAxis) {
    if (axis_.visible == 0) return;
    const int position = axis_.position;
    if ((position == 0 || position == 1) && at != kUnchanged) {
        // DrawTitle and DrawAxis read the edge from the member, so it is replaced for the two
        // calls and put back afterwards. In this branch drawAxis is not consulted.
        int& edge = position == 0 ? bottom_ : top_;
        const int kept = edge;
        edge = at;
        DrawTitle(dc);
        DrawAxis(dc);
        edge = kept;
        return;
    }
    DrawTitle(dc);
    if (drawAxis) DrawAxis(dc);
}

// Draws the minor lines first and the major ones after them, so a major line covers a minor one at
// the same value. Bottom and top may be replaced for the duration of the call, for a bottom axis
// only.
void CGraphAxisView::DrawGrid(ui::DC& dc, int newBottom, int newTop) {
    const int position = axis_.position;
    if ((position != 0 && position != 2) || axis_.grid == 0) return;
    const int keptBottom = bottom_, keptTop = top_;
    if (position == 0) {
        if (newBottom != kUnchanged) bottom_ = newBottom;
        if (newTop != kUnchanged) top_ = newTop;
    }
    const int direction = position == 0 ? 0 : 1;
    const int previousMode = dc.SetBkMode(ui::OPAQUE);
    // Fetched up front because either grid style may be none, in which case no pen is selected
    // that could return the previous one.
    const ui::Pen previousPen = dc.GetPen();
    // Draws one line per tick value across the plot, reading bottom_ and top_ at the time of the
    // call, so replaced edges take effect here.
    auto lines = [&](const std::vector<double>& values) {
        for (double value : values) {
            const int p = DataToPixel(ToPlot(value));
            // The plot frame is drawn on its own.
            if (position == 0) {
                if (p == left_ || p == right_) continue;
                dc.MoveTo(p, bottom_);
                dc.LineTo(p, top_);
            } else {
                if (p == bottom_ || p == top_) continue;
                dc.MoveTo(left_, p);
                dc.LineTo(right_, p);
            }
        }
    };
    const NRSDefaults::EGridStyle minor = GetMinorGridStyle(direction, IsLinear());
    if (minor != NRSDefaults::GRID_NONE && minorStep_ > 0) {
        dc.SelectPen(minor == NRSDefaults::GRID_LINE_1 ? ui::Pen{ui::PS_SOLID, 1, kGridGrey} : ui::Pen{ui::PS_DOT, 0, kGridGrey});
        const double start = IsLinear() ? RoundUpToStep(firstTick_, minorStep_) : LogRoundUp(firstTick_, minorStep_);
        lines(Ticks(start, minorStep_));
    }
    const NRSDefaults::EGridStyle major = GetMajorGridStyle(direction, IsLinear());
    if (major != NRSDefaults::GRID_NONE) {
        dc.SelectPen(major == NRSDefaults::GRID_LINE_1 ? ui::Pen{ui::PS_SOLID, 2, kGridGrey} : ui::Pen{ui::PS_DOT, 0, 0});
        lines(Ticks(firstTick_, majorStep_));
    }
    dc.SelectPen(previousPen);
    dc.SetBkMode(previousMode);
    bottom_ = keptBottom;
    top_ = keptTop;
}
