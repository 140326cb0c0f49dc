#include "email/attachment_list.h"

#include <QBoxLayout>
#include <QListWidget>
#include <QPushButton>

#include "basics/run_error.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "printers/controls.h"
#include "winhelpers/common_dialog.h"

AttachmentList::AttachmentList()
    : QGroupBox("Attached files"),
      list_(Named<QListWidget>("lstAttachments")),
      buttons_(Named<QWidget>("Frame2")) {
    // Of a long path, the file's name is the part worth seeing.
    list_->setTextElideMode(Qt::ElideLeft);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    auto* buttons = new QVBoxLayout(buttons_);
    buttons->setContentsMargins({});
    buttons->setSpacing(2);
    const auto add_button = [&](const char* name, const char* caption, auto action) {
        QPushButton* button = MakeButton(name, caption);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    };
    add_button("cmdAddFile", "&Add...", [this] { AddChosenFile(); });
    add_button("cmdRemove", "&Remove", [this] { Remove(SelectedRow()); });
    add_button("cmdView", "&View", [this] { View(SelectedRow()); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
}

AttachmentList::~AttachmentList() { Clear(); }

void AttachmentList::Add(const QString& path, Mark mark) {
    (new QListWidgetItem(path, list_))->setData(Qt::UserRole, int{mark});
}

QStringList AttachmentList::Paths() const {
    QStringList paths;
    for (int row = 0; row < list_->count(); ++row) {
        paths << list_->item(row)->text();
    }
    return paths;
}

void AttachmentList::Select(int row) { list_->setCurrentRow(row); }

void AttachmentList::EnableButtons(bool enabled) { buttons_->setEnabled(enabled); }

void AttachmentList::Clear() {
    while (list_->count() > 0) Remove(list_->count() - 1);
}

QStringList AttachmentList::Release() {
    const QStringList paths = Paths();
    list_->clear();
    return paths;
}

void AttachmentList::AddChosenFile() {
    CommonDialog dialog;
    dialog.flags = kFileMustExist;
    dialog.filter = "All Files (*.*)|*.*|";
    dialog.filter_index = 1;
    try {
        dialog.ShowOpen(window());
    } catch (const RunError& error) {
        return messages::Show("Error: " + error.description(), messages::Icon::Exclamation);
    }
    if (!dialog.filename.isEmpty()) Add(dialog.filename, kUserChosen);
}

void AttachmentList::Remove(int row) {
    const std::unique_ptr<QListWidgetItem> entry(list_->takeItem(row));
    if (entry && entry->data(Qt::UserRole).toInt() == kProgramMade) files::Remove(entry->text());
}

void AttachmentList::View(int row) {
    const QListWidgetItem* entry = list_->item(row);
    if (entry && !process::Open(entry->text())) {
        messages::Show("No program could open " + entry->text() + '.', messages::Icon::Information);
    }
}

int AttachmentList::SelectedRow() const { return list_->row(list_->selectedItems().value(0)); }
