#include "winhelpers/file_chooser.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include "platform/messages.h"
#include "platform/paths.h"

namespace {

bool IsAbsolute(const QString& path) {
    static const QRegularExpression root(R"(^([\\/]|[A-Za-z]:))");
    return path.contains(root);
}

// As Qt wants them: separated by blanks, and "*" to take in the names without a dot too.
QString QtPatterns(const QString& patterns) {
    QStringList list;
    for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
        list << (pattern.trimmed() == u"*.*" ? QString("*") : pattern.trimmed());
    }
    return list.join(u' ');
}

}  // namespace

FileChooser::FileChooser(const FileRequest& request, bool saving)
    : QFileDialog(request.owner),
      request_(request),
      saving_(saving),
      multiple_(request.multi_select && !saving) {
    setOptions(DontUseNativeDialog | HideNameFilterDetails | DontResolveSymlinks);
    setWindowTitle(saving ? "Save As" : "Open");
    setAcceptMode(saving ? AcceptSave : AcceptOpen);
    // Qt cannot judge whether a name in Windows form exists, so Approve does.
    setFileMode(multiple_ ? ExistingFiles : AnyFile);
    setViewMode(List);
    setSidebarUrls({QUrl::fromLocalFile(paths::ToHost(paths::ProgramFolder())),
                    QUrl::fromLocalFile(paths::ToHost("C:\\")),
                    QUrl::fromLocalFile(QDir::homePath())});
    findChild<QWidget*>("sidebar")->setMinimumWidth(18 * fontMetrics().averageCharWidth());
    name_ = findChild<QLineEdit*>("fileNameEdit");
    OfferTypes();
    if (!saving && !request.hide_read_only) OfferReadOnly();
    GoToStart();
    if (request.hooked) ReportToHook();
}

void FileChooser::OfferTypes() {
    static const QRegularExpression separator("[|:\\x{0}]");
    const QStringList pieces = request_.filter.split(separator);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size() && !pieces[i].isEmpty(); i += 2) {
        types_.push_back({pieces[i], pieces[i + 1]});
        filters << QString("%1 (%2)").arg(pieces[i], QtPatterns(pieces[i + 1]));
    }
    if (filters.isEmpty()) return;
    setNameFilters(filters);
    selectNameFilter(filters.value(qsizetype{request_.filter_index} - 1, filters.first()));
}

void FileChooser::OfferReadOnly() {
    read_only_ = new QCheckBox("Open as &read-only", this);
    read_only_->setObjectName("readOnly");
    read_only_->setChecked(request_.read_only);
    AddBelow(read_only_);
}

void FileChooser::AddBelow(QWidget* widget) {
    widget->setParent(this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(widget, grid->rowCount(), 1);
    }
}

// The folder of the proposed name wins over the initial folder.
void FileChooser::GoToStart() {
    const QString proposed = request_.filename.section(QChar::Null, 0, 0);
    const QString name = DialogCalls::FileTitle(proposed);
    for (const QString& folder :
         {proposed.chopped(name.size()), request_.initial_folder, paths::CurrentFolder()}) {
        if (folder.isEmpty() || !paths::IsFolder(folder)) continue;
        setDirectory(paths::ToHost(folder));
        break;
    }
    name_->setText(name);
    name_->selectAll();
}

void FileChooser::ReportToHook() {
    const auto report = [this](auto signal, DialogMessage message) {
        connect(this, signal, this, [this, message] { dialog_hook::Send(this, message, nullptr); });
    };
    report(&QFileDialog::currentChanged, DialogMessage::kSelectionChange);
    report(&QFileDialog::directoryEntered, DialogMessage::kFolderChange);
    report(&QFileDialog::filterSelected, DialogMessage::kTypeChange);
}

QStringList FileChooser::TypedPaths() const {
    const QString text = name_->text().trimmed();
    const QStringList names =
        multiple_ && text.contains(u'"') ? text.split(u'"') : QStringList{text};
    const QString folder = paths::FromHost(directory().absolutePath());
    QStringList found;
    for (const QString& name : names) {
        if (name.trimmed().isEmpty()) continue;
        found << paths::ToHost(IsAbsolute(name) ? name : folder + u'\\' + name);
    }
    return found;
}

QString FileChooser::WithExtension(const QString& host_path) const {
    const QFileInfo file(host_path);
    if (request_.default_extension.isEmpty() || file.fileName().contains(u'.')) return host_path;
    if (!saving_ && file.exists()) return host_path;
    const QString dot = request_.default_extension.startsWith(u'.') ? "" : ".";
    return paths::ToHost(paths::FromHost(host_path) + dot + request_.default_extension);
}

bool FileChooser::Approve(const QString& host_path) {
    const QFileInfo file(host_path);
    const QString shown = paths::FromHost(host_path);
    const auto refuse = [&](const char* reason) {
        messages::Show(shown + u'\n' + reason, messages::Icon::Exclamation, windowTitle());
        return false;
    };
    if (file.isDir()) return refuse("This is a folder, not a file.");
    if (!file.dir().exists()) return refuse("The folder does not exist.");
    if (!saving_) return file.exists() || !request_.file_must_exist || refuse("File not found.");
    return !file.exists() || !request_.overwrite_prompt ||
           messages::Ask(shown + " already exists.\nDo you want to replace it?",
                         messages::Icon::Exclamation, windowTitle());
}

bool FileChooser::EnterFolder(const QStringList& host_paths) {
    if (host_paths.size() != 1 || !QFileInfo(host_paths.first()).isDir()) return false;
    setDirectory(host_paths.first());
    emit directoryEntered(host_paths.first());
    return true;
}

void FileChooser::accept() {
    QStringList typed = TypedPaths();
    if (EnterFolder(typed)) {
        // Qt would take the empty name for the folder itself, and mark that.
        const QSignalBlocker quiet(name_);
        return name_->clear();
    }
    // A folder marked in the list is opened, and the proposed name waits.
    if (EnterFolder(selectedFiles()) || typed.isEmpty()) return;

    for (QString& path : typed) {
        path = WithExtension(path);
        if (!Approve(path)) return;
    }
    if (request_.hooked && dialog_hook::Send(this, DialogMessage::kFileOk, nullptr) != 0) return;
    chosen_ = typed;
    QDialog::accept();
}

void FileChooser::WriteAnswer(FileRequest& request) const {
    const QFileInfo first(chosen_.value(0));
    request.filename = paths::FromHost(first.filePath());
    if (chosen_.size() > 1) {
        QStringList list{paths::FromHost(first.path())};
        for (const QString& path : chosen_) list << first.dir().relativeFilePath(path);
        request.filename = list.join(QChar::Null) + QString(2, QChar::Null);
    }
    if (!multiple_) request.file_title = first.fileName();
    if (read_only_) request.read_only = read_only_->isChecked();

    request.filter.clear();
    const int type = findChild<QComboBox*>("fileTypeCombo")->currentIndex();
    if (type < 0 || type >= std::ssize(types_)) return;
    request.filter_index = type + 1;
    request.filter = types_[type].description + QChar::Null + types_[type].patterns;
}
