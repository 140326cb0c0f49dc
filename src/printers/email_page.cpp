#include "printers/email_page.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "basics/numbers.h"
#include "platform/settings.h"
#include "printers/controls.h"

using settings::kEmail;
using settings::kKvx;

namespace {

// In the order of their stored numbers.
constexpr const char* kMailPrograms[] = {
    "Use my default windows email system.",
    "Use Microsoft Outlook.",
    "Use Novell GroupWise.",
    "Use EML shell extension.",
};

constexpr QMargins kUnderOption{22, 0, 0, 8};

}  // namespace

EmailPage::EmailPage()
    : QGroupBox("Email"),
      built_in_(Named<QRadioButton>("optEmail_0", "Email using print manager")),
      other_program_(Named<QRadioButton>("optEmail_1", "Email using other program")),
      smtp_server_(Named<QLineEdit>("txtSMTP")),
      sender_address_(Named<QLineEdit>("txtEmail")) {
    auto* addresses = new QFormLayout;
    addresses->setContentsMargins(kUnderOption);
    addresses->addRow("SMTP Server:", smtp_server_);
    addresses->addRow("Your Email Addr:", sender_address_);

    auto* programs = new QVBoxLayout;
    programs->setContentsMargins(kUnderOption);
    for (std::size_t i = 0; i < mail_programs_.size(); ++i) {
        auto* box = Named<QCheckBox>(QString("chkEmail_%1").arg(i), kMailPrograms[i]);
        connect(box, &QCheckBox::clicked, this, [this, box] { UntickOthers(box); });
        programs->addWidget(box);
        mail_programs_[i] = box;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(built_in_);
    layout->addLayout(addresses);
    layout->addWidget(other_program_);
    layout->addLayout(programs);
    layout->addStretch();
    connect(other_program_, &QRadioButton::toggled, this, &EmailPage::EnableForMethod);
}

void EmailPage::Load() {
    const bool other = LeadingNumber(settings::Get(kKvx, "EmailMethod", "0")) != 0;
    (other ? other_program_ : built_in_)->setChecked(true);
    EnableForMethod();

    const QString program = settings::Get(kKvx, "ExternalEmailMethod", "0");
    for (std::size_t i = 0; i < mail_programs_.size(); ++i) {
        mail_programs_[i]->setChecked(program == QString::number(i));
    }
    // The system's default is offered only until another program has been chosen.
    mail_programs_[0]->setVisible(mail_programs_[0]->isChecked());

    smtp_server_->setText(settings::Get(kEmail, "SMTPServer"));
    sender_address_->setText(settings::Get(kEmail, "EmailFrom"));
}

void EmailPage::Save() const {
    settings::Save(kEmail, "SMTPServer", smtp_server_->text());
    settings::Save(kEmail, "EmailFrom", sender_address_->text());
    settings::Save(kKvx, "EmailMethod", other_program_->isChecked() ? "1" : "0");
    for (std::size_t i = 0; i < mail_programs_.size(); ++i) {
        if (mail_programs_[i]->isChecked()) {
            settings::Save(kKvx, "ExternalEmailMethod", QString::number(i));
        }
    }
}

void EmailPage::EnableForMethod() {
    const bool other = other_program_->isChecked();
    smtp_server_->setEnabled(!other);
    for (QCheckBox* box : mail_programs_) box->setEnabled(other);
}

void EmailPage::UntickOthers(const QCheckBox* kept) {
    for (QCheckBox* box : mail_programs_) {
        if (box != kept) box->setChecked(false);
    }
}
