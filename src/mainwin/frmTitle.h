// The splash window shown during start-up: the program's name and version,
// the step being done and the progress of the list load.
#pragma once

#include <QWidget>

class QLabel;

class frmTitle : public QWidget {
    Q_OBJECT
public:
    explicit frmTitle(QWidget* parent = nullptr);

    // Sets the version text and marks the splash as loaded (SplashEndFlag 0).
    void Form_Load();
    // Marks the splash as gone (SplashEndFlag 1).
    void Form_Unload();

    QLabel* imgLogo = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVerTitle = nullptr;
    QLabel* lblVer = nullptr;
    QLabel* lblMsg1 = nullptr;
    QLabel* lblMsg2 = nullptr;
    QLabel* lblLstCap = nullptr;
    QLabel* lblLstKen = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool unloaded_ = false;
};

// The program's descriptive title (splash, About box).
QString ProductDescription();

// Shows a text that uses CR LF line ends on a label.
void SetLabelText(QLabel* label, const QString& text);
