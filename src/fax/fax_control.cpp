#include "fax/fax_control.h"

#include <algorithm>

#include <QFile>
#include <QRegularExpression>

#include "basics/status_channel.h"
#include "platform/paths.h"
#include "platform/picture_loader.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kPortRetry = 200ms;
// For dialling and for the exchanges around a page; the page itself gets the slowest modem's time.
constexpr auto kPatience = 4min;
constexpr int kSlowestSpeed = 2400;
// efax would send a rejected page again without end.
constexpr int kMostAttempts = 4;

constexpr int kIdLength = 20;
constexpr int kHeaderColumns = 132;

// By efax's status.
constexpr std::int16_t kSendOutcomes[] = {
    0, kPhoneBusy, kFaxNotConnected, kFaxIncomplete, kFaxTimedOut, kFaxAborted, kFaxIncomplete,
};

QByteArray Printable(QString text) {
    static const QRegularExpression kControl(R"([\x00-\x1f\x7f-\x9f])");
    return text.replace(kControl, " ").toLatin1();
}

// A class 2 modem gets the identification inside a command, between quotation marks.
QByteArray Identification(const QString& text) {
    return Printable(text).replace('"', '\'').left(kIdLength);
}

}  // namespace

std::optional<QByteArray> DialString(const QString& number) {
    static const QRegularExpression kPunctuation("[-.()/]");
    // efax would cut a longer number short.
    static const QRegularExpression kDiallable(R"(\A(?=.*[0-9])[0-9+*#,Ww]{1,120}\z)");
    const QString dialled = QString(number).remove(kPunctuation);
    if (!kDiallable.match(dialled).hasMatch()) return std::nullopt;
    return dialled.toLatin1().toUpper();
}

FaxControl::FaxControl() {
    port_retry_.setSingleShot(true);
    QObject::connect(&port_retry_, &QTimer::timeout, [this] { Initialise(); });
    watchdog_.setSingleShot(true);
    QObject::connect(&watchdog_, &QTimer::timeout, [this] { Abort(kFaxTimedOut); });
    efax_.on_message = [this](const QString& message) { OnMessage(message); };
    efax_.on_ended = [this](Efax::Status status) { OnEnded(status); };
}

void FaxControl::SetAction(FaxAction action) {
    if (action_ != kFaxIdle) {
        if (action == kFaxShutDown) Abort(kFaxAborted);
        return;
    }
    action_ = action;
    abort_reason_ = 0;
    switch (action) {
        case kFaxInit:
            return Initialise();
        case kFaxSend:
            return Send();
        case kFaxAddPage:
            return AddPage();
        case kFaxExport:
            return Export();
        default:
            action_ = kFaxIdle;  // every run of efax leaves the modem on the hook
    }
}

void FaxControl::SetPortOpen(bool open) {
    port_.reset();
    if (open) port_.emplace(port_number);
}

std::int16_t FaxControl::PelsHigh() const {
    const auto* page = PageBeingSent();
    return static_cast<std::int16_t>(page ? page->rows : 0);
}

std::int16_t FaxControl::PelRow() const {
    const auto* page = PageBeingSent();
    if (!page || attempts_ == 0) return 0;
    const qint64 bytes_gone = page_time_.elapsed() * speed / 8000;
    const qint64 rows = page->rows * bytes_gone / std::max<qint64>(page->bytes, 1);
    return static_cast<std::int16_t>(std::clamp<qint64>(rows, 0, page->rows - 1));
}

void FaxControl::Initialise() {
    modem_class.clear();
    if (!PortOpen()) return End(kNotAFaxModem);
    if (!port_->TryLock()) return wait_for_port ? port_retry_.start(kPortRetry) : End(kPhoneBusy);
    if (!efax_.Start(port_->Device(), {"-T"})) return End(kNotAFaxModem);
    watchdog_.start(kPatience);
}

void FaxControl::Send() {
    page_number = 0;
    pages_confirmed_ = attempts_ = 0;
    const auto number = DialString(phone_number);
    if (!number) return End(kNoPhoneNumber);
    // efax reports success for a file that is missing, empty or corrupt.
    pages_ = fax_file::Inspect(fax_path);
    if (pages_.empty()) return End(kInvalidFaxFile);
    if (!PortOpen() || !port_->TryLock()) return End(kNotAFaxModem);

    const QByteArrayList arguments = {"-l",
                                      Identification(local_id),
                                      "-h",
                                      HeaderLine(),
                                      "-t",
                                      (tone_dial ? "T" : "P") + *number,
                                      QFile::encodeName(paths::ToHost(fax_path))};
    if (!efax_.Start(port_->Device(), arguments)) return End(kNotAFaxModem);
    watchdog_.start(kPatience);
}

void FaxControl::Abort(FaxErrorCode reason) {
    if (abort_reason_ == 0) abort_reason_ = reason;
    if (efax_.IsRunning()) return efax_.Stop();
    End(reason);
}

void FaxControl::AddPage() {
    const QImage page = fax_file::ToFaxPage(PictureLoader().Load(picture_path), scale_width);
    End(fax_file::AppendPage(fax_path, page) ? 0 : kFaxImageError);
}

void FaxControl::Export() {
    const QImage page = fax_file::ReadPage(fax_path, page_number);
    if (page.isNull()) return End(kInvalidFaxFile);
    const bool allowed = overwrite || !paths::Exists(picture_path);
    End(allowed && page.save(paths::ToHost(picture_path), "BMP") ? 0 : kFaxImageError);
}

void FaxControl::End(std::int16_t code) {
    port_retry_.stop();
    watchdog_.stop();
    error = code;
    action_ = kFaxIdle;
}

// To efax this is a format, whose first number is the page's. Its second would count files.
QByteArray FaxControl::HeaderLine() const {
    if (!page_headers) return "";
    const QByteArray centre = Printable(header_centre).left(kHeaderColumns - 50);
    QByteArray line = StatusTime().toLatin1().leftJustified((kHeaderColumns - centre.size()) / 2);
    line = (line + centre).leftJustified(kHeaderColumns - 10);
    return line.replace("%", "%%") + "Page %d";
}

const fax_file::PageInfo* FaxControl::PageBeingSent() const {
    if (action_ != kFaxSend || page_number < 1 || page_number > std::ssize(pages_)) {
        return nullptr;
    }
    return &pages_[page_number - 1];
}

void FaxControl::OnMessage(const QString& message) {
    if (message.startsWith("using ")) {
        modem_class = message.section("in class ", -1).trimmed();
    } else if (message == "connected") {
        page_number = 1;
    } else if (message.startsWith("header:[")) {
        OnPageStarted();
    } else if (message.startsWith("sent -> ")) {
        ++pages_confirmed_;
        attempts_ = 0;
        if (pages_confirmed_ < std::ssize(pages_)) ++page_number;
    }
}

void FaxControl::OnPageStarted() {
    if (++attempts_ > kMostAttempts) return Abort(kFaxTimedOut);
    page_time_.start();
    if (const auto* page = PageBeingSent()) {
        watchdog_.start(kPatience + std::chrono::seconds(page->bytes * 8 / kSlowestSpeed));
    }
}

void FaxControl::OnEnded(Efax::Status status) {
    // A fax that got through before it could be stopped was sent.
    if (action_ == kFaxSend && status == Efax::kDone) return End(0);
    if (abort_reason_ != 0) return End(abort_reason_);
    if (action_ == kFaxSend) return End(kSendOutcomes[status]);
    if (status == Efax::kDone) return End(0);
    End(status == Efax::kDeadPort ? kFaxTimedOut : kNotAFaxModem);
}
