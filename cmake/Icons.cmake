# The game's icon is drawn at build time (tools/make_icon.py), at whatever sizes
# the desktop and the browser page ask for.

# Adds the command that draws the icon SIZE pixels square into the file OUT.
function(pc_add_icon size out)
  set(drawer "${PROJECT_SOURCE_DIR}/tools/make_icon.py")
  add_custom_command(OUTPUT "${out}"
    COMMAND "${Python3_EXECUTABLE}" "${drawer}" ${size} "${out}"
    DEPENDS "${drawer}"
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
endfunction()
