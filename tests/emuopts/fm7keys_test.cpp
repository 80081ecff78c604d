// The FM-7 key tables of the XM7 dialog: every legend, every DirectInput
// name and every preset against the tables written out independently in
// fm7keys_expected.h, and the 106-key preset against the factory key map.
#include "fm7keys_expected.h"

#include "emuopts/fm7keys.h"
#include "store/cfg.h"
#include "store/variables.h"

#include <QTest>

using namespace fm7keys;

// Each slot builds its expectation from fm7keys_expected.h and compares it entry by entry with the
// program's tables; only the last slot reads the stored configuration.
class Fm7KeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theKeysAreTheCodesWithALegend()
    {
        const QMap<int, expected::Legends> legends = expected::legends();
        QCOMPARE(legends.size(), 0x66);
        int keys = 0;
        // The range reaches past both ends, -1 and 0x67 to 0x70, where no legend exists, so isKey
        // must be false there.
        for (int code = -1; code <= 0x70; ++code) {
            // A code counts as listed only with a non-empty legend, so the two codes marked empty
            // must not be keys.
            const bool listed = legends.contains(code) && !legends[code].legend.isEmpty();
            QVERIFY2(isKey(code) == listed, qPrintable(QString::number(code, 16)));
            keys += isKey(code) ? 1 : 0;
        }
        // 0x66 entries less the two empty ones, 0x59 and 0x5B, leave 100 keys.
        QCOMPARE(keys, 100);
        QVERIFY(!isKey(0x59) && !isKey(0x5B));
    }

    void everyLegendAndKanaLegend()
    {
        const KeyNameTable& names = InitFm7KeyName();
        const QMap<int, expected::Legends> legends = expected::legends();
        for (int code = 0; code <= kLastKeyCode; ++code) {
            // value() gives empty legends for a code without an entry, such as 0, so the program's
            // texts must be empty there too.
            const expected::Legends want = legends.value(code);
            // Row 0 holds the legends, row 1 the kana legends.
            QCOMPARE(names[0][size_t(code)], want.legend);
            QCOMPARE(names[1][size_t(code)], want.kana);
        }
        // Two spot checks of the text itself.
        QCOMPARE(names[0][0x0E], QStringLiteral("\\"));
        QCOMPARE(names[1][0x0E], QStringLiteral("ー"));
        QCOMPARE(names[0][0x36], QStringLiteral("*"));
        QCOMPARE(names[1][0x36], QStringLiteral("テンキー"));
    }

    void everyDirectInputName()
    {
        const DikNameTable& names = InitDIKName();
        const QMap<int, QString> want = expected::dikNames();
        QCOMPARE(want.size(), 144);
        int named = 0;
        for (int n = 0; n < 256; ++n) {
            // A number absent from the name text compares against an empty string, so every
            // unnamed slot of the 256 must be empty.
            QCOMPARE(names[size_t(n)], want.value(n));
            named += names[size_t(n)].isEmpty() ? 0 : 1;
        }
        QCOMPARE(named, 144);
        QCOMPARE(names[0], QString());
        QCOMPARE(names[1], QStringLiteral("DIK_ESCAPE"));
        QCOMPARE(names[68], QStringLiteral("DIK_F10"));
        QCOMPARE(names[237], QStringLiteral("DIK_MEDIASELECT"));
    }

    void thePresetsCodeByCode()
    {
        // p selects both the preset and the column of number[], so the Preset order must match the
        // 101-key, 106-key, PC-98 column order.
        for (int p = 0; p < kPresetCount; ++p) {
            const KeyMap& map = PresetMap(Preset(p));
            // Zero-initialised, so codes without a row expect 0.
            KeyMap want{};
            for (const expected::PresetRow& r : expected::kPresets)
                want[size_t(r.code)] = u8(r.number[p]);
            for (int code = 0; code <= kLastKeyCode; ++code)
                QVERIFY2(map[size_t(code)] == want[size_t(code)],
                         qPrintable(QStringLiteral("preset %1, code %2: %3, not %4")
                                        .arg(p)
                                        .arg(code, 2, 16)
                                        .arg(map[size_t(code)])
                                        .arg(want[size_t(code)])));
            // Codes without a key get nothing.
            QCOMPARE(int(map[0]), 0);
            QCOMPARE(int(map[0x59]), 0);
            QCOMPARE(int(map[0x5B]), 0);
        }
    }

    void noPresetGivesOnePcKeyTwiceAndEveryNumberHasAName()
    {
        const DikNameTable& names = InitDIKName();
        for (int p = 0; p < kPresetCount; ++p) {
            QMap<int, int> seen;
            for (int code = 1; code <= kLastKeyCode; ++code) {
                const int n = PresetMap(Preset(p))[size_t(code)];
                // 0 means no PC key and several codes may share it, so it stays out of the
                // duplicate check.
                if (n == 0)
                    continue;
                QVERIFY2(!seen.contains(n), qPrintable(QStringLiteral("preset %1 gives %2 twice").arg(p).arg(n)));
                seen[n] = code;
                // Each number a preset gives must also have a DirectInput name.
                QVERIFY(!names[size_t(n)].isEmpty());
            }
        }
    }

    void the106KeyPresetIsTheFactoryKeyMap()
    {
        ClearCfg();
        InitCfg();
        const KeyMap& map = PresetMap(Preset::Map106);
        for (int code = 0; code <= kLastKeyCode; ++code)
            QCOMPARE(int(Cfg.DefEmuOptFM.Xm7Key[size_t(code)]), int(map[size_t(code)]));
    }
};

QTEST_MAIN(Fm7KeysTest)
#include "fm7keys_test.moc"
