#pragma once

#include <cstdint>
#include <optional>

#include <QLineEdit>
#include <QWidget>

#include "basics/output_ending.h"
#include "basics/status_channel.h"
#include "email/smtp_session.h"

class AttachmentList;
class QEventLoop;
class QPlainTextEdit;
class QPushButton;

// Why an e-mail did not go whose window was still open, unsent, when the program ended.
inline const QString kEndedWithFormOpen =
    QStringLiteral("the e-mail was not sent: the program ended with its form open");

// The window in which the user completes an e-mail and sends it over SMTP.
//
//   QPointer<SendMailWindow> form = SendMailWindow::Create(status);
//   form->Disable();
//   form->recipient_box->setText(address);
//   form->AddAttachment(page);             for each page
//   form->SetEnding(ending);
//   form->show();
//   form->Enable(true);                    or `delete form` to give the e-mail up
class SendMailWindow : public QWidget {
public:
    // The window keeps its line in the e-mail list up to date through `status`.
    explicit SendMailWindow(StatusChannel status);
    // A window that deletes itself once it is closed or has sent its message, and at the latest
    // when the program ends.
    static SendMailWindow* Create(StatusChannel status);
    // Closes every window as the program ends, the hidden ones whose messages are on their way
    // included: an e-mail that was not sent by then fails.
    static void CloseAll();
    // Closes the windows that edit a message for the user's mail program, whose wait would hold
    // back the end that was asked for: their e-mail fails. False when none was open.
    static bool LeaveEditing();

    QLineEdit* const recipient_box;
    QLineEdit* const subject_box;

    void LoadSettings();
    // Told once the server has taken the message. A window that closes before that tells why the
    // last send failed, or that the user gave the e-mail up when no send was tried; a send still
    // under way is given up and fails. Closed by the end of the program, an unsent one fails.
    void SetEnding(OutputEnding ending) { ending_ = std::move(ending); }
    // The file is the window's from now on, and is deleted when the window closes.
    void AddAttachment(const QString& filename);
    // Lets waiting events run.
    void Enable(bool enabled);
    void Disable();

    // Lets the user edit a message that another program is to send, and waits. True, with the
    // arguments written back, when it is to be sent; otherwise the files passed in are deleted.
    // A signal, or LeaveEditing, cuts the wait short.
    bool ExternalSend(QString& subject, QString& body, QString& recipient,
                      QStringList& attachments);
    // Once ExternalSend was false: the program's end closed the window, which the user did not.
    bool EndedUnsent() const { return program_ending_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static bool CloseAtTheEnd(bool editing_only);
    QWidget* MakeServerRow();
    QWidget* MakeInputs();
    void FocusFirstGap();
    void Present();

    void Setup();
    void PickRecipient();
    void Send();
    bool ReadyToSend();
    bool Refuse(const QString& message, const QString& reason, QWidget* focus = nullptr);
    void Transmit();
    void SendFailed(const QString& reason);

    std::int16_t AddStatusEntry(const QString& recipient, const QString& subject);
    void UpdateStatusEntry(std::int16_t id, const QString& text, JobStatus code);

    QLineEdit* server_;
    QLineEdit* sender_;
    QPlainTextEdit* message_;
    AttachmentList* attachments_;
    QPushButton* setup_button_;
    QPushButton* send_button_;
    QPushButton* close_button_;
    QWidget* banner_ = nullptr;
    QWidgetList smtp_only_;

    SmtpSession session_;
    StatusChannel status_;
    OutputEnding ending_;
    std::optional<QString> failure_;  // once a send has been tried
    bool closed_ = false;
    bool program_ending_ = false;
    std::int16_t status_id_ = 0;
    QString saved_caption_;
    QEventLoop* editing_ = nullptr;  // the wait of ExternalSend
};
