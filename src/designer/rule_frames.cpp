#include "designer/rule_frames.h"

#include <algorithm>
#include <functional>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "basics/numbers.h"
#include "designer/dialog_controls.h"
#include "designer/variable_frame.h"
#include "elements/records.h"
#include "platform/messages.h"

namespace {

constexpr const char* kPageOptions[] = {"All Pages", "First Page Only", "Last Page Only"};
constexpr const char* kStreamOptions[] = {"Part of Title Line", "Part of Data Line"};

void Fill(QListWidget& list, const QString& entries, QChar separator) {
    list.clear();
    if (!entries.isEmpty()) list.addItems(entries.split(separator));
}

QString Joined(const QListWidget& list, QChar separator) {
    QStringList entries;
    for (int row = 0; row < list.count(); ++row) entries.append(list.item(row)->text());
    return entries.join(separator);
}

// A list below the buttons that add to it and remove its chosen entry.
QListWidget* AddEditedList(QVBoxLayout& column, const char* name, const char* button_name,
                           const std::function<void()>& add) {
    constexpr int kShownRows = 4;
    auto* list = Named<QListWidget>(name);
    list->setMinimumHeight(kShownRows * (list->fontMetrics().height() + 2) +
                           2 * list->frameWidth());
    list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QPushButton* add_button = MakeButton(Indexed(button_name, 0), "&Add");
    QPushButton* remove_button = MakeButton(Indexed(button_name, 1), "&Remove");
    QObject::connect(add_button, &QPushButton::clicked, list, add);
    QObject::connect(remove_button, &QPushButton::clicked, list, [list] {
        qDeleteAll(list->selectedItems());
        list->clearSelection();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add_button);
    buttons->addWidget(remove_button);
    column.addLayout(buttons);
    column.addWidget(list, 1);
    return list;
}

}  // namespace

PageRuleFrame::PageRuleFrame(ElementProperties& properties, bool with_substitutions)
    : properties_(properties) {
    setObjectName("framePage");
    auto* row = Compact<QHBoxLayout>(this);
    row->addWidget(MakePageOptions(), 1);
    if (!with_substitutions) {
        row->addWidget(MakeVisualRule(), 1);
        return;
    }
    auto* tabs = Named<QTabWidget>("TabStrip1");
    tabs->setUsesScrollButtons(false);
    tabs->addTab(MakeVisualRule(), "&Visual Rule");
    tabs->addTab(MakeSubstitutions(), "&Text Substitution");
    row->addWidget(tabs, 1);
    LoadReplacements();
}

void PageRuleFrame::SaveDependantVariables() {
    properties_.dependant_variable = Joined(*dependant_list_, '\t');
}

void PageRuleFrame::LoadReplacements() {
    if (replacement_list_)
        Fill(*replacement_list_, properties_.replacements, kReplacementSeparator);
}

void PageRuleFrame::SaveReplacements() {
    if (replacement_list_)
        properties_.replacements = Joined(*replacement_list_, kReplacementSeparator);
}

QWidget* PageRuleFrame::MakePageOptions() {
    auto* frame = Named<QWidget>("Frame4");
    auto* column = Compact<QVBoxLayout>(frame);
    column->addWidget(PlainLabel({}, "I want this object to appear on..."));
    AddOptions(*column, "optPage", kPageOptions, properties_.page_method);
    column->addStretch();
    return frame;
}

QWidget* PageRuleFrame::MakeVisualRule() {
    auto* frame = Named<QWidget>("Frame5");
    QComboBox* variables = MakeVariableList("cmbVars2", {});
    auto* column = Compact<QVBoxLayout>(frame);
    QLabel* caption = PlainLabel({}, "This will only appear if these variable(s) have a value:");
    caption->setMinimumHeight(2 * fontMetrics().lineSpacing());
    column->addWidget(caption);
    column->addWidget(variables);
    dependant_list_ = AddEditedList(*column, "lstVars", "cmdDepVar", [this, variables] {
        if (variables->currentIndex() >= 0) dependant_list_->addItem(variables->currentText());
    });
    Fill(*dependant_list_, properties_.dependant_variable, '\t');
    return frame;
}

QWidget* PageRuleFrame::MakeSubstitutions() {
    auto* from = Named<QLineEdit>("txtReplace(0)");
    auto* to = Named<QLineEdit>("txtReplace(1)");
    // Side by side, as the entries of the list read, and each wide enough for a word or two.
    for (QLineEdit* box : {from, to})
        box->setMinimumWidth(15 * box->fontMetrics().averageCharWidth());
    auto* texts = new QHBoxLayout;
    texts->addWidget(new QLabel("Replace:"));
    texts->addWidget(from, 1);
    texts->addWidget(new QLabel("With:"));
    texts->addWidget(to, 1);

    auto* frame = Named<QWidget>("Frame6");
    auto* column = Compact<QVBoxLayout>(frame);
    column->addLayout(texts);
    replacement_list_ = AddEditedList(*column, "lstReplace", "cmdReplace", [this, from, to] {
        AddReplacement(from->text(), to->text());
    });
    return frame;
}

void PageRuleFrame::AddReplacement(const QString& from, const QString& to) {
    if (from.isEmpty()) {
        messages::Show("The replace field MUST be filled out!", messages::Icon::Information);
    } else if (from.contains('"') || to.contains('"')) {
        messages::Show("The character \" (inverted commas) is not allowed in here!",
                       messages::Icon::Information);
    } else {
        replacement_list_->addItem('"' + from + "\" = \"" + to + '"');
    }
}

StreamFrame::StreamFrame(ElementProperties& properties)
    : QGroupBox("Stream Area"),
      properties_(properties),
      line_number_(
          Named<QLineEdit>("txtStreamLineNum", QString::number(properties.stream_number))) {
    setObjectName("frameStream");
    setEnabled(properties.is_stream);
    line_number_->setFixedWidth(3 * fontMetrics().height());

    auto* options = new QVBoxLayout;
    auto* row = Compact<QHBoxLayout>(this);
    row->addWidget(new QLabel("Stream Line Number:"));
    row->addWidget(line_number_);
    row->addStretch();
    row->addLayout(options);
    AddOptions(*options, "optStream", kStreamOptions, properties.stream_mode);
}

void StreamFrame::SaveStreamNumber() {
    properties_.stream_number =
        std::clamp<int>(ClampToLong(LeadingNumber(line_number_->text())), INT16_MIN, INT16_MAX);
}
