// The windows drawn by their objects: generic windows, dialogs, frames, MDI frames and their
// child frames.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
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
    void paintEvent(QPaintEvent* event) override {
        HWND h = detail::HandleOf(this);
        if (!h) return;
        QPainter painter(this);
        // What is to be painted is the DC's clip, as the window learns from GetClipBox.
        painter.setClipRegion(event->region());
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
    void mousePressEvent(QMouseEvent* event) override { detail::MouseEvent(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { detail::MouseEvent(this, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { detail::MouseEvent(this, event); }
    void mouseMoveEvent(QMouseEvent* event) override { detail::MouseEvent(this, event); }
    void leaveEvent(QEvent* event) override { detail::MouseEvent(this, event); }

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
// that fills it, and the form scrolls the content once its scroll size is larger than the form.
// Most forms never scroll, so the scroll area (a viewport, two bars and their holders) is made
// only then, and the content moves into it for good; from there on it is the scroll area alone.
class FormWidget : public QWidget {
public:
    explicit FormWidget(QWidget* parent) : QWidget(parent), content(new HostWidget(this)) {
        // As the scroll area would have it.
        content->setAutoFillBackground(true);
    }

    QWidget* const content;
    QScrollArea* area = nullptr;
    QSize scrollSize;
    // While the content moves in: the form's size has not changed.
    bool moving = false;

    QSize Viewport() const { return area ? area->viewport()->size() : size(); }
    // The content covers the viewport and the scroll size.
    void FitContent() {
        const QSize v = Viewport();
        content->resize(std::max(v.width(), scrollSize.width()), std::max(v.height(), scrollSize.height()));
    }
    bool Overflows() const { return scrollSize.width() > width() || scrollSize.height() > height(); }
    void TellSize() {
        HWND h = detail::HandleOf(this);
        const QSize v = Viewport();
        const WParam kind = isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        if (h)
            Application::Instance().Guard([&] {
                SendMessage(h, WM_SIZE, kind, MakeLParam(static_cast<unsigned>(v.width()), static_cast<unsigned>(v.height())));
            });
    }
    // Puts the content, at its present size, into a scroll area laid out at the form's size.
    void MakeScrollArea();
    void SetScrollSize(QSize total) {
        scrollSize = total;
        FitContent();
        if (!area && Overflows()) MakeScrollArea();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The scroll area fits and tells as it is resized; at its size already (a form first
        // shown), it has nothing to hear.
        if (area && area->geometry() != rect()) return area->setGeometry(rect());
        if (!area && Overflows()) MakeScrollArea();
        FitContent();
        TellSize();
    }
};

class FormScrollArea : public QScrollArea {
public:
    explicit FormScrollArea(FormWidget* form) : QScrollArea(form), form_(form) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
    }

protected:
    // Also called as the viewport is resized (the bars come and go).
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        // Laid out before it holds the content: nothing to fit or tell yet.
        if (!widget()) return;
        form_->FitContent();
        if (!form_->moving) form_->TellSize();
    }

private:
    FormWidget* const form_;
};

void FormWidget::MakeScrollArea() {
    auto* a = new FormScrollArea(this);
    a->setGeometry(rect());
    // Laid out now, area then viewport, as a shown one would be, so the bars follow from the
    // content it is given and showing it later tells nothing the form's own resize has not.
    for (QWidget* w : {static_cast<QWidget*>(a), a->viewport()}) {
        QResizeEvent layout(w->size(), QSize());
        QCoreApplication::sendEvent(w, &layout);
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    area = a;
    // Moving the content must not move the focus out of it.
    QPointer<QWidget> focus = QApplication::focusWidget();
    if (focus && !content->isAncestorOf(focus)) focus = nullptr;
    moving = true;
    a->setWidget(content);
    a->show();
    moving = false;
    if (focus && QApplication::focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
}

QWidget* MakeFormView(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    auto* form = new FormWidget(parentWidget);
    e->client = form->content;
    return form;
}

QWidget* MakeGeneric(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    if (!WantsNonClient(e)) {
        auto* w = new HostWidget(parentWidget);
        w->setMouseTracking(true);
        return w;
    }
    QWidget* outer = MakeNonClientOuter(e, parentWidget);
    auto* client = new HostWidget(outer);
    client->setMouseTracking(true);
    e->client = client;
    return outer;
}

QWidget* MakeDialog(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    // A child dialog (a page inside another window) is a plain part of its parent.
    if (e->style & WS_CHILD) return new HostWidget(parentWidget);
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

const ControlClass kGenericClass{MakeGeneric, NonClientMessage};
const ControlClass kDialogClass{MakeDialog, nullptr};
const ControlClass kFrameClass{MakeFrame, nullptr};
const ControlClass kMdiFrameClass{MakeMdiFrame, nullptr};
const ControlClass kMdiChildClass{MakeMdiChild, nullptr};
const ControlClass kFormViewClass{MakeFormView, nullptr};

void SetFormScrollSize(HandleEntry* e, int cx, int cy) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return;
    form->SetScrollSize(QSize(std::max(0, cx), std::max(0, cy)));
}

Size GetFormScrollSize(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    return form ? Size{form->scrollSize.width(), form->scrollSize.height()} : Size{};
}

Point GetFormScrollPosition(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form || !form->area) return {};
    return {form->area->horizontalScrollBar()->value(), form->area->verticalScrollBar()->value()};
}

void SetFormScrollPosition(HandleEntry* e, Point at) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form || !form->area) return;
    form->area->horizontalScrollBar()->setValue(at.x);
    form->area->verticalScrollBar()->setValue(at.y);
}

bool ScrollFormByWheel(HandleEntry* e, int delta) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    QScrollBar* bar = form && form->area ? form->area->verticalScrollBar() : nullptr;
    if (!bar || bar->maximum() <= bar->minimum()) return false;
    // Three lines of the bar's single step per notch, as the system's setting has it.
    bar->setValue(bar->value() - delta * 3 * bar->singleStep() / 120);
    return true;
}

Size GetFormViewportSize(HandleEntry* e) {
    auto* form = e ? dynamic_cast<FormWidget*>(e->widget.data()) : nullptr;
    if (!form) return {};
    const QSize v = form->Viewport();
    return {v.width(), v.height()};
}

bool InPaint() { return HostWidget::PaintScope::depth > 0; }
QPainter* CurrentPainter() { return HostWidget::PaintScope::current; }

} // namespace ui::detail
