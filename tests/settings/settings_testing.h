// Helpers of the settings dialog tests: where things lie in TESSARO.CFG, the
// start and end of each test; controls by name and modal dialogs come from
// the support helpers.
#pragma once

#include "settings/settingshooks.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "support/controls.h"
#include "support/modal.h"
#include "support/program_env.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Where things lie in TESSARO.CFG: the record's size, path field i at
// 78 + 256 * i, and a text field's bytes (the text padded with blanks).
inline constexpr int kCfgSize = 12124;
inline constexpr int kPathBase = 78;
inline int pathOffset(int field) { return kPathBase + 256 * field; }
inline QByteArray paddedField(const QByteArray& text, int width) { return text + QByteArray(width - text.size(), ' '); }
inline QByteArray pathField(const QString& text) { return paddedField(text.toLatin1(), 256); }

// What each settings test starts from: a fresh program environment with the
// factory configuration in Cfg (not stored) and no seam filled.
inline std::unique_ptr<ProgramEnv> StartSettingsTest()
{
    auto env = std::make_unique<ProgramEnv>();
    if (!env->setUp())
        qFatal("no scratch program directory");
    SettingsHooks = SettingsHookSet{};
    InitCfg();
    SetDirectories();
    return env;
}

inline void EndSettingsTest(std::unique_ptr<ProgramEnv>& env)
{
    SettingsHooks = SettingsHookSet{};
    env->tearDown();
    env.reset();
}
