#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include "fax/efax.h"
#include "fax/fax_file.h"
#include "platform/serial_port.h"

enum FaxAction : std::int16_t {
    kFaxIdle = 0,
    kFaxInit = 1,
    kFaxSend = 3,
    kFaxShutDown = 4,  // also cancels the action under way
    kFaxAddPage = 6,
    kFaxExport = 7,
};

enum FaxErrorCode : std::int16_t {
    kNotAFaxModem = 32000,
    kFaxTimedOut = 32001,
    kNoPhoneNumber = 32002,
    kInvalidFaxFile = 32003,
    kFaxAborted = 32004,
    kFaxCancelPending = 32005,
    kTooManyFaxControls = 32006,
    kFaxNotConnected = 32007,
    kFaxImageError = 32008,
    kPhoneBusy = 32009,
    kFaxIncomplete = 32012,
};

// The fax control: set the properties, start an action, and handle events until Action() is idle
// again. `error` then tells the outcome. Every action ends by itself.
class FaxControl {
public:
    static constexpr std::int16_t kMaxFaxSpeed = 14400;

    std::int16_t error = 0;
    std::int16_t port_number = 0;
    std::int16_t speed = kMaxFaxSpeed;
    // While another control has the port, initialising waits in place of failing.
    bool wait_for_port = false;
    QString modem_class;  // of the modem, once initialised

    QString fax_path;
    QString picture_path;
    bool overwrite = false;    // an export may replace an existing picture
    bool scale_width = false;  // a wide page is fitted, not cropped

    QString local_id;
    QString header_centre;
    bool page_headers = false;
    bool tone_dial = true;
    QString phone_number;
    // The page to export, or the one being sent: 0 until the far end answers.
    std::int16_t page_number = 0;

    FaxControl();

    FaxAction Action() const { return action_; }
    // Only a shut-down is taken while an action is under way.
    void SetAction(FaxAction action);

    bool PortOpen() const { return port_ && port_->IsOpen(); }
    void SetPortOpen(bool open);

    // The rows of the page being sent, and an estimate of how many have gone.
    std::int16_t PelsHigh() const;
    std::int16_t PelRow() const;

private:
    void Initialise();
    void Send();
    void Abort(FaxErrorCode reason);
    void AddPage();
    void Export();
    void End(std::int16_t code);

    QByteArray HeaderLine() const;
    const fax_file::PageInfo* PageBeingSent() const;
    void OnMessage(const QString& message);
    void OnPageStarted();
    void OnEnded(Efax::Status status);

    FaxAction action_ = kFaxIdle;
    std::int16_t abort_reason_ = 0;
    std::optional<SerialPort> port_;
    QTimer port_retry_;
    QTimer watchdog_;
    Efax efax_;

    std::vector<fax_file::PageInfo> pages_;
    int pages_confirmed_ = 0;
    int attempts_ = 0;  // at the page being sent
    QElapsedTimer page_time_;
};

// What the modem is to dial: digits and "+*#,W", with "-.()/" dropped. Nothing when the number
// holds anything else, which could be a command to the modem, or no digit.
std::optional<QByteArray> DialString(const QString& number);
