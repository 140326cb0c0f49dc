#include "winhelpers/help.h"

#include <map>
#include <optional>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "basics/run_error.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "winhelpers/icons.h"
#include "winhelpers/named.h"

// The macro must stand outside every namespace.
static QByteArray BuiltInHelp() {
    Q_INIT_RESOURCE(help);
    QFile file(":/pellmark.hlp");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

namespace help {
namespace {

constexpr char kProgramHelp[] = "pellmark.hlp";

struct Book {
    std::map<int, QString> topics;
    int contents = 0;
};

class HelpWindow : public QDialog {
public:
    explicit HelpWindow(QWidget* owner)
        : QDialog(owner),
          text_(Named<QTextBrowser>("topic")),
          back_(Named<QPushButton>("back", "&Back")) {
        setObjectName("helpWindow");
        setWindowTitle("Pellmark Help");
        setWindowIcon(icons::Program());
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(600, 560);
        text_->setOpenLinks(false);
        text_->document()->setDocumentMargin(12);

        auto* contents = Named<QPushButton>("contents", "&Contents");
        auto* leave = Named<QPushButton>("close", "C&lose");
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back_);
        buttons->addStretch();
        buttons->addWidget(leave);
        auto* page = new QVBoxLayout(this);
        page->addWidget(text_);
        page->addLayout(buttons);

        connect(contents, &QPushButton::clicked, this, [this] { Visit(book_.contents); });
        connect(back_, &QPushButton::clicked, this, &HelpWindow::GoBack);
        connect(leave, &QPushButton::clicked, this, &QWidget::close);
        connect(text_, &QTextBrowser::anchorClicked, this,
                [this](const QUrl& link) { Visit(link.fragment().toInt()); });
    }

    void Open(Book book, int number) {
        book_ = std::move(book);
        trail_.clear();
        Visit(number);
        show();
        raise();
        activateWindow();
    }

private:
    void Visit(int number) {
        if (!book_.topics.contains(number)) return;
        if (trail_.empty() || trail_.back() != number) trail_.push_back(number);
        text_->setMarkdown(book_.topics[number]);
        back_->setEnabled(trail_.size() > 1);
    }

    void GoBack() {
        trail_.pop_back();
        Visit(trail_.back());
    }

    QTextBrowser* text_;
    QPushButton* back_;
    Book book_;
    std::vector<int> trail_;
};

struct Engine {
    QPointer<HelpWindow> window;
    std::optional<std::pair<QRect, Qt::WindowState>> position;
    std::map<QString, int> contents;  // by host path
};

Engine& TheEngine() {
    static Engine engine;
    return engine;
}

QByteArray ReadHelp(const QString& file) {
    if (paths::IsFile(file)) return files::Read(file);
    if (paths::FileName(file).compare(kProgramHelp, Qt::CaseInsensitive) == 0) return BuiltInHelp();
    throw RunError(2, "The system cannot find the file specified.");
}

Book ReadBook(const QString& file) {
    static const QRegularExpression heading(R"(^@topic +(\d{1,9})\s*$)");
    Book book;
    QString* topic = nullptr;
    for (const QString& line : QString::fromUtf8(ReadHelp(file)).split(u'\n')) {
        if (const auto match = heading.match(line); match.hasMatch()) {
            const int number = match.captured(1).toInt();
            if (!topic) book.contents = number;
            topic = &book.topics[number];
        } else if (topic) {
            *topic += line + u'\n';
        }
    }
    const auto& chosen = TheEngine().contents;
    if (const auto it = chosen.find(paths::ToHost(file)); it != chosen.end()) {
        book.contents = it->second;
    }
    return book;
}

void RequireTopic(const Book& book, int number) {
    if (!book.topics.contains(number)) throw RunError(1168, "The help topic does not exist.");
}

void Place() {
    const Engine& engine = TheEngine();
    if (!engine.window || !engine.position) return;
    engine.window->setGeometry(engine.position->first);
    engine.window->setWindowState(engine.position->second);
}

void Show(QWidget* owner, Book book, int number) {
    RequireTopic(book, number);
    if (!HasDisplay()) return;

    // A modal dialog lets only its own children have the mouse.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent && owner) parent = owner->window();
    QPointer<HelpWindow>& window = TheEngine().window;
    if (!window || !window->isVisible() || window->parentWidget() != parent) {
        Close();
        window = new HelpWindow(parent);
        Place();
    }
    window->Open(std::move(book), number);
}

}  // namespace

QString ProgramHelpFile() { return paths::ProgramFolder() + u'\\' + kProgramHelp; }

void ShowContents(QWidget* owner, const QString& file) {
    const Book book = ReadBook(file);
    Show(owner, book, book.contents);
}

void ShowTopic(QWidget* owner, const QString& file, int number) {
    Show(owner, ReadBook(file), number);
}

void SetContents(const QString& file, int number) {
    RequireTopic(ReadBook(file), number);
    TheEngine().contents[paths::ToHost(file)] = number;
}

void SetPosition(const QRect& place, Qt::WindowState state) {
    TheEngine().position = {place, state};
    Place();
}

void Close() { delete TheEngine().window; }

}  // namespace help
