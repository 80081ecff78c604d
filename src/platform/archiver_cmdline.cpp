// The command lines of the four entries: split into arguments, then read
// by the rules of each archiver's console program.
#include "platform/archiver_internal.h"

namespace plat::archiver_detail {

// Blanks separate arguments; quotes group (also inside an argument). A
// backslash is an ordinary character, so "Z:\boot\" is a directory, not an
// escaped quote. nullopt for an unbalanced quote.
std::optional<std::vector<Arg>> splitArgs(const QString& line)
{
    std::vector<Arg> out;
    Arg cur;
    bool inArg = false;
    bool inQuote = false;
    for (const QChar c : line) {
        if (c == u'"') {
            inQuote = !inQuote;
            cur.quoted = true;
            inArg = true;
        } else if (!inQuote && (c == u' ' || c == u'\t')) {
            if (inArg)
                out.push_back(cur);
            cur = Arg();
            inArg = false;
        } else {
            cur.text += c;
            inArg = true;
        }
    }
    if (inQuote)
        return std::nullopt;
    if (inArg)
        out.push_back(cur);
    return out;
}

namespace {

bool isSwitch(const Arg& a) { return !a.quoted && a.text.size() > 1 && a.text.startsWith(u'-'); }

// Member names as given after the target directory. For ZIP and CAB a single
// leading "*" means "also inside a folder of the archive", which every match
// on the base name does anyway; an unquoted "*.*" (or "*") means every member.
bool takeNames(const std::vector<Arg>& args, size_t from, bool starPrefix, Selection& select)
{
    bool any = false;
    bool all = false;
    for (size_t i = from; i < args.size(); ++i) {
        const Arg& a = args[i];
        if (!a.quoted && (a.text == u"*.*" || a.text == u"*")) {
            all = true;
            continue;
        }
        QString name = a.text;
        if (starPrefix && name.startsWith(u'*'))
            name.remove(0, 1);
        if (name.isEmpty())
            return false;
        select.names << name;
        any = true;
    }
    select.all = all || !any;
    return true;
}

// An extraction's arguments from `at` on: the archive, the target directory
// (ending in "\") and the member names after it.
bool takeExtraction(const std::vector<Arg>& pos, size_t at, bool starPrefix, Command& cmd)
{
    if (pos.size() < at + 2 || !pos[at + 1].text.endsWith(u'\\'))
        return false;
    cmd.archive = pos[at].text;
    cmd.dir = pos[at + 1].text;
    return takeNames(pos, at + 2, starPrefix, cmd.select);
}

// A switch an entry knows, and what it does to the command.
struct SwitchRule {
    const char16_t* text;
    bool overwrite = false; // overwrite existing files
    bool add = false;       // the "add" verb
    bool verb = false;      // counts as the command's verb
};

// The arguments that are no switches. Every switch must be one of `known`;
// any other ends the parse.
std::optional<std::vector<Arg>> takeSwitches(const std::vector<Arg>& args, std::initializer_list<SwitchRule> known,
                                             Command& cmd, int& verbs, QString* why)
{
    std::vector<Arg> pos;
    for (const Arg& a : args) {
        if (!isSwitch(a)) {
            pos.push_back(a);
            continue;
        }
        const SwitchRule* rule = nullptr;
        for (const SwitchRule& r : known)
            if (a.text == QStringView(r.text))
                rule = &r;
        if (!rule) {
            *why = QStringLiteral("unknown switch %1").arg(a.text);
            return std::nullopt;
        }
        cmd.overwrite = cmd.overwrite || rule->overwrite;
        cmd.add = cmd.add || rule->add;
        verbs += rule->verb ? 1 : 0;
    }
    return pos;
}

} // namespace

std::optional<Command> parseUnlha(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-n"}, {u"-y", true}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (pos.empty()) {
        *why = QStringLiteral("no command");
        return std::nullopt;
    }
    const QString verb = pos[0].text.toLower();
    if (verb == u"a" && pos.size() >= 3) {
        cmd.add = true;
        cmd.archive = pos[1].text;
        for (size_t i = 2; i < pos.size(); ++i)
            cmd.sources << pos[i].text;
        return cmd;
    }
    if (verb == u"e" && takeExtraction(pos, 1, false, cmd))
        return cmd;
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

std::optional<Command> parseZip(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    cmd.add = true;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-j"}, {u"-q"}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (pos.size() < 2) {
        *why = QStringLiteral("command line not understood");
        return std::nullopt;
    }
    cmd.archive = pos[0].text;
    for (size_t i = 1; i < pos.size(); ++i)
        cmd.sources << pos[i].text;
    return cmd;
}

std::optional<Command> parseUnZip(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(args, {{u"-x"}, {u"--i"}, {u"-o", true}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (takeExtraction(pos, 0, true, cmd))
        return cmd;
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

std::optional<Command> parseCab(const std::vector<Arg>& args, QString* why)
{
    Command cmd;
    int verbs = 0;
    const auto taken = takeSwitches(
        args, {{u"-a", false, true, true}, {u"-x", false, false, true}, {u"-o", true}, {u"-i"}}, cmd, verbs, why);
    if (!taken)
        return std::nullopt;
    const std::vector<Arg>& pos = *taken;
    if (verbs == 1 && pos.size() >= 2 && pos[1].text.endsWith(u'\\')) {
        if (cmd.add) {
            cmd.archive = pos[0].text;
            if (pos.size() == 2)
                cmd.sources << pos[1].text + QStringLiteral("*.*");
            for (size_t i = 2; i < pos.size(); ++i)
                cmd.sources << pos[1].text + pos[i].text;
            return cmd;
        }
        if (takeExtraction(pos, 0, true, cmd))
            return cmd;
    }
    *why = QStringLiteral("command line not understood");
    return std::nullopt;
}

} // namespace plat::archiver_detail
