// The non-client area of generic windows (border, insets, scroll bars) and the window DC that
// draws it.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DCImpl.h"
#include "platform/ui/SystemMetrics.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace ui {

namespace detail {

namespace {

// One scroll bar as the window keeps it; the widget only shows it.
struct BarState {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;
    int track = 0;
    bool tracking = false;
    bool keepDisabled = false;  // SIF_DISABLENOSCROLL: shown, disabled, while nothing scrolls
    QScrollBar* widget = nullptr;

    bool Exceeds() const { return page > 0 ? max - min + 1 > page : max > min; }
    bool Shown() const { return Exceeds() || keepDisabled; }
};

} // namespace

struct NonClient {
    QWidget* outer = nullptr;
    // What WM_NCPAINT drew (the client widget covers its middle), kept for the part of the
    // window that shows: a window far taller than its parent (a long table) would otherwise
    // hold, and fill, an image of its whole height. `origin` is the image's top-left corner in
    // the window, `imageFor` the window size it was made for.
    QImage image;
    QPoint origin;
    QSize imageFor;
    BarState bars[2];
    bool laying = false;
    bool layAgain = false;     // asked again while laying out (a bar changed under WM_SIZE)
    bool paintingNc = false;   // WM_NCPAINT sent from the paint event: no further update
};

namespace {

// The part of `w` its parents leave showing, in its own coordinates.
QRect ShowingPart(const QWidget* w) {
    QRect r = w->rect();
    QPoint offset;  // w's origin in the coordinates of the parent reached
    for (const QWidget* p = w; !p->isWindow() && p->parentWidget(); p = p->parentWidget()) {
        offset += p->pos();
        r &= p->parentWidget()->rect().translated(-offset);
    }
    return r;
}

// Makes the non-client image cover `want` (window coordinates, within the window). A window of
// a new size starts white; one that only moved keeps what was drawn where old and new overlap.
// Answers whether part of `want` was not covered before (it needs WM_NCPAINT to show).
bool CoverNcImage(NonClient& nc, QRect want) {
    const QSize size = nc.outer->size();
    want &= QRect(QPoint(0, 0), size);
    if (want.isEmpty()) want = QRect(0, 0, 1, 1);
    const bool sameSize = nc.imageFor == size && !nc.image.isNull();
    const QRect had(nc.origin, nc.image.size());
    if (sameSize && had.contains(want)) return false;
    QImage image(want.size(), QImage::Format_RGB32);
    image.fill(QColor(Qt::white));
    if (sameSize && had.intersects(want)) {
        QPainter copy(&image);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(had.topLeft() - want.topLeft(), nc.image);
    }
    nc.image = std::move(image);
    nc.origin = want.topLeft();
    nc.imageFor = size;
    return true;
}

// The outer widget: draws the non-client image and lays the client out when it is sized.
class OuterWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override {
        const HWND h = HandleOf(this);
        auto* e = Entry(h);
        if (!e || !e->nc) return;
        // A part scrolled into view (or a grab of the whole window) is drawn by the window.
        if (CoverNcImage(*e->nc, event->rect() | ShowingPart(this))) {
            e->nc->paintingNc = true;
            Application::Instance().Guard([&] { SendMessage(h, WM_NCPAINT, 1, 0); });
            e = Entry(h);
            if (!e || !e->nc) return;
            e->nc->paintingNc = false;
        }
        QPainter painter(this);
        const NonClient& nc = *e->nc;
        if (nc.imageFor == size()) {
            const QRegion rest = QRegion(event->rect()) - QRegion(QRect(nc.origin, nc.image.size()));
            for (const QRect& r : rest) painter.fillRect(r, QColor(Qt::white));
            painter.drawImage(nc.origin, nc.image);
        } else {
            painter.fillRect(rect(), QColor(Qt::white));
        }
    }
    void resizeEvent(QResizeEvent*) override {
        if (HWND h = HandleOf(this)) Application::Instance().Guard([&] { LayoutNonClient(h); });
    }
    void showEvent(QShowEvent*) override {
        if (HWND h = HandleOf(this)) Application::Instance().Guard([&] { SendMessage(h, WM_NCPAINT, 1, 0); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // The pointer over the border: the window is asked what lies there.
        const HWND h = HandleOf(this);
        const QPoint at = event->globalPosition().toPoint();
        if (h) Application::Instance().Guard([&] {
            SendMessage(h, WM_NCHITTEST, 0, MakeLParam(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
        });
    }
};

NonClient* NcOf(HWND hwnd) {
    auto* e = Entry(hwnd);
    return e && e->nc ? e->nc.get() : nullptr;
}

void ShowBar(HWND hwnd, int bar, bool redraw) {
    NonClient* nc = NcOf(hwnd);
    if (!nc) return;
    BarState& b = nc->bars[bar];
    if (b.widget) {
        QSignalBlocker block(b.widget);
        b.widget->setRange(b.min, std::max(b.min, b.max - std::max(b.page - 1, 0)));
        b.widget->setPageStep(std::max(b.page, 1));
        b.widget->setValue(b.pos);
        b.widget->setEnabled(b.Exceeds());
        if (redraw) b.widget->update();
    }
    const bool visible = b.widget && !b.widget->isHidden();
    if (visible != b.Shown()) LayoutNonClient(hwnd);
}

// The user works a bar: the window is told, and the bar shows what the window keeps.
void BarAction(HWND hwnd, int bar, int action) {
    NonClient* nc = NcOf(hwnd);
    if (!nc) return;
    BarState& b = nc->bars[bar];
    unsigned code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;
    }
    const int asked = b.widget->sliderPosition();
    if (code == SB_THUMBTRACK) b.tracking = true, b.track = asked;
    const Msg msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    Application::Instance().Guard([&] {
        SendMessage(hwnd, msg, MakeWParam(code, code == SB_THUMBTRACK ? static_cast<unsigned>(asked) : 0u), 0);
    });
    if (NonClient* still = NcOf(hwnd); still && still->bars[bar].widget)
        still->bars[bar].widget->setSliderPosition(still->bars[bar].tracking ? asked : still->bars[bar].pos);
}

void BarReleased(HWND hwnd, int bar) {
    NonClient* nc = NcOf(hwnd);
    if (!nc || !nc->bars[bar].tracking) return;
    const int at = nc->bars[bar].track;
    const Msg msg = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    Application::Instance().Guard([&] {
        SendMessage(hwnd, msg, MakeWParam(SB_THUMBPOSITION, static_cast<unsigned>(at)), 0);
        if (NonClient* still = NcOf(hwnd)) {
            still->bars[bar].tracking = false;
            if (still->bars[bar].widget) still->bars[bar].widget->setSliderPosition(still->bars[bar].pos);
        }
        SendMessage(hwnd, msg, SB_ENDSCROLL, 0);
    });
}

QScrollBar* MakeBar(HWND hwnd, QWidget* outer, int bar) {
    auto* w = new QScrollBar(bar == SB_VERT ? Qt::Vertical : Qt::Horizontal, outer);
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
    QObject::connect(w, &QAbstractSlider::actionTriggered, w, [hwnd, bar](int action) { BarAction(hwnd, bar, action); });
    QObject::connect(w, &QAbstractSlider::sliderReleased, w, [hwnd, bar] { BarReleased(hwnd, bar); });
    return w;
}

} // namespace

bool WantsNonClient(HandleEntry* e) {
    if (e->style & (WS_BORDER | WS_VSCROLL | WS_HSCROLL)) return true;
    // Insets the window answers itself (before it has a widget: it may look at its own state).
    Rect r{0, 0, 100, 100};
    SendMessage(e->hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LParam>(&r));
    return r != Rect{0, 0, 100, 100};
}

QWidget* MakeNonClientOuter(HandleEntry* e, QWidget* parentWidget) {
    auto* outer = new OuterWidget(parentWidget);
    outer->setMouseTracking(true);
    e->nc = std::make_shared<NonClient>();
    e->nc->outer = outer;
    return outer;
}

namespace {
void LayoutOnce(HWND hwnd, HandleEntry* e);
} // namespace

void LayoutNonClient(HWND hwnd) {
    auto* e = Entry(hwnd);
    if (!e || !e->nc || !e->client) return;
    if (e->nc->laying) {
        // The client's WM_SIZE changed a bar: lay out again once this pass is done.
        e->nc->layAgain = true;
        return;
    }
    for (int pass = 0; pass < 4; ++pass) {
        e = Entry(hwnd);
        if (!e || !e->nc) return;
        e->nc->layAgain = false;
        LayoutOnce(hwnd, e);
        e = Entry(hwnd);
        if (!e || !e->nc || !e->nc->layAgain) return;
    }
}

namespace {

void LayoutOnce(HWND hwnd, HandleEntry* e) {
    NonClient& nc = *e->nc;
    nc.laying = true;
    QWidget* outer = nc.outer;
    Rect r{0, 0, outer->width(), outer->height()};
    SendMessage(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LParam>(&r));
    if (!Entry(hwnd)) return;
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    // The bars were taken off the right and the bottom last: they lie just outside the client.
    const int cxv = GetSystemMetrics(SM_CXVSCROLL), cyh = GetSystemMetrics(SM_CYHSCROLL);
    for (int bar : {SB_VERT, SB_HORZ}) {
        BarState& b = nc.bars[bar];
        if (!b.Shown()) {
            if (b.widget) b.widget->hide();
            continue;
        }
        if (!b.widget) {
            b.widget = MakeBar(hwnd, outer, bar);
            ShowBar(hwnd, bar, false);
        }
        if (bar == SB_VERT) b.widget->setGeometry(r.right, r.top, cxv, r.Height());
        else b.widget->setGeometry(r.left, r.bottom, r.Width(), cyh);
        b.widget->show();
    }
    e->client->setGeometry(r.left, r.top, r.Width(), r.Height());
    nc.laying = false;
    if (nc.imageFor != outer->size()) CoverNcImage(nc, ShowingPart(outer));
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

} // namespace

std::optional<LResult> NonClientMessage(HandleEntry* e, Msg msg, WParam, LParam lParam) {
    switch (msg) {
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<Rect*>(lParam);
        if (!r) return 0;
        if (e->style & WS_BORDER) {
            const int bx = GetSystemMetrics(SM_CXBORDER), by = GetSystemMetrics(SM_CYBORDER);
            *r = {r->left + bx, r->top + by, r->right - bx, r->bottom - by};
        }
        if (e->nc && e->nc->bars[SB_VERT].Shown()) r->right -= GetSystemMetrics(SM_CXVSCROLL);
        if (e->nc && e->nc->bars[SB_HORZ].Shown()) r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
        return 0;
    }
    case WM_NCPAINT:
        if (e->nc && (e->style & WS_BORDER)) {
            WindowDC dc(e->hwnd);
            const QSize size = e->nc->outer->size();
            dc->FillSolidRect({0, 0, size.width(), 1}, GetSysColor(COLOR_WINDOWFRAME));
            dc->FillSolidRect({0, size.height() - 1, size.width(), size.height()}, GetSysColor(COLOR_WINDOWFRAME));
            dc->FillSolidRect({0, 0, 1, size.height()}, GetSysColor(COLOR_WINDOWFRAME));
            dc->FillSolidRect({size.width() - 1, 0, size.width(), size.height()}, GetSysColor(COLOR_WINDOWFRAME));
        }
        return 0;
    case WM_NCHITTEST: {
        if (!e->widget) return HTNOWHERE;
        const QPoint at(static_cast<short>(LoWord(static_cast<std::uintptr_t>(lParam))),
                        static_cast<short>(HiWord(static_cast<std::uintptr_t>(lParam))));
        QWidget* client = ClientOf(e);
        if (client->rect().contains(client->mapFromGlobal(at))) return HTCLIENT;
        return e->widget->rect().contains(e->widget->mapFromGlobal(at)) ? HTBORDER : HTNOWHERE;
    }
    default: return std::nullopt;
    }
}

} // namespace detail

WindowDC::WindowDC(HWND hwnd) : hwnd_(hwnd) {
    auto* e = detail::Entry(hwnd);
    static QImage scratch(1, 1, QImage::Format_RGB32);
    QImage* image = &scratch;
    if (e && e->nc) {
        detail::NonClient& nc = *e->nc;
        const QRect showing = detail::ShowingPart(nc.outer);
        if (nc.imageFor != nc.outer->size() || !QRect(nc.origin, nc.image.size()).contains(showing))
            detail::CoverNcImage(nc, showing);
        image = &nc.image;
    }
    dc_ = detail::MakeImageDC(*image);
    if (image != &scratch) {
        // Window coordinates, whatever part of the window the image holds.
        QPainter& p = *dc_->GetImpl().painter;
        const QPoint origin = e->nc->origin;
        p.setWindow(origin.x(), origin.y(), image->width(), image->height());
        p.setViewport(0, 0, image->width(), image->height());
        DeviceCaps& caps = dc_->GetImpl().caps;
        caps.horzRes = e->nc->outer->width();
        caps.vertRes = e->nc->outer->height();
    }
}

WindowDC::~WindowDC() {
    dc_.reset();
    if (auto* e = detail::Entry(hwnd_); e && e->nc && !e->nc->paintingNc) e->nc->outer->update();
}

int SetScrollInfo(HWND hwnd, int bar, const ScrollInfo& info, bool redraw) {
    detail::NonClient* nc = detail::NcOf(hwnd);
    if (!nc || (bar != SB_VERT && bar != SB_HORZ)) return 0;
    detail::BarState& b = nc->bars[bar];
    if (info.fMask & SIF_RANGE) b.min = info.nMin, b.max = info.nMax;
    if (info.fMask & SIF_PAGE) b.page = static_cast<int>(std::min(info.nPage, 0x7FFFFFFFu));
    if (info.fMask & SIF_POS) b.pos = info.nPos;
    b.keepDisabled = (info.fMask & SIF_DISABLENOSCROLL) != 0;
    // The system's clamping: the page inside the range, the position inside what the page leaves.
    b.page = std::clamp(b.page, 0, std::max(b.max - b.min + 1, 0));
    b.pos = std::max(b.min, std::min(b.pos, b.max - std::max(b.page - 1, 0)));
    detail::ShowBar(hwnd, bar, redraw);
    detail::NonClient* still = detail::NcOf(hwnd);
    return still ? still->bars[bar].pos : 0;
}

bool GetScrollInfo(HWND hwnd, int bar, ScrollInfo& info) {
    detail::NonClient* nc = detail::NcOf(hwnd);
    if (!nc || (bar != SB_VERT && bar != SB_HORZ)) return false;
    const detail::BarState& b = nc->bars[bar];
    if (info.fMask & SIF_RANGE) info.nMin = b.min, info.nMax = b.max;
    if (info.fMask & SIF_PAGE) info.nPage = static_cast<unsigned>(b.page);
    if (info.fMask & SIF_POS) info.nPos = b.pos;
    if (info.fMask & SIF_TRACKPOS) info.nTrackPos = b.tracking ? b.track : b.pos;
    return true;
}

int GetScrollPos(HWND hwnd, int bar) {
    ScrollInfo info;
    info.fMask = SIF_POS;
    return GetScrollInfo(hwnd, bar, info) ? info.nPos : 0;
}

bool ScrollWindow(HWND hwnd, int dx, int dy) {
    auto* e = detail::Entry(hwnd);
    if (!e || !e->widget) return false;
    for (HWND child : FromHandle(hwnd)->GetChildren())
        if (auto* ce = detail::Entry(child); ce && ce->widget) ce->widget->move(ce->widget->pos() + QPoint(dx, dy));
    detail::ClientOf(e)->update();
    return true;
}

} // namespace ui
