// The windows drawn by their objects: generic windows, dialogs, frames, MDI frames and their
// child frames.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

namespace ui::detail {

namespace {

// Windows drawn by their objects: paint, close and the client of frames and dialogs.
class HostWidget : public QWidget {
public:
    HostWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {}) : QWidget(parent, flags) {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        HWND h = detail::HandleOf(this);
        if (!h) return;
        QPainter painter(this);
        PaintScope scope(painter);
        Application::Instance().Guard([&] {
            // The background first: a window that does not erase it gets the style's fill.
            painter.save();
            DC dc = detail::MakePaintDC(painter);
            const bool erased = SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WParam>(&dc), 0) != 0;
            painter.restore();
            if (!erased && !autoFillBackground()) painter.fillRect(rect(), palette().color(backgroundRole()));
            if (IsWindow(h)) SendMessage(h, WM_PAINT, 0, 0);
        });
    }
    // The mouse as the window's messages: moves in client coordinates, the wheel
    // in screen coordinates (a window that leaves it to DefWindowProc passes it to its parent).
    void mouseMoveEvent(QMouseEvent* event) override { Mouse(WM_MOUSEMOVE, event); }
    void wheelEvent(QWheelEvent* event) override {
        HWND h = detail::HandleOf(this);
        if (!h) return QWidget::wheelEvent(event);
        const QPoint at = event->globalPosition().toPoint();
        const WParam wParam = MakeWParam(Keys(event->buttons(), event->modifiers()),
                                         static_cast<unsigned>(static_cast<short>(event->angleDelta().y())));
        Application::Instance().Guard([&] {
            SendMessage(h, WM_MOUSEWHEEL, wParam, MakeLParam(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
        });
        event->accept();
    }

    static unsigned Keys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
        unsigned keys = 0;
        if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
        if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
        if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
        if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
        return keys;
    }
    void Mouse(Msg msg, QMouseEvent* event) {
        HWND h = detail::HandleOf(this);
        if (!h) return;
        const QPoint at = event->position().toPoint();
        Application::Instance().Guard([&] {
            SendMessage(h, msg, Keys(event->buttons(), event->modifiers()),
                        MakeLParam(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
        });
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        HWND h = detail::HandleOf(this);
        if (h) Application::Instance().Guard([&] { SendMessage(h, WM_CLOSE, 0, 0); });
    }

public:
    // The painter of the paint in progress, for DefWindowProc's WM_PAINT.
    struct PaintScope {
        explicit PaintScope(QPainter& p) : previous(current) { current = &p; ++depth; }
        ~PaintScope() {
            current = previous;
            --depth;
        }
        QPainter* previous;
        static inline QPainter* current = nullptr;
        static inline int depth = 0;
    };
};

class FrameWidget : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        DropFiles drop;
        for (const QUrl& url : event->mimeData()->urls())
            if (url.isLocalFile()) drop.files.push_back(detail::FromQ(url.toLocalFile()));
        event->acceptProposedAction();
        HWND h = detail::HandleOf(this);
        if (h && !drop.files.empty())
            Application::Instance().Guard(
                [&] { SendMessage(h, WM_DROPFILES, reinterpret_cast<WParam>(&drop), 0); });
    }
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        HWND h = detail::HandleOf(this);
        if (h) Application::Instance().Guard([&] { SendMessage(h, WM_CLOSE, 0, 0); });
    }
};

class MdiChildWidget : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        HWND h = detail::HandleOf(this);
        if (h) Application::Instance().Guard([&] { SendMessage(h, WM_CLOSE, 0, 0); });
    }
};

// A form made from a template inside another window: its controls lie on a content widget
// that scrolls in the viewport when the form's scroll size is larger than the viewport.
class FormWidget : public QScrollArea {
public:
    explicit FormWidget(QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setWidget(new HostWidget());
    }
    QSize scrollSize;
    // The content covers the viewport and the scroll size.
    void FitContent() {
        const QSize v = viewport()->size();
        widget()->resize(std::max(v.width(), scrollSize.width()), std::max(v.height(), scrollSize.height()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        FitContent();
        HWND h = detail::HandleOf(this);
        const QSize v = viewport()->size();
        const WParam kind = isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        if (h)
            Application::Instance().Guard([&] {
                SendMessage(h, WM_SIZE, kind, MakeLParam(static_cast<unsigned>(v.width()), static_cast<unsigned>(v.height())));
            });
    }
};

QWidget* MakeFormView(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    auto* form = new FormWidget(parentWidget);
    e->client = form->widget();
    return form;
}

QWidget* MakeGeneric(HandleEntry*, std::u16string_view, QWidget* parentWidget) {
    return new HostWidget(parentWidget);
}

QWidget* MakeDialog(HandleEntry*, std::u16string_view text, QWidget* parentWidget) {
    auto* d = new HostWidget(parentWidget, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                               Qt::CustomizeWindowHint);
    d->setWindowTitle(ToQ(text));
    return d;
}

QWidget* MakeFrame(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    auto* f = new FrameWidget(parentWidget);
    auto* client = new HostWidget(f);
    f->setCentralWidget(client);
    f->setWindowTitle(ToQ(text));
    e->client = client;
    return f;
}

QWidget* MakeMdiFrame(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    auto* f = new FrameWidget(parentWidget);
    auto* area = new QMdiArea(f);
    f->setCentralWidget(area);
    f->setWindowTitle(ToQ(text));
    e->client = area;
    return f;
}

QWidget* MakeMdiChild(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    auto* area = qobject_cast<QMdiArea*>(parentWidget);
    if (!area) return nullptr;
    auto* sub = new MdiChildWidget();
    auto* client = new HostWidget(sub);
    sub->setWidget(client);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->setWindowTitle(ToQ(text));
    area->addSubWindow(sub);
    e->client = client;
    return sub;
}

} // namespace

const ControlClass kGenericClass{MakeGeneric, nullptr};
const ControlClass kDialogClass{MakeDialog, nullptr};
const ControlClass kFrameClass{MakeFrame, nullptr};
const ControlClass kMdiFrameClass{MakeMdiFrame, nullptr};
const ControlClass kMdiChildClass{MakeMdiChild, nullptr};
const ControlClass kFormViewClass{MakeFormView, nullptr};

void SetFormScrollSize(HandleEntry* e, int cx, int cy) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return;
    form->scrollSize = QSize(std::max(0, cx), std::max(0, cy));
    form->FitContent();
}

Size GetFormScrollSize(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    return form ? Size{form->scrollSize.width(), form->scrollSize.height()} : Size{};
}

Point GetFormScrollPosition(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return {};
    return {form->horizontalScrollBar()->value(), form->verticalScrollBar()->value()};
}

void SetFormScrollPosition(HandleEntry* e, Point at) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return;
    form->horizontalScrollBar()->setValue(at.x);
    form->verticalScrollBar()->setValue(at.y);
}

bool ScrollFormByWheel(HandleEntry* e, int delta) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    QScrollBar* bar = form ? form->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() <= bar->minimum()) return false;
    // Three lines of the bar's single step per notch, as the system's setting has it.
    bar->setValue(bar->value() - delta * 3 * bar->singleStep() / 120);
    return true;
}

Size GetFormViewportSize(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return {};
    return {form->viewport()->width(), form->viewport()->height()};
}

bool InPaint() { return HostWidget::PaintScope::depth > 0; }
QPainter* CurrentPainter() { return HostWidget::PaintScope::current; }

} // namespace ui::detail
