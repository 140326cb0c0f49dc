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
    fax_->wait_for_port = busy_port == BusyPort::Wait;
    fax_->local_id = kDefaultLocalId;
}

FaxSession::~FaxSession() = default;

std::int16_t FaxSession::DeterminePort() {
    if (const std::int16_t saved = SavedPort()) return saved;

    const bool was_visible = progress_ && progress_->isVisible();
    SetProgressText("Detecting Modem ...");
    Progress().show();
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
    Progress().ShowCancelButton();
    SetProgressText("Sending Fax...");
    Yield();
    if (!header_file.isEmpty()) AddHeaderPage(header_file);
    fax_->tone_dial = true;
    fax_->phone_number = QString(number).remove(' ');

    fax_->error = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) fax_->SetAction(kFaxSend);
    AwaitAction([&] { return SendProgress(number); }, QEventLoop::AllEvents);
    error_message_.clear();
    DescribeError(fax_->error);

    cancelled_ = false;
    fax_->SetAction(kFaxShutDown);
    AwaitWithoutInput("Shutting down");
    fax_->SetPortOpen(false);
    CloseProgress();
}

std::int16_t FaxSession::AddPage(const QString& filename, const QString& fax_path) {
    std::int16_t error = kNotAFaxModem;
    if (SavedPort() != 0) {
        fax_->picture_path = filename;
        fax_->fax_path = fax_path;
        fax_->overwrite = true;
        fax_->scale_width = true;
        fax_->error = 0;
        fax_->SetAction(kFaxAddPage);
        AwaitWithoutInput("Adding Page to Fax");
        error = fax_->error;
    }
    ++pages_given_;
    if (page_error_ == 0) page_error_ = error;
    DescribeError(error);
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
    fax_->port_number = port;
    fax_->speed = FaxControl::kMaxFaxSpeed;
    fax_->overwrite = true;
    fax_->scale_width = true;
    fax_->fax_path = fax_path;
    fax_->SetPortOpen(true);
    fax_->error = cancelled_ ? kFaxAborted : 0;
    if (!cancelled_) fax_->SetAction(kFaxInit);
    AwaitWithoutInput("Initialising Fax Modem on Port " + QString::number(port));
    if (fax_->error == 0 && LeadingNumber(fax_->modem_class) != 0) return;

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
    fax_->error = 0;
    fax_->scale_width = true;
    fax_->fax_path = fax_path;
    if (header_file.isEmpty()) {
        fax_->local_id = kDefaultLocalId;
    } else {
        AddHeaderPage(header_file);
    }
}

void FaxSession::DescribeError(std::int16_t code) {
    if (code == 0) return;
    const auto* entry = std::ranges::find(kErrorTexts, code, &ErrorText::code);
    error_message_ =
        entry != std::end(kErrorTexts) ? QString(entry->text) : QString("Fax error %1.").arg(code);
}

void FaxSession::AddHeaderPage(const QString& header_file) {
    const QString line = files::FirstLine(header_file);
    if (line.isEmpty()) return;
    fax_->local_id = line;
    fax_->header_centre = "From: " + line;
    fax_->page_headers = true;
}

void FaxSession::ShowFaxing() {
    SetProgressText("Faxing...");
    Progress().show();
    Yield();
}

void FaxSession::ShowDottedNow(const QString& text) {
    ShowDotted(text);
    Yield();
}

void FaxSession::AwaitWithoutInput(const QString& text) {
    AwaitAction([&] { return text; }, QEventLoop::ExcludeUserInputEvents);
}

std::int16_t FaxSession::ExportPage(const QString& fax_path) {
    if (SavedPort() == 0) return 0;
    fax_->picture_path = kExportFile;
    fax_->fax_path = fax_path;
    fax_->overwrite = true;
    fax_->page_number = 1;
    fax_->SetAction(kFaxExport);
    HandleEventsUntil([this] { return fax_->Action() == kFaxIdle; });
    return fax_->error;
}

bool FaxSession::FinishFaxFile(const QString& fax_path) {
    fax_->SetPortOpen(false);
    CloseProgress();
    const bool whole = page_error_ == 0 && pages_given_ > 0 &&
                       std::ssize(fax_file::Inspect(fax_path)) == pages_given_;
    if (whole) return true;

    DescribeError(page_error_ != 0 ? page_error_ : std::int16_t{kInvalidFaxFile});
    files::Remove(fax_path);
    messages::Show(
        "The fax will not be sent, because a page could not be added to it.\n\n" + error_message_,
        messages::Icon::Exclamation);
    return false;
}

ProgressWindow& FaxSession::Progress() {
    if (!progress_) {
        progress_ = std::make_unique<ProgressWindow>();
        progress_->SetSession(this);
    }
    return *progress_;
}

void FaxSession::SetProgressText(const QString& text) {
    Progress().SetText(cancelled_ ? "Cancelling, Please wait" : text);
}

void FaxSession::CloseProgress() { progress_.reset(); }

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
    ShowDottedNow(text());
    HandleEventsUntil([this] { return fax_->Action() == kFaxIdle; }, flags);
}

bool FaxSession::ProbePort(std::int16_t port) {
    fax_->error = 0;
    fax_->port_number = port;
    fax_->SetPortOpen(true);
    fax_->speed = FaxControl::kMaxFaxSpeed;
    fax_->SetAction(kFaxInit);
    AwaitWithoutInput("Testing Port " + QString::number(port));
    return fax_->error == 0;
}

QString FaxSession::SendProgress(const QString& number) const {
    if (fax_->page_number == 0) return "Calling remote fax number \"" + number + '"';
    const int percentage = fax_->PelRow() * 100 / std::max<int>(fax_->PelsHigh(), 1);
    return QString("Sending Page (%1, %2%)").arg(fax_->page_number).arg(percentage);
}

void FaxSession::StartCountingPages() {
    pages_given_ = 0;
    page_error_ = 0;
}
