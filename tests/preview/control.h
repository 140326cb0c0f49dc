#pragma once

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

#include "platform/paths.h"
#include "preview/print_preview.h"
#include "support/capture_file.h"
#include "support/dialog_driver.h"

inline const QString kJob = Installation::kSpool + "job.kvq";

// Each page says "Page n" and has a black bar whose length is ten times its number.
inline CaptureFile Pages(int count) {
    CaptureFile file;
    for (int page = 1; page <= count; ++page) {
        if (page > 1) file.Add("NEWPAGE");
        file.Text("Page " + QByteArray::number(page));
        file.Add("LINE", 20, 50, 10 * page, 10, 0, 1, "BF");
    }
    return file;
}

inline QStringList TempFiles(const QString& pattern = "*.*") {
    return paths::Find(paths::TempFolder() + '\\' + pattern);
}

// A control in a window of its own, as its user has it.
class Control : public PrintPreview {
public:
    Control() {
        SetTemplatePaths({}, Installation::kTemplates);
        Widget()->show();
    }

    void Show(const CaptureFile& file) {
        Installation::WriteFile(kJob, file.Bytes());
        Replay(kJob, 0);
    }

    template <typename Child = QWidget>
    Child& Get(const QString& name) {
        return Find<Child>(*Widget(), name);
    }

    void Click(const QString& button) {
        ASSERT_TRUE(Get("Toolbar1").isEnabled());
        Get<QAction>(button).trigger();
    }

    QString PageInfo() { return Get<QLabel>("lblPageInfo").text(); }

    QWidgetList Views() {
        QWidgetList views = Widget()->findChildren<QWidget*>("picPagePreview");
        views.removeIf([](const QWidget* view) { return !view->isVisible(); });
        return views;
    }

    // What a view shows, measured in millimetres of a sheet of that width.
    QImage Seen(int view = 0, double paper_width = 210) {
        QImage picture = Views().at(view)->grab().toImage();
        picture.setDotsPerMeterX(qRound(picture.width() * 1000 / paper_width));
        picture.setDotsPerMeterY(picture.dotsPerMeterX());
        return picture;
    }

    // Does something in the middle of the next render, once so many pages are finished.
    void AfterPage(int count, std::function<void()> act) {
        auto* timer = new QTimer(this);
        timer->callOnTimeout([=, this] {
            const QString caption = Get<QLabel>("lblPleaseWait").text();
            if (Get("picMessage").isHidden() ||
                caption != QString("Rendering Page %1 Please Wait...").arg(count))
                return;
            timer->stop();
            act();
        });
        timer->start(0);
    }

    QSignalSpy finished{this, &PrintPreview::PrintFinished};
};
