// The list search: finds a title in the main window's list by its title or
// by its other columns and makes it the selected title. Modeless; each press
// of its search button finds the next match.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class frmMain;

class frmSearch : public QDialog {
    Q_OBJECT
public:
    // A dialog that searches the list of `main` and goes when it is closed.
    explicit frmSearch(frmMain* main);

    void cmdSerch_Click();
    void cmdCancel_Click();
    void cmdHelpContext_Click();

    QLabel* Label1 = nullptr;
    QLineEdit* txtFindText = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optTSerch = nullptr;
    QRadioButton* optGMSerch = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* optSelectSerch = nullptr;
    QRadioButton* optTopSerch = nullptr;
    QCheckBox* chkMatch = nullptr;
    QPushButton* cmdSerch = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelpContext = nullptr;

private:
    frmMain* main_;
};
