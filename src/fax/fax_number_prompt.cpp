#include "fax/fax_number_prompt.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "platform/dialog_border.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "printers/printer_setup_dialog.h"
#include "winhelpers/icons.h"
#include "winhelpers/window_style.h"

namespace {

constexpr char kNumberKey[] = "FaxNumber";

template <typename Widget>
Widget* Named(const char* name, Widget* widget) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

FaxNumberPrompt::FaxNumberPrompt(QWidget* parent)
    : QDialog(parent),
      number_(Named("Text1", new QLineEdit(settings::Get(settings::kPrinting, kNumberKey)))) {
    setObjectName("fGetFaxNumber");
    SetFixedDialogBorder(*this);
    setWindowTitle("Enter Fax Number");
    number_->setMinimumWidth(number_->fontMetrics().horizontalAdvance(QString(17, '0')));
    number_->installEventFilter(this);

    auto* address_book = Named("Command1", new QToolButton);
    address_book->setIcon(icons::AddressBook());
    address_book->setToolTip("Address Book");
    connect(address_book, &QToolButton::clicked, this, &FaxNumberPrompt::PickFromAddressBook);

    auto* panel = Named("Picture1", new QFrame);
    window_style::Add(panel, kSunkenEdge);
    auto* entry = new QHBoxLayout(panel);
    entry->setContentsMargins(4, 3, 4, 3);
    entry->addWidget(Named("Label1", new QLabel("Type in the Fax Number:")));
    entry->addWidget(number_, 1);
    entry->addWidget(address_book);

    auto* ok = Named("Command2(0)", new QPushButton("&Ok"));
    auto* cancel = Named("Command2(1)", new QPushButton("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    ok->setDefault(true);
    setFixedSize(TwipsToPixels(4470, 855).expandedTo(sizeHint()));
    number_->setFocus();
}

QString FaxNumberPrompt::GetFaxNumber() {
    if (!messages::RunDialog(*this)) return {};
    settings::Save(settings::kPrinting, kNumberKey, number_->text());
    return number_->text();
}

bool FaxNumberPrompt::eventFilter(QObject* watched, QEvent* event) {
    // Later, because the click that brings the focus would undo the selection.
    if (watched == number_ && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, number_, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

void FaxNumberPrompt::PickFromAddressBook() {
    PrinterSetupDialog picker(this);
    picker.ShowAddressBook();
    QString name, email, fax;
    picker.GetContactInfo(name, email, fax);
    number_->setText(fax);
}
