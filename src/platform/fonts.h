#pragma once

#include <QString>
#include <QStringList>

namespace fonts {

// We draw these three ourselves when no font of the name is installed. The box face has its shapes
// at the letters "$" to "P"; the other two are Code 39, with the readable character below.
inline const QString kBoxFace = QStringLiteral("RU RevOruvuda");
inline const QString kWideBarcodeFace = QStringLiteral("C39HrP36DlTt");
inline const QString kNarrowBarcodeFace = QStringLiteral("C39HrP24DhTt");

// Makes a font file's faces available to this process. False when it is no font.
bool Install(const QString& path);

// Every name worth offering in a font list, sorted: the installed families, the stand-in faces,
// Arial, Courier New and Times New Roman.
QStringList Families();

}  // namespace fonts
