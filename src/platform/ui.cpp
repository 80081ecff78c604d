/*
 * Every message box and file picker goes through one replaceable service. ui() returns the service
 * installed by setUi or, until one is installed, a silent one that answers each box with the
 * default button that defaultAnswer works out from its style, and cancels every file pick.
 */
#include "platform/ui.h"

namespace plat {

int defaultAnswer(int style)
{
    static const int answers[6][3] = {
        {IDOK, IDOK, IDOK},
        {IDOK, IDCANCEL, IDCANCEL},
        {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, IDNO},
        {IDRETRY, IDCANCEL, IDCANCEL},
    };
    const int buttons = style & kButtonsMask;
    // For example, MB_YESNOCANCEL | MB_DEFBUTTON2 is 3 | 256: the buttons are 3 and the default is
    // 1, which gives IDNO.
    const int def = (style & kDefaultMask) >> 8;
    if (buttons > 5 || def > 2)
        return IDOK;
    return answers[buttons][def];
}

namespace {
class SilentUi final : public UiService {
public:
    int msgBox(const QString&, int style, const QString&) override { return defaultAnswer(style); }
    std::optional<QString> pickOpenFile(QObject*, const QString&, const std::vector<FileFilter>&,
                                        const QString&) override
    {
        return std::nullopt;
    }
};
SilentUi silent;
UiService* current = nullptr;
} // namespace

UiService& ui() { return current ? *current : silent; }
void setUi(UiService* service) { current = service; }

} // namespace plat
