#include "fax/fax_file.h"

#include <QLineF>

#include "fax/fax_control.h"
#include "fax/fax_job.h"
#include "fax/fax_session.h"
#include "fax_bench.h"
#include "platform/files.h"
#include "support/pdf.h"

namespace {

using FaxFile = FaxBench;

TEST_F(FaxFile, ASheetKeepsItsSizeAndAWideOneIsTurnedOrShrunk) {
    const struct {
        QSizeF paper;
        double length;
        QRectF bar;
    } kCases[] = {
        {{210, 297}, 297, {22.6, 50, 40, 10}},
        {{297, 210}, 297, {52.6, 237, 10, 40}},
        {{430, 500}, 250, {10, 25, 20, 5}},
    };
    for (const auto& [paper, length, bar] : kCases) {
        SCOPED_TRACE(paper.width());
        const QImage page = fax_file::ToFaxPage(Sheet(1, paper), true);
        EXPECT_EQ(page.width(), 1728);
        EXPECT_NEAR(page.height() * 25.4 / 196, length, 0.5);
        const QRectF ink = InkBounds(page, bar.adjusted(-8, -8, 8, 8));
        EXPECT_LT(QLineF(ink.topLeft(), bar.topLeft()).length(), 0.5);
        EXPECT_LT(QLineF(ink.bottomRight(), bar.bottomRight()).length(), 0.5);
    }
}

TEST_F(FaxFile, ShadingNeitherVanishesNorTurnsBlack) {
    for (const int grey : {210, 110}) {
        QImage sheet = Sheet(1);
        sheet.fill(qRgb(grey, grey, grey));
        const QImage page = fax_file::ToFaxPage(sheet, true);
        int black = 0;
        for (int dot = 0; dot < 1600; ++dot) black += page.pixelIndex(400 + dot % 40, dot / 40);
        EXPECT_NEAR(black / 1600.0, 1 - grey / 255.0, 0.07);
    }
}

TEST_F(FaxFile, APictureThatClaimsAnAbsurdSizeMakesNoPage) {
    QImage picture(100, 4000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setDotsPerMeterY(1);
    EXPECT_TRUE(fax_file::ToFaxPage(picture, true).isNull());
}

TEST_F(FaxFile, OnlyAWholeFilePassesInspection) {
    SavePort();
    const QString file = MakeFax(2);
    EXPECT_EQ(fax_file::Inspect(file).size(), 2u);

    const QByteArray whole = ReadFile(file);
    for (const QByteArray& damaged : {QByteArray(), QByteArray("not a fax"), whole.chopped(150),
                                      QByteArray(whole).replace(2000, 64, QByteArray(64, 'U'))}) {
        WriteFile(file, damaged);
        EXPECT_TRUE(fax_file::Inspect(file).empty()) << damaged.size() << " bytes";
    }
}

TEST_F(FaxFile, ANameIsTakenOnlyOnceUntilItsFileIsGone) {
    const QString first = TakeFaxFileName();
    EXPECT_EQ(first, "C:\\pellmark\\KVX1.FAX");
    SavePort();
    FaxSession().InitFaxFile({}, first);
    EXPECT_EQ(TakeFaxFileName(), "C:\\pellmark\\KVX2.FAX");
    files::Remove(first);
    EXPECT_EQ(TakeFaxFileName(), first);
}

TEST(FaxJob, ASeparatorInAFieldCannotShiftTheOthers) {
    EXPECT_EQ(fax_job::Split(FaxJobString("C:\\a.fax", "12\u00fe34")),
              QStringList({"C:\\a.fax", "12 34", "True", ""}));
}

TEST(FaxJob, ANumberCannotCarryModemCommands) {
    EXPECT_EQ(DialString("9,w+64(09)555-01.00/*#"), "9,W+64095550100*#");
    for (const char* number :
         {"", "--", ",", "555\rATZ", "555\n", "555;H0", "555S0=1", "55\u0665"}) {
        EXPECT_EQ(DialString(number), std::nullopt) << number;
    }
    EXPECT_EQ(DialString(QString(200, '1')), std::nullopt);
}

}  // namespace
