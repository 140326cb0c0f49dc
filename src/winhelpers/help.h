#pragma once

#include <QRect>
#include <QString>

class QWidget;

// The help engine: one small window that shows the topics of a help file by number.
//
// A help file is UTF-8 text. A line "@topic 93" starts topic 93, which is written in Markdown; a
// link to "#94" leads to that topic. The first topic is the contents.
namespace help {

// "pellmark.hlp" in the program folder. Where no file has that name, the built-in text is shown.
QString ProgramHelpFile();

// These throw RunError, with a system error code, for a missing file or topic.
void ShowContents(QWidget* owner, const QString& file);
void ShowTopic(QWidget* owner, const QString& file, int number);
// Makes another topic the file's contents.
void SetContents(const QString& file, int number);

// For the open window and those opened later.
void SetPosition(const QRect& place, Qt::WindowState state);
void Close();

}  // namespace help
