# The libraries of the browser build, as the same targets the desktop build
# finds on the system: Bullet compiled by scripts/setup-web, the header-only
# libraries through its folder of links.
set(PC_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "What scripts/setup-web built")
if(NOT EXISTS "${PC_WEB_DEPS}/bullet.done")
  message(FATAL_ERROR "The browser build needs its libraries: run scripts/setup-web first.")
endif()

add_library(pc_web_headers INTERFACE)
target_include_directories(pc_web_headers SYSTEM INTERFACE "${PC_WEB_DEPS}/include")
add_library(glm::glm ALIAS pc_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS pc_web_headers)

add_library(pc_bullet INTERFACE)
target_include_directories(pc_bullet SYSTEM INTERFACE "${PC_WEB_DEPS}/bullet-src/src")
target_link_libraries(pc_bullet INTERFACE
  "${PC_WEB_DEPS}/bullet-build/src/BulletDynamics/libBulletDynamics.a"
  "${PC_WEB_DEPS}/bullet-build/src/BulletCollision/libBulletCollision.a"
  "${PC_WEB_DEPS}/bullet-build/src/LinearMath/libLinearMath.a")

# What pages pack: the shipped assets (listed so that a changed one is packed again)
# and the font, where the renderer reads it (FontAtlas::DefaultFontPath).
file(GLOB_RECURSE PC_WEB_ASSETS CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/assets/*")
set(PC_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

add_library(pc_stb INTERFACE)
target_include_directories(pc_stb SYSTEM INTERFACE "${PC_WEB_DEPS}/include/stb")

# The framework reports broken invariants by exceptions; the browser's default
# is to abort on them. WebAssembly's own exceptions, not JavaScript's: no call
# goes out to JavaScript to be caught there, and the page is smaller by a twentieth.
add_compile_options(-fwasm-exceptions)
# Its standard library keeps coroutines under the experimental header (engine/time/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
