#include "winhelpers/temp_names.h"

#include <QRandomGenerator>

#include "platform/paths.h"

QString mDEGraphics::GetTempBitmapName() {
    // The name is not reserved, so it must be long enough never to come twice, in any process.
    const QString name = QString::number(QRandomGenerator::system()->generate64(), 16);
    return paths::TempFolder() + "\\rad" + name.toUpper().rightJustified(16, u'0') + ".bmp";
}
