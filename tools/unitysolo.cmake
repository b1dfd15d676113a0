# Sources compiled on their own rather than in a batch: their file-local names (helpers in an
# anonymous namespace, fixtures, enums) meet those of another source of the same target. Paths
# are from the source root. Renaming the clash takes a source off the list.
set(cnc_unity_solo
  config/forms/ncdisplay.cpp
  nesting/costing/costingform.cpp
  nesting/costing/cutoffform.cpp
  nesting/costing/genlist.cpp
  nesting/dialogs/blanksdata.cpp
  nesting/dialogs/diagnosticform.cpp
  nesting/dialogs/gasaxeform.cpp
  nesting/dialogs/nestdataform.cpp
  nesting/dialogs/nestparms.cpp
  nesting/dialogs/nestpartform.cpp
  nesting/dialogs/posdata.cpp
  nesting/dialogs/torchesform.cpp
  paths/opportunities.cpp
  paths/opportunityleads.cpp
  ui/finddir.cpp
  ui/findfile.cpp
  ui/printoptions.cpp
  ui/printwindow.cpp
  ui/prompts.cpp
)

# Source properties belong to the folder that defines the target: set them in every folder.
function(cnc_folders_below dir out)
  set(found ${dir})
  get_property(subs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subs)
    cnc_folders_below(${sub} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
cnc_folders_below(${CMAKE_SOURCE_DIR} cnc_unity_folders)
list(TRANSFORM cnc_unity_solo PREPEND ${CMAKE_SOURCE_DIR}/)
if(cnc_unity_solo)
  set_source_files_properties(${cnc_unity_solo} DIRECTORY ${cnc_unity_folders}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
