#include "settings/dialogcfg.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/subfunc.h"
#include "store/variables.h"

void WarnBox(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
}

QString UnencodableText(const QString& text)
{
    QString bad;
    return plat::toCp932(text, &bad) ? QString() : plat::cp932ErrorText(bad);
}

QString UnstorablePath(const QString& text)
{
    QString bad;
    const auto bytes = plat::toCp932(text, &bad);
    if (!bytes)
        return plat::cp932ErrorText(bad);
    if (bytes->size() > qsizetype(PathText{}.bytes.size()))
        return QStringLiteral("パスが長すぎます（256バイトまで）");
    return QString();
}

void RevertCfgFromFile(const CfgRec& lastStored, bool missingIsError)
{
    const bool present = !DirEx(AppPath + QStringLiteral("\\TESSARO.CFG")).isEmpty();
    if (!present && !missingIsError) {
        CfgValidFlag = 0;
        return;
    }
    switch (present ? ReloadCfg() : CfgReadResult::Unreadable) {
    case CfgReadResult::Unreadable:
        // Cfg still holds the dialog's edits: go back to what was stored.
        Cfg = lastStored;
        SetDirectories();
        CfgValidFlag = 0;
        WarnBox(QStringLiteral("TESSARO.CFGを読み込めませんでした"));
        return;
    case CfgReadResult::Short:
        SetDirectories();
        CfgValidFlag = 0;
        WarnBox(QStringLiteral("TESSARO.CFGが途中で切れています"));
        return;
    case CfgReadResult::Full:
        break;
    }
    SetDirectories();
    CfgValidFlag = CheckDirectories() ? 1 : 0;
}
