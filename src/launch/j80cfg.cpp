#include "launch/j80cfg.h"

#include "platform/text.h"

#include <array>

J80CfgContext J80CfgContext::fromCfg(const CfgRec& cfg, const QString& bootDir)
{
    J80CfgContext c;
    c.romsFile = cfg.J80RomsFile.str();
    c.rom4File = cfg.J80Rom4File.str();
    c.fontFile = cfg.J80FontFile.str();
    c.diskFile = cfg.J80DiskFile.str();
    c.crtFile = cfg.J80CrtFile.str();
    c.keyFile = cfg.J80KeyFile.str();
    c.penDir = cfg.J80PenDir.str();
    c.romsAddress = cfg.J80RomsAddress.str();
    c.rom4Address = cfg.J80Rom4Address.str();
    c.fontAddress = cfg.J80FontAddress.str();
    c.diskAddress = cfg.J80DiskAddress.str();
    c.bootDir = bootDir;
    return c;
}

namespace {

// Builds the entries; the first value that would break its entry (TAB
// separates the values, CR LF ends the entry) refuses the whole text.
class J80Entries {
public:
    void entry(const char* keyword, std::initializer_list<QString> values)
    {
        QString line = u'\t' + QLatin1String(keyword);
        for (const QString& v : values) {
            const QString why = LineBreakingText(v, u"\t");
            if (!why.isEmpty() && error_.isEmpty())
                error_ = QStringLiteral("j80.cfg の %1: %2").arg(QLatin1String(keyword), why);
            line += u'\t' + v;
        }
        lines_.line(line);
    }

    // A ROM entry: the path, then the load address when one is given.
    void rom(const char* keyword, const QString& path, const QString& address)
    {
        if (address.isEmpty())
            entry(keyword, {path});
        else
            entry(keyword, {path, QStringLiteral("0x") + address});
    }

    BuiltText result() const
    {
        if (!error_.isEmpty())
            return {QString(), error_};
        return lines_.result();
    }

private:
    CfgLines lines_;
    QString error_;
};

// j80 reads paths with "/" as the separator.
QString j80Path(const QString& path)
{
    QString p = plat::trimBlanks(path);
    p.replace(u'\\', u'/');
    return p;
}

} // namespace

BuiltText MakeJ80Cfg(const EmuOpt88Rec& options, const J80CfgContext& c)
{
    const QString boot = j80Path(c.bootDir);
    const QString pen = j80Path(c.penDir);
    const auto address = [](const QString& a) { return plat::trimBlanks(a); };

    J80Entries e;
    e.rom("ROMs", j80Path(c.romsFile), address(c.romsAddress));
    // ROM4 and DISK are optional: without a file there is no entry at all.
    if (const QString rom4 = j80Path(c.rom4File); !rom4.isEmpty())
        e.rom("ROM4", rom4, address(c.rom4Address));
    e.rom("FONT", j80Path(c.fontFile), address(c.fontAddress));
    if (const QString disk = j80Path(c.diskFile); !disk.isEmpty())
        e.rom("DISK", disk, address(c.diskAddress));
    e.entry("-CRT", {j80Path(c.crtFile)});
    e.entry("-KEY", {j80Path(c.keyFile)});
    e.entry("-CMT", {boot + u'/'});
    e.entry("-D88", {boot + u'/'});
    e.entry("-TMP", {boot + u'/'});
    e.entry("-PEN", {pen.isEmpty() ? boot : pen});
    e.entry("SOUND", {CfgNum(options.J80Int[0]), CfgNum(options.J80Val[1])});
    return e.result();
}

namespace {

constexpr size_t kSoundMode = 0, kLimitLines = 3, kLineLimit = 4;

// Switches that stand for a flag of J80Val, in the order j80 gets them.
struct J80Flag {
    size_t element;
    const char* text;
};
constexpr std::array<J80Flag, 4> kFlags = {{
    {2, "-nodisk"},
    {kLimitLines, "col="}, // followed by the line limit
    {5, "-dusty"},
    {6, "-on"},
}};

} // namespace

BuiltText MakeJ80Opt(const EmuOpt88Rec& options)
{
    const auto& v = options.J80Val;
    QString s;
    // Sound mode: 1 (normal) and any value past the three modes add nothing.
    if (v[kSoundMode] == 0)
        s += QStringLiteral(" -silent");
    else if (v[kSoundMode] == 2)
        s += QStringLiteral(" -light");
    for (const J80Flag& f : kFlags) {
        if (!IsOn(v[f.element]))
            continue;
        s += u' ' + QLatin1String(f.text);
        if (f.element == kLimitLines)
            s += CfgNum(v[kLineLimit]);
    }
    return {plat::trimBlanks(s), QString()};
}
