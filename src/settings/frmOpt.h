// frmOpt ("TESSARO ｵﾌﾟｼｮﾝ"): the program's own options on three pages. Its
// check boxes and option buttons change Cfg at once; the text boxes and the
// re-archive setting reach Cfg with a save (OK, "更新"), which also writes
// TESSARO.CFG and shows the free column names and the tray icon in the main
// window. Every way of closing it but a completed OK reads TESSARO.CFG back.
#pragma once

#include "editor/frmFileSelect.h"
#include "settings/dialogcfg.h"
#include "settings/namedcontrols.h"
#include "store/records.h"

#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabBar;
class ScrImage;

namespace optui {
struct CheckBinding;
}

// Shows the program options modally; returns when they have closed.
void ShowFrmOpt(QWidget* owner);

class frmOpt : public CfgEditDialog, public FilterOrderShower {
    Q_OBJECT

public:
    // Builds the dialog and loads it from Cfg.
    explicit frmOpt(QWidget* parent = nullptr);
    ~frmOpt() override;

    // Refills cbxFilter(kind) from the kind's filter order, first entry
    // selected. The archive file picker calls it after re-ordering a kind.
    void LoadFilter(u8 kind) override;

    void cmdOK_Click();
    void cmdApply_Click();
    void cmdCancel_Click();
    void cmdFilter_Click(int Index);
    void cmdJavaVMPath_Click();
    void cmdDefScr_Click();

private:
    // Construction (frmOpt_layout.cpp).
    void buildUi();
    QWidget* buildBasicPage();
    QWidget* buildExtendedPage();
    QWidget* buildFilterPage();
    QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent);
    QRadioButton* newOption(const QString& name, const QString& caption, QWidget* parent);
    QLineEdit* newEdit(const QString& name, QWidget* parent);
    QPushButton* newButton(const QString& name, const QString& caption, QWidget* parent);
    QFrame* newFrame(const QString& name, QWidget* parent);
    void registerControl(QWidget* w);
    int px(int twips) const;

    // Behaviour and load, save, revert (frmOpt.cpp).
    void connectControls();
    void Form_Load() override;
    bool PutOptData();
    void showPage(int index);
    void onCheck(const optui::CheckBinding& binding, bool on);
    void onReArcCheck(int index, bool on);
    void applyDependants(const QString& master);
    void fitFreeColName(QLineEdit* box);
    void showDefScr();

    QWidget* control(const QString& name) const;
    QLineEdit* edit(const QString& name) const;
    QCheckBox* check(const QString& name) const;
    QRadioButton* option(const QString& name) const;
    QComboBox* combo(const QString& name) const;

    NamedControls controls_{"frmOpt"};
    QTabBar* tbsOptions_ = nullptr;
    std::array<QFrame*, 3> fraOp_{};
    QSpinBox* updWinSendWait_ = nullptr;
    ScrImage* imgDefScr_ = nullptr;

    bool loading_ = false;
    // The user ticked or cleared a re-archive box since the dialog loaded.
    bool reArcChosen_ = false;
};
