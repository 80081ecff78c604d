// What assistive tools get of a program's windows. A test program has two
// modes: as the test it starts a private X display, a session bus (which
// starts the accessibility bus on demand) and itself once more with "--show"
// as the application, and reads the application's accessibility tree through
// AT-SPI, as a screen reader does; as the application it shows its windows
// and runs until its standard input closes.
#pragma once

#include "support/xvfb.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

namespace a11y {

// One object of the tree as a screen reader sees it.
struct Node {
    QString role;
    QString name;
    // The names of the objects that label it (its labelled-by relation): a
    // label whose buddy it is, the titled frame around it.
    QStringList labels;
    bool showing = false;
    // Text the user can change (a read-only box is a display).
    bool editable = false;
    std::vector<Node> children;
};

// An object of a window with the innermost grouping (a titled frame or a
// named panel) around it.
struct Flat {
    const Node* node;
    QString grouping;
    const Node* parent; // null for the node flattened
};

// Every object under `node`, itself included, in tree order.
std::vector<Flat> Flatten(const Node& node);

// Prints the tree under `node`, one object a line: "[role] name", with
// the labels of the object when it has any.
void Dump(const Node& node, int depth = 0);

// The caption a reader announces with a control. Qt on X11 gives a combo box
// its text as its name: the box's caption reaches the reader through its
// labels (the label whose buddy it is first, then the titled frame around
// it); a box without any is announced with its text. Every other control
// carries its caption as its name.
QString Caption(const Node& control);

// Whether a control takes the user's input, so that it needs a caption:
// - text that can be edited; a read-only box is a display (one that has a
//   caption beside it is for a test's table of cases),
// - a list, unless it is a combo box's drop-down, which is read as a part
//   of its box,
// - the other controls that are worked with keys or the mouse.
// Scroll bars have no caption of their own: a reader tells them with the
// view they scroll. List items and table cells are what a list holds (a
// blank category is a blank entry), not controls.
bool TakesInput(const Flat& f);

// The input controls of a window and those of them read without a caption,
// each as "[role] <name> in <grouping>" (the window's title outside any).
struct CaptionCheck {
    int controls = 0;
    QStringList uncaptioned;
};
// A combo box has a caption only through its labels: its text is the value
// it holds, not what it is for.
CaptionCheck CheckCaptions(const Node& window, const QString& title);

// The application's side: says "ready" on standard output once its windows
// are shown, then runs `app` until its standard input closes.
int ServeUntilInputCloses(QCoreApplication& app);

// The test's side: the display, the bus and the application with the
// windows it showed, read once.
class TreeSession {
public:
    TreeSession() = default;
    TreeSession(const TreeSession&) = delete;
    TreeSession& operator=(const TreeSession&) = delete;
    // Ends the application (its input closed) before the servers go.
    ~TreeSession();

    // Starts the display, the bus and this program with "--show", and reads
    // the application's tree. Returns why the test cannot run here (a tool
    // that is not installed), else an empty text; whether the application
    // came up is for the test to check with running() and windows().
    QString bringUp();

    bool running() const { return app_.state() == QProcess::Running; }
    // The application's windows, top-level objects of its tree.
    const std::vector<Node>& windows() const { return windows_; }
    // The window titled `title`, or null.
    const Node* window(const QString& title) const;
    // Prints every window when TESSARO_A11Y_DUMP is set.
    void dumpWhenAsked() const;

private:
    Xvfb display_;
    LineServer bus_;
    QProcess app_;
    std::vector<Node> windows_;
};

} // namespace a11y
