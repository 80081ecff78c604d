// The budget of the option records (kFreeElements and kUnboundInUse beside
// each record in store/records.h) against what the program does with every
// element: whether an option dialog binds it, a run reads it, the factory
// record sets it or PIVRAN02 carries it from a 0.15 file. Each is found by
// changing the element alone and watching:
//  - a dialog binds an element when loading a record that differs in it
//    alone changes what the dialog shows (every control's value, text,
//    entries and enabled state; the DIP switches of QUASI88 in their own
//    dialog), or when storing it changes the element;
//  - a run reads it when a configuration builder or switch line of its
//    family turns out differently (on several records, so that an element
//    read only while a switch is on is seen too); the launch's own reads are
//    listed below;
//  - the factory record sets it when it is not 0 (a text: not blank) there;
//  - PIVRAN02 carries it when converting 0.15 records of random bytes (the
//    configuration's defaults and a title of each list) leaves it other than
//    the factory value.
// A failure names the record, the array and the element.
#include "emuopts_testing.h"

#include "converters/conv16.h"
#include "converters/layouts.h"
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
#include "store/emuoptdefaults.h"
#include "store/storefiles.h"

#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <optional>
#include <random>
#include <span>

using namespace emuopts;

namespace {

// One value field of a record: an array, or a single value (one element).
struct ValueField {
    QString name;
    FieldRef first;
    int count;
    FieldRef at(int i) const { return {first.family, first.offset + i * first.width, first.width, first.wire}; }
};

template <class Rec, class M>
ValueField valueField(const char* name, M Rec::*member)
{
    int count = 1;
    if constexpr (is_std_array<M>::value)
        count = int(std::tuple_size_v<M>);
    return {QString::fromLatin1(name), field(member, 0), count};
}
#define VALUE_FIELD(Rec, X) valueField(#X, &Rec::X)

// What a record family offers the test.
struct FamilyBudget {
    const char* record;
    Family family;
    // Every field but DefEmuRun (the default emulator, which the settings
    // dialog and the title editor choose).
    std::vector<ValueField> fields;
    std::span<const ElementRange> free;
    std::span<const UnboundRange> unbound;
    QByteArray factory, cleared;
    // The texts of every builder and switch line of the family's runs.
    std::function<QString(const QByteArray&)> runTexts;
    // Records converted by PIVRAN02 from 0.15 records of random bytes.
    std::function<std::vector<QByteArray>()> converted;
    // Elements the launch reads itself, besides the builders
    // (launchemu.cpp, launchemulators.cpp, m88plugins.cpp).
    std::vector<std::pair<QString, std::pair<int, int>>> launchReads;
};

template <Record R>
QByteArray factoryImage(void (*set)(R&))
{
    R r = ClearedRecord<R>();
    set(r);
    return RecordToBytes(r);
}

template <Record R>
R asRecord(const QByteArray& image)
{
    R r{};
    RecordFromBytes(r, image);
    return r;
}

template <Record R>
R randomBytes(std::mt19937& gen)
{
    QByteArray bytes(qsizetype(R::kSize), '\0');
    for (char& b : bytes)
        b = char(gen() & 0xFF);
    return asRecord<R>(bytes);
}

QString joined(std::initializer_list<BuiltText> texts)
{
    QString s;
    for (const BuiltText& t : texts)
        s += t.text + u'\x1f' + t.error + u'\x1e';
    return s;
}

// The option records PIVRAN02 makes of 0.15 records of random bytes: the
// configuration's defaults and a title of list `kind`, with and without
// WinX1's ROMEO.
template <class Title15, class Title>
std::vector<QByteArray> convertedRecords(u8 kind, typename Title15::OptRec CfgRec15::*cfgBlock,
                                         typename Title::OptRec CfgRec::*newBlock)
{
    using Opt15 = typename Title15::OptRec;
    std::vector<QByteArray> out;
    std::mt19937 gen(20160);
    for (int round = 0; round < 3; ++round) {
        for (bool romeo : {false, true}) {
            CfgRec15 cfg = ClearedRecord<CfgRec15>();
            cfg.Version.setBytes(VersionHeader(kCfgFileName, QStringLiteral("0.15")));
            cfg.*cfgBlock = randomBytes<Opt15>(gen);
            const Converted c = ConvertCfg15To16(RecordToBytes(cfg), romeo);
            if (!c.ok())
                qFatal("the configuration was not converted: %s", qPrintable(c.error));
            out.push_back(RecordToBytes(asRecord<CfgRec>(c.bytes).*newBlock));

            Title15 title = ClearedRecord<Title15>();
            title.EmuOpt = randomBytes<Opt15>(gen);
            // The converter's own blocks as its window starts them.
            ListOptions16 options;
            InitDef88Opt(options.convOpt88);
            InitXm7AddOpt(options.convOptFM);
            options.romeoUse = romeo;
            const Converted l = ConvertList15To16(
                kind, VersionHeader(ListFileName(kind), QStringLiteral("0.15")) + RecordToBytes(title), options);
            if (!l.ok())
                qFatal("the list was not converted: %s", qPrintable(l.error));
            out.push_back(RecordToBytes(asRecord<Title>(l.bytes.mid(24)).EmuOpt));
        }
    }
    return out;
}

const std::vector<FamilyBudget>& families()
{
    static const std::vector<FamilyBudget> all = [] {
        std::vector<FamilyBudget> v;
        using R88 = EmuOpt88Rec;
        v.push_back({"EmuOpt88Rec",
                     Family::PC88,
                     {VALUE_FIELD(R88, P88srSw), VALUE_FIELD(R88, P88srByte), VALUE_FIELD(R88, P88srLong),
                      VALUE_FIELD(R88, P88srJoyKey), VALUE_FIELD(R88, M88Val), VALUE_FIELD(R88, M88Flags),
                      VALUE_FIELD(R88, M88Flag2), VALUE_FIELD(R88, M88Switch), VALUE_FIELD(R88, M88Module),
                      VALUE_FIELD(R88, M88PcgVol), VALUE_FIELD(R88, M88Int), VALUE_FIELD(R88, M88Long),
                      VALUE_FIELD(R88, Pc8Val), VALUE_FIELD(R88, Pc8Vol), VALUE_FIELD(R88, X88Val),
                      VALUE_FIELD(R88, Q88Val), VALUE_FIELD(R88, Q88Dip), VALUE_FIELD(R88, Q88Int),
                      VALUE_FIELD(R88, Q88Sng), VALUE_FIELD(R88, Q88Long), VALUE_FIELD(R88, J80Val),
                      VALUE_FIELD(R88, J80Int)},
                     R88::kFreeElements,
                     R88::kUnboundInUse,
                     factoryImage(&SetFactoryEmuOpt88),
                     RecordToBytes(ClearedRecord<R88>()),
                     [](const QByteArray& image) {
                         const auto o = asRecord<R88>(image);
                         J80CfgContext j80;
                         j80.romsFile = QStringLiteral("Z:\\j80\\PC88.ROM");
                         j80.fontFile = QStringLiteral("Z:\\j80\\FONT.ROM");
                         j80.bootDir = QStringLiteral("Z:\\app\\TESSBOOT");
                         j80.romsAddress = QStringLiteral("0000");
                         const M88IniContext m88{QStringLiteral("Z:\\m88"), QStringLiteral("Z:\\app\\TESSBOOT")};
                         return joined({MakeP88srCfg(o), MakeM88Ini(o, m88), MakePc88WinIni(o), MakeX88kOpt(o),
                                        MakeQ88Ini(o, {0}), MakeQ88Ini(o, {1}), MakeJ80Cfg(o, j80), MakeJ80Opt(o)});
                     },
                     [] { return convertedRecords<LstRec15, LstRec>(0, &CfgRec15::DefEmuOpt88, &CfgRec::DefEmuOpt88); },
                     {{QStringLiteral("M88Val"), {23, 24}}, {QStringLiteral("M88Module"), {0, 7}}}});
        using RFM = EmuOptFMRec;
        v.push_back({"EmuOptFMRec",
                     Family::FM7,
                     {VALUE_FIELD(RFM, Xm7Val), VALUE_FIELD(RFM, Xm7Int), VALUE_FIELD(RFM, Xm7Key),
                      VALUE_FIELD(RFM, Em7Val), VALUE_FIELD(RFM, Em7Int)},
                     RFM::kFreeElements,
                     RFM::kUnboundInUse,
                     factoryImage(&SetFactoryEmuOptFM),
                     RecordToBytes(ClearedRecord<RFM>()),
                     [](const QByteArray& image) {
                         const auto o = asRecord<RFM>(image);
                         return joined({MakeXm7WinIni(o), MakeEm7WinIni(o)});
                     },
                     [] { return convertedRecords<LfmRec15, LfmRec>(1, &CfgRec15::DefEmuOptFM, &CfgRec::DefEmuOptFM); },
                     {}});
        using RX1 = EmuOptX1Rec;
        v.push_back({"EmuOptX1Rec",
                     Family::X1,
                     {VALUE_FIELD(RX1, X1rSw), VALUE_FIELD(RX1, X1rVal), VALUE_FIELD(RX1, X1rLong),
                      VALUE_FIELD(RX1, X1emuSw), VALUE_FIELD(RX1, X1emuVal), VALUE_FIELD(RX1, X1emuD),
                      VALUE_FIELD(RX1, XmilVal), VALUE_FIELD(RX1, XmilInt), VALUE_FIELD(RX1, XmilCbx3),
                      VALUE_FIELD(RX1, XmilCbx4), VALUE_FIELD(RX1, XmilLong), VALUE_FIELD(RX1, WinX1Val)},
                     RX1::kFreeElements,
                     RX1::kUnboundInUse,
                     factoryImage(&SetFactoryEmuOptX1),
                     RecordToBytes(ClearedRecord<RX1>()),
                     [](const QByteArray& image) {
                         const auto o = asRecord<RX1>(image);
                         const QString snap = QStringLiteral("Z:\\snap");
                         return joined({MakeX1rOpt(o), MakeX1emuOpt(o), MakeXmilIni(o, {0, snap}),
                                        MakeXmilIni(o, {1, snap}),
                                        MakeWinX1Ini(o, {QStringLiteral("Z:\\app\\TESSBOOT")})});
                     },
                     [] { return convertedRecords<Lx1Rec15, Lx1Rec>(2, &CfgRec15::DefEmuOptX1, &CfgRec::DefEmuOptX1); },
                     {{QStringLiteral("XmilVal"), {25, 25}}}});
        return v;
    }();
    return all;
}

// ---- changing one element ------------------------------------------------------

QByteArray bytesOf(const QByteArray& image, const FieldRef& f) { return image.mid(f.offset, f.width); }

QByteArray withValue(Family family, const QByteArray& image, const FieldRef& f, const QVariant& value)
{
    WorkCopy w(family, image);
    if (f.isText())
        w.setText(f, value.toString());
    else if (f.isFloat())
        w.setReal(f, value.toFloat());
    else
        w.setInteger(f, value.toLongLong());
    return w.image();
}

// The values an element is set to: the small numbers that switches, choices
// and list positions take, and larger ones that boxes and item data hold.
// `few`: the first five and the last (a sub-dialog is slow to open).
QVariantList probeValues(const FieldRef& f, bool few = false)
{
    static const QVariantList bytes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 16, 20, 30, 32, 50, 60, 64, 80, 100,
                                       112, 116, 128, 200, 250, 254, 255};
    static const QVariantList ints = {0, 1, 2, 3, 5, 10, 100, 203, 250, 1000, 22050, 32767, -1};
    static const QVariantList longs = {0, 1, 2, 3, 5, 10, 100, 250, 1000, 22050, 65535, 1000000, -1};
    static const QVariantList floats = {0.0, 1.0, 2.5, 3.9936, 10.0, 55.4, -1.0};
    static const QVariantList texts = {QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("1"),
                                       QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("00"),
                                       QStringLiteral("10"), QStringLiteral("52"), QStringLiteral("99")};
    const QVariantList& all = f.wire == Wire::U8    ? bytes
                              : f.wire == Wire::I16 ? ints
                              : f.wire == Wire::I32 ? longs
                              : f.wire == Wire::F32 ? floats
                                                    : texts;
    return few ? all.mid(0, 5) << all.last() : all;
}

// Records every element is changed on: the factory record, the cleared one
// and one with every value 1 (every switch on).
std::vector<QByteArray> bases(const FamilyBudget& b)
{
    QByteArray ones = b.cleared;
    for (const ValueField& f : b.fields)
        for (int i = 0; i < f.count; ++i)
            ones = withValue(b.family, ones, f.at(i), f.first.isText() ? QVariant(QStringLiteral("1")) : QVariant(1));
    return {b.factory, b.cleared, ones};
}

// ---- the dialogs ---------------------------------------------------------------

// Everything a dialog shows: each control's value, text, entries and
// whether it is enabled.
QString shownState(const QWidget* root)
{
    QString s;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        s += w->objectName();
        s += w->isEnabled() ? u'+' : u'-';
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            s += b->isChecked() ? u'1' : u'0';
        } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            s += QString::number(c->currentIndex()) + u'/' + c->currentText() + u'/';
            for (int i = 0; i < c->count(); ++i)
                s += c->itemText(i) + u'|' + c->itemData(i).toString() + u'|';
        } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            s += e->text();
        } else if (auto* l = qobject_cast<const QAbstractSlider*>(w)) {
            s += QString::number(l->value());
        } else if (auto* l = qobject_cast<const QLabel*>(w)) {
            s += l->text();
        } else if (auto* t = qobject_cast<const QTreeWidget*>(w)) {
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                for (int c = 0; c < t->columnCount(); ++c)
                    s += t->topLevelItem(i)->text(c) + u'|';
        }
        s += u';';
    }
    return s;
}

// The sub-dialogs that show values of the record which no control of the
// dialog itself shows, by the button that opens them.
const std::map<QString, QString>& subDialogOpeners()
{
    static const std::map<QString, QString> openers = {
        {QStringLiteral("frmQuasi88Op"), QStringLiteral("cmdQ88_2Op")}, // the DIP switches, Q88Dip
    };
    return openers;
}

// What the sub-dialog behind `opener` shows.
QString subDialogState(QWidget* dialog, const QString& opener)
{
    QString state;
    bool seen = false;
    QTimer::singleShot(0, dialog, [&] {
        if (auto* sub = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            state = shownState(sub);
            sub->reject();
        }
    });
    ctl<QPushButton>(dialog, opener)->click();
    if (!seen)
        qFatal("%s opened no dialog", qPrintable(opener));
    return state;
}

// What a dialog shows of a record, and the record it stores then.
struct Seen {
    QString state;
    QByteArray stored;
    bool operator==(const Seen&) const = default;
};

// One dialog, loading and storing records of its own.
class DialogProbe {
public:
    explicit DialogProbe(std::unique_ptr<OptionDialog> dialog) : dialog_(std::move(dialog))
    {
        const auto it = subDialogOpeners().find(dialog_->objectName());
        if (it != subDialogOpeners().end())
            opener_ = it->second;
    }
    QString name() const { return dialog_->objectName(); }
    bool hasSubDialog() const { return !opener_.isEmpty(); }

    // `withSub`: what its sub-dialog shows too.
    Seen loadAndStore(const QByteArray& image, bool withSub)
    {
        RecordRef target = ref(image);
        dialog_->ShowOn(target, 1);
        Seen seen{shownState(dialog_.get()), {}};
        if (withSub)
            seen.state += subDialogState(dialog_.get(), opener_);
        dialog_->Save();
        seen.stored = target.read();
        return seen;
    }

    // Whether the dialog binds element `f`: loading one of `bases` with `f`
    // changed alone shows something else, or storing it changes `f`.
    // `seen`: what loading and storing each base gives.
    bool binds(const std::vector<QByteArray>& bases, const std::vector<Seen>& seen, const FieldRef& f, bool withSub)
    {
        for (size_t b = 0; b < bases.size(); ++b) {
            const QByteArray& base = bases[b];
            if (bytesOf(seen[b].stored, f) != bytesOf(base, f))
                return true;
            for (const QVariant& v : probeValues(f, withSub)) {
                const QByteArray changed = withValue(f.family, base, f, v);
                if (bytesOf(changed, f) == bytesOf(base, f))
                    continue;
                const Seen now = loadAndStore(changed, withSub);
                if (now.state != seen[b].state || bytesOf(now.stored, f) != bytesOf(changed, f))
                    return true;
            }
        }
        return false;
    }

private:
    RecordRef ref(const QByteArray& image)
    {
        switch (dialog_->family()) {
        case Family::FM7:
            fm_ = asRecord<EmuOptFMRec>(image);
            return RecordRef(fm_);
        case Family::X1:
            x1_ = asRecord<EmuOptX1Rec>(image);
            return RecordRef(x1_);
        default:
            pc_ = asRecord<EmuOpt88Rec>(image);
            return RecordRef(pc_);
        }
    }

    std::unique_ptr<OptionDialog> dialog_;
    QString opener_;
    EmuOpt88Rec pc_;
    EmuOptFMRec fm_;
    EmuOptX1Rec x1_;
};

// ---- the truth and the budget ------------------------------------------------------

// What an element is to the program.
struct Truth {
    QString boundBy; // the dialog that binds it; empty: none
    u8 uses = 0;     // ElementUse bits
};

using ElementKey = std::pair<QString, int>; // array, index

QString usesText(u8 uses)
{
    QStringList parts;
    if (uses & kReadByRun)
        parts << QStringLiteral("read by a run");
    if (uses & kCarriedFrom015)
        parts << QStringLiteral("carried from 0.15");
    if (uses & kFactoryValue)
        parts << QStringLiteral("set by the factory record");
    return parts.isEmpty() ? QStringLiteral("used by nothing") : parts.join(QStringLiteral(", "));
}

// What each element of the family's record is to the program; a dialog that
// cannot be watched so goes to `problems`.
std::map<ElementKey, Truth> findTruth(const FamilyBudget& fb, QStringList& problems)
{
    std::vector<DialogProbe> dialogs;
    for (const OptionDialogEntry& e : OptionDialogs()) {
        std::unique_ptr<OptionDialog> d(e.create(nullptr));
        if (d->family() == fb.family)
            dialogs.emplace_back(std::move(d));
    }
    const std::vector<QByteArray> baseImages = bases(fb);
    // The sub-dialogs are looked at on the first two bases only (slow).
    const std::vector<QByteArray> subBases(baseImages.begin(), baseImages.begin() + 2);
    std::vector<std::vector<Seen>> seen(dialogs.size()), seenWithSub(dialogs.size());
    for (size_t k = 0; k < dialogs.size(); ++k) {
        for (const QByteArray& base : baseImages) {
            seen[k].push_back(dialogs[k].loadAndStore(base, false));
            // What a dialog shows of a record does not depend on what it showed before.
            dialogs[k].loadAndStore(baseImages.front() == base ? baseImages.back() : baseImages.front(), false);
            if (dialogs[k].loadAndStore(base, false) != seen[k].back())
                problems << dialogs[k].name() + QStringLiteral(" shows a record differently on a second load");
        }
        if (dialogs[k].hasSubDialog())
            for (const QByteArray& base : subBases)
                seenWithSub[k].push_back(dialogs[k].loadAndStore(base, true));
    }

    // The run's texts of every base and of records of small random values.
    std::vector<QByteArray> runBases = baseImages;
    std::mt19937 gen(8801);
    for (int i = 0; i < 6; ++i) {
        QByteArray r(fb.cleared.size(), '\0');
        for (char& c : r)
            c = char(gen() % 4 == 0 ? gen() & 0xFF : gen() % 4);
        runBases.push_back(r);
    }
    std::vector<QString> runSeen;
    for (const QByteArray& r : runBases)
        runSeen.push_back(fb.runTexts(r));
    const std::vector<QByteArray> converted = fb.converted();

    std::map<ElementKey, Truth> truth;
    size_t last = 0; // the dialog that bound the element before, likely this one's too
    for (const ValueField& field : fb.fields) {
        for (int i = 0; i < field.count; ++i) {
            const FieldRef f = field.at(i);
            Truth t;
            // The dialogs themselves first, then their sub-dialogs.
            for (bool withSub : {false, true})
                for (size_t n = 0; n < dialogs.size() && t.boundBy.isEmpty(); ++n) {
                    const size_t k = (last + n) % dialogs.size();
                    if (withSub ? dialogs[k].hasSubDialog() && dialogs[k].binds(subBases, seenWithSub[k], f, true)
                                : dialogs[k].binds(baseImages, seen[k], f, false)) {
                        t.boundBy = dialogs[k].name();
                        last = k;
                    }
                }
            if (bytesOf(fb.factory, f) != bytesOf(fb.cleared, f))
                t.uses |= kFactoryValue;
            for (const auto& [name, range] : fb.launchReads)
                if (name == field.name && i >= range.first && i <= range.second)
                    t.uses |= kReadByRun;
            for (size_t b = 0; b < runBases.size() && !(t.uses & kReadByRun); ++b)
                for (const QVariant& v : probeValues(f))
                    if (fb.runTexts(withValue(fb.family, runBases[b], f, v)) != runSeen[b]) {
                        t.uses |= kReadByRun;
                        break;
                    }
            for (const QByteArray& c : converted)
                if (bytesOf(c, f) != bytesOf(fb.factory, f))
                    t.uses |= kCarriedFrom015;
            truth[{field.name, i}] = t;
        }
    }
    return truth;
}

const ValueField* findField(const FamilyBudget& fb, const QString& name)
{
    for (const ValueField& f : fb.fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

// The elements a list names, each with its entry's uses (kFree for
// kFreeElements); what is wrong with the list itself goes to `problems`.
constexpr int kFree = -1;
template <class Range>
void collect(const FamilyBudget& fb, const char* list, std::span<const Range> ranges, std::map<ElementKey, int>& out,
             QStringList& problems)
{
    for (const Range& r : ranges) {
        const QString name = QString::fromLatin1(r.array);
        const ValueField* f = findField(fb, name);
        const QString where = QStringLiteral("%1::%2 in %3").arg(QLatin1String(fb.record), name, QLatin1String(list));
        if (!f) {
            problems << where + QStringLiteral(": no array of the record has that name");
            continue;
        }
        if (r.first < 0 || r.first > r.last || r.last >= f->count) {
            problems << where + QStringLiteral(": elements %1 to %2 are not elements 0 to %3")
                                    .arg(r.first)
                                    .arg(r.last)
                                    .arg(f->count - 1);
            continue;
        }
        int uses = kFree;
        if constexpr (std::is_same_v<Range, UnboundRange>)
            uses = r.uses;
        for (int i = r.first; i <= r.last; ++i)
            if (!out.emplace(ElementKey{name, i}, uses).second)
                problems << QStringLiteral("%1::%2(%3) is listed twice").arg(QLatin1String(fb.record), name).arg(i);
    }
}

// What is wrong with how the lists have an element (`listed`: kFree, its
// uses in kUnboundInUse, or nullopt when neither lists it); "" when nothing.
QString wrongListing(const Truth& t, std::optional<int> listed)
{
    const bool isFree = listed == kFree;
    const bool inUse = listed && *listed != kFree;
    if (!t.boundBy.isEmpty()) {
        if (isFree)
            return QStringLiteral("listed in kFreeElements, but %1 binds it").arg(t.boundBy);
        if (inUse)
            return QStringLiteral("listed in kUnboundInUse, but %1 binds it").arg(t.boundBy);
        return QString();
    }
    if (t.uses == 0)
        return isFree ? QString() : QStringLiteral("no dialog binds it and nothing uses it, but it is not in kFreeElements");
    if (isFree)
        return QStringLiteral("listed in kFreeElements, but it is %1").arg(usesText(t.uses));
    if (!inUse)
        return QStringLiteral("no dialog binds it and it is %1, but it is not in kUnboundInUse").arg(usesText(t.uses));
    if (*listed != t.uses)
        return QStringLiteral("listed in kUnboundInUse as %1, but it is %2").arg(usesText(u8(*listed)), usesText(t.uses));
    return QString();
}

// Where the lists beside the record disagree with the truth.
QStringList disagreements(const FamilyBudget& fb, const std::map<ElementKey, Truth>& truth)
{
    QStringList problems;
    std::map<ElementKey, int> listed;
    collect(fb, "kFreeElements", fb.free, listed, problems);
    collect(fb, "kUnboundInUse", fb.unbound, listed, problems);
    for (const ValueField& field : fb.fields) {
        for (int i = 0; i < field.count; ++i) {
            const ElementKey key{field.name, i};
            const auto it = listed.find(key);
            const QString wrong =
                wrongListing(truth.at(key), it == listed.end() ? std::nullopt : std::optional<int>(it->second));
            if (!wrong.isEmpty())
                problems << QStringLiteral("%1::%2(%3): ").arg(QLatin1String(fb.record), field.name).arg(i) + wrong;
        }
    }
    return problems;
}

} // namespace

class StoredBudgetTest : public QObject {
    Q_OBJECT
    std::unique_ptr<OptionsEnv> env;

    static void perRecord()
    {
        QTest::addColumn<int>("family");
        for (size_t i = 0; i < families().size(); ++i)
            QTest::newRow(families()[i].record) << int(i);
    }

private Q_SLOTS:
    void initTestCase()
    {
        env = std::make_unique<OptionsEnv>();
        QVERIFY(env->setUp());
    }
    void cleanupTestCase() { env.reset(); }

    // The test knows every field of each record (DefEmuRun apart).
    void theFieldsCoverTheRecord_data() { perRecord(); }
    void theFieldsCoverTheRecord()
    {
        QFETCH(int, family);
        const FamilyBudget& fb = families()[size_t(family)];
        std::vector<int> cover(size_t(fb.cleared.size()), 0);
        cover[0] = 1; // DefEmuRun
        for (const ValueField& f : fb.fields)
            for (int b = f.first.offset; b < f.at(f.count - 1).offset + f.first.width; ++b)
                ++cover[size_t(b)];
        for (size_t b = 0; b < cover.size(); ++b)
            QVERIFY2(cover[b] == 1, qPrintable(QStringLiteral("%1: byte %2 lies in %3 of the test's fields")
                                                    .arg(QLatin1String(fb.record))
                                                    .arg(b)
                                                    .arg(cover[b])));
    }

    // kFreeElements and kUnboundInUse say what the program does with each
    // element: a free one no dialog binds, no run reads, no factory value
    // sets and PIVRAN02 does not write; every element no dialog binds is
    // listed in one of them, with its uses.
    void theBudgetIsWhatTheProgramDoes_data() { perRecord(); }
    void theBudgetIsWhatTheProgramDoes()
    {
        QFETCH(int, family);
        const FamilyBudget& fb = families()[size_t(family)];
        QStringList problems;
        const auto truth = findTruth(fb, problems);
        if (problems.isEmpty())
            problems = disagreements(fb, truth);
        for (const QString& p : problems)
            fprintf(stderr, "%s\n", qPrintable(p));
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 disagreement(s) (all of them above); the first: %2")
                                                    .arg(problems.size())
                                                    .arg(problems.value(0))));
    }

    // CfgRec::Reserved is not free: PIVRAN02 carries the 0.15 file's bytes 71
    // and 72 into it.
    void reservedCarriesTwoBytesOf015()
    {
        CfgRec15 old = ClearedRecord<CfgRec15>();
        old.Version.setBytes(VersionHeader(kCfgFileName, QStringLiteral("0.15")));
        QByteArray file = RecordToBytes(old);
        file[71] = char(0xAB);
        file[72] = char(0xCD);
        const Converted c = ConvertCfg15To16(file, false);
        QVERIFY2(c.ok(), qPrintable(c.error));
        QCOMPARE(asRecord<CfgRec>(c.bytes).Reserved, (std::array<u8, 2>{0xAB, 0xCD}));
    }
};

QTEST_MAIN(StoredBudgetTest)
#include "storedbudget_test.moc"
