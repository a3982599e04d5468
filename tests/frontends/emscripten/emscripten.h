// Stands in for Emscripten's header when the page's module (web/web*.cpp) is built
// natively for tests/frontends: its functions are then plain extern "C" functions. The
// module uses nothing of the header but this mark.
#pragma once

#define EMSCRIPTEN_KEEPALIVE
