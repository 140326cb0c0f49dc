#pragma once

#include <QGroupBox>

class QListWidget;
class QPushButton;

// The files that go with a message, and the buttons to add, remove and view them. A file that the
// program made is deleted with its entry; one that the user chose never is.
class AttachmentList : public QGroupBox {
public:
    enum Mark { kUserChosen = 0, kProgramMade = 1 };

    AttachmentList();
    ~AttachmentList() override;

    void Add(const QString& path, Mark mark);
    QStringList Paths() const;
    void Select(int row);
    void EnableButtons(bool enabled);

    void Clear();
    // Empties the list and leaves every file to the caller.
    QStringList Release();

private:
    void AddChosenFile();
    void Remove(int row);
    void View(int row);
    int SelectedRow() const;

    QListWidget* list_;
    QWidget* buttons_;
};
