# Dear ImGui for the window's debug console and paused notice: the library of
# its Debian package, and its SDL2 and OpenGL 3 backends compiled here from the
# sources that package ships, their GL calls going through libepoxy like the
# rest of the game's.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_path(PC_IMGUI_BACKENDS imgui_impl_sdl.cpp
  PATHS /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)
if(NOT PC_IMGUI_BACKENDS)
  message(FATAL_ERROR "Dear ImGui's backend sources are missing: run scripts/setup (package libimgui-dev)")
endif()

add_library(pc_imgui STATIC
  "${PC_IMGUI_BACKENDS}/imgui_impl_sdl.cpp"
  "${PC_IMGUI_BACKENDS}/imgui_impl_opengl3.cpp")
target_include_directories(pc_imgui SYSTEM PUBLIC /usr/include/imgui /usr/include/imgui/backends)
target_compile_definitions(pc_imgui PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
# Not our code: built as shipped, without the project's warnings.
target_compile_options(pc_imgui PRIVATE -include epoxy/gl.h -w)
target_link_libraries(pc_imgui PUBLIC PkgConfig::IMGUI SDL2::SDL2 PkgConfig::EPOXY)
