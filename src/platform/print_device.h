#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QMarginsF>
#include <QString>

#include "platform/paper_forms.h"

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;
inline constexpr int kAutomaticBin = 7;

struct PaperBin {
    int code = 0;
    QString name;
};

struct PrintSettings {
    PaperForm form;
    int bin = kAutomaticBin;
    int copies = 1;
    int duplex = 1;  // 1 single-sided, 2 a horizontal page turn, 3 a vertical one
    int orientation = kPortrait;
    int quality = -3;  // -1 draft to -4 high, or dots an inch

    bool operator==(const PrintSettings&) const = default;
};

struct PrintJob {
    QString name;
    bool raw = false;
    // Unless raw, a PDF whose pages are whole sheets as they are read.
    QByteArray data;
    PrintSettings settings;
    // Raw only, in place of data: a file that goes to the spooler a piece at a time.
    QString file;
};

// One installed printer.
class PrintDevice {
public:
    virtual ~PrintDevice() = default;

    virtual QString DeviceName() const = 0;
    virtual QString Port() const = 0;
    virtual QString DriverName() const = 0;

    // False when the printer cannot be asked about its pages.
    virtual bool IsResponding() const = 0;
    virtual PrintSettings Defaults() const = 0;
    virtual std::vector<PaperBin> Bins() const = 0;
    virtual bool CanDuplex() const = 0;
    virtual int DotsPerInch(const PrintSettings& settings) const = 0;
    // The unprintable edges in millimetres, of the sheet as it is read.
    virtual QMarginsF Margins(const PrintSettings& settings) const = 0;

    // Returns once the spooler has the whole job; throws RunError otherwise.
    virtual void Submit(const PrintJob& job) = 0;
};

using PrintDevices = std::vector<std::shared_ptr<PrintDevice>>;

struct InstalledPrinters {
    PrintDevices devices;
    std::size_t default_index = 0;
    bool unreachable = false;  // the system that would list them did not answer
};
