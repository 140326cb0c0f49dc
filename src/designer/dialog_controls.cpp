#include "designer/dialog_controls.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>

QString Indexed(const char* name, int index) { return QString("%1(%2)").arg(name).arg(index); }

QLabel* PlainLabel(const QString& name, const QString& text) {
    auto* label = Named<QLabel>(name, text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel* BorderedLabel(const QString& name, const QString& text) {
    QLabel* label = PlainLabel(name, text);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return label;
}

QButtonGroup* AddOptions(QLayout& layout, const char* name, std::span<const char* const> captions,
                         int& value) {
    if (value < 0 || value >= std::ssize(captions)) value = 0;
    auto* group = new QButtonGroup(&layout);
    for (int index = 0; index < std::ssize(captions); ++index) {
        auto* option = Named<QRadioButton>(Indexed(name, index), captions[index]);
        option->setChecked(index == value);
        group->addButton(option, index);
        layout.addWidget(option);
    }
    QObject::connect(group, &QButtonGroup::idToggled, [&value](int index, bool chosen) {
        if (chosen) value = index;
    });
    return group;
}
