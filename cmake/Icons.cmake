# The game's icon is drawn at build time (tools/make_icon.py), at whatever sizes
# the desktop and the browser page ask for.

# Adds the command that draws the icon SIZE pixels square into the file OUT;
# FULL_BLEED fills the whole square, for platforms that cut it to their own shape.
function(pc_add_icon size out)
  cmake_parse_arguments(arg "FULL_BLEED" "" "" ${ARGN})
  set(drawer "${PROJECT_SOURCE_DIR}/tools/make_icon.py")
  set(options)
  if(arg_FULL_BLEED)
    set(options --full-bleed)
  endif()
  add_custom_command(OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" "${drawer}" ${size} "${out}" ${options}
    DEPENDS "${drawer}"
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
endfunction()
