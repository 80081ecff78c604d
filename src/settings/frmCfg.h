// frmCfg: the emulator and directory settings ("Emulator基本設定"), one
// page per machine family. It edits Cfg in memory and writes TESSARO.CFG
// only through a validated save (OK, "更新"); every other way of closing it
// reads TESSARO.CFG back into Cfg.
#pragma once

#include "settings/dialogcfg.h"
#include "settings/namedcontrols.h"
#include "store/records.h"

#include <QHash>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace cfgui {
struct EmuGroup;
}

// Shows the settings dialog modally; returns when it has closed. Start-up
// (CfgHooks.showCfgDialog) and the Option menu open it through this.
void ShowFrmCfg(QWidget* owner);
void ShowFrmCfg();

class frmCfg : public CfgEditDialog {
    Q_OBJECT

public:
    // Builds the dialog and loads it from Cfg.
    explicit frmCfg(QWidget* parent = nullptr);
    ~frmCfg() override;

    // Normalises the directory boxes and refreshes the run-time paths from
    // them. False, with a message and nothing changed, when a box holds a
    // path that TESSARO.CFG cannot store.
    bool TrimDirPath();

    // A path of the length users usually give: every path box shows one
    // like it whole.
    static QString UsualPath();

private:
    // Construction (frmCfg_layout.cpp).
    void buildUi();
    QWidget* buildPage(int family);
    QWidget* buildGroup(const cfgui::EmuGroup& group);
    QWidget* buildPathFrame(int family);
    QWidget* buildFunctionsFrame(int family);
    // A text box named by its label (its accessible name) within its frame
    // or emulator group (its accessible description).
    QLineEdit* newEdit(const QString& name, QWidget* parent, const QString& label, const QString& group);
    QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent);
    QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent);

    // Behaviour (frmCfg_controls.cpp).
    void connectControls();
    void onUseSwitch(const cfgui::EmuGroup& group, bool ticked);
    void checkTTune();
    void onWinX1Ika(bool ticked);
    void onDefOpt(int index, bool ticked);
    void onParUse(int index, bool ticked);
    void onFmPanUse(bool ticked);
    void onFmPanFileChanged();
    void onXmilTDirChanged();
    void onWinX1DirChanged();
    void pickFile(QLineEdit* box, int kind, int mode);
    void browseDir(QLineEdit* box);
    void openOptionDialog(int emuNo);
    void showPage(int index);

    // Load, save, revert (frmCfg.cpp).
    void Form_Load() override;
    bool PutCfgData(bool fromOk);
    bool copyControlsInto(CfgRec& rec);
    void refreshMainWindow();
    void fillOptionPreviews();
    bool tTuneBuildPresent() const;

    QWidget* control(const QString& name) const;
    QLineEdit* edit(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QPushButton* button(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    NamedControls controls_{"frmCfg"};
    QTabBar* tbsHardWare_ = nullptr;
    std::array<QWidget*, 3> fraHardWare_{};

    u8 NotSavedFlag = 0;
    u8 defOptMirroring_ = 0;
    u8 parMirroring_ = 0;
};
