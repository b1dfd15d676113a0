# The fuzz targets: name, then what the target links. Shared by the libFuzzer build
# (fuzz/CMakeLists.txt) and the corpus replay of the test build (fuzz/replay.cmake).
set(CNC_FUZZ_TARGETS dxf iges cam camdraw setup machines state feeds drilltap materials language pathsettings analyse r2v generic fanuc essi dstv dialects sectionlaser lstlaser cutlist nestlayout controlfile transfile nestdat tempres quorell plates readprogram ncparts nceditor)
set(CNC_FUZZ_LIBS_r2v zelR2Vcore)
foreach(t IN LISTS CNC_FUZZ_TARGETS)
  if(NOT DEFINED CNC_FUZZ_LIBS_${t})
    set(CNC_FUZZ_LIBS_${t} cncsys cncheadless)
  endif()
endforeach()
