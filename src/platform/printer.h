#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QSizeF>

#include "basics/run_error.h"
#include "platform/print_device.h"
#include "platform/surface.h"

// The program-wide current printer: a device, its settings and the document being drawn on it, with
// the origin at the top left corner of the printable area.
//
// A page takes the settings in force at its first mark. A page that needs another device, form,
// bin, number of copies, duplex mode or quality than the one before it starts a new job. With no
// printer installed the names are empty, the sizes 0 and every setting is refused.
class Printer : public Surface {
public:
    Printer();
    ~Printer() override;

    // Another device starts from its defaults; the current one keeps its settings.
    void Select(std::shared_ptr<PrintDevice> device);
    // With settings that it has had before.
    void Select(std::shared_ptr<PrintDevice> device, const PrintSettings& settings);
    const std::shared_ptr<PrintDevice>& Device() const { return device_; }
    QString DeviceName() const;
    QString Port() const;
    QString DriverName() const;
    std::vector<PaperBin> Bins() const;

    const PrintSettings& Settings() const { return settings_; }
    // Back to the device's defaults and a fresh drawing state.
    void ResetSettings();
    bool SetPaperSize(int code);  // kPaperUserDefined keeps the sheet's size
    bool SetForm(const PaperForm& form);
    bool SetPaperBin(int code);  // one of Bins()
    bool SetCopies(int copies);
    bool SetDuplex(int mode);
    bool SetOrientation(int orientation);
    bool SetPrintQuality(int quality);

    // The whole sheet as it is read, in twips. Setting a side makes the size user-defined.
    int Width() const;
    int Height() const;
    bool SetWidth(int twips);
    bool SetHeight(int twips);
    // The same in millimetres, and its unprintable edges.
    QSizeF PaperSize() const;
    QMarginsF Margins() const;

    bool IsPrinter() const override { return true; }
    // Why no page can be drawn: there is no printer, it does not respond, or its margins leave
    // nothing of the sheet. Empty when a page can be.
    QString WhyNoPage() const;
    // 0 when no page can be drawn.
    double ScaleWidth() const override { return PrintableSize().width(); }
    double ScaleHeight() const override { return PrintableSize().height(); }

    // The name of the jobs started from now on.
    void SetJobName(const QString& name) { job_name_ = name; }
    // The page being drawn, from 1.
    int Page() const { return page_; }
    // Ends the page, even a blank one. A last page without marks is not printed.
    void NewPage();
    // Hands the document to the spooler; one without marks makes no job. Throws RunError when any
    // job of it was not accepted. Either way the printer is ready for the next document.
    void EndDoc();
    // Drops whatever was not handed over yet.
    void KillDoc();

    // A job of its own, passed to the device unchanged. Throws RunError when it was not accepted.
    void PrintRaw(const QString& name, const QByteArray& bytes);
    // The same with what a file holds, never all of it in memory at once.
    void PrintRawFrom(const QString& name, const QString& path);

private:
    class Job;

    template <typename Value>
    bool Set(Value PrintSettings::*setting, const Value& value, bool valid);
    bool SetSide(bool form_width, int twips);
    QSizeF PrintableSize() const;
    const DrawTarget& BeginMark() override;
    DrawTarget BeginPage();
    void SubmitJob();

    std::shared_ptr<PrintDevice> device_;
    PrintSettings settings_;
    QString job_name_;
    std::unique_ptr<Job> job_;
    int page_ = 1;
    int blank_pages_ = 0;  // ended without a mark and not yet in a job
    std::optional<DrawTarget> open_page_;
    std::optional<RunError> failure_;
};

// At first the system's default printer.
Printer& CurrentPrinter();

// The folder printers of $KARVANE_PRINTERS when that is set, else the queues of CUPS.
const PrintDevices& Printers();

// Throws RunError, naming the file, when $KARVANE_PRINTERS names a list that cannot be read: a
// document would otherwise fail for want of a printer.
void CheckPrinterList();

// Printers() is empty because the system that would list them did not answer.
bool PrintSystemUnreachable();
// Why Printers() is empty, in words for the end of a sentence: "no printer is installed", or that
// the print system cannot be reached.
QString WhyNoPrinter();

// Null when none is installed.
std::shared_ptr<PrintDevice> DefaultPrinter();

// Forgets all that is known about the printers and the open document, as if the process were new.
// The next call of CurrentPrinter or Printers asks the system again.
void ReloadPrinters();
