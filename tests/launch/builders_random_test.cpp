// Every configuration builder on random option records: none may crash, and
// whatever it returns is either a refusal or a text whose line ends are all
// CR LF (switch lines have none at all).
#include "launch/em7winini.h"
#include "launch/j80cfg.h"
#include "launch/m88ini.h"
#include "launch/p88srcfg.h"
#include "launch/pc88winini.h"
#include "launch/q88ini.h"
#include "launch/winx1ini.h"
#include "launch/x1switches.h"
#include "launch/x88kopt.h"
#include "launch/xm7winini.h"
#include "launch/xmilini.h"
#include "store/filekinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Fills R::kSize bytes, each one a quarter of the time from 0 to 255 and otherwise from 0 to 3,
// then reads them into R with RecordFromBytes.
template <class R>
R randomRecord(std::mt19937& rng)
{
    QByteArray bytes(qsizetype(R::kSize), '\0');
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> small(0, 3);
    for (char& b : bytes) // many small values, so that flags of exactly 1 occur often
        b = char(small(rng) == 0 ? byte(rng) : small(rng));
    R r{};
    RecordFromBytes(r, bytes);
    return r;
}

// "" when every CR is followed by LF and every LF follows a CR.
QString badLineEnd(const QString& text, bool switchLine)
{
    // In a switch line any CR, LF or NUL fails at once. Otherwise CR and LF must appear only as CR
    // LF pairs.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (switchLine && (c == u'\r' || c == u'\n' || c == QChar(0)))
            return QStringLiteral("line break in a switch line at %1").arg(i);
        if (c == u'\r' && (i + 1 >= text.size() || text.at(i + 1) != u'\n'))
            return QStringLiteral("bare CR at %1").arg(i);
        if (c == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            return QStringLiteral("bare LF at %1").arg(i);
    }
    // Non-empty file text must end with CR LF; for example, "A=1\r\nB=2" gives "last line without
    // CR LF".
    if (!switchLine && !text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
        return QStringLiteral("last line without CR LF");
    return QString();
}

// Sometimes a context text that would break its line, to see it refused.
QString contextText(std::mt19937& rng, const char* base)
{
    // Case 0 appends CR LF and an Injected line, case 1 appends a NUL, case 2 gives an empty text,
    // and cases 3 to 5 give the base text, so half of the texts are left as they are.
    switch (rng() % 6) {
    case 0: return QString::fromUtf8(base) + QStringLiteral("\r\nInjected=1");
    case 1: return QString::fromUtf8(base) + QChar(0);
    case 2: return QString();
    default: return QString::fromUtf8(base);
    }
}

} // namespace

TEST(BuildersOnRandomRecords, NeverCrashNorBreakALine)
{
    InitTable();
    // The fixed seed makes every round repeatable, so a failure reported by round number can be
    // reproduced.
    std::mt19937 rng(20261214);
    struct Builder {
        const char* name;
        bool switchLine;
        std::function<BuiltText()> run;
    };
    int built = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        const auto pc = randomRecord<EmuOpt88Rec>(rng);
        const auto fm = randomRecord<EmuOptFMRec>(rng);
        const auto x1 = randomRecord<EmuOptX1Rec>(rng);
        J80CfgContext j80;
        j80.romsFile = contextText(rng, "Z:\\j80\\PC88.ROM");
        j80.fontFile = contextText(rng, "Z:\\j80\\FONT.ROM");
        j80.bootDir = contextText(rng, "Z:\\app\\TESSBOOT");
        j80.romsAddress = QStringLiteral("0000");
        const M88IniContext m88{contextText(rng, "Z:\\m88"), contextText(rng, "Z:\\app\\TESSBOOT")};
        // rng() % 3 gives a value from 0 to 2.
        const Q88IniContext q88{u8(rng() % 3)};
        const XmilIniContext xmil{u8(rng() % 3), contextText(rng, "Z:\\snap")};
        const WinX1IniContext winx1{contextText(rng, "Z:\\app\\TESSBOOT")};
        const Builder builders[] = {
            {"P88SR", true, [&] { return MakeP88srCfg(pc); }},
            {"M88", false, [&] { return MakeM88Ini(pc, m88); }},
            {"PC88Win", false, [&] { return MakePc88WinIni(pc); }},
            {"X88000", true, [&] { return MakeX88kOpt(pc); }},
            {"QUASI88", false, [&] { return MakeQ88Ini(pc, q88); }},
            {"j80.cfg", false, [&] { return MakeJ80Cfg(pc, j80); }},
            {"j80 switches", true, [&] { return MakeJ80Opt(pc); }},
            {"XM7", false, [&] { return MakeXm7WinIni(fm); }},
            {"EM7", false, [&] { return MakeEm7WinIni(fm); }},
            {"X1R", true, [&] { return MakeX1rOpt(x1); }},
            {"X1EMU", true, [&] { return MakeX1emuOpt(x1); }},
            {"X millennium", false, [&] { return MakeXmilIni(x1, xmil); }},
            {"WinX1", false, [&] { return MakeWinX1Ini(x1, winx1); }},
        };
        // 400 rounds with 13 builders each make 5200 calls in all.
        for (const Builder& b : builders) {
            const BuiltText r = b.run();
            if (!r.ok()) {
                ++refused;
                // A refusal must carry no partial text.
                EXPECT_TRUE(r.text.isEmpty()) << b.name << " round " << round;
                continue;
            }
            ++built;
            EXPECT_EQ(badLineEnd(r.text, b.switchLine), QString()) << b.name << " round " << round;
            // An accepted text must never contain the injected key: a builder given a context with
            // a line break has to refuse rather than pass it on.
            EXPECT_FALSE(r.text.contains(QStringLiteral("Injected"))) << b.name << " round " << round;
        }
    }
    // Both roads were taken: texts were built, and injected line breaks refused.
    EXPECT_GT(built, 1000);
    // Shows that the random contexts really produced refusals, not only successful builds.
    EXPECT_GT(refused, 100);
}
