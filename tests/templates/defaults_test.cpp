#include "bench.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "templates/default_templates.h"
#include "templates/dictionary.h"

using namespace default_templates;
using namespace dictionary;
using testing::ElementsAre;

namespace {

class Defaults : public Bench {
protected:
    QByteArrayList LoadedRecords(const QString& name) {
        store.LoadTemplate(name);
        QByteArrayList records;
        for (const ElementPtr& element : store.elements) records << element->CopyOut();
        // A save moves the tray to the front.
        std::ranges::sort(records);
        return records;
    }

    // Of an element's line, from 1.
    static QByteArray StoredRecord(const QString& name, int line) {
        const QByteArray text = ReadFile(kTemplates + name).split('\n').at(line);
        return QByteArray::fromHex(text.mid(text.indexOf(',') + 1));
    }
};

TEST_F(Defaults, EveryTemplateSurvivesLoadAndSave) {
    WriteDefaultTemplate(kTemplates + "default.rpt");
    WriteLandscapeTemplate(kTemplates + "land.rpt");
    WriteJobCardTemplate(kTemplates + "jobcard1.rpt");
    InstallLabelTemplates(kTemplates);
    const std::pair<QString, int> templates[] = {
        {"default.rpt", 54},
        {"land.rpt", 70},
        {"jobcard1.rpt", 51},
        {"Labels Avery J8162 2x8.lbl", 81},
        {"Labels Avery J8160 3x7.lbl", 106},
        {"Labels Monarch 9640.lbl", 5},
        {"Labels Advantage Blaster 2 Inch.lbl", 5},
        {"Labels Advantage Blaster 4 Inch.lbl", 5},
        {"Labels Star TSP400 4 Inch.LBL", 5},
    };
    for (const auto& [name, count] : templates) {
        SCOPED_TRACE(qPrintable(name));
        const QByteArrayList records = LoadedRecords(name);
        EXPECT_EQ(records.size(), count);
        store.SaveAs(kTemplates + "copy.rpt");

        EXPECT_EQ(LoadedRecords("copy.rpt"), records);
        EXPECT_EQ(landscape, name == "land.rpt");
        if (name == "default.rpt" || name == "jobcard1.rpt") {
            EXPECT_EQ(ReadFile(kTemplates + "copy.rpt"), ReadFile(kTemplates + name));
        }
    }
    EXPECT_TRUE(message_log.shown.empty());
}

TEST_F(Defaults, ShortRecordsEndAtTheRightField) {
    WriteLandscapeTemplate(kTemplates + "land.rpt");
    InstallLabelTemplates(kTemplates);
    const auto text_part = [](const QString& name, int line, int start) {
        return StoredRecord(name, line).mid(start).replace('\0', '|');
    };

    EXPECT_EQ(text_part("land.rpt", 2, 62), "COMP_NAME|Arial|");
    EXPECT_EQ(text_part("land.rpt", 10, 58), "INV_ISBLANK");
    EXPECT_EQ(StoredRecord("land.rpt", 35).size(), 58);
    EXPECT_EQ(text_part("Labels Monarch 9640.lbl", 1, 60), "259: Internal Spool|2InchLabel|");
    EXPECT_EQ(text_part("Labels Avery J8162 2x8.lbl", 20, 60), "6: Envelope, Manual Feed");
    EXPECT_EQ(text_part("Labels Avery J8160 3x7.lbl", 5, 60), "6: Envelope, Manual Feed");
}

TEST_F(Defaults, EarlierLabelsGoOnceAndTheUsersChangesStay) {
    const QString changed = kTemplates + "Labels Monarch 9640.lbl";
    const QString missing = kTemplates + "Labels Avery J8160 3x7.lbl";
    WriteFile(kTemplates + "LABEL3X7.RPT", "earlier");
    WriteFile(changed, "changed");

    InstallLabelTemplates(kTemplates);
    EXPECT_FALSE(paths::Exists(kTemplates + "label3x7.rpt"));
    EXPECT_EQ(settings::Get(settings::kKvx, "LabelVersion"), "1.4");

    WriteFile(kTemplates + "label3x7.rpt", "the user's own");
    files::Remove(missing);
    InstallLabelTemplates(kTemplates);
    EXPECT_TRUE(paths::Exists(kTemplates + "label3x7.rpt"));
    EXPECT_TRUE(paths::Exists(missing));
    EXPECT_EQ(ReadFile(changed), "changed");
}

TEST_F(Defaults, MissingDictionaryIsWrittenWhereItsFolderExists) {
    const QString path = "C:\\main\\rdict.bin";
    EXPECT_FALSE(ReadDictionary(path));

    files::MakeFolder("C:\\main");
    ASSERT_TRUE(ReadDictionary(path));
    ASSERT_EQ(entries.size(), 106U);
    EXPECT_EQ(entries[1], (DictionaryEntry{"COMP_STREET", "Your Company's Street Address."}));
    EXPECT_EQ(ReadFile(path).count("\r\n"), 144);
    EXPECT_THAT(ReadFile(path), HasText("\nINV_OPERATOR~0~66~0~1~~The staff member who made"));
}

TEST_F(Defaults, DictionaryKeepsItsEntriesAsTheyStand) {
    entries = {{"earlier", "read"}};
    WriteFile("C:\\rdict.bin",
              "  'A~~~~~~comment\r\nB~1~2~3~4~short\r\n C~~~~~~kept ~more\r\n~~~~~~");

    EXPECT_TRUE(ReadDictionary("C:\\rdict.bin"));
    EXPECT_THAT(entries, ElementsAre(DictionaryEntry{" C", "kept "}, DictionaryEntry{"", ""}));
}

}  // namespace
