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

FaxSession::FaxSession(BusyPort busy_port) : fax_(std::make_unique<FaxControl>()) {
    fax_->wait_for_port_ = busy_port == BusyPort::Wait;
    fax_->local_id_ = kDefaultLocalId;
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
    fax_->SetPortOpen(false);

    if (port > kLastPort) {
        CloseProgress();
        messages::Show("No Fax Modem Found!", messages::Icon::Critical);
        return 0;
    }
    settings::Save(settings::kPrinting, kPortKey, QString::number(port));
    if (!was_visible) CloseProgress();
    return port;
}

void FaxSession::SendFax(const QString& number, const QString& header_file) {
    Notify().ShowCancelButton();
    SetProgressText("Sending Fax...");
    Yield();
    if (!header_file.isEmpty()) AddHeaderPage(header_file);
    fax_->tone_dial_ = true;
    fax_->phone_number_ = QString(number).remove(' ');

    fax_->error_ = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) fax_->SetAction(kFaxSend);
    AwaitAction([&] { return SendProgress(number); }, QEventLoop::AllEvents);
    error_message_.clear();
    FaxErrorDescription(fax_->error_);

    cancelled_ = false;
    fax_->SetAction(kFaxShutDown);
    FaxPause("Shutting down");
    fax_->SetPortOpen(false);
    CloseProgress();
}

std::int16_t FaxSession::AddPage(const QString& filename, const QString& fax_path) {
    std::int16_t error = kNotAFaxModem;
    if (SavedPort() != 0) {
        fax_->picture_path_ = filename;
        fax_->fax_path_ = fax_path;
        fax_->overwrite_ = true;
        fax_->scale_width_ = true;
        fax_->error_ = 0;
        fax_->SetAction(kFaxAddPage);
        FaxPause("Adding Page to Fax");
        error = fax_->error_;
    }
    ++pages_given_;
    if (page_error_ == 0) page_error_ = error;
    FaxErrorDescription(error);
    return error;
}

void FaxSession::CancelFax() {
    cancelled_ = true;
    fax_->SetAction(kFaxShutDown);
    SetProgressText({});
}

void FaxSession::InitFax(const QString& fax_path, std::int16_t& port) {
    StartCountingPages();
    SetProgressText("Initialising Fax Modem");
    Yield();
    port = PortSetting().value_or(port);
    fax_->port_number_ = port;
    fax_->speed_ = FaxControl::kMaxFaxSpeed;
    fax_->overwrite_ = true;
    fax_->scale_width_ = true;
    fax_->fax_path_ = fax_path;
    fax_->SetPortOpen(true);
    fax_->error_ = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) fax_->SetAction(kFaxInit);
    FaxPause("Initialising Fax Modem on Port " + QString::number(port));
    if (fax_->error_ == 0 && LeadingNumber(fax_->modem_class_) != 0) return;

    port = -1;
    error_message_ = "Modem failed to initialise.";
    cancelled_ = false;
    fax_->SetPortOpen(false);
    CloseProgress();
}

void FaxSession::InitFaxFile(const QString& header_file, const QString& fax_path) {
    StartCountingPages();
    try {
        // Emptied, not deleted: another job would take the name.
        files::Replace(fax_path, {});
    } catch (const RunError&) {
        page_error_ = kFaxImageError;
    }
    fax_->error_ = 0;
    fax_->scale_width_ = true;
    fax_->fax_path_ = fax_path;
    if (header_file.isEmpty()) {
        fax_->local_id_ = kDefaultLocalId;
    } else {
        AddHeaderPage(header_file);
    }
}

void FaxSession::FaxErrorDescription(std::int16_t code) {
    if (code == 0) return;
    const auto* entry = std::ranges::find(kErrorTexts, code, &ErrorText::code);
    error_message_ =
        entry != std::end(kErrorTexts) ? QString(entry->text) : QString("Fax error %1.").arg(code);
}

void FaxSession::AddHeaderPage(const QString& header_file) {
    const QString line = files::FirstLine(header_file);
    if (line.isEmpty()) return;
    fax_->local_id_ = line;
    fax_->header_centre_ = "From: " + line;
    fax_->page_headers_ = true;
}

void FaxSession::ShowFaxing() {
    SetProgressText("Faxing...");
    Notify().show();
    Yield();
}

void FaxSession::LabelMessage(const QString& text) {
    ShowDotted(text);
    Yield();
}

void FaxSession::FaxPause(const QString& text) {
    AwaitAction([&] { return text; }, QEventLoop::ExcludeUserInputEvents);
}

std::int16_t FaxSession::ExportPage(const QString& fax_path) {
    if (SavedPort() == 0) return 0;
    fax_->picture_path_ = kExportFile;
    fax_->fax_path_ = fax_path;
    fax_->overwrite_ = true;
    fax_->page_number_ = 1;
    fax_->SetAction(kFaxExport);
    HandleEventsUntil([this] { return fax_->Action() == kFaxIdle; });
    return fax_->error_;
}

bool FaxSession::FinishFaxFile(const QString& fax_path) {
    fax_->SetPortOpen(false);
    CloseProgress();
    const bool whole = page_error_ == 0 && pages_given_ > 0 &&
                       std::ssize(fax_file::Inspect(fax_path)) == pages_given_;
    if (whole) return true;

    FaxErrorDescription(page_error_ != 0 ? page_error_ : std::int16_t{kInvalidFaxFile});
    files::Remove(fax_path);
    messages::Show(
        "The fax will not be sent, because a page could not be added to it.\n\n" + error_message_,
        messages::Icon::Exclamation);
    return false;
}

ProgressWindow& FaxSession::Notify() {
    if (!notify_) {
        notify_ = std::make_unique<ProgressWindow>();
        notify_->SetSession(this);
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
    HandleEventsUntil([this] { return fax_->Action() == kFaxIdle; }, flags);
}

bool FaxSession::ProbePort(std::int16_t port) {
    fax_->error_ = 0;
    fax_->port_number_ = port;
    fax_->SetPortOpen(true);
    fax_->speed_ = FaxControl::kMaxFaxSpeed;
    fax_->SetAction(kFaxInit);
    FaxPause("Testing Port " + QString::number(port));
    return fax_->error_ == 0;
}

QString FaxSession::SendProgress(const QString& number) const {
    if (fax_->page_number_ == 0) return "Calling remote fax number \"" + number + '"';
    const int percentage = fax_->PelRow() * 100 / std::max<int>(fax_->PelsHigh(), 1);
    return QString("Sending Page (%1, %2%)").arg(fax_->page_number_).arg(percentage);
}

void FaxSession::StartCountingPages() {
    pages_given_ = 0;
    page_error_ = 0;
}
