// Status bars: parts, or one simple part over the whole width.
#include "platform/ui/Controls.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace ui::detail {

namespace {

// A status bar of parts, or one simple part over the whole width.
void ShowStatus(HandleEntry* e) {
    // Brings the Qt bar in line with the entry's parts, simple flag and simple text.
    // StatusBarMessage calls it after each change it stores, so the entry stays the source and the
    // widgets only mirror it.
    auto* bar = qobject_cast<QStatusBar*>(e->widget.data());
    if (!bar) return;
    // The labels are kept nowhere else: they are found again as the bar's direct children, in the
    // order they were made, so label i shows part i.
    auto labels = bar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    while (labels.size() < static_cast<qsizetype>(e->parts.size())) {
        auto* label = new QLabel(bar);
        bar->addWidget(label, 1);
        labels.push_back(label);
    }
    // Labels are hidden, not deleted, when the parts shrink. Going from 4 parts to 2 hides labels
    // 2 and 3, and they serve again when the parts grow.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const bool used = i < static_cast<qsizetype>(e->parts.size());
        labels[i]->setVisible(!e->simple && used);
        if (used) labels[i]->setText(ToQ(e->parts[static_cast<size_t>(i)]));
    }
    if (e->simple) bar->showMessage(ToQ(e->simpleText));
    else bar->clearMessage();
}

LResult StatusBarMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    // The part is the low byte of wParam, so 0x0102 names part 2. The text messages use it.
    const unsigned part = static_cast<unsigned>(wParam & 0xFF);
    switch (msg) {
    case SB_SIMPLE:
        e->simple = wParam != 0;
        ShowStatus(e);
        return 0;
    case SB_ISSIMPLE: return e->simple ? 1 : 0;
    case SB_SETPARTS: {
        // A count of 300 becomes 256 and a negative one 0. Shrinking drops the texts of the parts
        // past the end, and growing adds empty ones.
        const int count = std::clamp(static_cast<int>(wParam), 0, 256);
        e->parts.resize(static_cast<size_t>(count));
        ShowStatus(e);
        return 1;
    }
    case SB_GETPARTS: return static_cast<LResult>(e->parts.size());
    case SB_SETTEXT: {
        // A null lParam stands for an empty text. A part number past the last part changes nothing
        // and answers 0.
        std::u16string t = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        if (part == SB_SIMPLEID) e->simpleText = t;
        else if (part < e->parts.size()) e->parts[part] = t;
        else return 0;
        ShowStatus(e);
        return 1;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
        // In simple mode the simple text answers for whatever part is asked. Otherwise a part
        // number past the end falls back to it too.
        const std::u16string& t = part == SB_SIMPLEID || e->simple ? e->simpleText
                                  : part < e->parts.size()         ? e->parts[part]
                                                                   : e->simpleText;
        if (msg == SB_GETTEXTLENGTH) return static_cast<LResult>(t.size());
        return CopyItemText(ToQ(t), lParam);
    }
    case WM_SETTEXT:
        // The text goes to the simple text and to part 0, so that it shows in either mode. Part 0
        // is made first if there are no parts.
        e->simpleText = lParam ? std::u16string(reinterpret_cast<const char16_t*>(lParam)) : std::u16string();
        if (e->parts.empty()) e->parts.resize(1);
        e->parts[0] = e->simpleText;
        ShowStatus(e);
        return 1;
    default: return 0;
    }
}

QWidget* MakeStatusBar(HandleEntry*, std::u16string_view, QWidget* parentWidget) {
    auto* bar = new QStatusBar(parentWidget);
    bar->setSizeGripEnabled(false);
    return bar;
}

// The whole range up to WM_USER + 20 counts as handled: a message in it that StatusBarMessage does
// not know answers 0 instead of nullopt.
std::optional<LResult> StatusBarProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    if (msg == WM_SETTEXT || (msg >= WM_USER && msg <= WM_USER + 20)) return StatusBarMessage(e, msg, wParam, lParam);
    if ((msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH) && !e->widget->isWindow()) {
        auto* bar = qobject_cast<QStatusBar*>(e->widget.data());
        const QString t = bar ? bar->currentMessage() : e->widget->windowTitle();
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    return std::nullopt;
}

} // namespace

const ControlClass kStatusBarClass{MakeStatusBar, StatusBarProc};

} // namespace ui::detail
