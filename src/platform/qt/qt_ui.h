// The user-interface service on Qt Widgets.
#pragma once

#include "platform/ui.h"

namespace plat {

class QtUi : public UiService {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
};

} // namespace plat
