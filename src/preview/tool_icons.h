#pragma once

class QPainter;

// The pictures of the preview tool bar, as paintings for icons::Make.
namespace tool_icons {

void Print(QPainter& painter);
void PrinterSetup(QPainter& painter);
void Previous(QPainter& painter);
void Next(QPainter& painter);
void TextFile(QPainter& painter);
void Refresh(QPainter& painter);
void Design(QPainter& painter);
void Fax(QPainter& painter);
void Email(QPainter& painter);
void Help(QPainter& painter);

}  // namespace tool_icons
