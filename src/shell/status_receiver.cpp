#include "shell/status_receiver.h"

#include "basics/numbers.h"
#include "shell/hand_off.h"
#include "shell/main_window.h"
#include "shell/status_pane.h"

namespace {

using Fields = QStringList;

int Number(const QString& field) { return ClampToLong(LeadingNumber(field)); }
JobStatus Status(const QString& field) { return static_cast<JobStatus>(Number(field)); }
QString Count(const QString& field) { return NumberText(LeadingNumber(field)); }

// Each action gives the line number to reply with, 0 for no reply.

int AddEmail(StatusPane& pane, const Fields& f) {
    return pane.AddLine(Status(f[2]), {f[1], f[3], Count(f[4]), f[5]});
}

int AmendEmail(StatusPane& pane, const Fields& f) {
    const int line = Number(f[6]);
    return pane.AmendLine(line, Status(f[2]), {{1, f[3]}, {2, Count(f[4])}, {3, f[5]}}) ? line : 0;
}

int AddFax(StatusPane& pane, const Fields& f) {
    pane.AddLine(Status(f[2]), {f[1], f[3], f[4]});
    return 0;
}

int AmendFax(StatusPane& pane, const Fields& f) {
    pane.AmendLine(Number(f[4]), Status(f[2]), {{0, f[1]}, {2, f[3]}});
    return 0;
}

int RemoveFax(StatusPane& pane, const Fields& f) {
    pane.RemoveLine(Number(f[1]));
    return 0;
}

enum class Pane { Fax, Email };

struct Message {
    QStringView word;
    Pane pane;
    int fields;  // after the word
    int (*action)(StatusPane&, const Fields&);
};

constexpr Message kMessages[] = {
    {u"ADDLISTVIEW2", Pane::Email, 5, AddEmail}, {u"AMENDLISTVIEW2", Pane::Email, 6, AmendEmail},
    {u"AMENDLISTVIEW1", Pane::Fax, 4, AmendFax}, {u"SETFAXVISIBLE", Pane::Fax, 0, nullptr},
    {u"FAXREMOVE", Pane::Fax, 1, RemoveFax},     {u"ADDFAXMESSAGE2", Pane::Fax, 4, AddFax},
};

StatusPane& Show(Pane pane) {
    if (pane == Pane::Fax) {
        HandOff::ShowFaxPane();
        return MainWindow::Instance().FaxPane();
    }
    HandOff::ShowEmailPane();
    return MainWindow::Instance().EmailPane();
}

}  // namespace

void StatusReceiver::SetText(const QString& text) {
    text_ = text;
    const Fields fields = text.split(u'|');
    const auto* message = std::ranges::find(kMessages, QStringView(fields[0]), &Message::word);
    if (message == std::end(kMessages)) return;

    StatusPane& pane = Show(message->pane);
    if (!message->action || fields.size() <= message->fields) return;
    if (const int line = message->action(pane, fields)) text_ = QString::number(line);
}
