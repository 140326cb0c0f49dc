#include "platform/printer.h"

#include <algorithm>
#include <utility>

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

#include "basics/numbers.h"
#include "platform/cups_printers.h"
#include "platform/folder_printers.h"

namespace {

const QString kUserDefinedForm = QStringLiteral("User-defined");

QString AsSentence(QString words) {
    if (!words.isEmpty()) words[0] = words[0].toUpper();
    return words;
}

int TwipsFromMm(double mm) { return ClampToLong(mm * kTwipsPerInch / kMmPerInch); }

int ThousandthsFromTwips(int twips) {
    // A twip is coarser than that, and 100 mm should come back as 100 mm.
    return ClampToLong(RoundHalfEven(twips * kMmPerInch / kTwipsPerInch * 20) * 50);
}

}  // namespace

// The pages that go to the spooler together. They are kept in memory: the PDF writer would not tell
// of a failed write.
class Printer::Job {
public:
    Job(std::shared_ptr<PrintDevice> device, const PrintSettings& settings, const QString& name)
        : device_(std::move(device)),
          job_{name, false, {}, settings, {}},
          buffer_(&job_.data),
          writer_(&buffer_) {
        buffer_.open(QIODevice::WriteOnly);
        writer_.setTitle(name);
        writer_.setCreator(QCoreApplication::applicationName());
        writer_.setResolution(device_->DotsPerInch(settings));
    }

    // Only the orientation may change from page to page.
    bool Suits(const PrintDevice& device, PrintSettings settings) const {
        settings.orientation = job_.settings.orientation;
        return &device == device_.get() && settings == job_.settings;
    }

    DrawTarget AddPage(QSizeF paper, QMarginsF margins) {
        const QPageSize size(paper, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
        writer_.setPageLayout({size, QPageLayout::Portrait, {}});
        last_paper_ = paper;
        const bool added = painter_.isActive() ? writer_.newPage() : painter_.begin(&writer_);
        if (!added) throw RunError(RunError::kPrinterError);
        painter_.setRenderHint(QPainter::LosslessImageRendering);

        const double dot = kMmPerInch / writer_.resolution();
        const QPointF origin(margins.left(), margins.top());
        return {&painter_,
                QTransform::fromScale(1 / dot, 1 / dot).translate(origin.x(), origin.y()),
                {-origin, paper},
                dot,
                dot,
                true};
    }

    void AddBlankPages(int count) {
        while (count-- > 0) AddPage(last_paper_, {});
    }

    void Submit() {
        if (!painter_.end()) throw RunError(RunError::kPrinterError);
        device_->Submit(job_);
    }

private:
    std::shared_ptr<PrintDevice> device_;
    PrintJob job_;
    QBuffer buffer_;
    QPdfWriter writer_;
    QPainter painter_;
    QSizeF last_paper_;
};

Printer::Printer() : job_name_(QCoreApplication::applicationName()) {}

Printer::~Printer() = default;

void Printer::Select(std::shared_ptr<PrintDevice> device) {
    if (device == device_) return;
    device_ = std::move(device);
    settings_ = device_ ? device_->Defaults() : PrintSettings{};
}

void Printer::Select(std::shared_ptr<PrintDevice> device, const PrintSettings& settings) {
    device_ = std::move(device);
    settings_ = settings;
}

QString Printer::DeviceName() const { return device_ ? device_->DeviceName() : QString(); }

QString Printer::Port() const { return device_ ? device_->Port() : QString(); }

QString Printer::DriverName() const { return device_ ? device_->DriverName() : QString(); }

std::vector<PaperBin> Printer::Bins() const {
    return device_ ? device_->Bins() : std::vector<PaperBin>();
}

void Printer::ResetSettings() {
    Select(std::exchange(device_, nullptr));
    ResetState();
}

bool Printer::SetPaperSize(int code) {
    if (code == kPaperUserDefined) {
        return SetForm({kUserDefinedForm, settings_.form.width, settings_.form.height});
    }
    const std::optional<PaperForm> form = paper_forms::Standard(code);
    return form && SetForm(*form);
}

template <typename Value>
bool Printer::Set(Value PrintSettings::*setting, const Value& value, bool valid) {
    if (!device_ || !valid) return false;
    settings_.*setting = value;
    return true;
}

bool Printer::SetForm(const PaperForm& form) {
    return Set(&PrintSettings::form, form,
               paper_forms::IsValidSide(form.width) && paper_forms::IsValidSide(form.height));
}

bool Printer::SetPaperBin(int code) {
    return Set(&PrintSettings::bin, code, std::ranges::count(Bins(), code, &PaperBin::code) > 0);
}

bool Printer::SetCopies(int copies) {
    return Set(&PrintSettings::copies, copies, copies >= 1 && copies <= 9999);
}

bool Printer::SetDuplex(int mode) {
    const bool both_sides = (mode == 2 || mode == 3) && device_ && device_->CanDuplex();
    return Set(&PrintSettings::duplex, mode, mode == 1 || both_sides);
}

bool Printer::SetOrientation(int orientation) {
    return Set(&PrintSettings::orientation, orientation,
               orientation == kPortrait || orientation == kLandscape);
}

bool Printer::SetPrintQuality(int quality) {
    return Set(&PrintSettings::quality, quality, quality >= -4 && quality != 0);
}

int Printer::Width() const { return TwipsFromMm(PaperSize().width()); }

int Printer::Height() const { return TwipsFromMm(PaperSize().height()); }

bool Printer::SetWidth(int twips) { return SetSide(settings_.orientation == kPortrait, twips); }

bool Printer::SetHeight(int twips) { return SetSide(settings_.orientation != kPortrait, twips); }

bool Printer::SetSide(bool form_width, int twips) {
    PaperForm form{kUserDefinedForm, settings_.form.width, settings_.form.height};
    (form_width ? form.width : form.height) = ThousandthsFromTwips(twips);
    return SetForm(form);
}

QSizeF Printer::PaperSize() const {
    const QSizeF size = QSizeF(settings_.form.width, settings_.form.height) / 1000;
    return settings_.orientation == kLandscape ? size.transposed() : size;
}

QMarginsF Printer::Margins() const { return device_ ? device_->Margins(settings_) : QMarginsF(); }

QSizeF Printer::PrintableSize() const {
    if (!device_ || !device_->IsResponding()) return {0, 0};
    return PaperSize().shrunkBy(Margins()).expandedTo({0, 0});
}

const DrawTarget& Printer::BeginMark() {
    if (open_page_) return *open_page_;
    try {
        return open_page_.emplace(BeginPage());
    } catch (const RunError& error) {
        if (!failure_) failure_ = error;
        return open_page_.emplace();
    }
}

QString Printer::WhyNoPage() const {
    if (!device_) return AsSentence(WhyNoPrinter());
    if (!device_->IsResponding()) return DeviceName() + " is not responding";
    if (!PrintableSize().isEmpty()) return {};
    const QSizeF paper = PaperSize();
    return QStringLiteral("Nothing of the %1 x %2 mm page fits on %3, whose margins leave no room")
        .arg(paper.width(), 0, 'g', 5)
        .arg(paper.height(), 0, 'g', 5)
        .arg(DeviceName());
}

DrawTarget Printer::BeginPage() {
    if (const QString why = WhyNoPage(); !why.isEmpty()) {
        throw RunError(RunError::kPrinterError, why);
    }

    if (job_ && !job_->Suits(*device_, settings_)) SubmitJob();
    if (!job_) job_ = std::make_unique<Job>(device_, settings_, job_name_);
    for (; blank_pages_ > 0; --blank_pages_) job_->AddPage(PaperSize(), {});
    return job_->AddPage(PaperSize(), Margins());
}

void Printer::NewPage() {
    if (!open_page_) ++blank_pages_;
    open_page_.reset();
    ++page_;
    MoveTo(0, 0);
}

void Printer::SubmitJob() {
    const std::unique_ptr<Job> job = std::move(job_);
    try {
        job->AddBlankPages(std::exchange(blank_pages_, 0));
        job->Submit();
    } catch (const RunError& error) {
        if (!failure_) failure_ = error;
    }
}

void Printer::EndDoc() {
    if (job_) SubmitJob();
    const std::optional<RunError> failure = failure_;
    KillDoc();
    if (failure) throw *failure;
}

void Printer::KillDoc() {
    open_page_.reset();
    job_.reset();
    failure_.reset();
    blank_pages_ = 0;
    page_ = 1;
    MoveTo(0, 0);
}

void Printer::PrintRaw(const QString& name, const QByteArray& bytes) {
    if (!device_) throw RunError(RunError::kPrinterError, AsSentence(WhyNoPrinter()));
    PrintJob job{name, true, bytes, settings_, {}};
    job.settings.copies = 1;
    device_->Submit(job);
}

void Printer::PrintRawFrom(const QString& name, const QString& path) {
    if (!device_) throw RunError(RunError::kPrinterError, AsSentence(WhyNoPrinter()));
    PrintJob job{name, true, {}, settings_, path};
    job.settings.copies = 1;
    device_->Submit(job);
}

namespace {

std::optional<InstalledPrinters> installed;

// The one object stays for the life of the process, so that references to it do too.
Printer& ThePrinter() {
    static Printer printer;
    // An open document must go before the application does.
    [[maybe_unused]] static const bool registered = (qAddPostRoutine(ReloadPrinters), true);
    return printer;
}

}  // namespace

const PrintDevices& Printers() {
    if (!installed) {
        const QString file = qEnvironmentVariable("KARVANE_PRINTERS");
        installed = file.isEmpty() ? CupsPrinters() : FolderPrinters(file);
        if (installed->default_index < installed->devices.size()) {
            ThePrinter().Select(installed->devices[installed->default_index]);
        }
    }
    return installed->devices;
}

void CheckPrinterList() {
    const QString file = qEnvironmentVariable("KARVANE_PRINTERS");
    if (file.isEmpty()) return;
    if (const QString fault = FolderPrintersFault(file); !fault.isEmpty()) {
        throw RunError(RunError::kFileAccess, fault);
    }
}

bool PrintSystemUnreachable() {
    Printers();
    return installed->unreachable;
}

QString WhyNoPrinter() {
    return PrintSystemUnreachable() ? "the print system cannot be reached"
                                    : "no printer is installed";
}

std::shared_ptr<PrintDevice> DefaultPrinter() {
    const PrintDevices& devices = Printers();
    return installed->default_index < devices.size() ? devices[installed->default_index] : nullptr;
}

Printer& CurrentPrinter() {
    Printers();
    return ThePrinter();
}

void ReloadPrinters() {
    installed.reset();
    Printer& printer = ThePrinter();
    printer.KillDoc();
    printer.Select(nullptr);
    printer.ResetState();
    printer.SetJobName(QCoreApplication::applicationName());
}
