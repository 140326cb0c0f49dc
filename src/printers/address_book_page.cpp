#include "printers/address_book_page.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "printers/controls.h"
#include "winhelpers/window_style.h"

namespace {

const QStringList kFields = {"Name", "Email Address", "Fax Number", "Other"};

}  // namespace

AddressBookPage::AddressBookPage() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeEntryFrame());
    layout->addWidget(MakeListFrame(), 1);
}

QWidget* AddressBookPage::MakeEntryFrame() {
    auto* frame = Named<QGroupBox>("Frame2", "New Contact");
    auto* form = new QFormLayout(frame);
    form->setVerticalSpacing(3);
    for (int i = 0; i < kFields.size(); ++i) {
        boxes_[i] = Named<QLineEdit>(QString("txtContact_%1").arg(i));
        boxes_[i]->installEventFilter(this);
        form->addRow(kFields[i] + ':', boxes_[i]);
    }
    return frame;
}

QWidget* AddressBookPage::MakeListFrame() {
    auto* add = MakeButton("cmdContact_0", "Add");
    auto* remove = MakeButton("cmdContact_1", "Delete");
    auto* clear = MakeButton("cmdContact_2", "New");
    connect(add, &QPushButton::clicked, this, &AddressBookPage::AddName);
    connect(remove, &QPushButton::clicked, this, &AddressBookPage::DeleteName);
    connect(clear, &QPushButton::clicked, this, [this] {
        ClearBoxes();
        boxes_[0]->setFocus();
    });

    contact_list_ = Named<QTreeWidget>("ListContact1");
    contact_list_->setHeaderLabels(kFields);
    contact_list_->setRootIsDecorated(false);
    contact_list_->setAllColumnsShowFocus(true);
    contact_list_->setMinimumHeight(7 * fontMetrics().height());
    connect(contact_list_, &QTreeWidget::doubleClicked, this, [this](const QModelIndex& index) {
        if (on_double_click) on_double_click(contacts_.value(index.row()));
    });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {add, remove, clear}) buttons->addWidget(button);
    buttons->addStretch();
    auto* frame = Named<QFrame>("picContact");
    window_style::Add(frame, kSunkenEdge);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(contact_list_);
    return frame;
}

void AddressBookPage::Load() {
    contacts_ = loaded_ = address_book::Load();
    ShowContacts();
}

void AddressBookPage::Save() {
    if (address_book::SaveChanges(loaded_, contacts_)) {
        Load();
    } else {
        ShowContacts();
    }
}

void AddressBookPage::AddName() {
    const auto field = [this](int i) { return address_book::CleanField(boxes_[i]->text()); };
    const Contact contact{field(0), field(1), field(2), field(3)};
    if (contact.name.isEmpty()) return;

    // Another window may have added the name since this list was read.
    Save();
    if (address_book::HoldsName(contacts_, contact.name)) return;
    contacts_ << contact;
    Save();
    contact_list_->scrollToBottom();
}

void AddressBookPage::DeleteName() {
    if (QTreeWidgetItem* item = contact_list_->selectedItems().value(0)) {
        contacts_.removeAt(contact_list_->indexOfTopLevelItem(item));
    }
    Save();
}

void AddressBookPage::ClearBoxes() {
    for (QLineEdit* box : boxes_) box->clear();
}

bool AddressBookPage::eventFilter(QObject* box, QEvent* event) {
    // Later, because the click that brings the focus would clear the selection again.
    if (event->type() == QEvent::FocusIn) {
        auto* edit = static_cast<QLineEdit*>(box);
        if (!edit->text().isEmpty()) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    }
    return false;
}

void AddressBookPage::ShowContacts() {
    contact_list_->clear();
    for (const Contact& contact : std::as_const(contacts_)) {
        new QTreeWidgetItem(contact_list_,
                            {contact.name, contact.email, contact.fax, contact.other});
    }
    contact_list_->header()->resizeSections(QHeaderView::ResizeToContents);
}
