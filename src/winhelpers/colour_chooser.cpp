#include "winhelpers/colour_chooser.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>

#include "winhelpers/named.h"

namespace {

QColor StartColour(const ColourRequest& request) {
    return ToQColor(std::max<Colour>(request.colour, 0));
}

}  // namespace

ColourChooser::ColourChooser(const ColourRequest& request)
    : QColorDialog(StartColour(request), request.owner) {
    setOption(DontUseNativeDialog);
    // The widgets may be new, in place of the desktop's own dialog.
    setCurrentColor(StartColour(request));
    setWindowTitle("Colour");
    if (!request.full_open || request.disable_full_open) FoldMixer(request.disable_full_open);
}

void ColourChooser::FoldMixer(bool for_good) {
    // Qt gives these parts no object names.
    static const QRegularExpression kMixer("QColor(Picker|LuminancePicker|Shower)$|^QPushButton$");
    QWidgetList mixer = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    const auto is_table = [](const QWidget* part) { return part->inherits("QWellArray"); };
    // On a small screen there is the mixer alone.
    if (std::ranges::none_of(mixer, is_table)) return;
    mixer.removeIf([](const QWidget* part) {
        return !kMixer.match(part->metaObject()->className()).hasMatch();
    });
    for (QWidget* part : mixer) part->hide();

    auto* unfold = Named<QPushButton>("unfold", "&More >>");
    unfold->setDisabled(for_good);
    unfold->setAutoDefault(false);
    findChild<QDialogButtonBox*>()->addButton(unfold, QDialogButtonBox::ResetRole);
    connect(unfold, &QPushButton::clicked, this, [mixer, unfold] {
        for (QWidget* part : mixer) part->show();
        unfold->hide();
    });
}
