# Copies every file of SOURCE into DESTINATION that DESTINATION lacks. A file already there is
# the user's (an edited SETUP.DAT, CONTROL.DAT or FEEDS.DAT) and is left as it is.
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P copymissing.cmake
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS files)
  if(NOT EXISTS "${DESTINATION}/${name}")
    get_filename_component(folder "${DESTINATION}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${name}" "${DESTINATION}/${name}")
  endif()
endforeach()
