/*
 * Puts a folder-icon action at the right end of a single-line edit and turns its click into an
 * EN_BROWSE notification to the parent. No state is kept outside the widget: the action is found
 * again by its object name, which is how adding, removing and querying agree.
 */
#include "platform/ui/EditBrowse.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace ui {

using detail::Entry;
using detail::HandleEntry;
using detail::NotifyParent;

namespace {

constexpr const char* kActionName = "dravelin-browse";

// Null for an unknown handle and for any widget that is not a QLineEdit, multi-line edits
// included.
QLineEdit* LineEditOf(HWND edit) {
    HandleEntry* e = Entry(edit);
    return e ? qobject_cast<QLineEdit*>(e->widget.data()) : nullptr;
}

QAction* BrowseAction(QLineEdit* line) {
    for (QAction* action : line->actions())
        if (action->objectName() == QLatin1String(kActionName)) return action;
    return nullptr;
}

} // namespace

bool SetEditBrowseButton(HWND edit, bool on) {
    QLineEdit* line = LineEditOf(edit);
    if (!line) return false;
    QAction* action = BrowseAction(line);
    if (!on) {
        if (action) {
            line->removeAction(action);
            // Deleted later, so the button can be removed from within its own click.
            action->deleteLater();
        }
        return true;
    }
    // Adding twice keeps the one button.
    if (action) return true;
    action = line->addAction(QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    action->setObjectName(QLatin1String(kActionName));
    QObject::connect(action, &QAction::triggered, line, [edit] {
        Application::Instance().Guard([edit] { NotifyParent(edit, EN_BROWSE); });
    });
    return true;
}

bool HasEditBrowseButton(HWND edit) {
    QLineEdit* line = LineEditOf(edit);
    return line && BrowseAction(line);
}

namespace test {

bool ClickBrowseButton(HWND edit) {
    QLineEdit* line = LineEditOf(edit);
    QAction* action = line ? BrowseAction(line) : nullptr;
    // trigger() would fire even while the edit is disabled, when a user could not click.
    if (!action || !line->isEnabled()) return false;
    action->trigger();
    return true;
}

} // namespace test

} // namespace ui
