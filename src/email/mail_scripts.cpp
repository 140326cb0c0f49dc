#include "email/mail_scripts.h"

#include "basics/ansi.h"

namespace {

// The text as an expression of the script language, whose literals cannot hold a line break.
QString Literal(QString text) {
    text.replace('"', "\"\"");
    text.replace('\r', "\" & Chr(13) & \"");
    text.replace('\n', "\" & Chr(10) & \"");
    return '"' + text + '"';
}

QString DefaultScript(const mail::Draft& draft) {
    QString script = R"(call SendEmail

sub SendEmail()
  dim MAPISession1
  dim MAPIMessages1

  set MAPISession1=CreateObject("MSMAPI.MAPISession")
  set MAPIMessages1=CreateObject("MSMAPI.MAPIMessages")

  MAPISession1.DownLoadMail = False
  MAPISession1.SignOn
  MAPIMessages1.SessionID = MAPISession1.SessionID
  MAPIMessages1.Compose
)";
    if (!draft.recipient.isEmpty()) {
        script += "  MAPIMessages1.RecipAddress = " + Literal(draft.recipient) + '\n';
    }
    script += "  MAPIMessages1.MsgSubject = " + Literal(draft.subject) + '\n';
    script += "  MAPIMessages1.MsgNoteText = " + Literal(draft.body) + '\n';
    for (qsizetype i = 0; i < draft.attachments.size(); ++i) {
        // Without a place of its own, each file would replace the one before.
        script += QString("  MAPIMessages1.AttachmentIndex = %1\n").arg(i);
        script += QString("  MAPIMessages1.AttachmentPosition = %1\n").arg(i);
        script += "  MAPIMessages1.AttachmentPathName = " + Literal(draft.attachments[i]) + '\n';
    }
    return script + R"(  MAPIMessages1.Send True
  MAPISession1.SignOff
End Sub
)";
}

QString OutlookScript(const mail::Draft& draft) {
    QString script = R"(Call OutlookEMail

Public Sub OutlookEMail()
  Dim oOutlook
  Dim oMAPI
  Dim oFolder
  Dim oMailItem
  Dim oRecipient

'Get Outlook if it's running
  On Error Resume Next

  ' Create an instance of an Outlook Application
  Set oOutlook = GetObject(, "Outlook.Application")
  If Err <> 0 Then
     'Outlook wasn't running, start it from code
     Set oOutlook = CreateObject("Outlook.Application")
  End If
  On Error GoTo 0
  If Not oOutlook Is Nothing Then

    ' Get the MAPI NameSpace object
    Set oMAPI = oOutlook.Session
    If Not oMAPI Is Nothing Then

      ' Log in to the MAPI session
      oMAPI.Logon , , True, True

      ' Create a pointer to the Outbox folder
      Set oFolder = oMAPI.GetDefaultFolder(4)
      If Not oFolder Is Nothing Then

        ' Create a new item in the Outbox folder
        Set oMailItem = oFolder.Items.Add
        If Not oMailItem Is Nothing Then
          With oMailItem
)";
    script += "            .Subject = " + Literal(draft.subject) + '\n';
    script += "            .Body = " + Literal(draft.body) + "\n\n";
    script += "            ' Create the recipients\n";
    if (!draft.recipient.isEmpty()) {
        script +=
            "            Set oRecipient = .Recipients.Add(" + Literal(draft.recipient) + ")\n";
        script += "            oRecipient.Type = 1 'olTo\n";
    }
    script += '\n';
    for (const QString& path : draft.attachments) {
        script +=
            "            .Attachments.Add (" + Literal(path) + ")           'Add attachment\n";
    }
    script += "\n            .Display\n\n";
    if (!draft.recipient.isEmpty()) script += "            Set oRecipient = Nothing\n";
    return script + R"(            Set oMailItem = Nothing
          End With

        End If

        Set oFolder = Nothing
      End If    ' oFolder check

      oMAPI.Logoff
    End If
    Set oMAPI = Nothing

  End If
  Set oOutlook = Nothing

End Sub
)";
}

QString GroupWiseScript(const mail::Draft& draft) {
    QString script = R"(Call GroupWiseEmail

Public Sub GroupWiseEmail()
    'Declare GroupWare variables
    Dim gwMessage' As GroupwareTypeLibrary.Message2
    Dim gWAccount' As GroupwareTypeLibrary.Account2
    Dim GWApp' As GroupwareTypeLibrary.Application

    'Open a GroupWare session Object
    Set GWApp = CreateObject("NovellGroupWareSession")    ' login to GW

    'Login using () will login to the open account or run the login
    'script if none was opened.
    Set gWAccount = GWApp.Login()

    'Create a new message in the Mailbox
    Set gwMessage = gWAccount.MailBox.Messages.Add
)";
    script += "    gwMessage.BodyText = " + Literal(draft.body) + '\n';
    script += "    gwMessage.Subject = " + Literal(draft.subject) + '\n';
    script += "    gwMessage.Recipients.Add " + Literal(draft.recipient) +
              " 'A display name from Address list\n";
    for (const QString& path : draft.attachments) {
        script += "    gwMessage.Attachments.Add " + Literal(path) +
                  " 'Add an open workbook to the attachments\n";
    }
    script += "    gwMessage.Send 'Send it\n";
    script += "    msgbox " + Literal("An email has been sent to " + draft.recipient) + '\n';
    return script + "End Sub\n";
}

}  // namespace

QByteArray MailScript(MailProgram program, const mail::Draft& draft) {
    QString script;
    if (program == MailProgram::Default) script = DefaultScript(draft);
    if (program == MailProgram::Outlook) script = OutlookScript(draft);
    if (program == MailProgram::GroupWise) script = GroupWiseScript(draft);
    return ToAnsi(script.replace('\n', "\r\n"));
}
