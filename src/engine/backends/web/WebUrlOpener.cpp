#include "engine/backends/web/WebUrlOpener.h"

#include <emscripten.h>

// clang-format off
// With noopener the browser answers null even when the tab opened, so only a
// throw counts as a refusal.
EM_JS(int, pc_open_url, (const char* url), {
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

Status WebUrlOpener::OpenUrl(const std::string& url) {
    if (pc_open_url(url.c_str()) == 0) {
        return Status::Error("the browser refused to open " + url);
    }
    return Status::Ok();
}

}  // namespace engine
