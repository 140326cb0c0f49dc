#include "winhelpers/printer_chooser.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "platform/messages.h"
#include "platform/printer.h"
#include "winhelpers/named.h"

namespace {

constexpr int kMostCopies = 9999;
constexpr int kSingleSided = 1;
constexpr double kStartMarginMm = 25;
constexpr double kLargestMarginMm = 200;

using Choices = std::initializer_list<std::pair<const char*, int>>;

void Offer(QComboBox* list, Choices choices) {
    for (const auto& [name, code] : choices) list->addItem(name, code);
}

void Choose(QComboBox* list, int code) {
    if (const int index = list->findData(code); index >= 0) list->setCurrentIndex(index);
}

int Chosen(const QComboBox* list, int fallback) {
    return list->currentIndex() < 0 ? fallback : list->currentData().toInt();
}

QGroupBox* Group(const QString& title,
                 std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    auto* box = new QGroupBox(title);
    auto* form = new QFormLayout(box);
    for (const auto& [caption, widget] : rows) {
        caption ? form->addRow(caption, widget) : form->addRow(widget);
    }
    return box;
}

QSpinBox* Counter(const char* name, int lowest, int highest, int value) {
    auto* box = Named<QSpinBox>(name);
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

}  // namespace

bool PrinterChooser::HavePrinters(bool warn) {
    if (!Printers().empty()) return true;
    if (!warn) return false;
    messages::Show(PrintSystemUnreachable() ? "The print system cannot be reached."
                                            : "No printer is installed.",
                   messages::Icon::Exclamation);
    return false;
}

PrinterChooser::PrinterChooser(QWidget* owner, const std::shared_ptr<PrintDevice>& start)
    : QDialog(owner),
      devices_(Printers()),
      groups_(new QGridLayout),
      printer_(Named<QComboBox>("printer")),
      driver_(Named<QLabel>("driver")),
      port_(Named<QLabel>("port")),
      paper_(Named<QComboBox>("paper")),
      bin_(Named<QComboBox>("bin")),
      quality_(Named<QComboBox>("quality")),
      orientation_(Named<QComboBox>("orientation")),
      duplex_(Named<QComboBox>("duplex")) {
    for (const auto& device : devices_) {
        printer_->addItem(device->DeviceName());
        if (device == start) printer_->setCurrentIndex(printer_->count() - 1);
    }
    driver_->setTextFormat(Qt::PlainText);
    port_->setTextFormat(Qt::PlainText);
    Offer(orientation_, {{"Portrait", kPortrait}, {"Landscape", kLandscape}});
    Offer(duplex_, {{"Single-sided", kSingleSided}, {"Horizontal turn", 2}, {"Vertical turn", 3}});
    ShowDevice();

    groups_->addWidget(
        Group("Printer", {{"&Name:", printer_}, {"Type:", driver_}, {"Where:", port_}}), 0, 0, 1,
        2);
    groups_->addWidget(
        Group("Paper", {{"Si&ze:", paper_}, {"&Source:", bin_}, {"&Quality:", quality_}}), 1, 0);
    groups_->addWidget(Group("Layout", {{"O&rientation:", orientation_}, {"Si&des:", duplex_}}), 1,
                       1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* page = new QVBoxLayout(this);
    page->addLayout(groups_);
    page->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(printer_, &QComboBox::currentIndexChanged, this, &PrinterChooser::ShowDevice);
}

void PrinterChooser::ShowDevice() {
    const PrintDevice& device = *devices_[printer_->currentIndex()];
    const PrintSettings defaults = device.Defaults();
    driver_->setText(device.DriverName());
    port_->setText(device.Port());

    forms_ = paper_forms::All();
    auto usual = std::ranges::find(forms_, defaults.form);
    if (usual == forms_.end()) usual = forms_.insert(forms_.end(), defaults.form);
    paper_->clear();
    for (const PaperForm& form : forms_) paper_->addItem(form.name);
    paper_->setCurrentIndex(static_cast<int>(usual - forms_.begin()));

    bin_->clear();
    for (const PaperBin& bin : device.Bins()) bin_->addItem(bin.name, bin.code);
    bin_->setEnabled(bin_->count() > 0);
    Choose(bin_, defaults.bin);

    quality_->clear();
    Offer(quality_, {{"Draft", -1}, {"Low", -2}, {"Medium", -3}, {"High", -4}});
    if (defaults.quality > 0) {
        quality_->addItem(QString("%1 dpi").arg(defaults.quality), defaults.quality);
    }
    Choose(quality_, defaults.quality);

    duplex_->setEnabled(device.CanDuplex());
    SetLayout(defaults.orientation, defaults.duplex);
}

void PrinterChooser::SetLayout(int orientation, int duplex) {
    Choose(orientation_, orientation);
    Choose(duplex_, duplex_->isEnabled() ? duplex : kSingleSided);
}

void PrinterChooser::SetCopies(int copies) { copies_->setValue(copies); }

void PrinterChooser::AddJobOptions(const PrintJobOptions& job, int min_page, int max_page) {
    job_ = job;
    const bool setup = job.flags & kPrintSetup;
    setWindowTitle(setup ? "Print Setup" : "Print");

    copies_ = Counter("copies", 1, kMostCopies, 1);
    collate_ = Named<QCheckBox>("collate", "Co&llate");
    collate_->setChecked(job.flags & kPrintCollate);
    QGroupBox* copies = Group("Copies", {{"Number of &copies:", copies_}, {nullptr, collate_}});
    if (setup) return groups_->addWidget(copies, 2, 0, 1, 2);

    groups_->addWidget(MakeRange(min_page, max_page), 2, 0);
    groups_->addWidget(copies, 2, 1);
    if (job.flags & kPrintHideToFile) return;
    to_file_ = Named<QCheckBox>("toFile", "Print to f&ile");
    to_file_->setChecked(job.flags & kPrintToFile);
    to_file_->setDisabled(job.flags & kPrintDisableToFile);
    groups_->addWidget(to_file_, 3, 0);
}

QGroupBox* PrinterChooser::MakeRange(int min_page, int max_page) {
    auto* all = Named<QRadioButton>("all", "&All");
    pages_ = Named<QRadioButton>("pages", "Pa&ges");
    selection_ = Named<QRadioButton>("selection", "S&election");
    from_ = Counter("from", min_page, max_page, job_.from);
    to_ = Counter("to", from_->value(), max_page, job_.to);
    connect(from_, &QSpinBox::valueChanged, to_, &QSpinBox::setMinimum);
    QGroupBox* box = Group("Print range", {{nullptr, all},
                                           {nullptr, selection_},
                                           {nullptr, pages_},
                                           {"&From:", from_},
                                           {"&To:", to_}});

    pages_->setDisabled((job_.flags & kPrintNoPageNumbers) || min_page >= max_page);
    selection_->setDisabled(job_.flags & kPrintNoSelection);
    for (QSpinBox* page : {from_, to_}) {
        page->setEnabled(false);
        connect(pages_, &QRadioButton::toggled, page, &QWidget::setEnabled);
    }
    all->setChecked(true);
    if (job_.flags & kPrintSelection && selection_->isEnabled()) selection_->setChecked(true);
    if (job_.flags & kPrintPageNumbers && pages_->isEnabled()) pages_->setChecked(true);
    return box;
}

void PrinterChooser::AddPageOptions(const PageSetupRequest& request) {
    setWindowTitle("Page Setup");
    const bool inches = request.units == PageSetupRequest::kInches;
    mm_per_unit_ = inches ? kMmPerInch : 1;
    const char* names[] = {"left", "top", "right", "bottom"};
    for (std::size_t i = 0; i < margins_.size(); ++i) {
        margins_[i] = Named<QDoubleSpinBox>(names[i]);
        margins_[i]->setSingleStep(inches ? 0.1 : 1);
        margins_[i]->setMaximum(kLargestMarginMm / mm_per_unit_);
        margins_[i]->setValue(inches ? 1 : kStartMarginMm);
    }
    QGroupBox* margins =
        Group(inches ? "Margins (inches)" : "Margins (millimetres)", {{"&Left:", margins_[0]},
                                                                      {"R&ight:", margins_[2]},
                                                                      {"&Top:", margins_[1]},
                                                                      {"&Bottom:", margins_[3]}});
    groups_->addWidget(margins, 2, 0, 1, 2);

    margins->setDisabled(request.disable_margins);
    orientation_->setDisabled(request.disable_orientation);
    paper_->parentWidget()->setDisabled(request.disable_paper);
    printer_->setDisabled(request.disable_printer);
}

PrinterSelection PrinterChooser::Selection() const {
    const auto& device = devices_[printer_->currentIndex()];
    const PrintSettings defaults = device->Defaults();
    return {device,
            {.form = forms_[paper_->currentIndex()],
             .bin = Chosen(bin_, defaults.bin),
             .copies = copies_ ? copies_->value() : defaults.copies,
             .duplex = Chosen(duplex_, defaults.duplex),
             .orientation = Chosen(orientation_, defaults.orientation),
             .quality = Chosen(quality_, defaults.quality)}};
}

PrintJobOptions PrinterChooser::Job() const {
    PrintJobOptions job = job_;
    const auto take = [&job](const QAbstractButton* button, int bit) {
        if (button) job.flags = button->isChecked() ? job.flags | bit : job.flags & ~bit;
    };
    take(collate_, kPrintCollate);
    take(to_file_, kPrintToFile);
    take(pages_, kPrintPageNumbers);
    take(selection_, kPrintSelection);
    if (pages_ && pages_->isChecked()) {
        job.from = from_->value();
        job.to = to_->value();
    }
    return job;
}

QMarginsF PrinterChooser::MinMargins() const {
    const auto [device, settings] = Selection();
    return device->Margins(settings) / mm_per_unit_;
}

QMarginsF PrinterChooser::Margins() const {
    const QMarginsF least = MinMargins();
    return {std::max(margins_[0]->value(), least.left()),
            std::max(margins_[1]->value(), least.top()),
            std::max(margins_[2]->value(), least.right()),
            std::max(margins_[3]->value(), least.bottom())};
}
