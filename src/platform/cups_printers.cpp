#include "platform/cups_printers.h"

#include <cups/cups.h>

#include <algorithm>
#include <optional>

#include <QHash>
#include <QRegularExpression>

#include "basics/run_error.h"
#include "platform/cups_capabilities.h"
#include "platform/cups_request.h"

namespace {

using Medium = CupsCapabilities::Medium;

constexpr double kLengthsPerMm = 100;

void AddKeyword(ipp_t* job, const char* name, const char* value) {
    ippAddString(job, IPP_TAG_JOB, IPP_TAG_KEYWORD, name, nullptr, value);
}

void AddInteger(ipp_t* job, const char* name, int value) {
    ippAddInteger(job, IPP_TAG_JOB, IPP_TAG_INTEGER, name, value);
}

void AddDriverOption(ipp_t* job, const char* name, const QString& choice) {
    ippAddString(job, IPP_TAG_JOB, IPP_TAG_NAME, name, nullptr, qPrintable(choice));
}

// Some queues obey the source only inside this collection.
void AddMedium(ipp_t* job, const Medium& medium, const QByteArray& source) {
    const IppMessage size(ippNew());
    AddInteger(size.get(), "x-dimension", medium.size.width());
    AddInteger(size.get(), "y-dimension", medium.size.height());

    const IppMessage collection(ippNew());
    ippAddCollection(collection.get(), IPP_TAG_JOB, "media-size", size.get());
    AddInteger(collection.get(), "media-left-margin", medium.margins.left());
    AddInteger(collection.get(), "media-top-margin", medium.margins.top());
    AddInteger(collection.get(), "media-right-margin", medium.margins.right());
    AddInteger(collection.get(), "media-bottom-margin", medium.margins.bottom());
    if (!source.isEmpty()) AddKeyword(collection.get(), "media-source", source);
    ippAddCollection(job, IPP_TAG_JOB, "media-col", collection.get());

    // Left alone, the scheduler takes a listed size that is near: 4 x 2 inches for 100 x 50 mm.
    if (medium.kind == Medium::Custom) {
        const QString name = QString("Custom.%1x%2mm")
                                 .arg(medium.size.width() / kLengthsPerMm)
                                 .arg(medium.size.height() / kLengthsPerMm);
        AddDriverOption(job, "PageSize", name);
    }
}

// The filters turn each page that lies across its sheet, and only those. Asking for landscape would
// also turn the portrait pages of a job, so the request is always for portrait.
void AddPlacement(ipp_t* job, const PrintSettings& settings, const Medium& medium) {
    AddKeyword(job, "print-scaling", "none");
    AddKeyword(job, "position", "top-left");
    ippAddInteger(job, IPP_TAG_JOB, IPP_TAG_ENUM, "orientation-requested", IPP_ORIENT_PORTRAIT);
    if (medium.kind == Medium::StandIn && settings.orientation == kPortrait) {
        ippAddBoolean(job, IPP_TAG_JOB, "pdfAutoRotate", false);
    }
}

void AddQuality(ipp_t* job, int quality, const CupsCapabilities& queue) {
    constexpr int kMedium = -3;
    if (quality > 0) {
        const int dpi = queue.ResolutionFor(quality);
        ippAddResolution(job, IPP_TAG_JOB, "printer-resolution", IPP_RES_PER_INCH, dpi, dpi);
        // A queue with a driver knows it only under the driver's own name.
        AddDriverOption(job, "Resolution", QString("%1dpi").arg(dpi));
    } else if (quality != kMedium) {
        ippAddInteger(job, IPP_TAG_JOB, IPP_TAG_ENUM, "print-quality",
                      quality < kMedium ? IPP_QUALITY_HIGH : IPP_QUALITY_DRAFT);
    }
}

// Empty for the automatic bin, which leaves the choice to the queue's own default.
QByteArray SourceKeyword(int bin, const CupsCapabilities& queue) {
    for (const CupsCapabilities::Source& source : queue.sources) {
        if (source.bin.code == bin && bin != kAutomaticBin) return source.keyword;
    }
    return {};
}

void AddSettings(ipp_t* job, const PrintSettings& settings, const CupsCapabilities& queue) {
    const Medium medium = queue.MediumFor(settings.form);
    AddMedium(job, medium, SourceKeyword(settings.bin, queue));
    AddPlacement(job, settings, medium);
    AddQuality(job, settings.quality, queue);
    AddInteger(job, "copies", settings.copies);
    AddKeyword(job, "multiple-document-handling", "separate-documents-collated-copies");
    if (queue.duplex) AddKeyword(job, "sides", kCupsSides.value(settings.duplex - 1, "one-sided"));
}

// The scheduler takes no control characters, and at most 255 bytes.
QByteArray JobName(const QString& name) {
    static const QRegularExpression kControl("\\p{Cc}");
    return name.isEmpty() ? "Document" : name.right(80).replace(kControl, " ").toUtf8();
}

QString WithoutCredentials(QString uri) {
    static const QRegularExpression kCredentials("(?<=://)[^/]*@");
    return uri.remove(kCredentials);
}

class CupsPrinter : public PrintDevice {
public:
    CupsPrinter(QString name, QString port, QString driver)
        : name_(std::move(name)), port_(std::move(port)), driver_(std::move(driver)) {}

    QString DeviceName() const override { return name_; }
    QString Port() const override { return port_; }
    QString DriverName() const override { return driver_; }

    bool IsResponding() const override {
        Capabilities();
        return !failure_;
    }
    PrintSettings Defaults() const override { return Capabilities().defaults; }
    bool CanDuplex() const override { return Capabilities().duplex; }
    int DotsPerInch(const PrintSettings& settings) const override {
        return Capabilities().ResolutionFor(settings.quality);
    }
    std::vector<PaperBin> Bins() const override;
    QMarginsF Margins(const PrintSettings& settings) const override;
    void Submit(const PrintJob& job) override;

private:
    const CupsCapabilities& Capabilities() const;

    QString name_, port_, driver_;
    mutable std::optional<CupsCapabilities> capabilities_;
    mutable std::optional<RunError> failure_;
};

// The scheduler is asked once, whatever it answers.
const CupsCapabilities& CupsPrinter::Capabilities() const {
    if (capabilities_) return *capabilities_;
    try {
        capabilities_ = CupsCapabilities::Of(name_);
    } catch (const RunError& error) {
        failure_ = error;
        capabilities_.emplace().defaults.form = *paper_forms::Standard(kPaperA4);
    }
    return *capabilities_;
}

std::vector<PaperBin> CupsPrinter::Bins() const {
    std::vector<PaperBin> bins;
    for (const CupsCapabilities::Source& source : Capabilities().sources) {
        bins.push_back(source.bin);
    }
    return bins;
}

QMarginsF CupsPrinter::Margins(const PrintSettings& settings) const {
    const QMarginsF fed =
        QMarginsF(Capabilities().MediumFor(settings.form).margins) / kLengthsPerMm;
    if (settings.orientation != kLandscape) return fed;
    // A driver may turn the page either way, and the scheduler does not say which.
    const double sides = std::max(fed.top(), fed.bottom());
    const double ends = std::max(fed.left(), fed.right());
    return {sides, ends, sides, ends};
}

void CupsPrinter::Submit(const PrintJob& job) {
    CupsRequest request(IPP_OP_PRINT_JOB, name_);
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                 JobName(job.name));
    ippAddString(request.get(), IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr,
                 job.raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF);
    if (!job.raw) {
        if (!IsResponding()) throw *failure_;
        AddSettings(request.get(), job.settings, Capabilities());
    }
    if (job.file.isEmpty()) {
        request.Send(job.data);
    } else {
        request.Send(files::OpenToRead(job.file));
    }
}

// The answer has a group of attributes for each queue.
PrintDevices Queues() {
    CupsRequest request(IPP_OP_CUPS_GET_PRINTERS);
    request.AskFor({"printer-name", "device-uri", "printer-make-and-model"});
    const IppMessage answer = request.Send();

    PrintDevices queues;
    for (ipp_attribute_t* at = ippFirstAttribute(answer.get()); at;
         at = ippNextAttribute(answer.get())) {
        QHash<QByteArray, QString> queue;
        for (; at && ippGetName(at); at = ippNextAttribute(answer.get())) {
            queue[ippGetName(at)] = QString::fromUtf8(ippGetString(at, 0, nullptr));
        }
        if (queue.contains("printer-name")) {
            queues.push_back(std::make_shared<CupsPrinter>(
                queue.value("printer-name"), WithoutCredentials(queue.value("device-uri")),
                queue.value("printer-make-and-model")));
        }
        if (!at) break;
    }
    return queues;
}

}  // namespace

InstalledPrinters CupsPrinters() {
    InstalledPrinters installed;
    try {
        installed.devices = Queues();
    } catch (const CupsUnreachable&) {
        installed.unreachable = true;
        return installed;
    } catch (const RunError&) {
        return {};  // a scheduler without queues
    }
    const QString preferred = CupsDefaultQueue();
    for (std::size_t i = 0; i < installed.devices.size(); ++i) {
        if (installed.devices[i]->DeviceName() == preferred) installed.default_index = i;
    }
    return installed;
}
