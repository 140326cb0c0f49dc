#pragma once

#include <cstdint>

#include <QLineEdit>
#include <QWidget>

#include "basics/status_channel.h"
#include "email/smtp_session.h"

class AttachmentList;
class QEventLoop;
class QPlainTextEdit;
class QPushButton;

// The window in which the user completes an e-mail and sends it over SMTP.
//
//   QPointer<frmSendMail> form = frmSendMail::Create();
//   form->Disable();
//   form->txtRecipient->setText(address);
//   form->AddAttachment(page);             for each page
//   form->show();
//   form->Enable(true);                    or `delete form` to give the e-mail up
class frmSendMail : public QWidget {
public:
    frmSendMail();
    // A window that deletes itself once it is closed or has sent its message, and at the latest
    // when the program ends.
    static frmSendMail* Create();

    QLineEdit* const txtRecipient;
    QLineEdit* const txtSubject;

    void LoadFromReg();
    // The file is the window's from now on, and is deleted when the window closes.
    void AddAttachment(const QString& filename);
    // Lets waiting events run.
    void Enable(bool mode);
    void Disable();

    // Lets the user edit a message that another program is to send, and waits. True, with the
    // arguments written back, when it is to be sent; otherwise the files passed in are deleted.
    bool ExternalSend(QString& subject, QString& body, QString& emailto, QStringList& attachments);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* MakeServerRow();
    QWidget* MakeInputs();
    void FocusFirstGap();
    void Present();

    void Setup();
    void PickRecipient();
    void Send();
    bool ReadyToSend();
    void Transmit();
    void SendFailed(const QString& reason);

    std::int16_t AddStatusEntry(const QString& recipient, const QString& subject);
    void UpdateStatusEntry(std::int16_t id, const QString& text, JobStatus code);

    QLineEdit* txtHost_;
    QLineEdit* txtSender_;
    QPlainTextEdit* txtMessage_;
    AttachmentList* Frame1_;
    QPushButton* Command1_;
    QPushButton* cmdSend_;
    QPushButton* cmdClose_;
    QWidget* picNovell_ = nullptr;
    QWidgetList smtp_only_;

    SmtpSession session_;
    std::int16_t status_id_ = 0;
    QString saved_caption_;
    QEventLoop* editing_ = nullptr;  // the wait of ExternalSend
};
