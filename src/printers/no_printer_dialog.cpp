#include "printers/no_printer_dialog.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/messages.h"
#include "printers/controls.h"
#include "printers/installed_printers.h"

namespace {

// The name comes from a document, and must not push the buttons off the screen.
constexpr int kLongestNameShown = 260;

QFont Tahoma(double points) {
    QFont font("Tahoma");
    font.setPointSizeF(points);
    return font;
}

}  // namespace

NoPrinterDialog::NoPrinterDialog()
    : question_(Named<QLabel>("Label1")), printers_(Named<QListWidget>("List1")) {
    MakeToolWindow(*this, "fNoPrinter", "Printer not found");
    // It may be the only window of a silent or resident instance, which must go on.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(Tahoma(8.25));
    question_->setFont(Tahoma(9.75));
    question_->setTextFormat(Qt::PlainText);
    question_->setWordWrap(true);
    printers_->addItems(PrinterNames());

    auto* ok = MakeButton("Command1_0", "Ok");
    auto* cancel = MakeButton("Command1_1", "Cancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &NoPrinterDialog::Cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addWidget(printers_, 1);
    layout->addLayout(buttons);
    ok->setDefault(true);
    // The focus mark would make the first printer look chosen.
    ok->setFocus();
}

QString NoPrinterDialog::GetPrinter(const QString& requested) {
    question_->setText(
        QString(R"(The printer "%1" could not be found, please select it from the list and )"
                R"(click "Ok")")
            .arg(requested.left(kLongestNameShown)));
    FixOnScreen(*this, 5610, 3180);

    // The window's close button keeps the choice; only Cancel drops it.
    messages::RunDialog(*this);
    const auto chosen = printers_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void NoPrinterDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        Cancel();
    } else {
        QDialog::keyPressEvent(event);
    }
}

void NoPrinterDialog::Cancel() {
    printers_->clearSelection();
    reject();
}
