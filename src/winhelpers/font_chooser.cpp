#include "winhelpers/font_chooser.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "basics/numbers.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/picture_surface.h"
#include "winhelpers/named.h"

namespace {

constexpr int kLargestSize = 2160;
constexpr int kSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
constexpr QSize kSampleSize{300, 90};

// The row of a style is the sum of these.
constexpr int kItalic = 1;
constexpr int kBold = 2;

constexpr struct {
    const char* name;
    Colour colour;
} kColours[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Grey", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

void AddColour(QComboBox* list, const QString& name, Colour colour) {
    QPixmap swatch(16, 16);
    swatch.fill(ToQColor(colour));
    list->addItem(swatch, name, colour);
}

QVBoxLayout* Column(const QString& caption, std::initializer_list<QWidget*> widgets) {
    auto* label = new QLabel(caption);
    label->setBuddy(*widgets.begin());
    auto* column = new QVBoxLayout;
    column->addWidget(label);
    for (QWidget* widget : widgets) column->addWidget(widget);
    return column;
}

// A click fills the box; typing selects the same entry, or scrolls to the first that starts so.
void Couple(QLineEdit* box, QListWidget* list) {
    QObject::connect(list, &QListWidget::currentTextChanged, box, [box](const QString& text) {
        if (!text.isEmpty() && text != box->text()) box->setText(text);
    });
    const auto follow = [box, list] {
        const QSignalBlocker quiet(list);
        list->setCurrentItem(list->findItems(box->text(), Qt::MatchFixedString).value(0));
        if (auto* near = list->findItems(box->text(), Qt::MatchStartsWith).value(0)) {
            list->scrollToItem(list->currentItem() ? list->currentItem() : near);
        }
        list->viewport()->update();
    };
    QObject::connect(box, &QLineEdit::textChanged, list, follow);
    // Scrolling needs the list's final size.
    QTimer::singleShot(0, list, follow);
}

}  // namespace

FontChooser::FontChooser(const FontRequest& request)
    : QDialog(request.owner),
      smallest_(std::clamp(request.min_size, 1, kLargestSize)),
      largest_(request.max_size > 0 ? std::min(request.max_size, kLargestSize) : kLargestSize),
      name_(Named<QLineEdit>("fontName", this)),
      names_(Named<QListWidget>("fontNames", this)),
      styles_(Named<QListWidget>("fontStyles", this)),
      size_(Named<QLineEdit>("fontSize", this)),
      sizes_(Named<QListWidget>("fontSizes", this)),
      strike_(Named<QCheckBox>("strikeout", "Stri&keout")),
      underline_(Named<QCheckBox>("underline", "&Underline")),
      colours_(Named<QComboBox>("colour")),
      sample_(Named<QLabel>("sample")) {
    setWindowTitle("Font");
    OfferFaces(request.font);
    OfferSizes(request.font.size);

    auto* lists = new QHBoxLayout;
    lists->addLayout(Column("&Font:", {name_, names_}), 1);
    lists->addLayout(Column("Font st&yle:", {styles_}));
    lists->addLayout(Column("&Size:", {size_, sizes_}));

    auto* sample_box = new QGroupBox("Sample");
    sample_->setFixedSize(kSampleSize);
    (new QVBoxLayout(sample_box))->addWidget(sample_, 0, Qt::AlignCenter);
    auto* lower = new QHBoxLayout;
    QGroupBox* effects = MakeEffects(request);
    lower->addWidget(effects);
    lower->addWidget(sample_box, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* page = new QVBoxLayout(this);
    page->addLayout(lists, 1);
    page->addLayout(lower);
    page->addWidget(buttons);
    if (!(request.flags & kFontEffects)) effects->hide();

    connect(buttons, &QDialogButtonBox::accepted, this, &FontChooser::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(name_, &QLineEdit::textChanged, this, &FontChooser::DrawSample);
    connect(size_, &QLineEdit::textChanged, this, &FontChooser::DrawSample);
    connect(styles_, &QListWidget::currentRowChanged, this, &FontChooser::DrawSample);
    connect(strike_, &QCheckBox::toggled, this, &FontChooser::DrawSample);
    connect(underline_, &QCheckBox::toggled, this, &FontChooser::DrawSample);
    connect(colours_, &QComboBox::currentIndexChanged, this, &FontChooser::DrawSample);
    DrawSample();
}

void FontChooser::OfferFaces(const Font& font) {
    names_->addItems(fonts::Families());
    name_->setText(font.name);
    Couple(name_, names_);

    styles_->addItems({"Regular", "Italic", "Bold", "Bold Italic"});
    styles_->setCurrentRow((font.bold ? kBold : 0) + (font.italic ? kItalic : 0));
    styles_->setFixedWidth(fontMetrics().horizontalAdvance("Bold Italic") + 40);
}

void FontChooser::OfferSizes(double size) {
    for (int points : kSizes) {
        if (points >= smallest_ && points <= largest_) sizes_->addItem(QString::number(points));
    }
    size_->setText(NumberText(std::clamp<double>(size, smallest_, largest_)));
    Couple(size_, sizes_);
    const int width = fontMetrics().horizontalAdvance("0000") + 40;
    size_->setFixedWidth(width);
    sizes_->setFixedWidth(width);
}

QGroupBox* FontChooser::MakeEffects(const FontRequest& request) {
    strike_->setChecked(request.font.strike_thru);
    underline_->setChecked(request.font.underline);
    for (const auto& [name, colour] : kColours) AddColour(colours_, name, colour);
    if (colours_->findData(request.colour) < 0) AddColour(colours_, "Custom", request.colour);
    colours_->setCurrentIndex(colours_->findData(request.colour));

    auto* box = new QGroupBox("Effects");
    auto* rows = new QFormLayout(box);
    rows->addRow(strike_);
    rows->addRow(underline_);
    rows->addRow("&Colour:", colours_);
    return box;
}

std::optional<double> FontChooser::TypedSize() const {
    const auto size = ParseNumber(size_->text());
    return size && *size >= smallest_ && *size <= largest_ ? size : std::nullopt;
}

Font FontChooser::ChosenFont() const {
    // A face that this machine lacks is kept by name: the template may print elsewhere.
    const QString typed = name_->text().trimmed();
    const QListWidgetItem* listed = names_->findItems(typed, Qt::MatchFixedString).value(0);
    return {.name = listed ? listed->text() : typed,
            .size = TypedSize().value_or(Font().size),
            .bold = (styles_->currentRow() & kBold) != 0,
            .italic = (styles_->currentRow() & kItalic) != 0,
            .underline = underline_->isChecked(),
            .strike_thru = strike_->isChecked()};
}

Colour FontChooser::ChosenColour() const { return colours_->currentData().toInt(); }

void FontChooser::DrawSample() {
    const Font font = ChosenFont();
    const bool barcode =
        font.name == fonts::kWideBarcodeFace || font.name == fonts::kNarrowBarcodeFace;
    const QString text = barcode                        ? "*AB123*"
                         : font.name == fonts::kBoxFace ? "ABCDEFGH"
                                                        : "AaBbYyZz";

    PictureSurface sheet;
    sheet.SetSheet({.paper = QSizeF(kSampleSize) * kMmPerPixel, .density = devicePixelRatioF()});
    sheet.SetFont(font);
    sheet.SetForeColour(ChosenColour());
    sheet.MoveTo((sheet.ScaleWidth() - sheet.TextWidth(text)) / 2,
                 (sheet.ScaleHeight() - sheet.TextHeight(text)) / 2);
    sheet.Print(text);
    sample_->setPixmap(QPixmap::fromImage(sheet.Image()));
}

void FontChooser::accept() {
    QString fault;
    if (!TypedSize()) {
        fault = QString("The size must be a number from %1 to %2.").arg(smallest_).arg(largest_);
    }
    if (ChosenFont().name.isEmpty()) fault = "Choose a font from the list.";
    if (fault.isEmpty()) return QDialog::accept();
    messages::Show(fault, messages::Icon::Information, windowTitle());
}
