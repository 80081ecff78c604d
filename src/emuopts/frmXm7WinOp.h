// frmXm7WinOp: the options of XM7 for Win32 (Xm7Val, Xm7Int and the key map
// Xm7Key of an FM-7 option record) on six pages: general, sound, the
// keyboard with the FM-7 key map, the two joystick ports, screen and option
// cards. A row of the key map is edited through frmXm7WinOp2.
#pragma once

#include "emuopts/fm7keys.h"
#include "emuopts/optframe.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QTreeWidget;
class QTreeWidgetItem;

class frmXm7WinOp : public emuopts::OptionDialog {
    Q_OBJECT
public:
    explicit frmXm7WinOp(QWidget* parent = nullptr);

    // The initialiser: the mode for the next opening; the joystick lists
    // are refilled at that opening.
    void InitXm7WinOp(u8 mode);

    // The key-assignment dialog's answer: the key number text it was
    // opened for and the chosen DirectInput number as decimal text.
    void SetDIKNo(const QString& keyNo, const QString& dikNo);

    // The key map page's columns.
    enum KeyMapColumn { ColCode, ColLegend, ColKana, ColDikName, ColNumber };

private:
    // Controls by the element they edit, from the tables.
    QCheckBox* checkBox(int element, QWidget* parent);
    QGroupBox* optionFrame(const QString& name, const QString& caption, int element, QWidget* parent);
    QComboBox* valueList(int element, QWidget* parent);
    void numberRow(QGridLayout* grid, int row, int element, QWidget* parent);
    QComboBox* list(int element) const;

    void buildGeneral();
    void buildSound();
    void buildKeyboard();
    void buildJoystick();
    void buildScreen();
    void buildOption();
    void bindAll();

    void cmdDefault_Click();
    // Port type switching (Index 7: port 1, Index 17: port 2).
    void cbxXm7Win_1Op_Click(int index);
    void SetJoyKeyList(int port);
    void SetJoyDirList(int port);
    // Loading: fills a port whose type switched nothing.
    void fillUnswitchedPort(int port);

    // The key map.
    void fillKeyMap(const emuopts::WorkCopy& w);
    void storeKeyMap(emuopts::WorkCopy& w) const;
    void setRowNumber(QTreeWidgetItem* row, int number);
    void cmdXm7Win_3Op_Click(int index);
    void lsvXm7Win_3Op_DblClick();

    const fm7keys::KeyNameTable* KeyName = nullptr;
    const fm7keys::DikNameTable* DIKName = nullptr;
    // Which list a port's button boxes hold (index 1 and 2): 255 not filled
    // yet, 0 the direction list, 1 the key list.
    std::array<u8, 3> JoyListKind{0, 255, 255};
    QString RetKeyNo, RetDIKNo;

    QTreeWidget* lsvXm7Win_3Op_ = nullptr;
};
