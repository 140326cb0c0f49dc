#include "fax/fax_session.h"

#include <algorithm>

#include <QCoreApplication>
#include <QTimer>

#include "basics/numbers.h"
#include "basics/run_error.h"
#include "fax/event_wait.h"
#include "fax/fax_control.h"
#include "fax/progress_window.h"
#include "platform/messages.h"
#include "platform/settings.h"

namespace {

constexpr std::int16_t kLastPort = 9;
constexpr int kMostDots = 9;
constexpr std::chrono::milliseconds kDotInterval{250};
constexpr char kPortKey[] = "FaxPort";
constexpr char kDefaultLocalId[] = "Karvane";

constexpr struct ErrorText {
    std::int16_t code;
    const char* text;
} kErrorTexts[] = {
    {kNotAFaxModem,
     "The local modem device is not a fax modem or does not support the fax classes required by "
     "Fax Plus."},
    {kFaxTimedOut, "Fax Plus timed out waiting for modem or fax response."},
    {kNoPhoneNumber, "No phone number was specified - Fax Plus cannot dial."},
    {kInvalidFaxFile, "The specified send file is not a valid Fax Plus FAX file."},
    {kFaxAborted, "The fax was aborted by the user or by the fax modem."},
    {kFaxCancelPending, "The Fax Plus action in progress will be canceled as soon as possible."},
    {kTooManyFaxControls,
     "Fax Plus is unable to create a new control instance because the maximum allowed "
     "number of controls is already active."},
    {kFaxNotConnected, "Fax Plus was unable to connect to another fax device."},
    {kFaxImageError, "An error was encountered importing or exporting a fax image."},
    {kPhoneBusy, "Phone is busy."},
    {kFaxIncomplete, "Transmission was not completed."},
};

std::optional<std::int16_t> PortSetting() {
    return ParseInteger(settings::Get(settings::kPrinting, kPortKey));
}

std::int16_t SavedPort() { return PortSetting().value_or(0); }

// A click could close the window that owns the session, so clicks wait.
void Yield() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

FaxSession::FaxSession(BusyPort busy_port) : Fax1(std::make_unique<FaxControl>()) {
    Fax1->WaitForPort = busy_port == BusyPort::Wait;
    Fax1->LocalID = kDefaultLocalId;
}

FaxSession::~FaxSession() = default;

std::int16_t FaxSession::DeterminePort() {
    if (const std::int16_t saved = SavedPort()) return saved;

    const bool was_visible = notify_ && notify_->isVisible();
    SetProgressText("Detecting Modem ...");
    Notify().show();
    Yield();
    std::int16_t port = 1;
    while (port <= kLastPort && !ProbePort(port)) ++port;
    Fax1->SetPortOpen(false);

    if (port > kLastPort) {
        CloseProgress();
        messages::Show("No Fax Modem Found!", messages::Icon::Critical);
        return 0;
    }
    settings::Save(settings::kPrinting, kPortKey, QString::number(port));
    if (!was_visible) CloseProgress();
    return port;
}

void FaxSession::SendFax(const QString& pnumber, const QString& headerFile) {
    Notify().FaxMode();
    SetProgressText("Sending Fax...");
    Yield();
    if (!headerFile.isEmpty()) AddHeaderPage(headerFile);
    Fax1->ToneDial = true;
    Fax1->PhoneNumber = QString(pnumber).remove(' ');

    Fax1->FaxError = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) Fax1->SetAction(FAX_ACTION_SEND);
    AwaitAction([&] { return SendProgress(pnumber); }, QEventLoop::AllEvents);
    error_message_.clear();
    FaxErrorDescription(Fax1->FaxError);

    cancelled_ = false;
    Fax1->SetAction(FAX_ACTION_SHUTDOWN);
    FaxPause("Shutting down");
    Fax1->SetPortOpen(false);
    CloseProgress();
}

std::int16_t FaxSession::AddPage(const QString& filename, const QString& faxFileName) {
    std::int16_t error = kNotAFaxModem;
    if (SavedPort() != 0) {
        Fax1->PicFileName = filename;
        Fax1->FaxFileName = faxFileName;
        Fax1->OverWrite = true;
        Fax1->ScaleWidth = true;
        Fax1->FaxError = 0;
        Fax1->SetAction(FAX_ACTION_ADDPAGE);
        FaxPause("Adding Page to Fax");
        error = Fax1->FaxError;
    }
    ++pages_given_;
    if (page_error_ == 0) page_error_ = error;
    FaxErrorDescription(error);
    return error;
}

void FaxSession::CancelFax() {
    cancelled_ = true;
    Fax1->SetAction(FAX_ACTION_SHUTDOWN);
    SetProgressText({});
}

void FaxSession::InitFax(const QString& faxFile, std::int16_t& Port) {
    StartCountingPages();
    SetProgressText("Initialising Fax Modem");
    Yield();
    Port = PortSetting().value_or(Port);
    Fax1->CommPort = Port;
    Fax1->FaxSpeed = FaxControl::MaxFaxSpeed;
    Fax1->OverWrite = true;
    Fax1->ScaleWidth = true;
    Fax1->FaxFileName = faxFile;
    Fax1->SetPortOpen(true);
    Fax1->FaxError = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) Fax1->SetAction(FAX_ACTION_INIT);
    FaxPause("Initialising Fax Modem on Port " + QString::number(Port));
    if (Fax1->FaxError == 0 && Val(Fax1->FaxClass) != 0) return;

    Port = -1;
    error_message_ = "Modem failed to initialise.";
    cancelled_ = false;
    Fax1->SetPortOpen(false);
    CloseProgress();
}

void FaxSession::InitFaxFile(const QString& headerFile, const QString& faxFileName) {
    StartCountingPages();
    try {
        // Emptied, not deleted: another job would take the name.
        files::Replace(faxFileName, {});
    } catch (const RunError&) {
        page_error_ = kFaxImageError;
    }
    Fax1->FaxError = 0;
    Fax1->ScaleWidth = true;
    Fax1->FaxFileName = faxFileName;
    if (headerFile.isEmpty()) {
        Fax1->LocalID = kDefaultLocalId;
    } else {
        AddHeaderPage(headerFile);
    }
}

void FaxSession::FaxErrorDescription(std::int16_t errnum) {
    if (errnum == 0) return;
    const auto* entry = std::ranges::find(kErrorTexts, errnum, &ErrorText::code);
    error_message_ = entry != std::end(kErrorTexts) ? QString(entry->text)
                                                    : QString("Fax error %1.").arg(errnum);
}

void FaxSession::AddHeaderPage(const QString& headerFile) {
    const QString line = files::FirstLine(headerFile);
    if (line.isEmpty()) return;
    Fax1->LocalID = line;
    Fax1->PageHeaderCenter = "From: " + line;
    Fax1->PageHeaders = true;
}

void FaxSession::isVisible() {
    SetProgressText("Faxing...");
    Notify().show();
    Yield();
}

void FaxSession::LabelMessage(const QString& Msg) {
    ShowDotted(Msg);
    Yield();
}

void FaxSession::FaxPause(const QString& Msg) {
    AwaitAction([&] { return Msg; }, QEventLoop::ExcludeUserInputEvents);
}

std::int16_t FaxSession::ExportPage(const QString& faxFileName) {
    if (SavedPort() == 0) return 0;
    Fax1->PicFileName = kExportFile;
    Fax1->FaxFileName = faxFileName;
    Fax1->OverWrite = true;
    Fax1->PageNumber = 1;
    Fax1->SetAction(FAX_ACTION_EXPORT);
    HandleEventsUntil([this] { return Fax1->Action() == FAX_ACTION_IDLE; });
    return Fax1->FaxError;
}

bool FaxSession::FinishFaxFile(const QString& faxFileName) {
    Fax1->SetPortOpen(false);
    CloseProgress();
    const bool whole = page_error_ == 0 && pages_given_ > 0 &&
                       std::ssize(fax_file::Inspect(faxFileName)) == pages_given_;
    if (whole) return true;

    FaxErrorDescription(page_error_ != 0 ? page_error_ : std::int16_t{kInvalidFaxFile});
    files::Remove(faxFileName);
    messages::Show(
        "The fax will not be sent, because a page could not be added to it.\n\n" + error_message_,
        messages::Icon::Exclamation);
    return false;
}

ProgressWindow& FaxSession::Notify() {
    if (!notify_) {
        notify_ = std::make_unique<ProgressWindow>();
        notify_->SetFaxModule(this);
    }
    return *notify_;
}

void FaxSession::SetProgressText(const QString& text) {
    Notify().SetText(cancelled_ ? "Cancelling, Please wait" : text);
}

void FaxSession::CloseProgress() { notify_.reset(); }

void FaxSession::ShowDotted(const QString& text) {
    dots_ = static_cast<std::int16_t>(dots_ % kMostDots + 1);
    const QString dots(dots_, '.');
    SetProgressText(dots + ' ' + text + ' ' + dots);
}

// The dots move by the clock: moved by every event, their own repainting would keep them going.
void FaxSession::AwaitAction(const std::function<QString()>& text,
                             QEventLoop::ProcessEventsFlags flags) {
    QTimer dots;
    QObject::connect(&dots, &QTimer::timeout, [&] { ShowDotted(text()); });
    dots.start(kDotInterval);
    LabelMessage(text());
    HandleEventsUntil([this] { return Fax1->Action() == FAX_ACTION_IDLE; }, flags);
}

bool FaxSession::ProbePort(std::int16_t port) {
    Fax1->FaxError = 0;
    Fax1->CommPort = port;
    Fax1->SetPortOpen(true);
    Fax1->FaxSpeed = FaxControl::MaxFaxSpeed;
    Fax1->SetAction(FAX_ACTION_INIT);
    FaxPause("Testing Port " + QString::number(port));
    return Fax1->FaxError == 0;
}

QString FaxSession::SendProgress(const QString& pnumber) const {
    if (Fax1->PageNumber == 0) return "Calling remote fax number \"" + pnumber + '"';
    const int percentage = Fax1->PelRow() * 100 / std::max<int>(Fax1->PelsHigh(), 1);
    return QString("Sending Page (%1, %2%)").arg(Fax1->PageNumber).arg(percentage);
}

void FaxSession::StartCountingPages() {
    pages_given_ = 0;
    page_error_ = 0;
}
