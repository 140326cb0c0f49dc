#include "shell/usage_window.h"

#include <cstdio>

#include <QEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "basics/version.h"
#include "platform/application.h"
#include "platform/dialog_border.h"
#include "winhelpers/icons.h"

namespace {

constexpr const char* kSwitchLines[] = {
    "/AEmailAddress = Specify the recipient email address ",
    "/BPath = Specify the data dictionary in Path (absolute path).",
    "/CFaxNum = Automagically Fax this document to FaxNum",
    "/DDrive: = Specify server drive eg /DF: for F: drive",
    "/EFaxHeaderFile = Header file for the faxed document 2 lines only.",
    "/F = Full Screen in Interactive Modes.",
    "/G = Report Designer Mode.",
    "/H = Show the fax progress window.",
    "/I = Show Preview Interface",
    "/JPath = Karvane root directory name (default is /J/brindle)",
    "/K = Debug trace mode.",
    "/L = No TCP allowed on this system.",
    "/MMergeFile = Activates Print Merge Mode, MergeFile=Name of Merge File.",
    "/N = Damb thing wont start flag (skips font and template creation).",
    "/O### = Template override (use template ### from the SERVER).",
    "/P### = Percentage of Scale Size, eg /P100 = 100%.",
    "/QQuery File = Query the Print System for Printer Info",
    "/R = Stay resident",
    "/S = Printer / Reports Setup Screen",
    "/T = Check and install templates if needed.",
    "/UFileName = Print File to use .",
    "/V = Shut down resident print manager",
    "/Z = Disable Report Designer Mode on Preview.",
    "/! = Light on memory mode.",
    "/@ = Dont process pellmark.1 (local override) file.",
    ("/#Path = Spool file full path overrides /UPath "
     "- note this must come after the /U on the command line."),
    "/? = This Help Window.",
};

QStringList UsageLines() {
    QStringList lines{
        "Pellmark [/DDrive:] [/S] [/I] [/G] [/Z] [/P###] [/F] [/MMergeFile] [/C] [/QQueryFile] "
        "[/?]\n",
        " Version: " + ProgramVersion() + "\n", " PARAMETER USAGE: \n"};
    for (const char* line : kSwitchLines) lines.append(line);
    return lines;
}

}  // namespace

UsageWindow::UsageWindow() : QWidget(nullptr, Qt::Tool), text_(new QPlainTextEdit) {
    setObjectName("fOpts");
    SetFixedDialogBorder(*this);
    setWindowTitle("Print Manager Options");
    setWindowIcon(icons::Program());
    setFixedSize(613, 532);

    QFont font("Courier New");
    font.setPointSizeF(8.25);
    text_->setObjectName("Text1");
    text_->setFont(font);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(text_);
}

// Minimised, a tool window has no task bar entry to bring it back by, and some window managers
// offer to minimise it although it asks for a close button only.
void UsageWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        QTimer::singleShot(0, this, &QWidget::showNormal);
    }
}

void UsageWindow::AddLine(const QString& line) {
    text_->setPlainText(text_->toPlainText() + line + u'\n');
}

void ShowUsage() {
    if (!HasDisplay()) {
        std::puts(qPrintable(UsageLines().join(u'\n')));
        std::fflush(stdout);
        return;
    }
    static QPointer<UsageWindow> window;
    if (!window) {
        window = new UsageWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString& line : UsageLines()) window->AddLine(line);
    }
    window->show();
    window->raise();
}
