#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QUrl>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace ui {

// Owned by the handle table; widgets are deleted later so that a control may end its own
// dialog from inside its click.
struct Window::Impl {
    HWND hwnd = 0;
    std::optional<std::u16string> text;
    std::optional<bool> enabled;
    std::optional<bool> visible;
    unsigned style = 0;
    bool createdHere = false;
    Menu* menu = nullptr;
};

namespace detail {

namespace {

struct Registry {
    std::map<HWND, std::unique_ptr<HandleEntry>> entries;
    std::unordered_map<const QWidget*, HWND> byWidget;
    HWND next = 1;
};

Registry& Handles() {
    static Registry registry;
    return registry;
}

} // namespace

HandleEntry* Entry(HWND hwnd) {
    auto& r = Handles();
    auto it = r.entries.find(hwnd);
    return it == r.entries.end() || it->second->destroying ? nullptr : it->second.get();
}

HWND HandleOf(const QWidget* widget) {
    auto& r = Handles();
    auto it = r.byWidget.find(widget);
    return it == r.byWidget.end() ? 0 : it->second;
}

HWND HandleAbove(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget())
        if (HWND h = HandleOf(w)) return h;
    return 0;
}

std::vector<HandleEntry*> AllEntries() {
    std::vector<HandleEntry*> all;
    for (auto& [h, e] : Handles().entries)
        if (!e->destroying) all.push_back(e.get());
    return all;
}

QString ToQ(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string FromQ(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

void NotifyParent(HWND control, unsigned code) {
    auto* e = Entry(control);
    if (!e || !e->parent) return;
    SendMessage(e->parent, WM_COMMAND, MakeWParam(static_cast<unsigned>(e->id), code), static_cast<LParam>(control));
}

} // namespace detail

using detail::Entry;
using detail::FromQ;
using detail::HandleEntry;
using detail::ToQ;

namespace {

struct ProgrammaticScope {
    HandleEntry* e;
    explicit ProgrammaticScope(HandleEntry* entry) : e(entry) { ++e->programmatic; }
    ~ProgrammaticScope() { --e->programmatic; }
};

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

QWidget* ClientOf(HandleEntry* e) { return e->client ? e->client : e->widget.data(); }

// The text a label or button shows: "&&" is a literal ampersand, "&x" marks a mnemonic, which
// Qt spells the same way.
QString DisplayText(std::u16string_view text) { return ToQ(text); }

QPixmap StandardImage(const QString& name, QWidget* w) {
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    if (name == u"warning") sp = QStyle::SP_MessageBoxWarning;
    else if (name == u"error") sp = QStyle::SP_MessageBoxCritical;
    else if (name == u"question") sp = QStyle::SP_MessageBoxQuestion;
    QPixmap file(name);
    if (!file.isNull()) return file;
    return w->style()->standardIcon(sp).pixmap(32, 32);
}

// Auto radio buttons: the group runs from a WS_GROUP button to the next control with WS_GROUP.
void CheckRadioInGroup(HWND button) {
    auto* e = Entry(button);
    if (!e || !e->parent) return;
    auto* parent = FromHandle(e->parent);
    if (!parent) return;
    auto children = parent->GetChildren();
    auto at = std::find(children.begin(), children.end(), button);
    if (at == children.end()) return;
    auto first = at;
    while (first != children.begin()) {
        auto* pe = Entry(*first);
        if (pe && (pe->style & WS_GROUP)) break;
        --first;
    }
    for (auto it = first; it != children.end(); ++it) {
        auto* ce = Entry(*it);
        if (!ce) continue;
        if (it != first && (ce->style & WS_GROUP)) break;
        if (ce->kind == WindowKind::RadioButton)
            if (auto* rb = qobject_cast<QRadioButton*>(ce->widget.data())) {
                ProgrammaticScope scope(ce);
                rb->setChecked(*it == button);
            }
    }
}

QWidget* MakeWidget(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const unsigned style = e->style;
    QWidget* w = nullptr;
    HWND h = e->hwnd;
    switch (e->kind) {
    case WindowKind::Generic:
        w = new HostWidget(parentWidget);
        break;
    case WindowKind::Dialog: {
        auto* d = new HostWidget(parentWidget, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                   Qt::CustomizeWindowHint);
        d->setWindowTitle(ToQ(text));
        w = d;
        break;
    }
    case WindowKind::Frame: {
        auto* f = new FrameWidget(parentWidget);
        auto* client = new HostWidget(f);
        f->setCentralWidget(client);
        f->setWindowTitle(ToQ(text));
        e->client = client;
        w = f;
        break;
    }
    case WindowKind::PushButton: {
        auto* b = new QPushButton(DisplayText(text), parentWidget);
        b->setAutoDefault(false);
        b->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        QObject::connect(b, &QPushButton::clicked, b, [h] {
            Application::Instance().Guard([h] { detail::NotifyParent(h, BN_CLICKED); });
        });
        w = b;
        break;
    }
    case WindowKind::CheckBox: {
        auto* c = new QCheckBox(DisplayText(text), parentWidget);
        const unsigned type = style & BS_TYPEMASK;
        c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        QObject::connect(c, &QCheckBox::clicked, c, [h] {
            Application::Instance().Guard([h] { detail::NotifyParent(h, BN_CLICKED); });
        });
        w = c;
        break;
    }
    case WindowKind::RadioButton: {
        auto* r = new QRadioButton(DisplayText(text), parentWidget);
        r->setAutoExclusive(false);
        const bool automatic = (style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
        QObject::connect(r, &QRadioButton::clicked, r, [h, automatic] {
            Application::Instance().Guard([h, automatic] {
                if (automatic) CheckRadioInGroup(h);
                detail::NotifyParent(h, BN_CLICKED);
            });
        });
        w = r;
        break;
    }
    case WindowKind::GroupBox:
        w = new QGroupBox(DisplayText(text), parentWidget);
        break;
    case WindowKind::Edit: {
        auto* ed = new QLineEdit(ToQ(text), parentWidget);
        ed->setReadOnly(style & ES_READONLY);
        ed->setFrame(style & WS_BORDER);
        if (style & ES_PASSWORD) ed->setEchoMode(QLineEdit::Password);
        if (style & ES_RIGHT) ed->setAlignment(Qt::AlignRight);
        else if (style & ES_CENTER) ed->setAlignment(Qt::AlignHCenter);
        QObject::connect(ed, &QLineEdit::textEdited, ed, [h] {
            Application::Instance().Guard([h] { detail::NotifyParent(h, EN_CHANGE); });
        });
        w = ed;
        break;
    }
    case WindowKind::Static: {
        auto* l = new QLabel(DisplayText(text), parentWidget);
        const unsigned type = style & SS_TYPEMASK;
        l->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                        Qt::AlignTop);
        l->setWordWrap(type <= SS_RIGHT);
        w = l;
        break;
    }
    case WindowKind::StaticImage: {
        auto* l = new QLabel(parentWidget);
        l->setPixmap(StandardImage(ToQ(text), l));
        w = l;
        break;
    }
    case WindowKind::ListBox: {
        auto* lb = new QListWidget(parentWidget);
        if (style & LBS_MULTIPLESEL) lb->setSelectionMode(QAbstractItemView::MultiSelection);
        else if (style & LBS_EXTENDEDSEL) lb->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QObject::connect(lb, &QListWidget::itemSelectionChanged, lb, [h] {
            auto* entry = Entry(h);
            if (!entry || entry->programmatic || !(entry->style & LBS_NOTIFY)) return;
            Application::Instance().Guard([h] { detail::NotifyParent(h, LBN_SELCHANGE); });
        });
        QObject::connect(lb, &QListWidget::itemDoubleClicked, lb, [h] {
            auto* entry = Entry(h);
            if (!entry || !(entry->style & LBS_NOTIFY)) return;
            Application::Instance().Guard([h] { detail::NotifyParent(h, LBN_DBLCLK); });
        });
        w = lb;
        break;
    }
    case WindowKind::ComboBox: {
        auto* cb = new QComboBox(parentWidget);
        const unsigned type = style & 3;
        cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
        cb->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(cb, &QComboBox::activated, cb, [h] {
            Application::Instance().Guard([h] { detail::NotifyParent(h, CBN_SELCHANGE); });
        });
        QObject::connect(cb, &QComboBox::editTextChanged, cb, [h] {
            auto* entry = Entry(h);
            if (!entry || entry->programmatic) return;
            Application::Instance().Guard([h] { detail::NotifyParent(h, CBN_EDITCHANGE); });
        });
        w = cb;
        break;
    }
    case WindowKind::StatusBar: {
        auto* bar = new QStatusBar(parentWidget);
        bar->setSizeGripEnabled(false);
        w = bar;
        break;
    }
    case WindowKind::MdiFrame: {
        auto* f = new FrameWidget(parentWidget);
        auto* area = new QMdiArea(f);
        f->setCentralWidget(area);
        f->setWindowTitle(ToQ(text));
        e->client = area;
        w = f;
        break;
    }
    case WindowKind::MdiChild: {
        auto* area = qobject_cast<QMdiArea*>(parentWidget);
        if (!area) return nullptr;
        auto* sub = new MdiChildWidget();
        auto* client = new HostWidget(sub);
        sub->setWidget(client);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWindowTitle(ToQ(text));
        area->addSubWindow(sub);
        e->client = client;
        w = sub;
        break;
    }
    }
    return w;
}

// Items of list and combo boxes.
int ItemCount(HandleEntry* e) {
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) return lb->count();
    if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) return cb->count();
    return 0;
}

QString ItemText(HandleEntry* e, int index) {
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) return lb->item(index)->text();
    if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) return cb->itemText(index);
    return {};
}

LResult InsertItem(HandleEntry* e, int index, const char16_t* text, bool sorted) {
    QString t = text ? QString::fromUtf16(text) : QString();
    const int n = ItemCount(e);
    if (index < 0 || index > n) index = n;
    if (sorted) {
        index = 0;
        while (index < n && QString::compare(ItemText(e, index), t, Qt::CaseInsensitive) <= 0) ++index;
    }
    ProgrammaticScope scope(e);
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) {
        auto* item = new QListWidgetItem(t);
        item->setData(Qt::UserRole, qlonglong{0});
        lb->insertItem(index, item);
    } else if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) {
        cb->insertItem(index, t, qlonglong{0});
        if (!cb->isEditable() && cb->count() == 1) cb->setCurrentIndex(-1);
    }
    return index;
}

LResult CopyText(const QString& text, WParam capacity, LParam buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out || capacity == 0) return 0;
    size_t n = std::min<size_t>(static_cast<size_t>(text.size()), capacity - 1);
    std::memcpy(out, text.utf16(), n * sizeof(char16_t));
    out[n] = 0;
    return static_cast<LResult>(n);
}

// The items' text copy for LB_GETTEXT / CB_GETLBTEXT, whose buffers are sized by the caller
// from the text length, as the system does.
LResult CopyItemText(const QString& text, LParam buffer) {
    auto* out = reinterpret_cast<char16_t*>(buffer);
    if (!out) return -1;
    std::memcpy(out, text.utf16(), static_cast<size_t>(text.size()) * sizeof(char16_t));
    out[text.size()] = 0;
    return text.size();
}

LResult ListProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam, bool& done) {
    done = true;
    const bool isList = e->kind == WindowKind::ListBox;
    auto* lb = qobject_cast<QListWidget*>(e->widget.data());
    auto* cb = qobject_cast<QComboBox*>(e->widget.data());
    const LResult err = -1;
    const int n = ItemCount(e);
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool inRange = index >= 0 && index < n;
    // Map combo messages onto the list ones.
    Msg m = msg;
    if (!isList) {
        switch (msg) {
        case CB_ADDSTRING: m = LB_ADDSTRING; break;
        case CB_INSERTSTRING: m = LB_INSERTSTRING; break;
        case CB_DELETESTRING: m = LB_DELETESTRING; break;
        case CB_RESETCONTENT: m = LB_RESETCONTENT; break;
        case CB_GETCOUNT: m = LB_GETCOUNT; break;
        case CB_GETCURSEL: m = LB_GETCURSEL; break;
        case CB_SETCURSEL: m = LB_SETCURSEL; break;
        case CB_GETLBTEXT: m = LB_GETTEXT; break;
        case CB_GETLBTEXTLEN: m = LB_GETTEXTLEN; break;
        case CB_GETITEMDATA: m = LB_GETITEMDATA; break;
        case CB_SETITEMDATA: m = LB_SETITEMDATA; break;
        case CB_FINDSTRINGEXACT: m = LB_FINDSTRINGEXACT; break;
        default: m = 0; break;
        }
    }
    ProgrammaticScope scope(e);
    switch (m) {
    case LB_ADDSTRING:
        return InsertItem(e, -1, reinterpret_cast<const char16_t*>(lParam),
                          isList ? (e->style & LBS_SORT) != 0 : (e->style & CBS_SORT) != 0);
    case LB_INSERTSTRING: return InsertItem(e, index, reinterpret_cast<const char16_t*>(lParam), false);
    case LB_DELETESTRING:
        if (!inRange) return err;
        if (lb) delete lb->takeItem(index);
        if (cb) cb->removeItem(index);
        return n - 1;
    case LB_RESETCONTENT:
        if (lb) lb->clear();
        if (cb) cb->clear();
        return 0;
    case LB_GETCOUNT: return n;
    case LB_GETCURSEL:
        if (lb) return lb->selectionMode() == QAbstractItemView::SingleSelection && !lb->selectedItems().isEmpty()
                           ? lb->currentRow() : (lb->selectionMode() == QAbstractItemView::SingleSelection ? err : lb->currentRow());
        return cb->currentIndex();
    case LB_SETCURSEL:
        if (lb) {
            if (!inRange) {
                lb->clearSelection();
                lb->setCurrentRow(-1);
                return index == -1 ? 0 : err;
            }
            lb->setCurrentRow(index);
            return index;
        }
        cb->setCurrentIndex(inRange ? index : -1);
        return inRange ? index : err;
    case LB_GETTEXT: return inRange ? CopyItemText(ItemText(e, index), lParam) : err;
    case LB_GETTEXTLEN: return inRange ? ItemText(e, index).size() : err;
    case LB_GETITEMDATA:
        if (!inRange) return err;
        return static_cast<LResult>(lb ? lb->item(index)->data(Qt::UserRole).toLongLong()
                                       : cb->itemData(index).toLongLong());
    case LB_SETITEMDATA:
        if (!inRange) return err;
        if (lb) lb->item(index)->setData(Qt::UserRole, qlonglong{lParam});
        else cb->setItemData(index, qlonglong{lParam});
        return 0;
    case LB_FINDSTRINGEXACT: {
        QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
        for (int i = 0; i < n; ++i) {
            int at = (index + 1 + i) % n;
            if (index < 0 || index >= n) at = i;
            if (QString::compare(ItemText(e, at), t, Qt::CaseInsensitive) == 0) return at;
        }
        return err;
    }
    default: break;
    }
    if (lb) {
        switch (msg) {
        case LB_SETSEL: {
            const int at = static_cast<int>(lParam);
            if (at == -1) {
                for (int i = 0; i < n; ++i) lb->item(i)->setSelected(wParam != 0);
                return 0;
            }
            if (at < 0 || at >= n) return err;
            lb->item(at)->setSelected(wParam != 0);
            return 0;
        }
        case LB_GETSEL: return inRange ? (lb->item(index)->isSelected() ? 1 : 0) : err;
        case LB_GETSELCOUNT:
            return lb->selectionMode() == QAbstractItemView::SingleSelection ? err : lb->selectedItems().size();
        default: break;
        }
    }
    if (cb && msg == CB_LIMITTEXT) {
        if (cb->lineEdit()) cb->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 1;
    }
    done = false;
    return 0;
}

} // namespace

namespace {

// A status bar of parts, or one simple part over the whole width.
void ShowStatus(HandleEntry* e) {
    auto* bar = qobject_cast<QStatusBar*>(e->widget.data());
    if (!bar) return;
    auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    while (labels.size() < static_cast<qsizetype>(e->parts.size())) {
        auto* label = new QLabel(bar);
        bar->addWidget(label, 1);
        labels.push_back(label);
    }
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const bool used = i < static_cast<qsizetype>(e->parts.size());
        labels[i]->setVisible(!e->simple && used);
        if (used) labels[i]->setText(ToQ(e->parts[static_cast<size_t>(i)]));
    }
    if (e->simple) bar->showMessage(ToQ(e->simpleText));
    else bar->clearMessage();
}

LResult StatusBarProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    const unsigned part = static_cast<unsigned>(wParam & 0xFF);
    switch (msg) {
    case SB_SIMPLE:
        e->simple = wParam != 0;
        ShowStatus(e);
        return 0;
    case SB_ISSIMPLE: return e->simple ? 1 : 0;
    case SB_SETPARTS: {
        const int count = std::clamp(static_cast<int>(wParam), 0, 256);
        e->parts.resize(static_cast<size_t>(count));
        ShowStatus(e);
        return 1;
    }
    case SB_GETPARTS: return static_cast<LResult>(e->parts.size());
    case SB_SETTEXT: {
        std::u16string t = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        if (part == SB_SIMPLEID) e->simpleText = t;
        else if (part < e->parts.size()) e->parts[part] = t;
        else return 0;
        ShowStatus(e);
        return 1;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        const std::u16string& t = part == SB_SIMPLEID || e->simple ? e->simpleText
                                  : part < e->parts.size()         ? e->parts[part]
                                                                   : e->simpleText;
        if (msg == SB_GETTEXTLENGTH) return static_cast<LResult>(t.size());
        return CopyItemText(ToQ(t), lParam);
    }
    case WM_SETTEXT:
        e->simpleText = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        if (e->parts.empty()) e->parts.resize(1);
        e->parts[0] = e->simpleText;
        ShowStatus(e);
        return 1;
    default: return 0;
    }
}

} // namespace

namespace detail {
bool InPaint() { return HostWidget::PaintScope::depth > 0; }
} // namespace detail

struct WindowAccess {
    static Window::Impl& Of(const Window& w) { return *w.impl_; }
    static void Paint(Window& w, DC& dc) { w.OnPaint(dc); }
    static void NcDestroy(Window& w) { w.PostNcDestroy(); }
};

WindowKind KindFromClass(unsigned controlClass, unsigned style) {
    switch (controlClass) {
    case kClassButton:
        switch (style & BS_TYPEMASK) {
        case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return WindowKind::CheckBox;
        case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return WindowKind::RadioButton;
        case BS_GROUPBOX: return WindowKind::GroupBox;
        default: return WindowKind::PushButton;
        }
    case kClassEdit: return WindowKind::Edit;
    case kClassStatic: {
        unsigned type = style & SS_TYPEMASK;
        return type == SS_ICON || type == SS_BITMAP ? WindowKind::StaticImage : WindowKind::Static;
    }
    case kClassListBox: return WindowKind::ListBox;
    case kClassComboBox: return WindowKind::ComboBox;
    default: return WindowKind::Generic;
    }
}

std::optional<LResult> MessageMap::Dispatch(Window& window, Msg msg, WParam wParam, LParam lParam) const {
    for (const MessageMap* map = this; map; map = map->base_) {
        for (const auto& entry : map->entries_) {
            if (entry.msg != msg) continue;
            if (entry.matchCommand) {
                unsigned id = LoWord(wParam), code = HiWord(wParam);
                if (code != entry.code || id < entry.idLow || id > entry.idHigh) continue;
            }
            if (auto r = entry.handler(window, wParam, lParam)) return r;
        }
    }
    return std::nullopt;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    HWND h = impl_->hwnd;
    if (!h) return;
    if (impl_->createdHere) {
        DestroyWindow();
    } else if (auto* e = Entry(h); e && e->object == this) {
        UnsubclassWindow();
    } else if (e) {
        // Still further down a subclass chain: take it out.
        std::erase(e->subclassed, this);
    }
}

const MessageMap* Window::Map() {
    static const MessageMap map(nullptr, {});
    return &map;
}

HWND Window::GetHandle() const { return impl_->hwnd; }
bool Window::Exists() const { return impl_->hwnd && Entry(impl_->hwnd); }

namespace {

void ApplyRemembered(Window& w) {
    auto& impl = WindowAccess::Of(w);
    if (impl.text) {
        auto t = *impl.text;
        impl.text.reset();
        w.SetWindowText(t);
    }
    if (impl.enabled) {
        bool en = *impl.enabled;
        impl.enabled.reset();
        w.EnableWindow(en);
    }
    if (impl.visible) {
        bool v = *impl.visible;
        impl.visible.reset();
        w.ShowWindow(v ? SW_SHOW : SW_HIDE);
    }
}

HWND Register(Window& object, WindowKind kind, unsigned style, int id, HWND parent) {
    auto& r = detail::Handles();
    auto e = std::make_unique<HandleEntry>();
    e->hwnd = r.next++;
    e->kind = kind;
    e->style = style;
    e->id = id;
    e->parent = parent;
    e->object = &object;
    HWND h = e->hwnd;
    r.entries.emplace(h, std::move(e));
    return h;
}

} // namespace

bool Window::Create(WindowKind kind, std::u16string_view text, unsigned style, const Rect& rect, Window* parent,
                    int controlId) {
    detail::EnsureApplication();
    if (Exists()) return false;
    HandleEntry* pe = parent ? Entry(parent->GetHandle()) : nullptr;
    const bool topLevelKind = kind == WindowKind::Dialog || kind == WindowKind::Frame || kind == WindowKind::MdiFrame;
    const bool child = (style & WS_CHILD) || (!topLevelKind && pe);
    if (child && !pe) return false;
    if (kind == WindowKind::MdiChild && pe->kind != WindowKind::MdiFrame) return false;
    if (child) style |= WS_CHILD;
    if (impl_->enabled && !*impl_->enabled) style |= WS_DISABLED;
    HWND h = Register(*this, kind, style, controlId, child ? pe->hwnd : 0);
    auto* e = Entry(h);
    QWidget* parentWidget = pe ? (child ? ClientOf(pe) : pe->widget->window()) : nullptr;
    std::u16string initialText = impl_->text ? *impl_->text : std::u16string(text);
    impl_->text.reset();
    QWidget* w = MakeWidget(e, initialText, parentWidget);
    if (!w) {
        detail::Handles().entries.erase(h);
        return false;
    }
    e->widget = w;
    detail::Handles().byWidget[w] = h;
    if (e->client) detail::Handles().byWidget[e->client] = h;
    impl_->hwnd = h;
    impl_->createdHere = true;
    impl_->style = style;
    QObject::connect(w, &QObject::destroyed, [h] {
        // Deleted under us (by Qt): forget the handle.
        auto& r = detail::Handles();
        auto it = r.entries.find(h);
        if (it == r.entries.end() || it->second->destroying) return;
        if (auto* dead = FromHandle(h)) dead->DestroyWindow();
    });
    if (child) {
        int height = rect.Height();
        // A combo box's template height includes its dropped-down list.
        if (kind == WindowKind::ComboBox) height = std::min(height, w->sizeHint().height());
        w->setGeometry(rect.left, rect.top, rect.Width(), height);
    } else {
        if (!rect.IsEmpty()) {
            w->move(rect.left, rect.top);
            w->resize(rect.Width(), rect.Height());
        }
    }
    w->setEnabled(!(style & WS_DISABLED));
    SendMessage(WM_CREATE, 0, 0);
    if (!Exists()) return false;
    if (impl_->visible) {
        bool v = *impl_->visible;
        impl_->visible.reset();
        if (!v) style &= ~WS_VISIBLE;
        else style |= WS_VISIBLE;
    }
    if (child) w->setVisible(style & WS_VISIBLE);
    else if (style & WS_VISIBLE) w->show();
    return true;
}

void Window::DestroyWindow() {
    HWND h = impl_->hwnd;
    auto* e = Entry(h);
    if (!e) {
        impl_->hwnd = 0;
        return;
    }
    // WM_DESTROY reaches the parent before its children, WM_NCDESTROY the children first.
    std::vector<HWND> order;
    std::function<void(HWND)> collect = [&](HWND at) {
        order.push_back(at);
        if (auto* w = FromHandle(at))
            for (HWND c : w->GetChildren()) collect(c);
    };
    collect(h);
    for (HWND at : order) ui::SendMessage(at, WM_DESTROY, 0, 0);
    QPointer<QWidget> widget = e->widget;
    auto& r = detail::Handles();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* ce = Entry(*it);
        if (!ce) continue;
        ce->destroying = true;
        ce->timers.clear();
        for (auto& [hm, qm] : ce->qmenus)
            if (qm) qm->deleteLater();
        Window* receiver = ce->object;
        std::vector<Window*> objects = ce->subclassed;
        objects.push_back(receiver);
        for (Window* o : objects) WindowAccess::Of(*o).hwnd = 0, WindowAccess::Of(*o).createdHere = false;
        r.byWidget.erase(ce->widget.data());
        if (ce->client) r.byWidget.erase(ce->client);
        auto owned = std::move(ce->ownedObject);
        auto node = r.entries.extract(*it);
        // The last message; the object may delete itself here.
        WindowAccess::NcDestroy(*receiver);
    }
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
}

bool Window::SubclassDlgItem(int controlId, Window* parent) {
    if (!parent) return false;
    HWND h = parent->GetDlgItemHandle(controlId);
    return h && SubclassWindow(h);
}

bool Window::SubclassWindow(HWND hwnd) {
    auto* e = Entry(hwnd);
    if (!e || Exists() || e->object == this) return false;
    e->subclassed.push_back(e->object);
    e->object = this;
    impl_->hwnd = hwnd;
    impl_->createdHere = false;
    impl_->style = e->style;
    ApplyRemembered(*this);
    return true;
}

HWND Window::UnsubclassWindow() {
    HWND h = impl_->hwnd;
    auto* e = Entry(h);
    impl_->hwnd = 0;
    if (!e || e->object != this || e->subclassed.empty()) return 0;
    e->object = e->subclassed.back();
    e->subclassed.pop_back();
    return h;
}

void Window::SetWindowText(std::u16string_view text) {
    if (!Exists()) {
        impl_->text = std::u16string(text);
        return;
    }
    std::u16string t(text);
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LParam>(t.c_str()));
}

std::u16string Window::GetWindowText() const {
    if (!Exists()) return impl_->text.value_or(std::u16string());
    auto* self = const_cast<Window*>(this);
    LResult n = self->SendMessage(WM_GETTEXTLENGTH, 0, 0);
    std::u16string t(static_cast<size_t>(std::max<LResult>(n, 0)) + 1, u'\0');
    LResult got = self->SendMessage(WM_GETTEXT, t.size(), reinterpret_cast<LParam>(t.data()));
    t.resize(static_cast<size_t>(std::clamp<LResult>(got, 0, n)));
    return t;
}

void Window::EnableWindow(bool enable) {
    auto* e = Entry(impl_->hwnd);
    if (!e) {
        impl_->enabled = enable;
        return;
    }
    if (e->widget->isEnabled() == enable) return;
    e->widget->setEnabled(enable);
    if (enable) e->style &= ~WS_DISABLED;
    else e->style |= WS_DISABLED;
    SendMessage(WM_ENABLE, enable ? 1 : 0, 0);
}

bool Window::IsWindowEnabled() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return impl_->enabled.value_or(true);
    return e->widget->isEnabled();
}

void Window::ShowWindow(int showCommand) {
    auto* e = Entry(impl_->hwnd);
    if (!e) {
        impl_->visible = showCommand != SW_HIDE;
        return;
    }
    QWidget* w = e->widget;
    switch (showCommand) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: w->showMinimized(); break;
    case SW_RESTORE: case SW_SHOWNORMAL:
        if (w->isWindow() || e->kind == WindowKind::MdiChild) w->showNormal();
        else w->show();
        break;
    default: w->show(); break;
    }
    if (showCommand == SW_HIDE) e->style &= ~WS_VISIBLE;
    else e->style |= WS_VISIBLE;
}

bool Window::IsWindowVisible() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return impl_->visible.value_or(false);
    return e->widget->isVisible();
}

unsigned Window::GetStyle() const {
    auto* e = Entry(impl_->hwnd);
    return e ? e->style : impl_->style;
}

void Window::ModifyStyle(unsigned remove, unsigned add) {
    auto* e = Entry(impl_->hwnd);
    unsigned& s = e ? e->style : impl_->style;
    s = (s & ~remove) | add;
    if (!e) return;
    if (auto* ed = qobject_cast<QLineEdit*>(e->widget.data())) ed->setReadOnly(s & ES_READONLY);
}

void Window::SetFocus() {
    auto* e = Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    QWidget* top = w->window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    w->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const { return impl_->hwnd && GetFocus() == impl_->hwnd; }

int Window::GetDlgCtrlID() const {
    auto* e = Entry(impl_->hwnd);
    return e ? e->id : 0;
}

HWND Window::GetDlgItemHandle(int controlId) const {
    for (HWND c : GetChildren())
        if (auto* e = Entry(c); e && e->id == controlId) return c;
    return 0;
}

Window* Window::GetDlgItem(int controlId) const { return FromHandle(GetDlgItemHandle(controlId)); }

HWND Window::GetParentHandle() const {
    auto* e = Entry(impl_->hwnd);
    return e ? e->parent : 0;
}

Window* Window::GetParent() const { return FromHandle(GetParentHandle()); }

std::vector<HWND> Window::GetChildren() const {
    std::vector<HWND> children;
    auto* e = Entry(impl_->hwnd);
    if (!e || !e->widget) return children;
    QWidget* client = ClientOf(e);
    for (QObject* o : client->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        HWND c = detail::HandleOf(w);
        if (c && c != e->hwnd) {
            if (auto* ce = Entry(c); ce && ce->parent == e->hwnd) children.push_back(c);
        }
    }
    // Qt lists the bottom child first; Win32 walks from the top of the Z order, which for
    // controls made in template order is the first one made.
    return children;
}

Window* Window::GetTopLevel() const {
    Window* w = const_cast<Window*>(this);
    while (Window* p = w->GetParent()) w = p;
    return w;
}

Rect Window::GetWindowRect() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return {};
    QWidget* w = e->widget;
    QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Rect Window::GetClientRect() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return {};
    QWidget* c = ClientOf(e);
    return {0, 0, c->width(), c->height()};
}

namespace {
// The decoration around a top-level window: frame geometry minus geometry.
QMargins FrameMargins(QWidget* w) {
    const QRect g = w->geometry(), f = w->frameGeometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// A window rectangle (decoration included) to the geometry Qt sets, and back.
void SetOuterRect(QWidget* w, const Rect& r) {
    const QMargins m = FrameMargins(w);
    w->move(r.left, r.top);
    w->resize(std::max(0, r.Width() - m.left() - m.right()), std::max(0, r.Height() - m.top() - m.bottom()));
}
} // namespace

void Window::MoveWindow(const Rect& rect, bool repaint) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    if (w->isWindow()) {
        SetOuterRect(w, rect);
    } else {
        w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    }
    if (repaint) w->update();
}

bool Window::GetWindowPlacement(WindowPlacement& placement) const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return false;
    QWidget* w = e->widget;
    QRect n = w->isWindow() ? w->normalGeometry() : w->geometry();
    if (!n.isValid()) n = w->geometry();
    placement.flags = 0;
    placement.showCommand = w->isMinimized() ? SW_SHOWMINIMIZED
                            : w->isMaximized() ? SW_SHOWMAXIMIZED
                            : w->isVisible()   ? SW_SHOWNORMAL
                                               : SW_HIDE;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    placement.normalPosition = {n.left(), n.top(), n.left() + n.width(), n.top() + n.height()};
    return true;
}

bool Window::SetWindowPlacement(const WindowPlacement& placement) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return false;
    QWidget* w = e->widget;
    const Rect& n = placement.normalPosition;
    if (w->isMaximized() || w->isMinimized()) w->showNormal();
    if (!n.IsEmpty()) {
        // The normal rectangle is kept without the decoration, which Qt knows only once the
        // window is shown, so that a placement read back equals the one set.
        w->setGeometry(n.left, n.top, n.Width(), n.Height());
    }
    switch (placement.showCommand) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: w->showMinimized(); break;
    default: w->showNormal(); break;
    }
    return true;
}

bool Window::SetTimer(unsigned id, unsigned milliseconds) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return false;
    auto& timer = e->timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        HWND h = impl_->hwnd;
        QObject::connect(timer.get(), &QTimer::timeout, [h, id] {
            detail::NoteMessage();
            Application::Instance().Guard([&] { ui::SendMessage(h, WM_TIMER, id, 0); });
        });
    }
    timer->start(static_cast<int>(std::max(1u, milliseconds)));
    return true;
}

bool Window::KillTimer(unsigned id) {
    auto* e = Entry(impl_->hwnd);
    return e && e->timers.erase(id) > 0;
}

void Window::Invalidate(bool) {
    if (auto* e = Entry(impl_->hwnd)) ClientOf(e)->update();
}

void Window::UpdateWindow() {
    if (auto* e = Entry(impl_->hwnd); e && !detail::InPaint()) ClientOf(e)->repaint();
}

LResult Window::SendMessage(Msg msg, WParam wParam, LParam lParam) {
    return ui::SendMessage(impl_->hwnd, msg, wParam, lParam);
}

bool Window::PostMessage(Msg msg, WParam wParam, LParam lParam) {
    return ui::PostMessage(impl_->hwnd, msg, wParam, lParam);
}

void Window::SetControlColors(long textRgb, long backgroundRgb) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    QPalette p = w->style()->standardPalette();
    auto color = [](long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); };
    if (textRgb >= 0) p.setColor(QPalette::Text, color(textRgb));
    if (backgroundRgb >= 0) p.setColor(QPalette::Base, color(backgroundRgb));
    w->setPalette(p);
}

bool Window::SetMenu(Menu* menu) {
    auto* e = Entry(impl_->hwnd);
    if (!e || (e->kind != WindowKind::Frame && e->kind != WindowKind::MdiFrame)) return false;
    impl_->menu = menu;
    e->menu = menu ? menu->GetHandle() : 0;
    detail::RenderMenuBar(e->hwnd);
    return true;
}

Menu* Window::GetMenu() const { return Exists() ? impl_->menu : nullptr; }

void Window::OnPaint(DC&) {}

std::optional<LResult> Window::RouteMessage(Msg msg, WParam wParam, LParam lParam) {
    return GetMessageMap()->Dispatch(*this, msg, wParam, lParam);
}

LResult Window::WindowProc(Msg msg, WParam wParam, LParam lParam) {
    // A control's notification is offered to the control itself first.
    if (msg == WM_COMMAND && lParam != 0 && static_cast<HWND>(lParam) != impl_->hwnd) {
        if (Window* child = FromHandle(static_cast<HWND>(lParam)))
            if (child->RouteMessage(WM_REFLECT_BASE + WM_COMMAND, wParam, lParam)) return 0;
    }
    if (auto r = RouteMessage(msg, wParam, lParam)) return *r;
    return DefWindowProc(msg, wParam, lParam);
}

namespace {
// Set by DefWindowProc for keys, so the layer knows the object left a key to the control.
thread_local bool gKeyReachedDefault = false;
} // namespace

namespace detail {
bool ConsumeKeyReachedDefault() {
    bool r = gKeyReachedDefault;
    gKeyReachedDefault = false;
    return r;
}
} // namespace detail

LResult Window::DefWindowProc(Msg msg, WParam wParam, LParam lParam) {
    auto* e = Entry(impl_->hwnd);
    if (!e || !e->widget) return 0;
    QWidget* w = e->widget;
    if (e->kind == WindowKind::StatusBar && (msg == WM_SETTEXT || (msg >= WM_USER && msg <= WM_USER + 20)))
        return StatusBarProc(e, msg, wParam, lParam);
    switch (msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
        gKeyReachedDefault = true;
        return 0;
    case WM_PAINT:
        if (HostWidget::PaintScope::current) {
            DC dc = detail::MakePaintDC(*HostWidget::PaintScope::current);
            WindowAccess::Paint(*this, dc);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETFOCUS:
        if (e->kind == WindowKind::Edit) detail::NotifyParent(e->hwnd, EN_SETFOCUS);
        if (e->kind == WindowKind::ListBox && (e->style & LBS_NOTIFY)) detail::NotifyParent(e->hwnd, LBN_SETFOCUS);
        if (e->kind == WindowKind::ComboBox) detail::NotifyParent(e->hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (e->kind == WindowKind::Edit) detail::NotifyParent(e->hwnd, EN_KILLFOCUS);
        if (e->kind == WindowKind::ListBox && (e->style & LBS_NOTIFY)) detail::NotifyParent(e->hwnd, LBN_KILLFOCUS);
        if (e->kind == WindowKind::ComboBox) detail::NotifyParent(e->hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_SETTEXT: {
        QString t = lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString();
        ProgrammaticScope scope(e);
        if (e->kind == WindowKind::Frame || e->kind == WindowKind::MdiFrame || e->kind == WindowKind::MdiChild ||
            e->kind == WindowKind::Dialog || w->isWindow())
            w->setWindowTitle(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
        else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (e->kind == WindowKind::StaticImage) l->setPixmap(StandardImage(t, l));
            else l->setText(t);
        } else if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            ed->setText(t);
            --e->programmatic;
            detail::NotifyParent(e->hwnd, EN_CHANGE);
            ++e->programmatic;
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            if (cb->isEditable()) cb->setEditText(t);
        } else if (auto* sb = qobject_cast<QStatusBar*>(w)) sb->showMessage(t);
        else w->setWindowTitle(t);
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        QString t;
        if (w->isWindow() || e->kind == WindowKind::MdiChild) t = w->windowTitle();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
        else if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
        else if (auto* ed = qobject_cast<QLineEdit*>(w)) t = ed->text();
        else if (auto* cb = qobject_cast<QComboBox*>(w)) t = cb->currentText();
        else if (auto* sb = qobject_cast<QStatusBar*>(w)) t = sb->currentMessage();
        else t = w->windowTitle();
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    case BM_GETCHECK:
        if (auto* c = qobject_cast<QCheckBox*>(w))
            return c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : c->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        if (auto* r = qobject_cast<QRadioButton*>(w)) return r->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return 0;
    case BM_SETCHECK: {
        ProgrammaticScope scope(e);
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setCheckState(wParam == BST_INDETERMINATE && c->isTristate() ? Qt::PartiallyChecked
                             : wParam ? Qt::Checked : Qt::Unchecked);
        if (auto* r = qobject_cast<QRadioButton*>(w)) r->setChecked(wParam == BST_CHECKED);
        return 0;
    }
    case BM_CLICK:
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isEnabled()) b->click();
        return 0;
    case BM_SETSTYLE:
        e->style = (e->style & ~0xFFFFu) | (static_cast<unsigned>(wParam) & 0xFFFFu);
        if (auto* pb = qobject_cast<QPushButton*>(w)) pb->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return 0;
    case EM_LIMITTEXT:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) ed->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 0;
    case EM_GETLIMITTEXT:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) return ed->maxLength();
        return 0;
    case EM_SETSEL:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            const int len = static_cast<int>(ed->text().size());
            int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
            int end = static_cast<int>(lParam);
            if (start < 0) {
                ed->deselect();
                return 0;
            }
            if (end < 0 || end > len) end = len;
            start = std::min(start, len);
            if (end >= start) ed->setSelection(start, end - start);
            else ed->setSelection(start, end - start);
        }
        return 0;
    case EM_GETSEL:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            int start = ed->hasSelectedText() ? ed->selectionStart() : ed->cursorPosition();
            int end = ed->hasSelectedText() ? ed->selectionEnd() : ed->cursorPosition();
            if (wParam) *reinterpret_cast<unsigned*>(wParam) = static_cast<unsigned>(start);
            if (lParam) *reinterpret_cast<unsigned*>(lParam) = static_cast<unsigned>(end);
            return static_cast<LResult>(MakeLParam(static_cast<unsigned>(start), static_cast<unsigned>(end)));
        }
        return 0;
    case EM_REPLACESEL:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            ed->insert(QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)));
            detail::NotifyParent(e->hwnd, EN_CHANGE);
        }
        return 0;
    case EM_SETREADONLY:
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            ed->setReadOnly(wParam != 0);
            if (wParam) e->style |= ES_READONLY;
            else e->style &= ~ES_READONLY;
            return 1;
        }
        return 0;
    default: break;
    }
    if (e->kind == WindowKind::ListBox || e->kind == WindowKind::ComboBox) {
        bool done = false;
        LResult r = ListProc(e, msg, wParam, lParam, done);
        if (done) return r;
    }
    return 0;
}

Window* FromHandle(HWND hwnd) {
    auto* e = Entry(hwnd);
    return e ? e->object : nullptr;
}

bool IsWindow(HWND hwnd) { return Entry(hwnd) != nullptr; }

LResult SendMessage(HWND hwnd, Msg msg, WParam wParam, LParam lParam) {
    Window* w = FromHandle(hwnd);
    return w ? w->WindowProc(msg, wParam, lParam) : 0;
}

HWND GetFocus() {
    QWidget* f = QApplication::focusWidget();
    return f ? detail::HandleAbove(f) : 0;
}

Msg RegisterWindowMessage(std::u16string_view name) {
    static std::map<std::u16string, Msg> names;
    auto [it, inserted] = names.emplace(std::u16string(name), static_cast<Msg>(0xC000 + names.size()));
    return it->second;
}

void DragAcceptFiles(HWND hwnd, bool accept) {
    auto* e = detail::Entry(hwnd);
    if (e && e->widget) e->widget->setAcceptDrops(accept);
}

} // namespace ui
