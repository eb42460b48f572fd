# The libraries of the desktop build, from the Debian packages that scripts/setup installs.
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(Bullet REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

# Bullet's find module gives plain variables; wrap them as one target.
add_library(pc_bullet INTERFACE)
target_include_directories(pc_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(pc_bullet INTERFACE ${BULLET_LIBRARIES})
# stb ships its headers in their own folder.
add_library(pc_stb INTERFACE)
target_include_directories(pc_stb SYSTEM INTERFACE /usr/include/stb)
