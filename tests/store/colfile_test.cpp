/*
 * Tests the category-list store against a scratch program directory. It checks per-kind widths and
 * names, loading a list into a drop-down, creating, reading and converting the five category
 * files, adding and deleting records, and completing the title editor's text from the list. A file
 * of the current layout is a 24-byte header, the file name plus " Version 0.11", followed by
 * records padded with blanks: 20 bytes wide, or 30 for makers. A former-layout file has no header
 * and narrower records. FakeCombo stands in for the drop-down, and the fixture's `ui` records each
 * message box and hands back scripted answers.
 */
#include "store/colfile.h"

#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

// A drop-down box as the title editor's: selecting an item puts its text in
// the edit field, and every change of the edit field reports to `onChange`
// (the editor calls CompleteColText from there).
class FakeCombo : public ColCombo {
public:
    // List contents. The tests preset them with a stale entry to show that loading replaces them.
    QStringList items;
    QString edit;
    // -1 in the selection fields means nothing ever set a selection; the completion cases compare
    // against these values to mean "untouched".
    int selStart = -1;
    int selLength = -1;
    // Indices passed to selectItem, in call order, so a test can tell whether and which item
    // completion chose.
    std::vector<int> selected;
    // Called on every change of the edit text, by setText or selectItem. A test can use it to
    // re-enter CompleteColText as the editor does.
    std::function<void()> onChange;

    void clearItems() override { items.clear(); }
    void addItem(const QString& text) override { items.append(text); }
    int itemCount() const override { return int(items.size()); }
    QString itemText(int index) const override { return items.at(index); }
    QString text() const override { return edit; }
    // Leaves the caret at the end with an empty selection. So a cut value of 19 characters shows
    // up as selection {19, 0}.
    void setText(const QString& text) override
    {
        edit = text;
        selStart = int(text.size());
        selLength = 0;
        changed();
    }
    void selectItem(int index) override
    {
        selected.push_back(index);
        edit = items.at(index);
        changed();
    }
    // Only records the selection and does not call `onChange`. Marking the completed tail
    // therefore never counts as a text change.
    void setTextSelection(int start, int length) override
    {
        selStart = start;
        selLength = length;
    }

private:
    void changed()
    {
        // With no handler set, a change is silent. That is the default for every case but the
        // re-entry test.
        if (onChange)
            onChange();
    }
};

// CP932 of アクション and of ア.
const QByteArray kAction("\x83\x41\x83\x4E\x83\x56\x83\x87\x83\x93");
// Each character here takes two bytes. So アクション fills 10 bytes of a record and ア alone fills 2,
// which is what the width-cutting cases count.
const QByteArray kA("\x83\x41");

// 11-character name plus " Version 0.11" gives the 24-byte header length that every offset in
// these tests rests on.
QByteArray header(const char* name) { return QByteArray(name) + " Version 0.11"; }

// A record of `width` bytes: the value followed by blanks.
QByteArray rec(const QByteArray& value, int width) { return value + QByteArray(width - value.size(), ' '); }

// Concatenates the values, each padded to `width` by rec.
QByteArray recs(std::initializer_list<QByteArray> values, int width)
{
    QByteArray out;
    for (const QByteArray& v : values)
        out += rec(v, width);
    return out;
}

// The file LoadColFile writes when the genre file is missing: 24 + 10 × 20 = 224 bytes. The other
// kinds get a header alone.
QByteArray factoryGenres()
{
    return header("TESSARO.GNR") +
           recs({"ACT", "ADV", "ETC", "PZL", "QIZ", "RCG", "RPG", "SLG", "STG", "TBL"}, 20);
}

class ColFileTest : public StoreEnv {
protected:
    // The tests index this list by position. They expect name order, so a backup whose name
    // extends the file's own name follows right after it.
    QStringList appFiles() const { return entriesOf(scratch.native(QStringLiteral("app"))); }
    QByteArray file(const char* name) const { return scratch.read(QStringLiteral("app/") + QLatin1String(name)); }
    // The program directory emptied between cases.
    void emptyAppDir() const
    {
        // Removes the directory and everything in it, then recreates it empty. Conversion cases
        // then count only the files the load made.
        std::filesystem::remove_all(scratch.native(QStringLiteral("app")));
        scratch.mkdir(QStringLiteral("app"));
    }
    void put(const char* name, const QByteArray& bytes) const
    {
        scratch.write(QStringLiteral("app/") + QLatin1String(name), bytes);
    }
};

// ---- GetColFileInfo --------------------------------------------------------

TEST_F(ColFileTest, InfoFillsOnlyWhatTheKindHas)
{
    // Expected outputs for one kind. The -1 / -2 / "keep" triple is the preset the call must leave
    // alone where the kind has nothing to give.
    struct Case {
        int16_t kind;
        int width;
        int oldWidth;
        const char* name;
    };
    // Kinds 2 to 4 have no former layout, so oldWidth keeps its -2. The negative,
    // one-past-the-table and far-off kinds must leave all three outputs as preset.
    const Case cases[] = {
        {0, 20, 12, "TESSARO.GNR"}, {1, 30, 20, "TESSARO.MKR"}, {2, 20, -2, "TESSARO.CL1"},
        {3, 20, -2, "TESSARO.CL2"}, {4, 20, -2, "TESSARO.SAL"}, {-1, -1, -2, "keep"},
        {5, -1, -2, "keep"},        {ColSale + 100, -1, -2, "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Sentinel values, matched by the "untouched" rows of the table.
        int width = -1;
        int oldWidth = -2;
        QString name = QStringLiteral("keep");
        GetColFileInfo(c.kind, width, oldWidth, name);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(oldWidth, c.oldWidth);
        EXPECT_EQ(name, QLatin1String(c.name));
    }
}

// ---- LoadColFile -----------------------------------------------------------

TEST_F(ColFileTest, LoadCreatesAMissingFile)
{
    struct Case {
        int16_t kind;
        const char* name;
        QByteArray bytes;
        QStringList items;
    };
    const Case cases[] = {
        {ColGenre, "TESSARO.GNR", factoryGenres(),
         {"ACT", "ADV", "ETC", "PZL", "QIZ", "RCG", "RPG", "SLG", "STG", "TBL"}},
        {ColMaker, "TESSARO.MKR", header("TESSARO.MKR"), {}},
        {ColFree1, "TESSARO.CL1", header("TESSARO.CL1"), {}},
        {ColFree2, "TESSARO.CL2", header("TESSARO.CL2"), {}},
        {ColSale, "TESSARO.SAL", header("TESSARO.SAL"), {}},
    };
    // 224 = 24-byte header + ten 20-byte records.
    ASSERT_EQ(factoryGenres().size(), 224);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCombo combo;
        // A stale entry that must be gone afterwards, proving the load clears the list before
        // filling it.
        combo.items = {QStringLiteral("stale")};
        LoadColFile(c.kind, combo);
        EXPECT_EQ(file(c.name), c.bytes);
        EXPECT_EQ(combo.items, c.items);
    }
    // Each missing file was created on load. Only the genre file gets preset records.
    EXPECT_EQ(appFiles(), (QStringList{"TESSARO.CL1", "TESSARO.CL2", "TESSARO.GNR", "TESSARO.MKR", "TESSARO.SAL"}));
    // Creating a missing file shows no message box.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ColFileTest, MakeColFileReportsAFailedWrite)
{
    // Writes are capped at 100 bytes while `limit` lives. The 224-byte genre file cannot be
    // written, but the 24-byte maker header fits.
    FileSizeLimit limit(100);
    ASSERT_TRUE(limit.ok());
    EXPECT_FALSE(MakeColFile(ColGenre, QStringLiteral("TESSARO.GNR"), 20));
    EXPECT_TRUE(MakeColFile(ColMaker, QStringLiteral("TESSARO.MKR"), 30));
    // The failed genre write leaves no partial file behind.
    EXPECT_EQ(appFiles(), QStringList{"TESSARO.MKR"});
}

TEST_F(ColFileTest, LoadListsWholeRecordsInFileOrder)
{
    struct Case {
        const char* what;
        int16_t kind;
        const char* name;
        QByteArray bytes;
        QStringList items;
    };
    // The trailing "SLG    " (7 bytes) and "x" are shorter than a record and are not listed.
    // Leading blanks, as in "  ACT", are trimmed. The double-byte record decodes to アクション.
    const Case cases[] = {
        {"partial record at the end", ColGenre, "TESSARO.GNR",
         header("TESSARO.GNR") + recs({"RPG", "  ACT", kAction}, 20) + "SLG    ",
         {"RPG", "ACT", QStringLiteral("アクション")}},
        {"maker records", ColMaker, "TESSARO.MKR",
         header("TESSARO.MKR") + recs({"ENIX", "Falcom", "T&E SOFT"}, 30) + "x",
         {"ENIX", "Falcom", "T&E SOFT"}},
        // A header that ends in this layout's version is read, even with a
        // damaged byte before it.
        {"damaged name in the header", ColGenre, "TESSARO.GNR",
         "TESSARO.GNQ Version 0.11" + recs({"ADVENTURE", "RPG"}, 20), {"ADVENTURE", "RPG"}},
        // The free columns have no former layout: nothing is converted.
        {"free column without header", ColFree1, "TESSARO.CL1",
         QByteArray("A").repeated(24) + rec("ONE", 20) + rec("TWO", 20), {"ONE", "TWO"}},
        {"header only", ColSale, "TESSARO.SAL", header("TESSARO.SAL"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.name, c.bytes);
        FakeCombo combo;
        combo.items = {QStringLiteral("stale")};
        LoadColFile(c.kind, combo);
        EXPECT_EQ(combo.items, c.items);
        // Reading a file of the current layout never rewrites it.
        EXPECT_EQ(file(c.name), c.bytes);
    }
    // None of these reads shows a message box.
    EXPECT_TRUE(ui.boxes.empty());
}

// A file without the header of its own layout is one of the former layout:
// it is converted, and the old file is kept whole beside it under a
// time-stamped name.
TEST_F(ColFileTest, LoadConvertsTheFormerLayout)
{
    struct Case {
        const char* what;
        int16_t kind;
        const char* name;
        QByteArray old;
        QByteArray converted;
        QStringList items;
        // When set, a TESSARO.CTP file is left in the directory beforehand. The conversion must
        // neither fail on it nor leave it behind.
        bool leftoverWorkFile;
    };
    // 3 × 12 = 36 old bytes become 24 + 3 × 20 = 84. In the 30-byte case the 6 trailing bytes are
    // no whole record and are dropped. A single 12-byte record is shorter than a header yet is
    // still read as old records. An empty file becomes a bare header.
    const Case cases[] = {
        {"genres (36 bytes become 84)", ColGenre, "TESSARO.GNR", recs({"ACT", "RPG", "SLG"}, 12),
         header("TESSARO.GNR") + recs({"ACT", "RPG", "SLG"}, 20), {"ACT", "RPG", "SLG"}, false},
        {"genres with a partial record (30 bytes)", ColGenre, "TESSARO.GNR", recs({"ACT", "RPG"}, 12) + "SLG   ",
         header("TESSARO.GNR") + recs({"ACT", "RPG"}, 20), {"ACT", "RPG"}, false},
        {"blanks around old values", ColGenre, "TESSARO.GNR", recs({"  ADV", kAction}, 12),
         header("TESSARO.GNR") + recs({"ADV", kAction}, 20), {"ADV", QStringLiteral("アクション")}, true},
        {"one genre, shorter than a header", ColGenre, "TESSARO.GNR", rec("RPG", 12),
         header("TESSARO.GNR") + rec("RPG", 20), {"RPG"}, false},
        {"makers", ColMaker, "TESSARO.MKR", recs({"ENIX", "  Falcom", "T&E SOFT"}, 20),
         header("TESSARO.MKR") + recs({"ENIX", "Falcom", "T&E SOFT"}, 30), {"ENIX", "Falcom", "T&E SOFT"}, true},
        {"empty file", ColMaker, "TESSARO.MKR", QByteArray(), header("TESSARO.MKR"), {}, false},
    };
    ASSERT_EQ(recs({"ACT", "RPG", "SLG"}, 12).size(), 36);
    ASSERT_EQ((header("TESSARO.GNR") + recs({"ACT", "RPG", "SLG"}, 20)).size(), 84);
    // The backup is the file's own name, a dot and 14 digits.
    const QRegularExpression backupName(QStringLiteral("^TESSARO\\.(GNR|MKR)\\.\\d{14}$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyAppDir();
        put(c.name, c.old);
        if (c.leftoverWorkFile)
            put("TESSARO.CTP", "left over");
        FakeCombo combo;
        LoadColFile(c.kind, combo);
        EXPECT_EQ(file(c.name), c.converted);
        EXPECT_EQ(combo.items, c.items);
        const QStringList files = appFiles();
        // Exactly two files: the converted file and its backup. No work file is left.
        ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
        EXPECT_EQ(files[0], QLatin1String(c.name));
        EXPECT_TRUE(backupName.match(files[1]).hasMatch()) << files[1].toStdString();
        EXPECT_TRUE(files[1].startsWith(QLatin1String(c.name)));
        // The backup holds the old bytes unchanged, even for the empty file.
        EXPECT_EQ(scratch.read(QStringLiteral("app/") + files[1]), c.old);
    }
    // Conversion is quiet on success.
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ColFileTest, FailedConversionKeepsTheOldFile)
{
    const QByteArray old = recs({"ACT", "RPG", "SLG"}, 12);
    put("TESSARO.GNR", old);
    // The location rules refuse the category file as a destination, so the
    // converted work file cannot be moved over it.
    TmpDir = app + QStringLiteral("\\TESSARO.GNR");
    FakeCombo combo;
    // The conversion's final move is refused because TmpDir points at the category file itself.
    LoadColFile(ColGenre, combo);
    EXPECT_EQ(file("TESSARO.GNR"), old);
    // Nothing beside it either: the copy kept for the conversion goes with it.
    EXPECT_EQ(appFiles(), QStringList{"TESSARO.GNR"});
    // A failed conversion lists nothing.
    EXPECT_TRUE(combo.items.isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The message names the full path: the program directory, a backslash and the file name.
    EXPECT_EQ(ui.boxes[0].text, app + QStringLiteral("\\TESSARO.GNR を新しい形式に変換できませんでした。\r\n"
                                                     "ファイルは変更していません。"));
}

// A genre or maker file that begins with its own name and " Version " but
// holds another version (a later one, or a damaged byte) is no file of the
// former layout: it is neither converted nor changed, by loading, adding or
// deleting; the user is told which file could not be read.
TEST_F(ColFileTest, AFileOfItsOwnOfAnotherVersionIsLeftAsItIs)
{
    struct Case {
        const char* what;
        int16_t kind;
        const char* name;
        QByteArray bytes;
    };
    const QByteArray genres = recs({"ADVENTURE", "RPG"}, 20);
    // Each value begins with the name and " Version " but is not this layout's header. The last is
    // 22 bytes, shorter than the 24 a header needs. None is treated as a former-layout file.
    const Case cases[] = {
        {"one damaged byte in the version", ColGenre, "TESSARO.GNR", "TESSARO.GNR Version 0.1\x01" + genres},
        {"a later version", ColGenre, "TESSARO.GNR", "TESSARO.GNR Version 0.12" + genres},
        {"a later version of the makers", ColMaker, "TESSARO.MKR",
         "TESSARO.MKR Version 1.00" + recs({"ENIX", "Falcom"}, 30)},
        {"shorter than a header", ColGenre, "TESSARO.GNR", "TESSARO.GNR Version 0."},
    };
    const QString unreadable = QStringLiteral(" を読み込めませんでした。\r\n"
                                              "このTESSAROが読めない版のファイルか、ヘッダが壊れています。\r\n"
                                              "ファイルは変更していません。");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptyAppDir();
        put(c.name, c.bytes);
        // Load, add and delete report this same text.
        const QString told = app + u'\\' + QLatin1String(c.name) + unreadable;

        // The box log is cleared before each step so each step's boxes are counted on their own.
        ui.clear();
        FakeCombo combo;
        combo.items = {QStringLiteral("stale")};
        LoadColFile(c.kind, combo);
        EXPECT_TRUE(combo.items.isEmpty());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, told);
        EXPECT_EQ(ui.boxes[0].style, plat::MB_OK | plat::MB_ICONEXCLAMATION);

        // Adding quietly reports a file it could not write; asking, it says why.
        ui.clear();
        bool failed = false;
        // Mode 0 with a `failed` pointer stays silent and reports the failure through the pointer
        // only.
        EXPECT_FALSE(AddColFileItem(c.kind, 0, QStringLiteral("NEW"), &failed));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(ui.boxes.empty());
        // Mode 1 without the pointer shows the unreadable-file box instead.
        EXPECT_FALSE(AddColFileItem(c.kind, 1, QStringLiteral("NEW")));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, told);

        ui.clear();
        // The delete is refused before any question is asked: the only box is the unreadable-file
        // one.
        EXPECT_FALSE(DeleteColFileItem(c.kind, 1, QStringLiteral("RPG")));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, told);

        // No step rewrote the file or made a backup beside it.
        EXPECT_EQ(file(c.name), c.bytes);
        EXPECT_EQ(appFiles(), QStringList{QLatin1String(c.name)});
    }
}

// Before adding or deleting, a file of the former layout is converted as a
// load converts it, so that no record of the new width lands among the old
// ones.
TEST_F(ColFileTest, AddAndDeleteConvertAFileOfTheFormerLayoutFirst)
{
    const QByteArray old = recs({"ACT", "RPG"}, 12);
    put("TESSARO.GNR", old);
    // Adding first converts the file: 24 + 2 × 20 bytes of the former records, then ADVENTURE
    // appended as a third 20-byte record.
    EXPECT_TRUE(AddColFileItem(ColGenre, 0, QStringLiteral("ADVENTURE")));
    EXPECT_EQ(file("TESSARO.GNR"), header("TESSARO.GNR") + recs({"ACT", "RPG", "ADVENTURE"}, 20));
    // The converted file plus the backup of its old bytes.
    ASSERT_EQ(appFiles().size(), 2);
    EXPECT_EQ(scratch.read(QStringLiteral("app/") + appFiles()[1]), old);

    // Maker records of the former 20-byte width, widened to 30 on conversion.
    const QByteArray makers = recs({"ENIX", "Falcom"}, 20);
    put("TESSARO.MKR", makers);
    // The scripted answer for the delete question.
    ui.answer({plat::IDYES});
    // "enix" matches the record ENIX: the comparison ignores case.
    EXPECT_TRUE(DeleteColFileItem(ColMaker, 1, QStringLiteral("enix")));
    EXPECT_EQ(file("TESSARO.MKR"), header("TESSARO.MKR") + rec("Falcom", 30));
    const QStringList files = appFiles();
    // Two category files and one backup of each. "TESSARO.MKR." sorts after "TESSARO.MKR", so the
    // maker backup is last.
    ASSERT_EQ(files.size(), 4) << files.join(u' ').toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("app/") + files[3]), makers);
}

// ---- AddColFileItem --------------------------------------------------------

TEST_F(ColFileTest, AddAppendsAfterTheLastWholeRecord)
{
    const QByteArray genres = header("TESSARO.GNR") + recs({"ACT", "RPG"}, 20);
    struct Case {
        const char* what;
        int16_t kind;
        const char* name;
        // nullopt means the file is removed first, so the add must create it.
        std::optional<QByteArray> before;
        QString text;
        QByteArray after;
    };
    // The partial "SLG  " tail is overwritten rather than kept. A missing genre file is first
    // filled with the factory genres. Nineteen ASCII characters plus ア would be 21 bytes, over 20,
    // so ア is dropped and one blank pads. Eighteen plus ア is exactly 20, so no blank. For makers,
    // 29 + 2 = 31 bytes is over 30, so the record is 29 M's and a blank.
    const Case cases[] = {
        {"trimmed value", ColGenre, "TESSARO.GNR", genres, QStringLiteral("  Zeta  "), genres + rec("Zeta", 20)},
        {"over a partial record", ColGenre, "TESSARO.GNR", genres + "SLG  ", QStringLiteral("NEW"),
         genres + rec("NEW", 20)},
        {"missing file", ColSale, "TESSARO.SAL", std::nullopt, QStringLiteral("1986"),
         header("TESSARO.SAL") + rec("1986", 20)},
        {"missing genre file", ColGenre, "TESSARO.GNR", std::nullopt, QStringLiteral("SPT"),
         factoryGenres() + rec("SPT", 20)},
        {"double-byte value", ColGenre, "TESSARO.GNR", genres, QStringLiteral("アクション"), genres + rec(kAction, 20)},
        {"cut before a double-byte character", ColGenre, "TESSARO.GNR", genres,
         QStringLiteral("ABCDEFGHIJKLMNOPQRSア"), genres + rec("ABCDEFGHIJKLMNOPQRS", 20)},
        {"double-byte character at the very end", ColGenre, "TESSARO.GNR", genres,
         QStringLiteral("ABCDEFGHIJKLMNOPQRア"), genres + "ABCDEFGHIJKLMNOPQR" + kA},
        {"maker width", ColMaker, "TESSARO.MKR", header("TESSARO.MKR") + rec("ENIX", 30),
         QString(QStringLiteral("M").repeated(29) + QStringLiteral("ア")),
         header("TESSARO.MKR") + rec("ENIX", 30) + rec(QByteArray(29, 'M'), 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QStringLiteral("app/") + QLatin1String(c.name);
        // Writes the starting bytes, or removes the file when the case starts from nothing.
        if (c.before)
            put(c.name, *c.before);
        else
            std::filesystem::remove(scratch.native(path));
        EXPECT_TRUE(AddColFileItem(c.kind, 0, c.text));
        EXPECT_EQ(file(c.name), c.after);
    }
    EXPECT_TRUE(ui.boxes.empty());
    // No add leaves the work file behind.
    EXPECT_FALSE(scratch.exists(QStringLiteral("app/TESSARO.CTP")));
}

TEST_F(ColFileTest, AddRefusesAValueThatIsThere)
{
    const QByteArray bytes = header("TESSARO.GNR") + recs({"ACT", "rpg", kAction}, 20);
    struct Case {
        int mode;
        QString text;
        bool box;
    };
    // The match ignores surrounding blanks and case, so " RPG " and "Rpg" both hit the stored
    // "rpg". Only mode 1 says so in a box; modes 0 and 2 refuse silently.
    const Case cases[] = {
        {1, QStringLiteral(" RPG "), true},
        {1, QStringLiteral("Rpg"), true},
        {1, QStringLiteral("アクション "), true},
        {0, QStringLiteral("act"), false},
        {2, QStringLiteral("RPG"), false},
    };
    put("TESSARO.GNR", bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ui.clear();
        EXPECT_FALSE(AddColFileItem(ColGenre, c.mode, c.text));
        // A refused add leaves the file byte for byte.
        EXPECT_EQ(file("TESSARO.GNR"), bytes);
        if (c.box) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, QStringLiteral("登録済みです"));
            EXPECT_EQ(ui.boxes[0].style, plat::MB_OK | plat::MB_ICONEXCLAMATION);
            EXPECT_EQ(ui.boxes[0].title, AppTitle);
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }
}

TEST_F(ColFileTest, AddAsksFirstInMode1)
{
    const QByteArray before = header("TESSARO.MKR") + rec("ENIX", 30);
    put("TESSARO.MKR", before);

    // With IDNO the add asks, is refused, and changes nothing.
    ui.answer({plat::IDNO});
    EXPECT_FALSE(AddColFileItem(ColMaker, 1, QStringLiteral("  Falcom ")));
    EXPECT_EQ(file("TESSARO.MKR"), before);

    ui.answer({plat::IDYES});
    EXPECT_TRUE(AddColFileItem(ColMaker, 1, QStringLiteral("  Falcom ")));
    EXPECT_EQ(file("TESSARO.MKR"), before + rec("Falcom", 30));

    ASSERT_EQ(ui.boxes.size(), 2u);
    for (const auto& box : ui.boxes) {
        // The question quotes the value trimmed of its blanks.
        EXPECT_EQ(box.text, QStringLiteral("[Falcom] を追加しますか？"));
        EXPECT_EQ(box.style, plat::MB_YESNO);
        EXPECT_EQ(box.title, AppTitle);
    }
    // Each question shown was met by one of the two scripted answers.
    EXPECT_EQ(ui.unscripted, 0);
    // Adding to a file already in the current layout makes no backup.
    EXPECT_EQ(appFiles(), QStringList{"TESSARO.MKR"});
}

TEST_F(ColFileTest, AddWantsAValue)
{
    // A null string and a string of blanks are both "no value".
    for (const QString& text : {QString(), QStringLiteral("   ")}) {
        ui.clear();
        EXPECT_FALSE(AddColFileItem(ColFree1, 1, text));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, QStringLiteral("追加項目を入力して下さい"));
        EXPECT_EQ(ui.boxes[0].style, plat::MB_OK | plat::MB_ICONEXCLAMATION);
        EXPECT_EQ(ui.boxes[0].title, AppTitle);
    }
    ui.clear();
    // Mode 0 refuses the blank value without a box.
    EXPECT_FALSE(AddColFileItem(ColFree1, 0, QStringLiteral(" ")));
    EXPECT_TRUE(ui.boxes.empty());
    // The check comes before any file is created: TESSARO.CL1 is not made.
    EXPECT_TRUE(appFiles().isEmpty());
}

TEST_F(ColFileTest, FailedAddKeepsTheFile)
{
    const QByteArray before = factoryGenres();
    put("TESSARO.GNR", before);
    {
        // 100 bytes is below the 244 that 224 + 20 would need. The inner block lifts the limit
        // before the file is read back.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(AddColFileItem(ColGenre, 0, QStringLiteral("SPT")));
    }
    EXPECT_EQ(file("TESSARO.GNR"), before);
    // A failed add leaves neither a work file nor a backup.
    EXPECT_EQ(appFiles(), QStringList{"TESSARO.GNR"});
}

TEST_F(ColFileTest, AddTellsAFailedWriteFromANeedlessAdd)
{
    struct Case {
        const char* what;
        QString text;
        // A size limit in bytes, active only during the call.
        rlim_t sizeLimit;  // 0: none
        bool fileIsADir;   // TESSARO.MKR is a directory
        bool added;
        bool failed;
    };
    const QByteArray before = header("TESSARO.MKR") + rec("ENIX", 30);
    // A duplicate or blank value gives false with `failed` cleared. A 60-byte limit is below the
    // 84 bytes of 24 + 2 × 30. A directory under the file's name cannot be opened as the file.
    // Both of those set `failed`.
    const Case cases[] = {
        {"appended", QStringLiteral("Falcom"), 0, false, true, false},
        {"already there", QStringLiteral(" enix "), 0, false, false, false},
        {"empty", QStringLiteral("   "), 0, false, false, false},
        {"write fails", QStringLiteral("Falcom"), 60, false, false, true},
        {"file cannot be made", QStringLiteral("Falcom"), 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(scratch.native(QStringLiteral("app/TESSARO.MKR")));
        if (c.fileIsADir)
            scratch.mkdir(QStringLiteral("app/TESSARO.MKR"));
        else
            put("TESSARO.MKR", before);
        // Starts `failed` at the opposite of the expected value, so the test proves the call
        // writes it in every case.
        bool failed = !c.failed;
        bool added = false;
        if (c.sizeLimit != 0) {
            FileSizeLimit limit(c.sizeLimit);
            ASSERT_TRUE(limit.ok());
            added = AddColFileItem(ColMaker, 0, c.text, &failed);
        } else {
            added = AddColFileItem(ColMaker, 0, c.text, &failed);
        }
        EXPECT_EQ(added, c.added);
        EXPECT_EQ(failed, c.failed);
        // When the name is a directory there are no bytes to compare.
        if (!c.fileIsADir) {
            EXPECT_EQ(file("TESSARO.MKR"), c.added ? before + rec("Falcom", 30) : before);
        }
        // Mode 0 never shows a box, whatever the outcome.
        EXPECT_TRUE(ui.boxes.empty());
    }
}

// ---- DeleteColFileItem -----------------------------------------------------

TEST_F(ColFileTest, DeleteRemovesEveryEqualRecordAfterOneQuestion)
{
    struct Case {
        const char* what;
        int16_t kind;
        const char* name;
        std::optional<QByteArray> before;
        QString text;
        QString question;
        QByteArray after;
    };
    // Both RPG and "  rpg" go after one question, and the trailing "partial" bytes are dropped.
    // The question quotes the trimmed text as typed. The missing genre file is recreated from the
    // factory genres, then ACT is removed. That leaves the header plus the factory bytes from
    // offset 44 (24 header + 20 for ACT).
    const Case cases[] = {
        {"value twice", ColGenre, "TESSARO.GNR",
         header("TESSARO.GNR") + recs({"ACT", "RPG", "SLG", "  rpg"}, 20) + "partial", QStringLiteral(" Rpg "),
         QStringLiteral("[Rpg] を削除しますか？"), header("TESSARO.GNR") + recs({"ACT", "SLG"}, 20)},
        {"double-byte value", ColMaker, "TESSARO.MKR", header("TESSARO.MKR") + recs({kAction, "ENIX"}, 30),
         QStringLiteral("アクション"), QStringLiteral("[アクション] を削除しますか？"),
         header("TESSARO.MKR") + rec("ENIX", 30)},
        {"last value", ColSale, "TESSARO.SAL", header("TESSARO.SAL") + rec("1986", 20), QStringLiteral("1986"),
         QStringLiteral("[1986] を削除しますか？"), header("TESSARO.SAL")},
        {"missing genre file", ColGenre, "TESSARO.GNR", std::nullopt, QStringLiteral("act"),
         QStringLiteral("[act] を削除しますか？"), header("TESSARO.GNR") + factoryGenres().mid(44)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            put(c.name, *c.before);
        else
            std::filesystem::remove(scratch.native(QLatin1String("app/") + QLatin1String(c.name)));
        // A work file left over must not stop the delete and must be gone afterwards.
        put("TESSARO.CTP", "left over");
        ui.clear();
        ui.answer({plat::IDYES});
        EXPECT_TRUE(DeleteColFileItem(c.kind, 1, c.text));
        EXPECT_EQ(file(c.name), c.after);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.question);
        EXPECT_EQ(ui.boxes[0].style, plat::MB_YESNO);
        EXPECT_EQ(ui.boxes[0].title, AppTitle);
        EXPECT_FALSE(scratch.exists(QStringLiteral("app/TESSARO.CTP")));
        // Removes the file so it does not carry over into the next case.
        std::filesystem::remove(scratch.native(QLatin1String("app/") + QLatin1String(c.name)));
    }
}

// The rewritten file has the header of the current layout, not the old one.
TEST_F(ColFileTest, DeleteWritesAFreshHeader)
{
    struct Case {
        int16_t kind;
        const char* name;
        QByteArray oldHeader;
        int width;
    };
    // An older version, another file's name, 24 zero bytes and lower case: each is skipped as 24
    // header bytes, and the rewrite puts this file's current header in its place.
    const Case cases[] = {
        {ColFree1, "TESSARO.CL1", "TESSARO.CL1 Version 0.09", 20},
        {ColSale, "TESSARO.SAL", "TESSARO.CL2 Version 0.11", 20},
        {ColFree2, "TESSARO.CL2", QByteArray(24, '\0'), 20},
        {ColMaker, "TESSARO.MKR", "tessaro.mkr version 0.11", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, c.oldHeader + recs({"ONE", "TWO"}, c.width));
        ui.clear();
        ui.answer({plat::IDYES});
        // "one" removes the record ONE: the match ignores case.
        EXPECT_TRUE(DeleteColFileItem(c.kind, 0, QStringLiteral("one")));
        EXPECT_EQ(file(c.name), header(c.name) + rec("TWO", c.width));
    }
}

TEST_F(ColFileTest, DeleteAnsweredNoKeepsTheFile)
{
    const QByteArray before = header("TESSARO.GNR") + recs({"ACT", "RPG"}, 20);
    put("TESSARO.GNR", before);
    ui.answer({plat::IDNO});
    // Mode 0 also asks before deleting: one box is counted, and IDNO leaves the file.
    EXPECT_FALSE(DeleteColFileItem(ColGenre, 0, QStringLiteral("RPG")));
    EXPECT_EQ(file("TESSARO.GNR"), before);
    EXPECT_EQ(appFiles(), QStringList{"TESSARO.GNR"});
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.unscripted, 0);
}

TEST_F(ColFileTest, DeleteOfAnAbsentValueSaysSo)
{
    struct Case {
        int16_t kind;
        const char* name;
        QByteArray bytes;
        QString text;
        QString message;
    };
    // "XYZ" is only in the partial trailing bytes, not in a record. "ENI" is a prefix of ENIX, and
    // a prefix does not match. Both count as absent.
    const Case cases[] = {
        {ColGenre, "TESSARO.GNR", header("TESSARO.GNR") + recs({"ACT", "RPG"}, 20) + "XYZ",
         QStringLiteral("XYZ"), QStringLiteral("TESSARO.GNR に存在しません")},
        {ColMaker, "TESSARO.MKR", header("TESSARO.MKR") + rec("ENIX", 30), QStringLiteral("ENI"),
         QStringLiteral("TESSARO.MKR に存在しません")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, c.bytes);
        ui.clear();
        EXPECT_FALSE(DeleteColFileItem(c.kind, 1, c.text));
        EXPECT_EQ(file(c.name), c.bytes);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The message names the file without its directory.
        EXPECT_EQ(ui.boxes[0].text, c.message);
        EXPECT_EQ(ui.boxes[0].style, plat::MB_OK | plat::MB_ICONEXCLAMATION);
        EXPECT_EQ(ui.boxes[0].title, AppTitle);
        // An absent value creates no work file.
        EXPECT_FALSE(scratch.exists(QStringLiteral("app/TESSARO.CTP")));
    }
}

TEST_F(ColFileTest, FailedDeleteKeepsTheFile)
{
    const QByteArray before = header("TESSARO.GNR") + recs({"ACT", "RPG", "SLG"}, 20);
    struct Case {
        const char* what;
        // TmpDir then points at the category file, so the move of the work file over it is
        // refused.
        bool refuseDestination; // the location rules refuse the final move
        rlim_t sizeLimit;       // 0: none; otherwise the work file cannot be written
    };
    // 50 bytes is below the 64 that the header and two remaining records need.
    const Case cases[] = {
        {"final move refused", true, 0},
        {"work file not written", false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put("TESSARO.GNR", before);
        TmpDir = c.refuseDestination ? app + QStringLiteral("\\TESSARO.GNR") : tmp;
        ui.clear();
        ui.answer({plat::IDYES});
        bool deleted = true;
        if (c.sizeLimit != 0) {
            FileSizeLimit limit(c.sizeLimit);
            ASSERT_TRUE(limit.ok());
            deleted = DeleteColFileItem(ColGenre, 1, QStringLiteral("RPG"));
        } else {
            deleted = DeleteColFileItem(ColGenre, 1, QStringLiteral("RPG"));
        }
        EXPECT_FALSE(deleted);
        // The single box counted is the delete question that IDYES answered.
        EXPECT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(file("TESSARO.GNR"), before);
        // Either failure leaves the original bytes and no extra file.
        EXPECT_EQ(appFiles(), QStringList{"TESSARO.GNR"});
    }
}

// ---- CompleteColText -------------------------------------------------------

TEST_F(ColFileTest, CompleteFromTheFirstMatchingItem)
{
    const QStringList items = {"ACT", "RPG", "RCG", QStringLiteral("アクション")};
    const QString ascii19 = QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    struct Case {
        const char* what;
        int16_t kind;
        QString typed;
        int backspace;
        QString text;                  // the edit text afterwards
        std::vector<int> selected;     // items selected
        std::pair<int, int> selection; // start, length (-1: untouched)
    };
    // The edit text becomes the first item whose start matches regardless of case, and the untyped
    // tail is selected. "rp" gives RPG with selection {2, 1}; "R" takes RPG before RCG; an empty
    // text takes ACT with {0, 3}. Double-byte text counts characters: アク gives {2, 3}. Backspace,
    // no match or a longer text leave everything as it was. Text over the kind's byte width is cut
    // at a whole character with the caret at the end, even after backspace; 21 bytes still fits
    // the 30-byte maker width. Kind 9 is ignored.
    const Case cases[] = {
        {"prefix in other case", ColGenre, QStringLiteral("rp"), 0, QStringLiteral("RPG"), {1}, {2, 1}},
        {"first of two matches", ColGenre, QStringLiteral("R"), 0, QStringLiteral("RPG"), {1}, {1, 2}},
        {"whole item", ColGenre, QStringLiteral("rcg"), 0, QStringLiteral("RCG"), {2}, {3, 0}},
        {"empty text", ColGenre, QString(), 0, QStringLiteral("ACT"), {0}, {0, 3}},
        {"double-byte prefix", ColGenre, QStringLiteral("アク"), 0, QStringLiteral("アクション"), {3}, {2, 3}},
        {"backspace", ColGenre, QStringLiteral("rp"), 1, QStringLiteral("rp"), {}, {-1, -1}},
        {"no match", ColGenre, QStringLiteral("rpx"), 0, QStringLiteral("rpx"), {}, {-1, -1}},
        {"longer than every item", ColGenre, QStringLiteral("RPGS"), 0, QStringLiteral("RPGS"), {}, {-1, -1}},
        {"over the width", ColGenre, ascii19 + QStringLiteral("ア"), 0, ascii19, {}, {19, 0}},
        {"over the width with backspace", ColGenre, ascii19 + QStringLiteral("ア"), 1, ascii19, {}, {19, 0}},
        {"within the maker width", ColMaker, ascii19 + QStringLiteral("ア"), 0, ascii19 + QStringLiteral("ア"), {},
         {-1, -1}},
        {"over the maker width", ColMaker, QStringLiteral("M").repeated(29) + QStringLiteral("ア"), 0,
         QStringLiteral("M").repeated(29), {}, {29, 0}},
        {"unknown kind", 9, QStringLiteral("rp"), 0, QStringLiteral("rp"), {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeCombo combo;
        combo.items = items;
        combo.edit = c.typed;
        CompleteColText(c.kind, c.backspace, combo);
        EXPECT_EQ(combo.edit, c.text);
        EXPECT_EQ(combo.selected, c.selected);
        EXPECT_EQ(combo.selStart, c.selection.first);
        EXPECT_EQ(combo.selLength, c.selection.second);
        // Completion never alters the list itself.
        EXPECT_EQ(combo.items, items);
    }
}

TEST_F(ColFileTest, CompletionDoesNotRunAgainOnItsOwnChange)
{
    FakeCombo combo;
    combo.items = {"ACT", "RPG"};
    int calls = 0;
    // Re-enters completion from the change notice, as the editor does.
    combo.onChange = [&] {
        ++calls;
        CompleteColText(ColGenre, 0, combo);
    };
    combo.edit = QStringLiteral("r");
    CompleteColText(ColGenre, 0, combo);
    // One notice, from the single selectItem. The nested call returned without selecting again, so
    // `selected` holds only index 1.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(combo.selected, std::vector<int>{1});
    EXPECT_EQ(combo.edit, QStringLiteral("RPG"));
    // "r" is kept as typed; the rest of RPG, 2 characters, is selected.
    EXPECT_EQ(combo.selStart, 1);
    EXPECT_EQ(combo.selLength, 2);

    // Once done, the next change completes again.
    combo.edit = QStringLiteral("a");
    // A later call outside the first one completes again, here "a" to ACT.
    CompleteColText(ColGenre, 0, combo);
    EXPECT_EQ(combo.selected, (std::vector<int>{1, 0}));
    EXPECT_EQ(combo.edit, QStringLiteral("ACT"));
}

// ---- kinds outside the table ------------------------------------------------

TEST_F(ColFileTest, UnknownKindTouchesNothing)
{
    FakeCombo combo;
    combo.items = {QStringLiteral("stale")};
    // The list is emptied even for a kind outside the table.
    LoadColFile(7, combo);
    EXPECT_TRUE(combo.items.isEmpty());
    // Mode 1 with an unknown kind is refused without a box.
    EXPECT_FALSE(AddColFileItem(7, 1, QStringLiteral("X")));
    EXPECT_FALSE(DeleteColFileItem(-1, 1, QStringLiteral("X")));
    // No call for an unknown kind creates any file.
    EXPECT_TRUE(appFiles().isEmpty());
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
