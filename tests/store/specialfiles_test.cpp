// The store's files and the files a user names or places (screenshots) are
// read only when they are ordinary files: a named pipe in their place would
// keep the program waiting for good. Each reader fails as it does for a file
// it cannot read.
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/colfile.h"
#include "store/scrpicture.h"
#include "store/variables.h"
#include "support/special_files.h"
#include "support/store_env.h"

#include <QImage>
#include <QStringList>

namespace {

class Target : public ScrTarget {
public:
    void setPicture(const QImage& image) override { shown = image; }
    QImage shown;
};

class Box : public ColCombo {
public:
    QStringList items{QStringLiteral("stale")};
    void clearItems() override { items.clear(); }
    void addItem(const QString& text) override { items.append(text); }
    int itemCount() const override { return int(items.size()); }
    QString itemText(int index) const override { return items.at(index); }
    QString text() const override { return QString(); }
    void setText(const QString&) override {}
    void selectItem(int) override {}
    void setTextSelection(int, int) override {}
};

class SpecialFiles : public StoreEnv {
protected:
    void TearDown() override
    {
        Lst = clsLst{};
        StoreEnv::TearDown();
    }
};

} // namespace

TEST_F(SpecialFiles, AreReadAsFilesThatCannotBeRead)
{
    struct Case {
        const char* file;
        // Reads the file as the program does; true when it was refused as
        // a file that cannot be read.
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"SHOT.PNG",
         [&] {
             Target target;
             return !LoadScrPicture(target, app + QStringLiteral("\\SHOT.PNG"), 0) && target.shown.isNull();
         }},
        {"TESSARO.LST",
         [] {
             try {
                 Lst.InitLst(0);
             } catch (const LstFileError&) {
                 return true;
             }
             return false;
         }},
        {"TESSARO.GNR",
         [] {
             Box box;
             LoadColFile(ColGenre, box);
             return box.items.isEmpty();
         }},
        {"TESSARO.CFG",
         [] {
             try {
                 LoadCfg();
             } catch (const CfgFileError&) {
                 return true;
             }
             return false;
         }},
    };
    for (SpecialFile kind : {SpecialFile::Pipe, SpecialFile::Device}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " as " + specialFileName(kind));
            const std::filesystem::path path = scratch.native(QStringLiteral("app/") + QLatin1String(c.file));
            std::filesystem::remove(path);
            ASSERT_TRUE(makeSpecialFile(kind, path));
            bool refused = false;
            ASSERT_TRUE(endsSoon(path, [&] { refused = c.refused(); }));
            EXPECT_TRUE(refused);
            // Still what it was: nothing was written in its place.
            EXPECT_FALSE(std::filesystem::is_regular_file(path));
            std::filesystem::remove(path);
        }
    }
}
