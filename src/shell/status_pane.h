#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <QWidget>

#include "basics/status_channel.h"

class QToolButton;
class QTreeWidget;

// A pane of the main window: a title with a close button, a list of jobs, and the grip at the edge
// that faces the job windows. Lines count from 1, columns from 0.
class StatusPane : public QWidget {
public:
    struct Column {
        QString title;
        int width;
    };
    struct Design {
        QString title;
        std::vector<Column> columns;
        Qt::Edge grip_edge;
        int height;
        QString name, label_name, button_name, list_name, grip_name;
    };
    using Cell = std::pair<int, QString>;

    explicit StatusPane(const Design& design);

    QToolButton* CloseButton() const { return close_button_; }
    QTreeWidget* List() const { return list_; }
    QWidget* Grip() const { return grip_; }

    // Never so low that the title or the grip is hidden.
    void SetHeight(int height);

    // The result is the new line's number.
    int AddLine(JobStatus status, const QStringList& cells);
    // False when there is no such line.
    bool AmendLine(int line, JobStatus status, std::initializer_list<Cell> cells);
    void RemoveLine(int line);

private:
    QSize sizeHint() const override { return {0, height_}; }
    QWidget* MakeTitleBar(const Design& design);
    void SetUpList(const Design& design);

    QToolButton* close_button_;
    QTreeWidget* list_;
    QWidget* grip_;
    int height_;
};
