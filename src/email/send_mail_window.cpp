#include "email/send_mail_window.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>

#include "basics/numbers.h"
#include "email/attachment_list.h"
#include "email/encoders.h"
#include "platform/application.h"
#include "platform/mail.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "printers/controls.h"
#include "printers/printer_setup_dialog.h"
#include "winhelpers/icons.h"
#include "winhelpers/window_style.h"

namespace {

const QString kPreparing = "Preparing document as attachment(s)";

enum EditResult { kConfirmed, kCancelled };

// A window that is hidden for its send is closed by nobody else.
void DeleteRemainingWindows() {
    QList<QPointer<QWidget>> remaining;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<SendMailWindow*>(window)) remaining << window;
    }
    for (const QPointer<QWidget>& window : remaining) delete window;
}

QFrame* MakePanel(const QString& name) {
    auto* panel = Named<QFrame>(name);
    window_style::Add(panel, kSunkenEdge);
    return panel;
}

QWidget* MakeBanner() {
    auto* title = Named<QLabel>("Label1", "Group Wise Email");
    title->setFont(QFont("MS Sans Serif", 18));
    auto* banner = Named<QFrame>("picNovell");
    banner->setStyleSheet("background: white; color: black");
    (new QHBoxLayout(banner))->addWidget(title, 0, Qt::AlignCenter);
    return banner;
}

}  // namespace

SendMailWindow::SendMailWindow(StatusChannel status)
    : recipient_box(Named<QLineEdit>("txtRecipient")),
      subject_box(Named<QLineEdit>("txtSubject")),
      server_(Named<QLineEdit>("txtHost")),
      sender_(Named<QLineEdit>("txtSender")),
      message_(Named<QPlainTextEdit>("txtMessage")),
      attachments_(Named<AttachmentList>("Frame1")),
      setup_button_(MakeButton("Command1", "&Setup")),
      send_button_(MakeButton("cmdSend", "&Send message")),
      close_button_(MakeButton("cmdClose", "&Close")),
      status_(std::move(status)),
      saved_caption_("Karvane Print Manager Document Emailer") {
    setObjectName("frmSendMail");
    setWindowTitle(saved_caption_);
    setWindowIcon(icons::Program());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(MakeInputs());
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(send_button_);
    buttons->addWidget(close_button_);
    buttons->addStretch();
    setFixedSize(TwipsToPixels(6630, 5550).expandedTo(layout->totalMinimumSize()));
    move(screen()->availableGeometry().center() - rect().center());

    connect(setup_button_, &QPushButton::clicked, this, &SendMailWindow::Setup);
    connect(send_button_, &QPushButton::clicked, this, &SendMailWindow::Send);
    connect(close_button_, &QPushButton::clicked, this, &QWidget::close);
    connect(&session_, &SmtpSession::Connected, this,
            [this] { UpdateStatusEntry(status_id_, "Started...", JobStatus::InProgress); });
    connect(&session_, &SmtpSession::Progress, this, [this](qint64 bytes_waiting) {
        UpdateStatusEntry(status_id_, QString("Sending %1 bytes... ").arg(bytes_waiting),
                          JobStatus::InProgress);
    });
    connect(&session_, &SmtpSession::Sent, this, [this] {
        UpdateStatusEntry(status_id_, "Message Sent Successfully.", JobStatus::Done);
        ending_.Tell(std::nullopt);
        close();
    });
    connect(&session_, &SmtpSession::Failed, this, &SendMailWindow::SendFailed);
    LoadSettings();
}

SendMailWindow* SendMailWindow::Create(StatusChannel status) {
    [[maybe_unused]] static const bool registered = (qAddPostRoutine(DeleteRemainingWindows), true);
    auto* window = new SendMailWindow(std::move(status));
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void SendMailWindow::CloseAll() { CloseAtTheEnd(false); }

bool SendMailWindow::LeaveEditing() { return CloseAtTheEnd(true); }

bool SendMailWindow::CloseAtTheEnd(bool editing_only) {
    QList<QPointer<SendMailWindow>> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<SendMailWindow*>(window);
        if (form && (form->editing_ || !editing_only)) forms << form;
    }
    for (const QPointer<SendMailWindow>& form : forms) {
        if (!form) continue;
        form->program_ending_ = true;
        form->close();
    }
    return !forms.isEmpty();
}

QWidget* SendMailWindow::MakeServerRow() {
    server_->setEnabled(false);
    server_->setStyleSheet("background: black; color: yellow");
    QFrame* panel = MakePanel("Picture2");
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 3, 4, 3);
    row->addWidget(Named<QLabel>("LabelSMTP", "SMTP Server:"));
    row->addWidget(server_);
    row->addWidget(setup_button_);
    return panel;
}

QWidget* SendMailWindow::MakeInputs() {
    auto* address_book = Named<QToolButton>("cmdAddressBook");
    address_book->setIcon(icons::AddressBook());
    address_book->setToolTip("Address Book");
    connect(address_book, &QToolButton::clicked, this, &SendMailWindow::PickRecipient);

    message_->setLineWrapMode(QPlainTextEdit::NoWrap);
    message_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    message_->setTabChangesFocus(true);

    QWidget* server_row = MakeServerRow();
    auto* sender_label = Named<QLabel>("Label2", "Your e-mail address:");
    smtp_only_ = {server_row, sender_label, sender_};
    banner_ = MakeBanner();

    QFrame* panel = MakePanel("Picture1");
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    grid->addWidget(banner_, 0, 0, 2, 3);
    grid->addWidget(server_row, 0, 0, 1, 3);
    grid->addWidget(sender_label, 1, 0);
    grid->addWidget(sender_, 1, 1, 1, 2);
    grid->addWidget(Named<QLabel>("Label3", "Recipient e-mail address:"), 2, 0);
    grid->addWidget(recipient_box, 2, 1);
    grid->addWidget(address_book, 2, 2);
    grid->addWidget(Named<QLabel>("Label4", "Subject:"), 3, 0);
    grid->addWidget(subject_box, 3, 1, 1, 2);
    grid->addWidget(message_, 4, 0, 1, 3);
    grid->addWidget(attachments_, 5, 0, 1, 3);
    grid->setRowStretch(4, 1);
    banner_->hide();
    return panel;
}

void SendMailWindow::LoadSettings() {
    server_->setText(settings::Get(settings::kEmail, "SMTPServer"));
    sender_->setText(settings::Get(settings::kEmail, "EmailFrom"));
}

void SendMailWindow::AddAttachment(const QString& filename) {
    attachments_->Add(filename, AttachmentList::kProgramMade);
}

void SendMailWindow::Enable(bool enabled) {
    for (QWidget* control : QWidgetList{recipient_box, sender_, subject_box, message_, send_button_,
                                        close_button_, setup_button_}) {
        control->setEnabled(enabled);
    }
    attachments_->EnableButtons(enabled);
    if (enabled) {
        setWindowTitle(saved_caption_);
        FocusFirstGap();
    }
    PumpEvents();
}

void SendMailWindow::Disable() {
    if (windowTitle() != kPreparing) saved_caption_ = windowTitle();
    setWindowTitle(kPreparing);
    Enable(false);
}

bool SendMailWindow::ExternalSend(QString& subject, QString& body, QString& recipient,
                                  QStringList& attachments) {
    for (QWidget* control : smtp_only_) control->hide();
    banner_->show();
    recipient_box->setText(recipient);
    subject_box->setText(subject);
    message_->setPlainText(body);
    for (const QString& path : attachments) AddAttachment(path);

    QEventLoop wait;
    const QScopedValueRollback edit_mode(editing_, &wait);
    FocusFirstGap();
    Present();
    if (!HasDisplay() || messages::RunWait(wait, kCancelled) != kConfirmed) {
        if (process::EndSignal() != 0) program_ending_ = true;
        close();
        return false;
    }

    attachments = attachments_->Release();
    recipient = recipient_box->text();
    subject = subject_box->text();
    body = message_->toPlainText().replace('\n', "\r\n");
    return true;
}

void SendMailWindow::closeEvent(QCloseEvent* event) {
    closed_ = true;
    if (session_.Sending()) {
        session_.Close();
        failure_ = "the e-mail was given up while it was being sent";
        UpdateStatusEntry(status_id_, *failure_, JobStatus::Failed);
    }
    // Nobody gave it up: the user may be away, or never have seen it.
    if (program_ending_ && !failure_) {
        failure_ = kEndedWithFormOpen;
    }
    if (failure_) {
        ending_.Tell(failure_);
    } else {
        ending_.GiveUp();
    }
    attachments_->Clear();
    if (editing_) editing_->exit(kCancelled);
    event->accept();
}

void SendMailWindow::FocusFirstGap() {
    (recipient_box->text().isEmpty() ? recipient_box : subject_box)->setFocus();
}

void SendMailWindow::Present() {
    show();
    raise();
    activateWindow();
}

void SendMailWindow::Setup() {
    PrinterSetupDialog& setup = PrinterSetupDialog::Shared();
    connect(&setup, &QDialog::finished, this, &SendMailWindow::LoadSettings,
            Qt::SingleShotConnection);
    // Loads the settings, unless the window is open already and may hold unsaved changes.
    setup.ShowEmailSettings();
}

void SendMailWindow::PickRecipient() {
    PrinterSetupDialog picker(this);
    picker.ShowAddressBook();
    QString name, email, fax;
    picker.GetContactInfo(name, email, fax);
    recipient_box->setText(email);
}

void SendMailWindow::Send() {
    if (editing_) {
        hide();
        return editing_->exit(kConfirmed);
    }
    // What was asked for after the signal is not started.
    if (process::EndSignal() != 0) return;
    failure_ = "the e-mail was not sent";
    if (!ReadyToSend()) return;

    setEnabled(false);
    status_id_ = AddStatusEntry(recipient_box->text(), subject_box->text());
    hide();
    const QPointer<SendMailWindow> alive(this);
    PumpEvents();
    if (alive && !closed_) Transmit();
}

bool SendMailWindow::ReadyToSend() {
    if (server_->text().isEmpty() &&
        messages::Ask("No SMTP Host has been setup, do you wish to do this now?")) {
        failure_ = "no SMTP server was set up";
        Setup();
        return false;
    }
    if (sender_->text().isEmpty() || recipient_box->text().isEmpty()) {
        return Refuse("You must fill out the fields before you can email.",
                      "the sender or the recipient was missing");
    }
    // Either would become an address header, which must not name a second address.
    for (const auto& [box, whose, domain] :
         {std::tuple{sender_, "Your e-mail address", mail::Domain::Needed},
          std::tuple{recipient_box, "The recipient", mail::Domain::Optional}}) {
        const QString address = box->text().trimmed();
        if (!mail::IsOneAddress(address, domain)) {
            return Refuse(whose + QString(" must be one e-mail address."),
                          OneLine(address) + " is not one e-mail address", box);
        }
    }
    return true;
}

bool SendMailWindow::Refuse(const QString& message, const QString& reason, QWidget* focus) {
    failure_ = reason;
    messages::Show(message, messages::Icon::Information);
    if (focus) focus->setFocus();
    return false;
}

void SendMailWindow::Transmit() {
    SmtpMessage message{
        sender_->text(), recipient_box->text(), subject_box->text(), message_->toPlainText(), {}};
    const QStringList paths = attachments_->Paths();
    for (int row = 0; row < paths.size(); ++row) {
        UpdateStatusEntry(status_id_, QString("UU Encoding Document Page %1").arg(row + 1),
                          JobStatus::InProgress);
        attachments_->Select(row);
        try {
            message.attachments += UUEncodeFile(paths[row]) + "\r\n";
        } catch (const std::exception& error) {
            const QString reason = "Could not attach " + paths[row] + ": " + error.what();
            SendFailed(reason);
            return messages::Show("The email was not sent. " + reason, messages::Icon::Exclamation);
        }
    }
    UpdateStatusEntry(status_id_, "Sending...", JobStatus::InProgress);
    session_.Send(server_->text(), mail::SmtpPort(), std::move(message));
}

void SendMailWindow::SendFailed(const QString& reason) {
    failure_ = reason;
    UpdateStatusEntry(status_id_, reason, JobStatus::Failed);
    setEnabled(true);
    Present();
}

std::int16_t SendMailWindow::AddStatusEntry(const QString& recipient, const QString& subject) {
    status_.Send(
        StatusMessage({"ADDLISTVIEW2", StatusTime(), StatusField(JobStatus::New), recipient,
                       QString::number(attachments_->Paths().size()), subject}));
    return ParseInteger(status_.Reply()).value_or(0);
}

void SendMailWindow::UpdateStatusEntry(std::int16_t id, const QString& text, JobStatus code) {
    status_.Send(
        StatusMessage({"AMENDLISTVIEW2", StatusTime(), StatusField(code), recipient_box->text(),
                       QString::number(attachments_->Paths().size()), text, QString::number(id)}));
}
