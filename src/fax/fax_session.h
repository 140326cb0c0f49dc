#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QEventLoop>
#include <QString>

class FaxControl;
class ProgressWindow;

// A fax control with its own progress window; one operation at a time, and none throws. Whoever
// faxes owns an instance, and destroying it closes the window and the port.
//
// A fax is made by TakeFaxFileName, DeterminePort, InitFaxFile or InitFax, AddPage for every page
// and FinishFaxFile. Events are handled during an operation, the user's input only by SendFax.
class FaxSession {
public:
    // What initialising does while another session has the port.
    enum class BusyPort { Fail, Wait };

    static inline const QString kExportFile = QStringLiteral("kvxExport.bmp");

    explicit FaxSession(BusyPort busy_port = BusyPort::Fail);
    FaxSession(const FaxSession&) = delete;
    FaxSession& operator=(const FaxSession&) = delete;
    ~FaxSession();

    // The saved port, else the first where a modem answers, which is saved. With none the user is
    // told and the result is 0.
    std::int16_t DeterminePort();
    // After InitFax. ErrorMessage is empty afterwards when the fax was sent.
    void SendFax(const QString& number, const QString& header_file);
    // 0 when the page was added, else a fax error code. Pages are added only while a port is known.
    std::int16_t AddPage(const QString& filename, const QString& fax_path);
    void CancelFax();
    // `port` comes back as -1 when the modem cannot be had; pages can be added all the same.
    void InitFax(const QString& fax_path, std::int16_t& port);
    void InitFaxFile(const QString& header_file, const QString& fax_path);
    void DescribeError(std::int16_t code);
    void AddHeaderPage(const QString& header_file);
    void ShowFaxing();
    void ShowDottedNow(const QString& text);
    void AwaitWithoutInput(const QString& text);
    const QString& ErrorMessage() const { return error_message_; }
    // Writes page 1 to kExportFile; 0 or a fax error code.
    std::int16_t ExportPage(const QString& fax_path);

    // Ends the making of a fax and closes the progress window. True when the file holds every page
    // it was given, and at least one. Otherwise the file is deleted, the user has been told,
    // ErrorMessage says why, and the fax must not be queued.
    [[nodiscard]] bool FinishFaxFile(const QString& fax_path);

private:
    ProgressWindow& Progress();
    void SetProgressText(const QString& text);
    void CloseProgress();
    void ShowDotted(const QString& text);
    void AwaitAction(const std::function<QString()>& text, QEventLoop::ProcessEventsFlags flags);
    bool ProbePort(std::int16_t port);
    QString SendProgress(const QString& number) const;
    void StartCountingPages();

    std::unique_ptr<FaxControl> fax_;
    std::unique_ptr<ProgressWindow> progress_;
    QString error_message_;
    std::int16_t dots_ = 0;
    int pages_given_ = 0;
    std::int16_t page_error_ = 0;  // of the first page that was not added
    bool cancelled_ = false;       // until the call it was meant for has ended
};
