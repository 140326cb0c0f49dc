#pragma once

#include <functional>
#include <vector>

#include <QMenu>

class ElementCommands;

// menuDesignElement, the pop-up menu of the design page.
class ElementMenu : public QMenu {
public:
    using Command = std::function<void()>;

    // The runner carries out the chosen command and redraws.
    ElementMenu(ElementCommands& commands, std::function<void(const Command&)> runner,
                QWidget* parent);

    // What is pasted lands at the position, in millimetres of the printable area.
    void PopUp(QPointF position, QPoint on_screen);

private:
    struct Entry {
        QAction* action;
        int selected_at_least;
    };

    QAction* Add(QMenu& menu, const QString& name, const char* caption, Command command);
    QAction* Add(const char* name, const char* caption, int selected_at_least, Command command);
    template <typename Choice>
    void AddChoices(const char* name, const char* caption, int selected_at_least,
                    const char* entry_name,
                    std::initializer_list<std::pair<const char*, Choice>> choices,
                    const std::function<void(Choice)>& command);
    void AddArranging();

    ElementCommands& commands_;
    std::function<void(const Command&)> runner_;
    std::vector<Entry> entries_;
    QAction* paste_;
    QAction* properties_;
    QPointF position_;
};
