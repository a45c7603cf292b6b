/*
 * Runs the program's modal interactions on Qt behind one replaceable service. Callers go through
 * Current(), which answers the installed service or, when that is null, the built-in Qt one. Font,
 * colour and file requests carry data both ways: their fields seed the Qt dialog and results are
 * written back only after the user accepts, so cancelling leaves them as they were. The font and
 * colour dialogs live in the base class, so an installed service that doesn't override them still
 * opens the Qt ones.
 */
#include "platform/ui/ModalService.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Internal.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QStringList>

namespace ui {

namespace {

// Climbs to the top-level window, so the handle of a control works as owner too. A handle without
// an entry or widget gives null, and the dialog then opens without a parent.
QWidget* OwnerWidget(HWND owner) {
    auto* e = detail::Entry(owner);
    return e && e->widget ? e->widget->window() : nullptr;
}

class RealModalService : public ModalService {
public:
    int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, unsigned type) override {
        QMessageBox box(OwnerWidget(owner));
        box.setText(detail::ToQ(text));
        box.setWindowTitle(detail::ToQ(caption));
        // Icon and buttons sit in separate digits of `type`: 0x24 is 0x20 (question icon) plus 4
        // (Yes and No).
        switch (type & MB_ICONMASK) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        // One table serves both ways: it builds the button set and turns Qt's answer back into an
        // ID code.
        struct Choice { QMessageBox::StandardButton button; int code; };
        std::vector<Choice> choices;
        switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
        case MB_ABORTRETRYIGNORE:
            choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
            break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
        case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
        default: choices = {{QMessageBox::Ok, IDOK}}; break;
        }
        QMessageBox::StandardButtons buttons;
        for (auto& c : choices) buttons |= c.button;
        box.setStandardButtons(buttons);
        const int chosen = box.exec();
        for (auto& c : choices)
            if (chosen == c.button) return c.code;
        // Closed without a button: Cancel where there is one, else the only answer.
        for (auto& c : choices)
            if (c.code == IDCANCEL) return IDCANCEL;
        return choices.size() == 1 ? choices[0].code : IDNO;
    }

    int RunDialog(Dialog& dialog) override {
        // The second test ends the loop when the window is destroyed without an end code. The
        // result is read afterwards, so the Dialog object must outlive its window.
        Application::Instance().RunModalLoop([&] { return dialog.IsEnded() || !dialog.Exists(); });
        return dialog.GetResult();
    }

    bool FileDialog(HWND owner, FileDialogRequest& request) override {
        // "Name (*.a)|*.a|…" to Qt's "Name (*.a);;…".
        QStringList parts = detail::ToQ(request.filter).split(u'|');
        QStringList filters;
        // Walks label and pattern pairs; an unpaired last piece, such as the empty one after a
        // closing '|', is dropped. "Text|*.a;*.b|" gives the single filter "Text (*.a *.b)".
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString label = parts[i];
            // Qt reads the patterns from the parentheses, separated by spaces. A label that
            // already has a '(' is used as it stands and its pattern part is ignored.
            if (!label.contains(u'(')) label += QStringLiteral(" (") + parts[i + 1].replace(u';', u' ') + u')';
            filters << label;
        }
        QFileDialog dialog(OwnerWidget(owner), detail::ToQ(request.title), detail::ToQ(request.initialPath));
        dialog.setNameFilters(filters);
        // `folder` wins over `save` when both are set.
        if (request.folder) dialog.setFileMode(QFileDialog::Directory);
        else if (request.save) dialog.setAcceptMode(QFileDialog::AcceptSave);
        else dialog.setFileMode(QFileDialog::ExistingFile);
        if (dialog.exec() != QDialog::Accepted) return false;
        request.paths.clear();
        for (const QString& f : dialog.selectedFiles()) request.paths.push_back(detail::FromQ(f));
        return !request.paths.empty();
    }
};

ModalService*& Installed() {
    static ModalService* installed = nullptr;
    return installed;
}

} // namespace

bool ModalService::FontDialog(HWND owner, FontDialogRequest& request) {
    QFont font(detail::ToQ(request.font.faceName));
    // Either sign gives the same pixel size; 0 keeps Qt's default size.
    if (request.font.height != 0) font.setPixelSize(request.font.height < 0 ? -request.font.height : request.font.height);
    font.setBold(request.font.weight >= 700);
    font.setItalic(request.font.italic);
    font.setUnderline(request.font.underline);
    font.setStrikeOut(request.font.strikeOut);
    if (!request.styleName.empty()) font.setStyleName(detail::ToQ(request.styleName));
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, OwnerWidget(owner));
    if (!ok) return false;
    request.font.faceName = detail::FromQ(chosen.family());
    // pixelSize() is -1 for a font sized in points, which is then converted at 96 dpi: 12 pt
    // becomes -16.
    request.font.height = chosen.pixelSize() > 0 ? -chosen.pixelSize()
                                                 : -static_cast<int>(chosen.pointSizeF() * 96.0 / 72.0 + 0.5);
    request.font.weight = chosen.bold() ? 700 : 400;
    request.font.italic = chosen.italic();
    request.styleName = detail::FromQ(chosen.styleName());
    return true;
}

ModalService& ModalService::Current() {
    static RealModalService real;
    ModalService* s = Installed();
    return s ? *s : real;
}

// Keeps only the pointer, so the service must live until it is replaced; reinstalling the answered
// pointer restores the earlier state.
ModalService* ModalService::Install(ModalService* service) {
    ModalService* previous = Installed();
    Installed() = service;
    return previous;
}

bool ModalService::ColorDialog(HWND owner, ColorDialogRequest& request) {
    // Red is the low byte: 0x000080FF starts at red 255, green 128, blue 0.
    const QColor start(static_cast<int>(request.color & 0xFF), static_cast<int>((request.color >> 8) & 0xFF),
                       static_cast<int>((request.color >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, OwnerWidget(owner));
    if (!chosen.isValid()) return false;
    request.color = static_cast<unsigned long>(chosen.red()) | (static_cast<unsigned long>(chosen.green()) << 8) |
                    (static_cast<unsigned long>(chosen.blue()) << 16);
    return true;
}

int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, unsigned type) {
    return ModalService::Current().MessageBox(owner, text, caption, type);
}

} // namespace ui
