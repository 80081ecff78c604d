// The About box: version, descriptive title, author's lines, the list of
// supported files, emulators and tools, and a link to the web page.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class ClickLabel;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Builds the title text.
    void Form_Load();
    void cmdOK_Click();
    void lblWebPage_Click();

    // The text of the supported files, emulators, tools and credits.
    static QString ContentsText();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QPlainTextEdit* txtContents = nullptr;
    ClickLabel* lblWebPage = nullptr;
    QPushButton* cmdOK = nullptr;
};
