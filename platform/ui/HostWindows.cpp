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
#include <QUrl>

namespace ui::detail {

namespace {

// Windows drawn by their objects: paint, close and the client of frames and dialogs.
class HostWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        HWND h = detail::HandleOf(this);
        if (!h) return;
        QPainter painter(this);
        PaintScope scope(painter);
        Application::Instance().Guard([&] { SendMessage(h, WM_PAINT, 0, 0); });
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

const ControlClass kGenericClass{MakeGeneric, NonClientMessage};
const ControlClass kDialogClass{MakeDialog, nullptr};
const ControlClass kFrameClass{MakeFrame, nullptr};
const ControlClass kMdiFrameClass{MakeMdiFrame, nullptr};
const ControlClass kMdiChildClass{MakeMdiChild, nullptr};

bool InPaint() { return HostWidget::PaintScope::depth > 0; }
QPainter* CurrentPainter() { return HostWidget::PaintScope::current; }

} // namespace ui::detail
