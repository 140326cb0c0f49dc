#include <QCheckBox>

extern "C" Q_DECL_EXPORT QWidget* DialogTemplate(int number) {
    if (number != 101) return nullptr;
    auto* box = new QCheckBox("Keep a copy");
    box->setObjectName("keepCopy");
    return box;
}
