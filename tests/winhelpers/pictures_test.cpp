#include <QImageReader>

#include "platform/paths.h"
#include "support/installation.h"
#include "winhelpers/bitmap.h"
#include "winhelpers/icons.h"
#include "winhelpers/temp_names.h"

namespace {

using testing::ElementsAre;

class Bitmaps : public Installation {
protected:
    // An odd width, so that the rows need padding; red above white.
    static QString SavePage(QImage::Format format) {
        QImage page(1653, 64, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).fillRect(0, 0, 1653, 32, Qt::red);
        const QString name = temp_names::GetTempBitmapName();
        EXPECT_FALSE(paths::Exists(name));
        EXPECT_TRUE(page.convertToFormat(format).save(paths::ToHost(name)));
        return name;
    }

    Bitmap bitmap;
};

TEST_F(Bitmaps, APageOfAnyDepthBecomesAnUprightJpegInItsOwnColours) {
    for (const auto format : {QImage::Format_Indexed8, QImage::Format_RGB32}) {
        ASSERT_TRUE(bitmap.Load(SavePage(format)));
        EXPECT_EQ(bitmap.Channels(), 3);
        EXPECT_EQ(bitmap.BytesPerScanLine(), 1653 * 3 + bitmap_files::RowPadBytes(1653, 3));
        ASSERT_TRUE(bitmap_files::SaveJpeg(bitmap, "page.jpg"));

        const QImage sent = QImageReader(paths::ToHost("page.jpg"), "jpeg").read();
        ASSERT_EQ(sent.size(), QSize(1653, 64));
        EXPECT_GT(sent.pixelColor(1650, 5).red(), 240);
        EXPECT_LT(sent.pixelColor(1650, 5).blue(), 15);
        EXPECT_GT(sent.pixelColor(1650, 60).blue(), 240);
    }
}

TEST_F(Bitmaps, WhatIsDrawnAtTheTopLiesInTheLastRowAndIsPaintedUpright) {
    EXPECT_EQ(bitmap.Painter(), nullptr);
    ASSERT_TRUE(bitmap.Create(3, 2, 3));
    bitmap.Painter()->fillRect(0, 0, 1, 1, QColor(1, 2, 3));
    const uchar* top = bitmap.Bits() + bitmap.BytesPerScanLine();
    EXPECT_THAT(std::vector(top, top + 4), ElementsAre(3, 2, 1, 0));

    QImage copy(3, 2, QImage::Format_RGB32);
    QPainter painter(&copy);
    bitmap.PaintPicture(painter);
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(1, 2, 3));
}

TEST_F(Bitmaps, FailuresAreReportedAndLeaveNothingBehind) {
    ASSERT_TRUE(bitmap.Load(SavePage(QImage::Format_Mono)));
    EXPECT_FALSE(bitmap_files::SaveJpeg(bitmap, "C:\\no\\such\\folder.jpg"));
    WriteFile("C:\\broken.bmp", "BM?");
    EXPECT_FALSE(bitmap.Load("C:\\broken.bmp"));
    EXPECT_EQ(bitmap.Bits(), nullptr);
    EXPECT_FALSE(bitmap_files::SaveJpeg(bitmap, "empty.jpg"));
    EXPECT_FALSE(paths::Exists("empty.jpg"));
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(HasText("] - Failed to save to JPG"), "Can't load BMP image",
                            HasText("] - Failed to save to JPG")));
}

TEST(Icons, AreSharpAtAnyDensityAndFadeWhenDisabled) {
    const QIcon icon = icons::Make([](QPainter& p) { p.fillRect(0, 0, 12, 24, icons::kRed); });
    const QImage dense = icon.pixmap(QSize(24, 24), 3.0).toImage();
    ASSERT_EQ(dense.size(), QSize(72, 72));
    EXPECT_EQ(dense.pixelColor(35, 10), icons::kRed);
    EXPECT_EQ(dense.pixelColor(36, 10).alpha(), 0);

    const QColor faded = icon.pixmap(24, QIcon::Disabled).toImage().pixelColor(5, 5);
    EXPECT_EQ(faded.saturation(), 0);
    EXPECT_LT(faded.alpha(), 128);
}

}  // namespace
