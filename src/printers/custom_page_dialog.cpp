#include "printers/custom_page_dialog.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "basics/numbers.h"
#include "printers/controls.h"

namespace {

QLayout* InMillimetres(QLineEdit* box) {
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(new QLabel("mm"), 1);
    return row;
}

std::int32_t Thousandths(const QLineEdit* box) {
    return ClampToLong(LeadingNumber(box->text()) * 1000);
}

}  // namespace

CustomPageDialog::CustomPageDialog(QWidget* parent) : QDialog(parent) {
    MakeToolWindow(*this, "fCustomPage", "Custom Page Size");
    auto* name = Named<QLineEdit>("Text1");
    auto* width = Named<QLineEdit>("txtWidth");
    auto* height = Named<QLineEdit>("txtHeight");
    auto* ok = MakeButton("Command1", "&Ok");

    auto* frame = Named<QGroupBox>("Frame1");
    (new QVBoxLayout(this))->addWidget(frame);
    auto* form = new QFormLayout(frame);
    form->addRow("Form Name:", name);
    form->addRow("Width:", InMillimetres(width));
    form->addRow("Height:", InMillimetres(height));
    form->addWidget(ok);
    form->setAlignment(ok, Qt::AlignRight);
    ok->setDefault(true);

    connect(ok, &QPushButton::clicked, this, [=, this] {
        form_name = name->text();
        form_width = Thousandths(width);
        form_height = Thousandths(height);
        confirmed = true;
        accept();
    });
    FixOnScreen(*this, 4335, 2040);
}
