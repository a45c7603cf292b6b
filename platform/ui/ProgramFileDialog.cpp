// The program's file dialog over Qt's own (non-native) file dialog: a proxy model hides files
// by the program's filter and shows its two columns in place of size and type.
#include "platform/ui/ProgramFileDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/ModalService.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>

namespace ui {

namespace {

constexpr int kFirstProgramColumn = 1;  // the model's size column
constexpr int kSecondProgramColumn = 2; // its type column
constexpr int kDateColumn = 3;           // its date column

// The date column's text: the day and the time of day, in the user's short forms.
QString DateAndTime(const QDateTime& time) {
    const QLocale locale = QLocale::system();
    return locale.toString(time.date(), QLocale::ShortFormat) + u' ' + locale.toString(time.time(), QLocale::ShortFormat);
}

QString PatternsOf(const FileDialogType& type) {
    QString patterns = detail::ToQ(type.patterns);
    patterns.replace(u';', u' ');
    return patterns.simplified();
}

QString FilterText(const FileDialogType& type) {
    const QString name = type.name.empty() ? PatternsOf(type) : detail::ToQ(type.name);
    // A name that shows its patterns already ("Sample files (*.SMP)") is taken as it stands.
    if (name.endsWith(u')') && name.contains(QStringLiteral("(") + PatternsOf(type) + u')')) return name;
    return name + QStringLiteral(" (") + PatternsOf(type) + u')';
}

class ProgramColumns : public QSortFilterProxyModel {
public:
    explicit ProgramColumns(ProgramFileDialog* owner, FileDialogEvents* events) : owner_(owner), events_(events) {}

    QVariant data(const QModelIndex& index, int role) const override {
        const int column = index.column();
        if ((column == kFirstProgramColumn || column == kSecondProgramColumn) &&
            (role == Qt::DisplayRole || role == Qt::EditRole)) {
            const QModelIndex source = mapToSource(index);
            auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
            if (!model || model->isDir(source) || !events_) return QString();
            return detail::ToQ(events_->ColumnText(detail::FromQ(model->filePath(source)), column - kFirstProgramColumn));
        }
        if (column == kDateColumn && role == Qt::DisplayRole) {
            auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
            const QDateTime time = model ? model->lastModified(mapToSource(index)) : QDateTime();
            if (time.isValid()) return DateAndTime(time);
        }
        return QSortFilterProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            (section == kFirstProgramColumn || section == kSecondProgramColumn))
            return detail::ToQ(owner_->GetColumnTitle(section - kFirstProgramColumn));
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* model = qobject_cast<QFileSystemModel*>(sourceModel());
        if (!model || !events_) return true;
        const QModelIndex index = model->index(row, 0, parent);
        if (model->isDir(index)) return true;
        return events_->IncludeItem(detail::FromQ(model->filePath(index)));
    }

private:
    ProgramFileDialog* owner_;
    FileDialogEvents* events_;
};

// Where typed text points: "~" is the home folder, a relative name is in `folder`.
QString TypedPath(QString typed, const QDir& folder) {
    if (typed == u'~' || typed.startsWith(QStringLiteral("~/"))) typed.replace(0, 1, QDir::homePath());
    return QFileInfo(typed).isAbsolute() ? typed : folder.absoluteFilePath(typed);
}

bool HasWildcard(const QString& name) { return name.contains(u'*') || name.contains(u'?'); }

class LiveDialog : public QFileDialog {
public:
    explicit LiveDialog(QWidget* parent) : QFileDialog(parent) {}
    std::function<bool(const QStringList&)> onAccept;
    void End(int code) { QFileDialog::done(code); }
    QLineEdit* NameBox() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    // What the user chose: a single typed name as it stands (Qt drops names that do not exist
    // in its open modes), else Qt's selection.
    QStringList Chosen() const {
        if (QLineEdit* edit = NameBox()) {
            const QString typed = edit->text().trimmed();
            if (!typed.isEmpty() && !typed.contains(u'"')) return {TypedPath(typed, directory())};
        }
        return selectedFiles();
    }
    void accept() override {
        // The program's checks decide; Qt's own (existence, overwrite) are theirs to make.
        if (onAccept && onAccept(Chosen())) QFileDialog::done(QDialog::Accepted);
    }
};

} // namespace

struct ProgramFileDialog::Impl {
    QPointer<LiveDialog> dialog;  // deleted here, or before by its parent widget
    ProgramColumns* proxy = nullptr;
    HWND hwnd = 0;
    QString folder;
    QStringList loaded;  // folders whose listing the model has read completely
    ~Impl() { delete dialog.data(); }
    // The type list as shown; null when the dialog is gone or shows none.
    QComboBox* ShownTypeCombo() const {
        QComboBox* combo = dialog ? dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
        return combo && combo->isVisible() ? combo : nullptr;
    }
};

ProgramFileDialog::ProgramFileDialog() = default;
ProgramFileDialog::~ProgramFileDialog() = default;

void ProgramFileDialog::SetTypeIndex(int index) {
    typeIndex_ = index;
    if (impl_ && impl_->dialog && index >= 1 && index <= static_cast<int>(types_.size()))
        impl_->dialog->selectNameFilter(FilterText(types_[static_cast<std::size_t>(index - 1)]));
}

void ProgramFileDialog::SetColumns(std::u16string first, std::u16string second) {
    column1_ = std::move(first);
    column2_ = std::move(second);
}

void ProgramFileDialog::SetFolder(const std::u16string& folder) {
    folder_ = folder;
    if (impl_ && impl_->dialog) {
        impl_->folder = detail::ToQ(folder);
        impl_->dialog->setDirectory(detail::ToQ(folder));
    }
}

std::u16string ProgramFileDialog::GetFolder() const {
    if (impl_ && impl_->dialog) {
        std::u16string folder = detail::FromQ(impl_->dialog->directory().absolutePath());
        if (folder.empty() || folder.back() != u'/') folder += u'/';
        return folder;
    }
    return folder_;
}

void ProgramFileDialog::SetFileName(const std::u16string& name) {
    fileName_ = name;
    if (!impl_ || !impl_->dialog) return;
    impl_->dialog->selectFile(detail::ToQ(name));
    // A name that does not exist is not selected: the name box takes it as typed.
    if (auto* edit = impl_->dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(detail::ToQ(name));
}

std::u16string ProgramFileDialog::GetFileName() const { return fileName_; }

int ProgramFileDialog::GetTypeIndex() const {
    if (impl_ && impl_->dialog) {
        const QString selected = impl_->dialog->selectedNameFilter();
        for (std::size_t i = 0; i < types_.size(); ++i)
            if (FilterText(types_[i]) == selected) return static_cast<int>(i) + 1;
    }
    return typeIndex_;
}

std::vector<std::u16string> ProgramFileDialog::GetShownTypes() const {
    std::vector<std::u16string> shown;
    const QComboBox* combo = impl_ ? impl_->ShownTypeCombo() : nullptr;
    if (!combo) return shown;
    for (int i = 0; i < combo->count(); ++i) shown.push_back(detail::FromQ(combo->itemText(i)));
    return shown;
}

std::u16string ProgramFileDialog::GetShownType() const {
    const QComboBox* combo = impl_ ? impl_->ShownTypeCombo() : nullptr;
    return combo ? detail::FromQ(combo->currentText()) : std::u16string();
}

bool ProgramFileDialog::ChooseType(std::u16string_view shown) {
    QComboBox* combo = impl_ ? impl_->ShownTypeCombo() : nullptr;
    if (!combo || !combo->isEnabled()) return false;
    const int index = combo->findText(detail::ToQ(std::u16string(shown)));
    if (index < 0) return false;
    // As a pick from the opened list: the combo's own signals, which the dialog follows.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(combo->itemText(index));
    QApplication::processEvents();
    return true;
}

std::u16string ProgramFileDialog::GetShownTitle() const {
    return impl_ && impl_->dialog ? detail::FromQ(impl_->dialog->windowTitle()) : std::u16string();
}

std::vector<std::u16string> ProgramFileDialog::GetShownFiles() const {
    std::vector<std::u16string> names;
    if (!impl_ || !impl_->dialog || !impl_->proxy) return names;
    auto* model = qobject_cast<QFileSystemModel*>(impl_->proxy->sourceModel());
    if (!model) return names;
    const QModelIndex root = impl_->proxy->mapFromSource(model->index(impl_->dialog->directory().absolutePath()));
    for (int row = 0; row < impl_->proxy->rowCount(root); ++row) {
        const QModelIndex index = impl_->proxy->index(row, 0, root);
        if (!model->isDir(impl_->proxy->mapToSource(index))) names.push_back(detail::FromQ(index.data().toString()));
    }
    return names;
}

bool ProgramFileDialog::IsListingComplete() const {
    if (!impl_ || !impl_->dialog) return false;
    return impl_->loaded.contains(QDir::cleanPath(impl_->dialog->directory().absolutePath()));
}

std::u16string ProgramFileDialog::GetShownDateText(const std::u16string& name) const {
    if (!impl_ || !impl_->dialog || !impl_->proxy) return {};
    auto* model = qobject_cast<QFileSystemModel*>(impl_->proxy->sourceModel());
    if (!model) return {};
    const QModelIndex source = model->index(impl_->dialog->directory().absoluteFilePath(detail::ToQ(name)), kDateColumn);
    return detail::FromQ(impl_->proxy->mapFromSource(source).data().toString());
}

std::u16string ProgramFileDialog::GetShownColumnText(const std::u16string& name, int column) const {
    if (!events_) return {};
    QString folder = detail::ToQ(GetFolder());
    return events_->ColumnText(detail::FromQ(folder + detail::ToQ(name)), column);
}

bool ProgramFileDialog::LookThere(const std::u16string& path) {
    if (pickFolders_) return false;  // there a folder is the choice
    const QString chosen = detail::ToQ(path);
    QString folder, pattern;
    if (QFileInfo(chosen).isDir()) {
        folder = QFileInfo(chosen).absoluteFilePath();
    } else {
        const qsizetype slash = chosen.lastIndexOf(u'/');
        pattern = chosen.mid(slash + 1);
        folder = chosen.left(std::max<qsizetype>(slash, 0));
        // A pattern in a folder that is not there is the program's to tell about.
        if (!HasWildcard(pattern) || !QFileInfo(folder).isDir()) return false;
    }
    folder = QDir::cleanPath(folder);
    const bool live = impl_ && impl_->dialog;
    if (folder != QDir::cleanPath(detail::ToQ(GetFolder()))) {
        bool allowed = true;
        if (events_) Application::Instance().Guard([&] { allowed = events_->OnFolderChanging(*this, detail::FromQ(folder + u'/')); });
        if (!allowed) return true;  // the dialog stays where it is, as a refused move in the list does
        SetFolder(detail::FromQ(folder));
        if (events_ && live) Application::Instance().Guard([&] { events_->OnFolderChange(*this); });
    }
    fileName_ = detail::FromQ(pattern);
    if (!live) return true;
    if (QLineEdit* edit = impl_->dialog->NameBox()) edit->setText(pattern);
    if (!pattern.isEmpty())
        if (auto* model = qobject_cast<QFileSystemModel*>(impl_->proxy->sourceModel())) {
            QStringList patterns;
            for (const QString& one : pattern.split(u';', Qt::SkipEmptyParts)) patterns << one.trimmed();
            model->setNameFilters(patterns);
        }
    return true;
}

bool ProgramFileDialog::Accept(std::vector<std::u16string> paths, bool resubmitted) {
    if (paths.empty()) return false;
    if (!multi_) paths.resize(1);
    std::vector<std::u16string> accepted;
    for (const std::u16string& path : paths) {
        if (save_ && !pickFolders_ && QFileInfo(detail::ToQ(path)).isFile() && events_ && !events_->OnOverwrite(*this, path))
            return false;
        std::u16string renamed;
        const FileDialogEvents::Verdict verdict =
            events_ ? events_->OnFileOk(*this, path, resubmitted, renamed) : FileDialogEvents::Verdict::Accept;
        if (verdict == FileDialogEvents::Verdict::Refuse) return false;
        if (verdict == FileDialogEvents::Verdict::Resubmit) {
            if (resubmitted) return false;  // one self-resubmit per press
            const QFileInfo info(detail::ToQ(path));
            SetFileName(renamed);
            return Accept({detail::FromQ(info.absolutePath() + u'/' + detail::ToQ(renamed))}, true);
        }
        accepted.push_back(path);
    }
    results_ = accepted;
    ended_ = true;
    return true;
}

void ProgramFileDialog::PressOk() {
    if (impl_ && impl_->dialog) {
        impl_->dialog->accept();
        return;
    }
    std::u16string path = folder_;
    if (!path.empty() && path.back() != u'/') path += u'/';
    if (LookThere(path + fileName_)) return;
    Accept({path + fileName_}, false);
}

bool ProgramFileDialog::PressButton(std::u16string_view text) {
    if (!impl_ || !impl_->dialog) return false;
    const QString wanted = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    for (QPushButton* button : impl_->dialog->findChildren<QPushButton*>()) {
        QString shown = button->text();
        shown.remove(u'&');
        if (shown != wanted || !button->isVisible() || !button->isEnabled()) continue;
        button->click();
        return true;
    }
    return false;
}

bool ProgramFileDialog::Choose(const std::vector<std::u16string>& paths) {
    if (paths.empty()) {
        Cancel();
        return false;
    }
    const QFileInfo first(detail::ToQ(paths.front()));
    fileName_ = detail::FromQ(first.fileName());
    if (!Accept(paths, false)) return false;
    if (impl_ && impl_->dialog) impl_->dialog->End(QDialog::Accepted);
    return true;
}

void ProgramFileDialog::Cancel() {
    results_.clear();
    ended_ = true;
    if (impl_ && impl_->dialog) impl_->dialog->End(QDialog::Rejected);
}

HWND ProgramFileDialog::GetHandle() const { return impl_ ? impl_->hwnd : 0; }

Rect ProgramFileDialog::GetWindowRect() const {
    if (!impl_ || !impl_->dialog) return {};
    const QRect r = impl_->dialog->frameGeometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool ProgramFileDialog::GrabPng(const std::string& utf8Path) const {
    if (!impl_ || !impl_->dialog) return false;
    return impl_->dialog->grab().save(QString::fromStdString(utf8Path), "PNG");
}

void ProgramFileDialog::Open(HWND owner) {
    detail::EnsureApplication();
    impl_ = std::make_unique<Impl>();
    QWidget* parent = nullptr;
    if (detail::HandleEntry* e = detail::Entry(owner)) parent = e->widget;
    auto* dialog = new LiveDialog(parent);
    impl_->dialog = dialog;
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // The overwrite question is the events' (OnOverwrite), asked through the modal service that
    // tests answer; Qt's own would bypass it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons, true);
    dialog->setViewMode(QFileDialog::Detail);
    // Without a title of its own the dialog shows the system's, as the shell's dialog does; an
    // empty one would show the program's file name.
    if (!title_.empty()) dialog->setWindowTitle(detail::ToQ(title_));
    else if (save_) dialog->setWindowTitle(QFileDialog::tr("Save As"));
    else if (pickFolders_) dialog->setWindowTitle(QFileDialog::tr("Select Folder"));
    else dialog->setWindowTitle(QFileDialog::tr("Open"));
    dialog->setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (pickFolders_) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
    } else if (save_) {
        dialog->setFileMode(QFileDialog::AnyFile);
    } else {
        dialog->setFileMode(multi_ ? QFileDialog::ExistingFiles : mustExist_ ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (!okLabel_.empty()) dialog->setLabelText(QFileDialog::Accept, detail::ToQ(okLabel_));
    impl_->proxy = new ProgramColumns(this, events_);
    dialog->setProxyModel(impl_->proxy);
    if (auto* model = qobject_cast<QFileSystemModel*>(impl_->proxy->sourceModel()))
        QObject::connect(model, &QFileSystemModel::directoryLoaded, dialog,
                         [this](const QString& path) { impl_->loaded << QDir::cleanPath(path); });
    QStringList filters;
    for (const FileDialogType& type : types_) filters << FilterText(type);
    if (!filters.isEmpty() && !pickFolders_) dialog->setNameFilters(filters);
    QList<QUrl> urls;
    for (const std::u16string& place : places_) urls << QUrl::fromLocalFile(detail::ToQ(place));
    if (!urls.isEmpty()) dialog->setSidebarUrls(urls);
    impl_->folder = detail::ToQ(folder_);
    dialog->setDirectory(impl_->folder);
    if (!fileName_.empty() && !pickFolders_) dialog->selectFile(detail::ToQ(fileName_));
    int columns = 0;  // the shown columns' widths
    QTreeView* tree = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (tree) {
        tree->setColumnHidden(kFirstProgramColumn, column1_.empty());
        tree->setColumnHidden(kSecondProgramColumn, column2_.empty());
        // Every column as wide at each opening: Qt restores the widths the last file dialog of
        // any run left them at.
        QHeaderView* header = tree->header();
        header->resizeSection(0, 200);
        for (int c : {kFirstProgramColumn, kSecondProgramColumn})
            header->resizeSection(c, std::max(header->sectionSizeHint(c), header->defaultSectionSize()));
        // Wide enough for the day and the hour.
        const QString longest = DateAndTime(QDateTime(QDate(2000, 12, 28), QTime(23, 59, 59)));
        header->resizeSection(kDateColumn, tree->fontMetrics().horizontalAdvance(longest) + 24);
        for (int c = 0; c < header->count(); ++c)
            if (!tree->isColumnHidden(c)) columns += header->sectionSize(c);
    }
    dialog->onAccept = [this](const QStringList& files) {
        // A folder or a pattern is where to look, as in any file dialog: nothing is chosen.
        if (files.size() == 1 && LookThere(detail::FromQ(files.front()))) return false;
        std::vector<std::u16string> paths;
        for (const QString& file : files) paths.push_back(detail::FromQ(file));
        return Accept(paths, false);
    };
    QObject::connect(dialog, &QFileDialog::directoryEntered, dialog, [this](const QString& folder) {
        Application::Instance().Guard([&] {
            if (events_ && !events_->OnFolderChanging(*this, detail::FromQ(folder + u'/'))) {
                impl_->dialog->setDirectory(impl_->folder);
                return;
            }
            impl_->folder = folder;
            if (events_) events_->OnFolderChange(*this);
        });
    });
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [this](const QString&) {
        Application::Instance().Guard([&] {
            if (events_) events_->OnTypeChange(*this, GetTypeIndex());
        });
    });
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog, [this](const QString& path) {
        fileName_ = detail::FromQ(QFileInfo(path).fileName());
        Application::Instance().Guard([&] {
            if (events_) events_->OnSelectionChange(*this);
        });
    });
    SetTypeIndex(typeIndex_);
    if (events_ && !pickFolders_) events_->OnTypeChange(*this, GetTypeIndex());  // the type it opens on
    dialog->show();
    // As wide as its columns need, measured laid out, with the places beside them as wide as
    // their own names, and over the window that asked for it, as the program's other dialogs:
    // sized before by what Qt restored of the last file dialog of any run, it opened at
    // another width, and so at another place, the second time.
    if (tree) {
        if (auto* splitter = dialog->findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2) {
            const QList<int> sizes = splitter->sizes();
            const int places = splitter->widget(0)->sizeHint().width();
            splitter->setSizes({places, std::max(1, sizes.value(0) + sizes.value(1) - places)});
        }
        dialog->resize(dialog->width() - tree->viewport()->width() + columns + 24, dialog->height());
    }
    detail::CentreOnOwner(dialog, FromHandle(owner));
}

bool ProgramFileDialog::Exec(HWND owner) {
    Open(owner);
    impl_->dialog->hide();
    const int code = impl_->dialog->exec();
    ended_ = true;
    return code == QDialog::Accepted && !results_.empty();
}

bool ProgramFileDialog::Show(HWND owner) {
    // The activation and the focus go back where they were when the dialog ends, as a modal
    // dialog of the program's own gives them back: the window system would pick a window itself.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QPointer<QWidget> active = QApplication::activeWindow();
    const bool chosen = ModalService::Current().RunProgramFileDialog(*this, owner);
    detail::GiveBackFocus(active, focused);
    return chosen;
}

bool ModalService::RunProgramFileDialog(ProgramFileDialog& dialog, HWND owner) { return dialog.Exec(owner); }

} // namespace ui
