// Calls into the page's half of the platform (WebLibrary.js).
#include "platform/web/WebPage.h"

extern "C" {
int skyhost_pageFlag(const char* name);
void skyhost_showMessage(const char* text);
void skyhost_firstFrameDrawn();
}

namespace platform::web {

bool WebPage::flag(const char* name) { return skyhost_pageFlag(name) != 0; }
void WebPage::showMessage(const char* text) { skyhost_showMessage(text); }
void WebPage::firstFrameDrawn() { skyhost_firstFrameDrawn(); }

}  // namespace platform::web
