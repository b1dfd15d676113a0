# Sources compiled on their own rather than in a batch: their file-local names (helpers in an
# anonymous namespace, fixtures, enums) meet those of another source of the same target. Paths
# are from the source root. Renaming the clash takes a source off the list.
set(cnc_unity_solo
  bevel/bevelangles.cpp
  bevel/beveldisplay.cpp
  bevel/bevelentities.cpp
  bevel/beveljoins.cpp
  bevel/bevelleads.cpp
  bevel/bevelloops.cpp
  bevel/bevelpaths.cpp
  cad/blend.cpp
  cad/blocktransforms.cpp
  cad/checkdimension.cpp
  cad/erasemenu.cpp
  cad/explode.cpp
  cad/filemenu.cpp
  cad/fillbar.cpp
  cad/handleads.cpp
  cad/pathdefine.cpp
  cad/pathtool.cpp
  cad/smoothing.cpp
  cad/stretch.cpp
  cad/trim.cpp
  cad/utilitymenu.cpp
  config/statefiles.cpp
  exchange/dxfentities.cpp
  nc/bevelvalues.cpp
  nc/bevelwriters.cpp
  nc/buildgeneric.cpp
  nc/buildwordaddress.cpp
  nc/commonline.cpp
  nc/kerfremove.cpp
  nc/linewriter.cpp
  nc/lstbuilder.cpp
  nc/ncgenerate.cpp
  nc/ncnumbers.cpp
  nc/ncoutput.cpp
  nc/outputfile.cpp
  nc/pathoutput.cpp
  nc/pointprocess.cpp
  nc/processswitch.cpp
  nc/rapidmoves.cpp
  nc/rapidroute.cpp
  nc/templates.cpp
  ncread/autopath.cpp
  ncread/burny.cpp
  ncread/cmfamily.cpp
  ncread/compupath.cpp
  ncread/dynapath.cpp
  ncread/essi.cpp
  ncread/fanuc.cpp
  ncread/fanucmoves.cpp
  ncread/generic.cpp
  ncread/genericsub.cpp
  ncread/interplst.cpp
  ncread/interpsection.cpp
  ncread/peddimat.cpp
  ncread/wordchecks.cpp
  nctools/readprogram.cpp
  nctools/transform.cpp
  nesting/blanksdata.cpp
  nesting/boxnest.cpp
  nesting/cutlist.cpp
  nesting/fulldata.cpp
  nesting/listchanges.cpp
  nesting/loopmenus.cpp
  nesting/mainloop.cpp
  nesting/multitorch.cpp
  nesting/nestarray.cpp
  nesting/nesthelpers.cpp
  nesting/nestinside.cpp
  nesting/nestlayout.cpp
  nesting/nestlegal.cpp
  nesting/nestmove.cpp
  nesting/nestpartform.cpp
  nesting/nestrun.cpp
  nesting/nestscan.cpp
  nesting/nestsubs.cpp
  nesting/nesttrial.cpp
  nesting/nestview.cpp
  nesting/partorder.cpp
  nesting/partshape.cpp
  nesting/partstore.cpp
  nesting/partupkeep.cpp
  nesting/placecommands.cpp
  nesting/placementgrid.cpp
  nesting/platedb.cpp
  nesting/platelist.cpp
  nesting/platestock.cpp
  nesting/platestore.cpp
  nesting/resequence.cpp
  nesting/trimline.cpp
  paths/measuretool.cpp
  paths/nestbridgedraw.cpp
  paths/nestbridges.cpp
  paths/opportunities.cpp
  paths/opportunityleads.cpp
  paths/pathhelpers.cpp
  paths/pathjoints.cpp
  paths/pathmeasure.cpp
  paths/pathstarts.cpp
  platform/desktop/mainbar.cpp
  serviceemail/mailzip.cpp
  serviceemail/request.cpp
  serviceemail/send.cpp
  tests/cad/contour_test.cpp
  tests/cad/nceditions_test.cpp
  tests/cad/ncsafety_test.cpp
  tests/cad/pathorder_test.cpp
  tests/cad/pathreport_test.cpp
  tests/cad/stretch_test.cpp
  tests/cad/undo_test.cpp
  tests/config/statefiles_test.cpp
  tests/core/arcfit_test.cpp
  tests/core/entityaccess_test.cpp
  tests/core/extents_test.cpp
  tests/core/numberread_test.cpp
  tests/exchange/camrange_test.cpp
  tests/graphics/indexpage_test.cpp
  tests/graphics/penplotter_test.cpp
  tests/graphics/plottemplate_test.cpp
  tests/graphics/printdriver_test.cpp
  tests/ncread/dstvproducers_test.cpp
  tests/ncread/roundtrip_test.cpp
  tests/nctools/ncpathmeasures_test.cpp
  tests/nctools/ncpens_test.cpp
  tests/nctools/partplot_test.cpp
  tests/nctools/verifydemo_test.cpp
  tests/nesting/blanksdata_test.cpp
  tests/nesting/boxnest_test.cpp
  tests/nesting/collisions_test.cpp
  tests/nesting/fulldata_test.cpp
  tests/nesting/gasaxeoutput_test.cpp
  tests/nesting/measuretool_test.cpp
  tests/nesting/nestfit_test.cpp
  tests/nesting/nesthelpers_test.cpp
  tests/nesting/nestscan_test.cpp
  tests/nesting/platestock_test.cpp
  tests/paths/pathsettingsform_test.cpp
  ui/filehelpers.cpp
  ui/finddir.cpp
  ui/findfile.cpp
  ui/openselected.cpp
  ui/printpreview.cpp
  ui/printrecord.cpp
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
