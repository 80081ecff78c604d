// The user-interface service: every message box (and later every picker,
// help call, document opening and tray action) goes through it, so that the
// program uses Qt and the tests use a recording stand-in with scripted answers.
#pragma once

#include <QString>
#include <optional>
#include <vector>

class QObject;

namespace plat {

// Message box style: buttons | icon | default button.
enum MsgStyle : int {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_ABORTRETRYIGNORE = 2,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONSTOP = 16,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONINFORMATION = 64,
    MB_DEFBUTTON2 = 256,
    MB_DEFBUTTON3 = 512,
};
constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0xF0;
constexpr int kDefaultMask = 0xF00;

// The button the user pressed.
enum MsgResult : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The answer of the default button of a style (what Enter would press).
int defaultAnswer(int style);

// One entry of a file picker's type list: what the user reads, and the
// patterns (separated by ";", as "*.LZH;*.ZIP") that it stands for. Patterns
// match without regard to letter case.
struct FileFilter {
    QString description;
    QString pattern;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

class UiService {
public:
    virtual ~UiService() = default;
    virtual int msgBox(const QString& text, int style, const QString& title) = 0;
    // A modal picker of one existing file. `initialDir` and the result are
    // Windows-form paths; nullopt when the user cancels. The first filter is
    // the one selected.
    virtual std::optional<QString> pickOpenFile(QObject* owner, const QString& title,
                                                const std::vector<FileFilter>& filters,
                                                const QString& initialDir) = 0;
    // Opens a document (a Windows-form path) with the desktop's viewer for its
    // kind. False when the file is missing or no viewer could be started.
    virtual bool openDocument(const QString& winPath) { (void)winPath; return false; }
    // Opens a web address with the desktop's browser. False when none started.
    virtual bool openUrl(const QString& url) { (void)url; return false; }
    // Whether the desktop has a tray for the program's icon.
    virtual bool trayAvailable() { return false; }
};

// The program-wide service. Before one is installed, a silent one answers
// every box with its default button.
UiService& ui();
void setUi(UiService* service);

} // namespace plat
