// Calls into the page's half of the platform (WebLibrary.js).
#include "platform/web/WebPage.h"

extern "C" {
// Forwards the game's questions and messages to the page's script, turning its C-style results
// into bool and optional.
int skyhost_pageFlag(const char* name);
int skyhost_pageNumber(const char* name, int lowest, int highest, int* out);
void skyhost_showMessage(const char* text);
void skyhost_firstFrameDrawn();
}

namespace platform::web {

bool WebPage::flag(const char* name) { return skyhost_pageFlag(name) != 0; }

std::optional<int> WebPage::number(const char* name, int lowest, int highest) {
    int value = 0;
    // Success is reported apart from the value, so a real 0 in the address is told from no number.
    if (!skyhost_pageNumber(name, lowest, highest, &value)) return std::nullopt;
    return value;
}

void WebPage::showMessage(const char* text) { skyhost_showMessage(text); }
void WebPage::firstFrameDrawn() { skyhost_firstFrameDrawn(); }

}  // namespace platform::web
