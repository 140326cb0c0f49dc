#include "designer/element_menu.h"

#include "designer/arrangement.h"
#include "designer/design_clipboard.h"
#include "designer/dialog_controls.h"
#include "designer/element_commands.h"
#include "elements/element_graphics.h"
#include "platform/printer.h"

ElementMenu::ElementMenu(ElementCommands& commands, std::function<void(const Command&)> runner,
                         QWidget* parent)
    : QMenu("&Element", parent), commands_(commands), runner_(std::move(runner)) {
    setObjectName("menuDesignElement");
    Add("menuDELock(0)", "&Unlock Selected", 1, [this] { commands_.Lock(false); });
    Add("menuDELock(1)", "&Lock Selected", 1, [this] { commands_.Lock(true); });
    addSeparator();
    Add("menuZAxis(0)", "Bring to &Front", 1, [this] { commands_.SetLayer(1); });
    Add("menuZAxis(1)", "Send To &Back", 1, [this] { commands_.SetLayer(0); });
    addSeparator();
    Add("menuSelectAllDE", "Select &All", 0, [this] { commands_.SelectAll(); });
    Add("menuCopy(0)", "&Copy", 1, [this] { commands_.Copy(); });
    paste_ = Add("menuCopy(1)", "&Paste", 0, [this] { commands_.Paste(position_); });
    addSeparator();
    properties_ = Add("menuDe(0)", "&Properties", 1, [this] { commands_.Properties(); });
    Add("menuDe(1)", "&Delete", 1, [this] { commands_.DeleteSelectedElements(); });
    addSeparator();
    AddArranging();
    Add("mnuGroup", "&Group / Ungroup", 0, [this] { commands_.Group(); });
    Add("mnuGroupOn", "&Show/Hide Group Numbers", 0,
        [] { element_graphics::show_group_numbers = !element_graphics::show_group_numbers; });
}

void ElementMenu::PopUp(QPointF position, QPoint on_screen) {
    position_ = position;
    const int selected = commands_.CurrentSelection().SelectedCount();
    for (const Entry& entry : entries_)
        entry.action->setEnabled(selected >= entry.selected_at_least);
    paste_->setEnabled(!design_clipboard.IsEmpty());
    if (selected > 0) properties_->setText(selected == 1 ? "Properties" : "Font Properties");
    popup(on_screen);
}

QAction* ElementMenu::Add(QMenu& menu, const QString& name, const char* caption, Command command) {
    QAction* action = menu.addAction(caption, this, [this, command] { runner_(command); });
    action->setObjectName(name);
    return action;
}

QAction* ElementMenu::Add(const char* name, const char* caption, int selected_at_least,
                          Command command) {
    QAction* action = Add(*this, name, caption, std::move(command));
    entries_.push_back({action, selected_at_least});
    return action;
}

template <typename Choice>
void ElementMenu::AddChoices(const char* name, const char* caption, int selected_at_least,
                             const char* entry_name,
                             std::initializer_list<std::pair<const char*, Choice>> choices,
                             const std::function<void(Choice)>& command) {
    QMenu* menu = addMenu(caption);
    menu->menuAction()->setObjectName(name);
    entries_.push_back({menu->menuAction(), selected_at_least});
    for (int index = 0; const auto& choice : choices) {
        Add(*menu, Indexed(entry_name, index++), choice.first, std::bind(command, choice.second));
    }
}

void ElementMenu::AddArranging() {
    using namespace arrange;
    const Selection& selection = commands_.CurrentSelection();
    const Qt::Orientations both = Qt::Horizontal | Qt::Vertical;
    const std::initializer_list<std::pair<const char*, Spacing>> spacings = {
        {"Make &Equal", Spacing::Equal},
        {"&Increase", Spacing::Increase},
        {"&Decrease", Spacing::Decrease}};

    AddChoices<Edge>("menuDe(3)", "&Align", 2, "menuDEAlign",
                     {{"&Lefts", Edge::Left},
                      {"&Tops", Edge::Top},
                      {"&Rights", Edge::Right},
                      {"&Bottoms", Edge::Bottom}},
                     [&](Edge edge) { Align(selection, edge); });
    AddChoices<Qt::Orientations>(
        "menuDe(4)", "Make Same Si&ze", 2, "menuDEMakeSameSize",
        {{"&Widths", Qt::Horizontal}, {"&Heights", Qt::Vertical}, {"&Both", both}},
        [&](Qt::Orientations directions) { MakeSameSize(selection, directions); });
    AddChoices<Spacing>("menuDe(5)", "&Horizontal Spacing", 2, "menuDEHorizSpacing", spacings,
                        [&](Spacing mode) { SpaceSelected(selection, true, mode); });
    AddChoices<Spacing>("menuDe(6)", "&Vertical Spacing", 2, "menuDEVertSpacing", spacings,
                        [&](Spacing mode) { SpaceSelected(selection, false, mode); });
    AddChoices<Qt::Orientations>(
        "menuDe(7)", "&Center On Page", 1, "menuDECenter",
        {{"&Vertically", Qt::Vertical}, {"&Horizontally", Qt::Horizontal}, {"&Both", both}},
        [&](Qt::Orientations directions) {
            const Printer& printer = CurrentPrinter();
            CenterOnPage(selection, directions, {printer.ScaleWidth(), printer.ScaleHeight()});
        });
}
