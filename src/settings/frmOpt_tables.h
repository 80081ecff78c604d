// The tables behind frmOpt: which check box and option button holds which
// Cfg field, and which controls follow a master check box.
#pragma once

#include "store/records.h"

#include <array>

namespace optui {

// A check box that writes its field the moment it changes.
struct CheckBinding {
    const char* name;
    const char16_t* caption;
    u8 CfgRec::*field;
};

inline const std::array<CheckBinding, 10> kChecks = {{
    {"chkScrAutoRead", u"ﾌｧｲﾙ設定時にScreenShotを自動設定", &CfgRec::ScrAutoRead},
    {"chkArcSerch", u"登録時、圧縮ﾌｧｲﾙを検査しない", &CfgRec::ArcSerch},
    {"chkScrSearchRead", u"アイテム選択時のｽｸﾘｰﾝｼｮｯﾄ自動認識", &CfgRec::ScrSearchRead},
    {"chkWinChangeFlag", u"窓状態を保存", &CfgRec::WinChangeFlag},
    {"chkTaskIn", u"タスクトレイに常駐する", &CfgRec::TaskIn},
    {"chkTaskRunForm", u"起動時 フォーム非表示", &CfgRec::TaskRunForm},
    {"chkTxtIn", u"TXTインポート使用", &CfgRec::TxtIn},
    {"chkTxtInConv", u"適宜 半角に変換する", &CfgRec::TxtInConv},
    {"chkDefScrFlag", u"ﾃﾞﾌｫﾙﾄｽｸﾘｰﾝｼｮｯﾄを指定", &CfgRec::DefScrFlag},
    {"chkColNonMakeFlag", u"登録時、ｶﾗﾑﾌｧｲﾙ登録を抑制", &CfgRec::ColNonMakeFlag},
}};

inline const CheckBinding& Check(const char* name)
{
    for (const CheckBinding& c : kChecks)
        if (qstrcmp(c.name, name) == 0)
            return c;
    qFatal("frmOpt: no check box %s", name);
}

// A pair of option buttons `base(0)`, `base(1)`: the one that becomes
// selected writes its index into the field.
struct OptionPair {
    const char* base;
    std::array<const char16_t*, 2> captions;
    u8 CfgRec::*field;
};

inline const std::array<OptionPair, 3> kOptionPairs = {{
    {"optLstSelectSave", {u"選択なし (Default)", u"終了時の選択アイテムを選択"}, &CfgRec::LstSelectSave},
    {"optWinAppearance", {u"画面中央（Default）", u"終了時の窓位置"}, &CfgRec::WinAppearance},
    {"optDblClickProc", {u"アイテム編集を開く （Default）", u"Default起動Emulator 起動"}, &CfgRec::DblClickProc},
}};

// Controls that are enabled exactly while their master is checked.
struct Dependants {
    const char* master;
    std::array<const char*, 4> names; // nullptr where a master has fewer
};

inline const std::array<Dependants, 5> kDependants = {{
    {"chkTaskIn", {"fraTaskIn", "chkTaskRunForm", nullptr, nullptr}},
    {"chkTxtIn", {"fraTxtIn", "chkTxtInConv", nullptr, nullptr}},
    {"chkWinChangeFlag", {"fraWinAppearance", "lblWinAppearance", "optWinAppearance(0)", "optWinAppearance(1)"}},
    {"chkDefScrFlag", {"fraDefScr", "txtDefScrPath", "cmdDefScr", nullptr}},
    {"chkReArcCheck(0)", {"chkReArcCheck(1)", nullptr, nullptr, nullptr}},
}};

// The captions of the filter rows, by FileKind.
inline const std::array<const char16_t*, 6> kFilterLabels = {
    u"PC88用 イメージ ファイル", u"FM7用 イメージ ファイル", u"X1用 イメージ ファイル",
    u"書庫（圧縮） ファイル",    u"ピクチャ ファイル",       u"マニュアルドキュメント ファイル",
};

} // namespace optui
